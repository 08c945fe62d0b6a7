// What the team hands its uncontrolled teammates: the role graphs each tick, the loose-ball chaser, and the
// positioning pass's lanes and marks.
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/behaviour/behaviour_graph.h"
#include "engine/scene/scene_object.h"
#include "match/control/team/team_controller.h"
#include "match/control/team_fakes.h"
#include "match/core/field/field_boundaries.h"

namespace orvo {
namespace {

using controltest::FakeClient;
using controltest::FakeTeam;

/// The stand-in teammate that also records what the team does with its graph.
class RecordingMate : public ChaseBallTeamMate {
public:
    using ChaseBallTeamMate::ChaseBallTeamMate;
    void SetBehaviorTreeGraph(const std::shared_ptr<BehaviourGraph>& g) override {
        ++calls;
        changes += g != graph;
        graph = g;
    }
    // The flag starts empty, and an empty optional differs from both true and false, so the first
    // switch counts as a change even when it switches the graph off.
    void EnableBehaviorTree(bool enable) override {
        ++calls;
        changes += enabled != enable;
        enabled = enable;
    }
    // Rises for whoever calls the two setters, not just the team, so a caller that remembers the
    // number can tell that someone else has touched the graph since.
    std::uint64_t GraphChangeCount() const override { return changes; }
    void ClearMovementValues() override { ++cleared; }
    void SetIsClosestToStrayBall(bool closest) override {
        ChaseBallTeamMate::SetIsClosestToStrayBall(closest);
        ++marked;
        chaser = closest;
    }

    std::shared_ptr<BehaviourGraph> graph;
    std::optional<bool> enabled;
    int cleared = 0;
    int calls = 0;  // of SetBehaviorTreeGraph and EnableBehaviorTree
    std::uint64_t changes = 0;
    int marked = 0;  // chaser marks handed over
    bool chaser = false;
};

/// Zones of a 40 m pitch for the home side: defence -20 to -4, midfield -10 to 10, attack 4 to 20.
TeamPositioningConfig TestConfig() {
    TeamPositioningConfig config;
    config.Defender = {0.0f, 0.4f};
    config.Midfielder = {0.25f, 0.75f};
    config.Forward = {0.6f, 1.0f};
    config._lanes = {{0.0f, 1.0f / 3}, {1.0f / 3, 2.0f / 3}, {2.0f / 3, 1.0f}};
    config._defenderMarkDist = 1.5f;
    config._midfielderMarkDist = 2.0f;
    return config;
}

// A team on fake client data whose teammates are all recorded. The constructor sets the factory
// before Initialize(), which makes the teammates through it; set later, the team would get
// teammates the rig knows nothing of and mates would stay empty.
struct PositioningRig {
    explicit PositioningRig(TeamSide side = TeamSide::Home, bool attacker = true) {
        // The factory is static and captures this rig, so just one rig should be alive at a time:
        // a second would take over the making of teammates. The team gets ownership through the
        // returned pointer, and mates keeps a bare one for looking inside.
        TeamController::teamMateFactory = [this](const IReadOnlySoccerPlayer& footballer, HeatmapLayer layer,
                                                 ITeamController&) {
            auto mate = std::make_unique<RecordingMate>(footballer, layer);
            mates.push_back(mate.get());
            return mate;
        };
        object = SceneObject::MakeDetached("TeamController-Home-Human");
        team = &object->AddComponent<TeamController>();
        team->positioning = TestConfig();
        team->SetBehaviours(defender, midfield, attacker ? this->attacker : nullptr);
        team->Initialize(side, client.teams, nullptr, nullptr);
    }
    // Without the reset the static factory would keep a pointer to a dead rig for the next team
    // made.
    ~PositioningRig() { TeamController::teamMateFactory = nullptr; }

    FakeTeam& Own() { return client.teams.home; }
    FakeTeam& Other() { return client.teams.away; }
    /// "D", "M", "A" or "-" (no graph) and "1", "0" or "?" (never switched) for each footballer.
    std::string Roles() const {
        std::string roles;
        for (const RecordingMate* mate : mates) {
            roles += roles.empty() ? "" : " ";
            // The letter names the graph and not the role, so with the graphs set in another order
            // "A" can stand on a defender. The rig's three graphs are never null, so a teammate
            // handed a null graph prints "-".
            roles += mate->graph == defender ? "D" : mate->graph == midfield ? "M" : mate->graph == attacker ? "A" : "-";
            roles += !mate->enabled ? "?" : *mate->enabled ? "1" : "0";
        }
        return roles;
    }

    // Declared before the scene object and so destroyed after it: the team refers to these fakes
    // until it goes.
    FakeClient client;
    std::shared_ptr<BehaviourGraph> defender = std::make_shared<BehaviourGraph>();
    std::shared_ptr<BehaviourGraph> midfield = std::make_shared<BehaviourGraph>();
    std::shared_ptr<BehaviourGraph> attacker = std::make_shared<BehaviourGraph>();
    // In the order of making, four for each Initialize(). A second one appends 4 to 7, and the
    // tests then leave the first four alone.
    std::vector<RecordingMate*> mates;
    std::shared_ptr<SceneObject> object;
    TeamController* team = nullptr;
};

// Each row sets places and stats, picks who is steered, lets the team split the rest once and
// reads the result as text. The own goal is at x -20, so rising x is the order from it: the first
// defends, the last attacks, and the one between plays midfield unless his stats move him.
TEST(TeamPositioning, RolesGoByDistanceFromTheOwnGoalThenByStats) {
    struct Case {
        const char* what;
        int controlled;  // -1: the goalkeeper
        float x[4];
        int shot[4], defence[4];
        bool possess, keeperHoldsBall, withAttacker;
        const char* roles;
    };
    // Second row traced: 0 at -15, 2 at -13 and 3 at 10 give D, M and A by distance. 0 and 2 stand
    // 2 m apart and 2 defends better, 80 to 50, so the two swap. In the third row they are 6 m
    // apart, so 2 joins the defence and 0 stays. In the row with the own ball, 2 and 3 are 2 m
    // apart and 2 shoots better, 90 to 40, so 2 attacks and 3 drops to midfield.
    const Case cases[] = {
        {"footballer 1 steered: nearest defends, furthest attacks, 2 plays midfield", 1, {-15, 0, -5, 10},
         {0, 0, 0, 0}, {0, 0, 0, 0}, false, false, true, "D1 -0 M1 A1"},
        {"opponents on the ball: a better defender in midfield defends, the one beside him turns midfielder", 1,
         {-15, 0, -13, 10}, {0, 0, 0, 0}, {50, 0, 80, 0}, false, false, true, "M1 -0 D1 A1"},
        {"opponents on the ball: farther apart than 3 m both defend", 1, {-15, 0, -9, 10}, {0, 0, 0, 0},
         {50, 0, 80, 0}, false, false, true, "D1 -0 D1 A1"},
        {"own ball: the shooting test comes first, even for a better defender", 1, {-15, 0, 8, 10},
         {0, 0, 90, 40}, {50, 0, 80, 0}, true, false, true, "D1 -0 A1 M1"},
        {"opponents on the ball, a weaker defender but better shooter attacks", 1, {-15, 0, -5, 10},
         {0, 0, 90, 40}, {50, 0, 10, 0}, false, false, true, "D1 -0 A1 A1"},
        {"any goalkeeper with the ball switches every graph on", 1, {-15, 0, -5, 10}, {0, 0, 0, 0},
         {0, 0, 0, 0}, false, true, true, "D1 -1 M1 A1"},
        {"the goalkeeper steered: the fourth teammate gets no role", -1, {-15, -10, -5, 10}, {0, 0, 0, 0},
         {0, 0, 0, 0}, false, false, true, "D1 M1 -? A1"},
        {"all level with each other: roles by stats, the first of equals wins", 1, {-10, 0, -10, -10},
         {10, 0, 70, 70}, {60, 0, 0, 90}, false, false, true, "M1 -0 A1 D1"},
        {"by stats without an attacker graph: the forward's graph stays off", 1, {-10, 0, -10, -10},
         {10, 0, 70, 70}, {60, 0, 0, 90}, false, false, false, "M1 -0 -0 D1"},
    };
    for (const Case& c : cases) {
        PositioningRig rig(TeamSide::Home, c.withAttacker);
        for (int i = 0; i < 4; ++i) {
            rig.Own()[i].position = {c.x[i], 0, 0};
            rig.Own()[i].stats.ShotBase = c.shot[i];
            rig.Own()[i].stats.DefenceBase = c.defence[i];
        }
        rig.Own().possessesBall = c.possess;
        rig.client.ball.owner = c.keeperHoldsBall ? &rig.Other().keeper : nullptr;
        rig.team->TrySetControlledPlayer(c.controlled < 0 ? static_cast<const IReadOnlyBasePlayer*>(&rig.Own().keeper)
                                                          : &rig.Own()[c.controlled]);
        rig.team->UpdateArchetypeDistribution();
        EXPECT_EQ(rig.Roles(), c.roles) << c.what;
    }
}

// The split is handed out again only when it changes: each tick below changes one thing it is made from.
TEST(TeamPositioning, RolesAreHandedOutAgainWhenAnythingTheyComeFromChanges) {
    PositioningRig rig;
    const float x[4] = {-15, 0, -13, 10};
    const int shot[4] = {0, 0, 90, 40}, defence[4] = {50, 0, 80, 0};
    for (int i = 0; i < 4; ++i) {
        rig.Own()[i].position = {x[i], 0, 0};
        rig.Own()[i].stats.ShotBase = shot[i];
        rig.Own()[i].stats.DefenceBase = defence[i];
    }
    rig.team->TrySetControlledPlayer(&rig.Own()[1]);
    rig.team->UpdateArchetypeDistribution();
    ASSERT_EQ(rig.Roles(), "M1 -0 D1 A1");
    auto calls = [&] {
        int n = 0;
        for (const RecordingMate* mate : rig.mates)
            n += mate->calls;
        return n;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        // A newly steered footballer keeps the graph he had and is only switched off, so
        // footballer 0 goes from "A1" to "A0".
        const char* roles;
        bool handedOut;  // the team told the teammates anything
    };
    // The steps build on each other and nothing is set back between them. After the swap of ends
    // the order from the own goal is 3 at -16, 2 at -13, 0 at 12. 3 and 2 are exactly 3 m apart,
    // which still counts as near, so 2 with defence 80 against 0 defends and 3 plays midfield.
    const Step steps[] = {
        {"nothing changed", [] {}, "M1 -0 D1 A1", false},
        {"footballers move without changing the split", [&] { rig.Own()[3].position.x = 11; }, "M1 -0 D1 A1",
         false},
        {"the team wins the ball: the midfielder attacks", [&] { rig.Own().possessesBall = true; },
         "D1 -0 A1 A1", true},
        {"and loses it again", [&] { rig.Own().possessesBall = false; }, "M1 -0 D1 A1", true},
        {"footballers 0 and 3 swap ends",
         [&] {
             rig.Own()[0].position.x = 12;
             rig.Own()[3].position.x = -16;
         },
         "A1 -0 D1 M1", true},
        {"a goalkeeper takes the ball", [&] { rig.client.ball.owner = &rig.Other().keeper; }, "A1 -1 D1 M1",
         true},
        {"and throws it away", [&] { rig.client.ball.owner = nullptr; }, "A1 -0 D1 M1", true},
        {"footballer 0 is steered instead", [&] { rig.team->TrySetControlledPlayer(&rig.Own()[0]); },
         "A0 A1 D1 M1", true},
        {"someone else switches a graph off", [&] { rig.mates[2]->EnableBehaviorTree(false); }, "A0 A1 D1 M1",
         true},
        {"someone else hands out another graph", [&] { rig.mates[3]->SetBehaviorTreeGraph(nullptr); },
         "A0 A1 D1 M1", true},
        {"the role graphs are set again",
         [&] { rig.team->SetBehaviours(rig.attacker, rig.midfield, rig.defender); }, "A0 D1 A1 M1", true},
    };
    for (const Step& step : steps) {
        step.change();
        // Counted after the change, because two of the steps call the teammates' setters
        // themselves and those calls must not pass for the team's.
        int before = calls();
        rig.team->UpdateArchetypeDistribution();
        EXPECT_EQ(rig.Roles(), step.roles) << step.what;
        EXPECT_EQ(calls() != before, step.handedOut) << step.what;
    }
}

// With all four at x -10 distance cannot rank them, so the split goes by stats: 2 shoots best with
// 70 and attacks, 3 defends best with 90, and 0 is left for midfield.
TEST(TeamPositioning, RolesByStatsResetTheCandidatesMovementAndFillTheRoleLists) {
    PositioningRig rig;
    for (int i = 0; i < 4; ++i)
        rig.Own()[i].position = {-10, 0, 0};
    rig.Own()[2].stats.ShotBase = 70;
    rig.Own()[3].stats.DefenceBase = 90;
    rig.team->TrySetControlledPlayer(&rig.Own()[1]);
    rig.team->UpdateArchetypeDistribution();
    EXPECT_EQ(rig.mates[0]->cleared + rig.mates[2]->cleared + rig.mates[3]->cleared, 3);
    EXPECT_EQ(rig.mates[1]->cleared, 0) << "the steered footballer keeps his input";
    ASSERT_EQ(rig.team->Forwards().size(), 1u);
    EXPECT_EQ(rig.team->Forwards()[0], rig.mates[2]);
    ASSERT_EQ(rig.team->Defenders().size(), 1u);
    EXPECT_EQ(rig.team->Defenders()[0], rig.mates[3]);
    ASSERT_EQ(rig.team->Midfielders().size(), 1u);
    EXPECT_EQ(rig.team->Midfielders()[0], rig.mates[0]);
}

TEST(TeamPositioning, ALooseBallHasExactlyOneChaser) {
    struct Case {
        const char* what;
        BallState state;
        bool owned, passed;
        int chaser;  // -1: nobody
    };
    const Case cases[] = {
        {"a loose idle ball", BallState::Idle, false, false, 2},
        {"an owned ball", BallState::Idle, true, false, -1},
        {"a pass on its way", BallState::Pass, false, true, -1},
        {"a magnet pass", BallState::MagnetPass, false, false, -1},
        {"a tornado", BallState::TornadoSpin, false, false, -1},
    };
    for (const Case& c : cases) {
        PositioningRig rig;
        for (int i = 0; i < 4; ++i)
            rig.Own()[i].position = {-12.0f + 4 * i, 0, 0};
        rig.client.ball.position = {-3, 0, 0};  // nearest: 2 at -4, then 3 at 0
        rig.client.ball.state = c.state;
        rig.client.ball.owner = c.owned ? &rig.Other()[0] : nullptr;
        rig.client.ball.passTarget = c.passed ? &rig.Own()[0] : nullptr;
        rig.team->TrySetControlledPlayer(&rig.Own()[1]);
        rig.mates[3]->SetIsClosestToStrayBall(true);  // an old mark that the update settles
        rig.team->UpdateStrayBallChaser();
        for (int i = 0; i < 4; ++i) {
            // The AI goes on for all four, the steered one included, so that Think() would move a
            // wrongly marked one too.
            rig.mates[i]->SetAIState(true);
            rig.mates[i]->SetTargetHintPosition(rig.Own()[i].position);  // at its place: only a chaser runs
            rig.mates[i]->Think();
            EXPECT_EQ(rig.mates[i]->GetSoccerPlayerInputData().MovementMagnitude > 0, i == c.chaser) << c.what << " " << i;
        }
    }
}

// The steps follow on from each other, since a hand-over depends on the chaser of the tick before.
// When he changes, all four teammates are told, also those whose mark stays the same; otherwise
// none is, so the count is 4 or 0.
TEST(TeamPositioning, TheChaserMarkIsHandedOverOnlyWhenTheChaserChanges) {
    struct Step {
        const char* what;
        float ballX;
        bool owned;
        const char* marks;  // each teammate's mark after the tick
        int handed;         // marks handed over in the tick
    };
    const Step steps[] = {
        {"the first tick tells everyone", -3, false, "0010", 4},
        {"the same chaser again", -3.5f, false, "0010", 0},
        {"another one is nearer", 5, false, "0001", 4},
        {"an owned ball: nobody chases", 5, true, "0000", 4},
        {"still owned", 6, true, "0000", 0},
        {"loose again near the first", -3, false, "0010", 4},
    };
    PositioningRig rig;
    for (int i = 0; i < 4; ++i)
        rig.Own()[i].position = {-12.0f + 4 * i, 0, 0};  // 2 at -4, 3 at 0
    rig.team->TrySetControlledPlayer(&rig.Own()[1]);
    auto marks = [&](std::size_t from) {
        std::string text;
        for (std::size_t i = from; i < from + 4; ++i)
            text += rig.mates[i]->chaser ? "1" : "0";
        return text;
    };
    // Reads and clears in one go, so each step counts just its own hand-overs; a second call for
    // the same step would give 0.
    auto handed = [&](std::size_t from) {
        int count = 0;
        for (std::size_t i = from; i < from + 4; ++i)
            count += std::exchange(rig.mates[i]->marked, 0);
        return count;
    };
    for (const Step& step : steps) {
        rig.client.ball.position = {step.ballX, 0, 0};
        rig.client.ball.owner = step.owned ? &rig.Other()[0] : nullptr;
        rig.team->UpdateStrayBallChaser();
        EXPECT_EQ(marks(0), step.marks) << step.what;
        EXPECT_EQ(handed(0), step.handed) << step.what;
    }
    // Teammates made again know no mark yet: the next tick tells them, though the chaser is the same.
    rig.team->Initialize(TeamSide::Home, rig.client.teams, nullptr, nullptr);
    ASSERT_EQ(rig.mates.size(), 8u);
    rig.team->TrySetControlledPlayer(&rig.Own()[1]);
    // The ball is still loose at -3, so 2 is the chaser again, and a team that only compared him
    // with the last one would tell the new teammates nothing.
    rig.team->UpdateStrayBallChaser();
    EXPECT_EQ(marks(4), "0010");
    EXPECT_EQ(handed(4), 4);
}

// The split reads the footballers of the teammates made last: made again for the other side, it follows
// that side's places (the first side's footballers stand so that reading them would split otherwise), and
// once the match is let go it hands out nothing.
TEST(TeamPositioning, TheSplitReadsTheFootballersOfTheTeammatesMadeLast) {
    PositioningRig rig;
    rig.team->UpdateArchetypeDistribution();
    // The away goal is at x 20: away footballers 1 at 12, 3 at 3 and 2 at -10 stand 8, 17 and 30 m
    // from it and get defence, midfield and attack. The home places have 1 and 2 the other way
    // round, so reading them would swap defender and attacker.
    const float homeX[4] = {0, -10, 12, 3}, awayX[4] = {0, 12, -10, 3};
    for (int i = 0; i < 4; ++i) {
        rig.Own()[i].position = {homeX[i], 0, 0};
        rig.Other()[i].position = {awayX[i], 0, 0};
    }
    rig.team->Initialize(TeamSide::Away, rig.client.teams, nullptr, nullptr);
    ASSERT_EQ(rig.mates.size(), 8u);
    rig.team->UpdateArchetypeDistribution();
    EXPECT_EQ(rig.mates[5]->graph, rig.defender);  // nearest the away goal at +x
    EXPECT_EQ(rig.mates[6]->graph, rig.attacker);
    EXPECT_EQ(rig.mates[7]->graph, rig.midfield);
    rig.team->ReleaseMatch();
    // The split has to cope with an empty team. The bare pointers in mates must not be used from
    // here on.
    rig.team->UpdateArchetypeDistribution();
    EXPECT_TRUE(rig.team->TeamMates().empty());
}

TEST(TeamPositioning, LanesAreFoundAcrossThePitchWithGapsAndOuterBands) {
    struct Case {
        std::vector<TeamLane> lanes;
        float z;
        int lane;
    };
    // The pitch is 23 m wide between the players' z buffers: fractions 0.3 and 0.4 lie at -4.6 and -2.3 m.
    const std::vector<TeamLane> gapped{{0.0f, 0.3f}, {0.4f, 0.6f}, {0.7f, 1.0f}};
    const std::vector<TeamLane> inner{{0.1f, 0.3f}, {0.7f, 0.9f}};
    // A fraction is (z + 11.5) / 23. At z -3 it is 0.37, between the first two lanes, which gives
    // -1; at 3.5 it is 0.65, in the second gap. Beyond the outer lanes it goes differently: -11 is
    // 0.02, below the first inner lane, and still counts as lane 0, as does -30 off the pitch, and
    // 11 counts as the last lane. No lanes at all give -1.
    const Case cases[] = {
        {gapped, 0, 1},     {gapped, -8, 0},  {gapped, 8, 2},    {gapped, -3, -1}, {gapped, 3.5f, -1},
        {gapped, -30, 0},   {inner, -11, 0},  {inner, 11, 1},    {inner, 0, -1},   {{}, 0, -1},
    };
    for (const Case& c : cases) {
        PositioningRig rig;
        rig.team->positioning->_lanes = c.lanes;
        rig.Own()[0].position = {0, 0, c.z};
        EXPECT_EQ(rig.team->GetPlayerLaneIndex(rig.Own()[0]), c.lane) << c.z << " over " << c.lanes.size() << " lanes";
    }
}

TEST(TeamPositioning, MidfieldAndForwardLanesStepAwayFromTheSteeredFootballersLane) {
    struct Case {
        float z;  // of the steered footballer
        std::vector<int> midfield, forward;
    };
    const std::vector<TeamLane> gapped{{0.0f, 0.3f}, {0.4f, 0.6f}, {0.7f, 1.0f}};
    // The steered footballer's own lane comes last for both roles. Midfielders take the lane
    // nearest to his first, forwards the farthest: from lane 0 that gives 1, 2, 0 and 2, 1, 0.
    // From the middle lane both neighbours are equally near and the lower index goes first.
    const Case cases[] = {
        {-8, {1, 2, 0}, {2, 1, 0}},
        {0, {0, 2, 1}, {0, 2, 1}},
        {8, {1, 0, 2}, {0, 1, 2}},
        {-3, {0, 1, 2}, {2, 0, 1}},  // in the gap: lane -1, the forwards start at the last lane
    };
    for (const Case& c : cases) {
        PositioningRig rig;
        rig.team->positioning->_lanes = gapped;
        rig.Own().possessesBall = true;  // no marking
        // Nobody is given control here: Initialize() leaves it on footballer 0, so his place sets
        // the reference lane.
        rig.Own()[0].position = {0, 0, c.z};
        rig.team->CalculatePlayerTargetPoints();
        std::vector<int> midfield, forward;
        for (const PositioningTarget& t : rig.team->MidfieldTargets())
            midfield.push_back(t.lane);
        for (const PositioningTarget& t : rig.team->ForwardTargets())
            forward.push_back(t.lane);
        EXPECT_EQ(midfield, c.midfield) << c.z;
        EXPECT_EQ(forward, c.forward) << c.z;
    }
}

TEST(TeamPositioning, TargetsStandAlongTheZonesByHowFarUpTheSteeredFootballerIs) {
    PositioningRig rig;
    rig.Own().possessesBall = true;
    rig.Own()[0].position = {10, 0, 0};  // three quarters up the 40 m pitch, in the middle lane
    // A target's x is the zone's start plus its length times the fraction up the pitch, (10 + 20)
    // / 40 = 0.75. Midfield gets -10 + 15 = 5, attack 4 + 12 = 16 and defence -20 + 12 = -8.
    rig.team->CalculatePlayerTargetPoints();
    ASSERT_EQ(rig.team->MidfieldTargets().size(), 3u);
    EXPECT_FLOAT_EQ(rig.team->MidfieldTargets()[0].position.x, -10 + 20 * 0.75f);
    EXPECT_FLOAT_EQ(rig.team->MidfieldTargets()[0].position.z, -23.0f / 2 + 23.0f / 6);  // lane 0's middle
    EXPECT_FLOAT_EQ(rig.team->ForwardTargets()[0].position.x, 4 + 16 * 0.75f);
    ASSERT_EQ(rig.team->DefenderTargets().size(), 3u);
    EXPECT_FLOAT_EQ(rig.team->DefenderTargets()[0].position.x, -20 + 16 * 0.75f);
    EXPECT_EQ(rig.team->DefenderTargets()[0].lane, 1) << "the defence starts at the reference lane";

    // A goalkeeper with the ball: midfield and attack wait at their zones' starts, the defence half way.
    rig.client.ball.owner = &rig.Own().keeper;
    rig.team->CalculatePlayerTargetPoints();
    // The same indexes now hold new targets: the fractions are 0 for midfield and attack and 0.5
    // for the defence, -20 + 16 * 0.5 = -12, though the footballer has not moved from x 10.
    EXPECT_FLOAT_EQ(rig.team->MidfieldTargets()[0].position.x, -10);
    EXPECT_FLOAT_EQ(rig.team->ForwardTargets()[0].position.x, 4);
    EXPECT_FLOAT_EQ(rig.team->DefenderTargets()[0].position.x, -12);

    EXPECT_THROW(rig.team->GetMovementZoneForArchetype(GameplayPlayerType::GoalKeeper), std::invalid_argument);
}

TEST(TeamPositioning, TheAwaySidesZonesRunFromPositiveXTowardsNegativeX) {
    PositioningRig away(TeamSide::Away);
    away.Other().possessesBall = true;
    away.Other()[0].position = {10, 0, 0};  // a quarter of the way up for the away side
    away.team->CalculatePlayerTargetPoints();
    EXPECT_FLOAT_EQ(away.team->MidfieldTargets()[0].position.x, 10 - 20 * 0.25f);
    // For this side start is greater than end, so a test for being in a zone must not take start
    // for the lower bound.
    EXPECT_FLOAT_EQ(away.team->GetMovementZoneForArchetype(GameplayPlayerType::Protector).start, 20);
    EXPECT_FLOAT_EQ(away.team->GetMovementZoneForArchetype(GameplayPlayerType::Protector).end, 4);
}

TEST(TeamPositioning, OpponentsInAZoneAreMarkedNearestTheZonesStartFirstFromTheBallSide) {
    PositioningRig rig;
    rig.Own()[0].position = {0, 0, 0};
    for (int i = 0; i < 4; ++i)
        rig.Other()[i].position = {30, 0, 0};  // outside every zone of the home side
    // Counted from the midfield zone's start at -10, opponent 3 is 2 m in, 2 is 4 m and 1 is 12 m.
    // The holder would come first if he were not left out; without him the order is 2, 1, against
    // their indexes.
    rig.Other()[1].position = {2, 0, 4};
    rig.Other()[2].position = {-6, 0, -4};
    rig.Other()[3].position = {-8, 0, 0};
    rig.Other()[3].possession = true;  // the holder is never marked
    rig.client.ball.position = {-8, 0, 0};
    rig.client.ball.owner = &rig.Other()[3];
    rig.team->CalculatePlayerTargetPoints();
    const auto& midfield = rig.team->MidfieldTargets();
    ASSERT_EQ(midfield.size(), 5u) << "two marks, then three lanes";
    EXPECT_EQ(midfield[0].opponent, &rig.Other()[2]);
    EXPECT_EQ(midfield[1].opponent, &rig.Other()[1]);
    EXPECT_EQ(midfield[2].opponent, nullptr);
    // Two metres from the opponent towards the ball.
    EXPECT_NEAR(midfield[0].position.x, -6 - 2 / std::sqrt(5.0f), 1e-4f);
    // From (-6, -4) to the ball at (-8, 0) is (-2, 4), 4.47 m long. Two metres along it is (-0.89,
    // 1.79), which puts the mark at about (-6.89, -2.21).
    EXPECT_NEAR(midfield[0].position.z, -4 + 4 / std::sqrt(5.0f), 1e-4f);
    // The defence's zone (-20 to -4) holds only opponent 2.
    ASSERT_GE(rig.team->DefenderTargets().size(), 1u);
    // Opponent 2 at -6 lies in the midfield zone as well and is in both lists: the lists offer
    // places, and the pass afterwards decides who takes them.
    EXPECT_EQ(rig.team->DefenderTargets()[0].opponent, &rig.Other()[2]);
    EXPECT_EQ(rig.team->DefenderTargets()[1].opponent, nullptr);
    EXPECT_TRUE(rig.team->ForwardTargets().size() == 3 && rig.team->ForwardTargets()[0].opponent == nullptr)
        << "the forwards mark nobody";
}

TEST(TeamPositioning, ThePassPlacesEachRoleAndTheTeammatesRunToTheirPlaces) {
    PositioningRig rig;
    rig.Own()[0].position = {-15, 0, 0};
    rig.Own()[1].position = {0, 0, 0};
    rig.Own()[2].position = {-5, 0, 0};
    rig.Own()[3].position = {10, 0, 0};
    for (int i = 0; i < 4; ++i)
        rig.Other()[i].position = {30, 0, 0};
    // At x -9 he is in the midfield zone (-10 to 10) too, so the checks below also show that the
    // defender gets him and the midfielder goes to a lane instead of marking him a second time.
    rig.Other()[2].position = {-9, 0, 6};  // a free opponent in the defence's zone
    rig.Other()[3].possession = true;
    rig.client.ball.owner = &rig.Other()[3];
    rig.client.ball.position = rig.Other()[3].position;
    rig.team->TrySetControlledPlayer(&rig.Own()[1]);
    rig.team->UpdateArchetypeDistribution();
    ASSERT_EQ(rig.Roles(), "D1 -0 M1 A1");
    rig.team->StateMachineUpdate();

    EXPECT_EQ(rig.mates[0]->SoccerPlayerMarkTarget(), &rig.Other()[2]) << "the defender marks the free opponent";
    EXPECT_EQ(rig.mates[2]->SoccerPlayerMarkTarget(), nullptr);
    EXPECT_EQ(rig.mates[3]->SoccerPlayerMarkTarget(), nullptr);
    EXPECT_EQ(rig.mates[1]->LaneIndex(), 1) << "the steered footballer's lane is kept for him";
    EXPECT_FALSE(rig.mates[1]->Target().has_value()) << "and he is given no place";
    for (int i : {0, 2, 3})
        ASSERT_TRUE(rig.mates[i]->Target().has_value()) << i;
    EXPECT_NEAR(rig.mates[0]->Target()->x, -9 + 1.5f * 39 / std::sqrt(39.0f * 39 + 6 * 6), 1e-4f);  // towards the ball
    EXPECT_FLOAT_EQ(rig.mates[2]->Target()->x, -10 + 20 * 0.5f) << "midfield, by the steered footballer half way up";
    EXPECT_FLOAT_EQ(rig.mates[3]->Target()->x, 4 + 16 * 0.5f);
    EXPECT_NE(rig.mates[2]->LaneIndex(), rig.mates[1]->LaneIndex());

    // Without the ball in play every placed teammate runs for its spot and stops on it.
    rig.client.ball.owner = nullptr;
    rig.team->SetBTClosest(nullptr);
    rig.mates[3]->Think();
    glm::vec3 to = *rig.mates[3]->Target() - rig.Own()[3].position;
    PlayerInputData input = rig.mates[3]->GetSoccerPlayerInputData();
    EXPECT_NEAR(input.MovementDirection.x, to.x / glm::length(to), 1e-4f);
    EXPECT_FLOAT_EQ(input.MovementMagnitude, 1.0f);
    // Nothing here moves the fake, so the arrival is set by hand; the 0 must come from the second
    // Think(), as the first left 1 behind.
    rig.Own()[3].position = *rig.mates[3]->Target();
    rig.mates[3]->Think();
    EXPECT_EQ(rig.mates[3]->GetSoccerPlayerInputData().MovementMagnitude, 0.0f);
}

}  // namespace
}  // namespace orvo
