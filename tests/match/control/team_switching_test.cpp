// Who the team steers: the automatic switches of the direct controllers, the manual switch of the human
// footballer controller, the team input each poll assembles, and the control flags the controllers write.
#include <cstring>

#include <gtest/gtest.h>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "match/control/team/action_utils.h"
#include "match/control/team/human_goalkeeper_controller.h"
#include "match/control/team/human_soccer_player_controller.h"
#include "match/control/team/team_controller.h"
#include "match/control/team_fakes.h"

namespace orvo {
namespace {

using controltest::FakeClient;
using controltest::FakeFootballer;

// A human-steered team on fakes. The order in the constructor matters: the clock, the input
// manager and both direct controllers are in place before Initialize(), which leaves control on
// the first footballer.
struct TeamRig {
    explicit TeamRig(TeamSide side = TeamSide::Home) {
        Clock::SetMain(&clock);
        inputObject = SceneObject::MakeDetached("Input");
        input = &inputObject->AddComponent<GameplayInputManager>();
        client.input = input;
        object = SceneObject::MakeDetached("TeamController-Home-Human");
        human = &object->AddComponent<HumanSoccerPlayerController>();
        keeper = &object->AddComponent<HumanGoalKeeperController>();
        team = &object->AddComponent<TeamController>();
        team->SetDirectControllers(human, keeper);
        team->Initialize(side, client.teams, nullptr, nullptr);
    }
    // The main clock is global, so it is taken back before this rig's clock dies. With two rigs
    // alive it is the one made last.
    ~TeamRig() { Clock::SetMain(nullptr); }

    controltest::FakeTeam& Own() { return client.teams.home; }
    void Advance(double seconds) { clock.BeginFrame(seconds); }
    void LateStep() {
        human->AutomaticSwitch();
        keeper->AutomaticSwitch();
    }
    const IReadOnlyBasePlayer* Controlled() const { return team->ControlledPlayer(); }

    Clock clock{Clock::Mode::Virtual};
    FakeClient client;
    std::shared_ptr<SceneObject> inputObject, object;
    GameplayInputManager* input;
    HumanSoccerPlayerController* human;
    HumanGoalKeeperController* keeper;
    TeamController* team;
};

TEST(TeamController, StartsOnTheFirstFootballerWithEveryOtherTeammateAIOn) {
    TeamRig rig;
    ASSERT_EQ(rig.team->TeamMates().size(), 4u);
    EXPECT_EQ(rig.Controlled(), &rig.Own()[0]);
    EXPECT_FALSE(rig.team->TeamMates()[0]->IsAIActive());
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(rig.team->TeamMates()[i]->IsAIActive()) << i;
    EXPECT_EQ(rig.team->GetTargetHeatmapLayer(0), HeatmapLayer::HomeP1Target);
    // Index 4 is past the four footballers and gives the default layer instead of reading beyond
    // them.
    EXPECT_EQ(rig.team->GetTargetHeatmapLayer(4), HeatmapLayer{});
    int changes = 0;
    Disposable sub = rig.team->ControlledPlayerChanged.Subscribe([&](const IReadOnlyBasePlayer*) { ++changes; });
    // Asking for the footballer already steered succeeds but raises no event, so subscribers hear
    // of real changes alone.
    EXPECT_TRUE(rig.team->TrySetControlledPlayer(&rig.Own()[0]));
    EXPECT_EQ(changes, 0);  // already controlled
    rig.team->TrySetControlledPlayer(&rig.Own().keeper);
    EXPECT_TRUE(rig.team->TeamMates()[0]->IsAIActive());
    EXPECT_EQ(changes, 1);
}

TEST(TeamController, EachPollTakesTheControlledSlotFromItsDirectController) {
    TeamRig rig;
    rig.team->TrySetControlledPlayer(&rig.Own()[2]);
    TeamInputData data;
    rig.team->TryGetTeamInputData(data);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(data.Slot(i)->HasFlag(PlayerInputFlags::IsSelected), i == 2) << i;
    EXPECT_EQ(data.GoalkeeperInputData.Flags, 0u);
    rig.team->TrySetControlledPlayer(&rig.Own().keeper);
    // The same record is filled again without clearing, so the poll has to overwrite footballer
    // 2's old IsSelected flag.
    rig.team->TryGetTeamInputData(data);
    EXPECT_TRUE(data.GoalkeeperInputData.HasFlag(PlayerInputFlags::IsSelected));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(data.Slot(i)->HasFlag(PlayerInputFlags::IsSelected)) << i;
}

TEST(TeamController, FillingAClearedRecordGivesWhatThePollGivesOverAnyRecord) {
    for (int controlled : {2, -1}) {  // a footballer's index, -1 the goalkeeper
        TeamRig polled, filled;
        for (TeamRig* rig : {&polled, &filled})
            rig->team->TrySetControlledPlayer(controlled < 0 ? static_cast<const IReadOnlyBasePlayer*>(&rig->Own().keeper)
                                                             : &rig->Own()[controlled]);
        TeamInputData dirty;
        // Every byte of the record starts dirty, so a field or padding byte that the poll leaves
        // unwritten shows up in the memcmp against the cleared record below.
        // FillClearedTeamInputData() has the opposite precondition: the caller has cleared the
        // record before.
        std::memset(&dirty, 0xA5, sizeof dirty);
        polled.team->TryGetTeamInputData(dirty);
        TeamInputData cleared{};
        filled.team->FillClearedTeamInputData(cleared);
        EXPECT_EQ(std::memcmp(&dirty, &cleared, sizeof dirty), 0) << controlled;
    }
}

TEST(TeamController, RandomPlayerNeverPicksTheExcludedFootballer) {
    TeamRig rig;
    for (int seed = 0; seed < 200; ++seed) {
        Random::Seed(static_cast<std::uint32_t>(seed));
        EXPECT_NE(rig.team->GetRandomPlayer(&rig.Own()[1]), &rig.Own()[1]);
    }
}

// Control starts on footballer 0 in each case, so an expected 0 means that nothing was switched.
// The controlled footballer's own part in play, possession or a pass on its way to him, outranks
// whatever the ball's owner would call for.
TEST(DirectControllers, SwitchAutomaticallyToWhoeverOfTheTeamGetsOrIsSentTheBall) {
    struct Case {
        const char* name;
        std::function<void(TeamRig&)> arrange;
        int expected;  // footballer index, -1 the goalkeeper
    };
    const std::vector<Case> cases = {
        {"a teammate who wins the ball", [](TeamRig& r) { r.client.ball.owner = &r.Own()[2]; }, 2},
        {"not while the controlled footballer receives a pass",
         [](TeamRig& r) {
             r.Own()[0].receiving = true;
             r.client.ball.owner = &r.Own()[2];
         },
         0},
        {"not while the controlled footballer has the ball",
         [](TeamRig& r) {
             r.Own()[0].possession = true;
             r.client.ball.owner = &r.Own()[3];
         },
         0},
        {"the target of a teammate's pass",
         [](TeamRig& r) {
             r.client.ball.state = BallState::Pass;
             r.client.ball.passTarget = &r.Own()[3];
         },
         3},
        {"the target of a through ball",
         [](TeamRig& r) {
             r.client.ball.state = BallState::ThroughBall;
             r.client.ball.passTarget = &r.Own()[1];
         },
         1},
        {"never on an opponent's pass",
         [](TeamRig& r) {
             r.client.ball.state = BallState::Pass;
             // The pass has the same state as one of the own team's; what keeps control in place
             // is that its target belongs to the other side.
             r.client.ball.passTarget = &r.client.teams.away[1];
         },
         0},
        {"the own goalkeeper catching the ball (the goalkeeper base)",
         [](TeamRig& r) { r.client.ball.owner = &r.Own().keeper; }, -1},
        {"an opponent on the ball changes nothing", [](TeamRig& r) { r.client.ball.owner = &r.client.teams.away[0]; }, 0},
        {"nothing while the runner is not running",
         [](TeamRig& r) {
             r.client.running = false;
             r.client.ball.owner = &r.Own()[2];
         },
         0},
    };
    for (const Case& c : cases) {
        TeamRig rig;
        c.arrange(rig);
        rig.LateStep();
        const IReadOnlyBasePlayer* expected =
            c.expected < 0 ? static_cast<const IReadOnlyBasePlayer*>(&rig.Own().keeper) : &rig.Own()[c.expected];
        EXPECT_EQ(rig.Controlled(), expected) << c.name;
    }
}

TEST(DirectControllers, KickOffAndTheKeepersReleaseHandControlOver) {
    TeamRig rig;
    rig.Own()[1].position = {-8, 0, 4};
    rig.Own()[2].position = {-8, 0, -4};
    rig.Own()[3].position = {1, 0, 0};
    rig.client.WaitForKickOffEvent.Invoke(TeamSide::Home);
    EXPECT_EQ(rig.Controlled(), &rig.Own()[0]) << "before the own kick-off control stays";
    rig.client.MatchSetupCompleteEvent.Invoke(TeamSide::Away, true);
    EXPECT_EQ(rig.Controlled(), &rig.Own()[0]) << "a tutorial's set-up switches nobody";
    // Footballer 3 is 1 m from the centre. Moving 0 back to 5 m leaves 3 the nearest to it, as 1
    // and 2 are 8.9 m away.
    rig.Own()[0].position = {-5, 0, 0};
    rig.client.WaitForKickOffEvent.Invoke(TeamSide::Away);
    EXPECT_EQ(rig.Controlled(), &rig.Own()[3]) << "before the opponent's kick-off: the nearest to the ball";

    rig.team->TrySetControlledPlayer(&rig.Own().keeper);
    // The ball's state and target are set before the event, because the handler runs inside
    // Invoke() and reads them there.
    rig.client.ball.state = BallState::Pass;
    rig.client.ball.passTarget = &rig.Own()[1];
    rig.client.PossessionChangedEvent.Invoke(&rig.Own().keeper, nullptr);
    EXPECT_EQ(rig.Controlled(), &rig.Own()[1]) << "a keeper's throw: its target";

    rig.team->TrySetControlledPlayer(&rig.Own().keeper);
    rig.client.ball.state = BallState::Idle;
    // The ball is at (-12, 0) and travels along +z. Footballer 2 at (-12, 6) is right on its path,
    // 6 m away; footballer 1 at (-8, 4) is nearer, 5.7 m, but off to the side. So the choice by
    // nearness would be 1, and only the direction gives 2.
    rig.client.ball.position = {-12, 0, 0};
    rig.client.ball.velocity = {0, 0, 3};
    rig.Own()[2].position = {-12, 0, 6};
    rig.client.PossessionChangedEvent.Invoke(&rig.Own().keeper, nullptr);
    EXPECT_EQ(rig.Controlled(), &rig.Own()[2]) << "a keeper's kick: along the ball's travel";

    rig.client.MatchCompleteEvent.Invoke();
    rig.client.ball.owner = &rig.Own()[0];
    EXPECT_FALSE(rig.human->IsEnabled());
}

TEST(HumanSoccerPlayerController, ManualSwitchPicksByStickOrBallAndWaitsOutTheSwapDelay) {
    struct Case {
        const char* name;
        std::function<void(TeamRig&)> arrange;
        glm::vec2 stick;
        int expected;
    };
    // With the ball at (5, 0), footballer 1 is 1 m away, 2 is 1.4 m and 3 is 9.4 m. That makes 1
    // the normal pick, 2 the next when 1 is stunned, and leaves 3 to be picked for another reason:
    // he lies exactly along +z from the steered footballer 0.
    auto spread = [](TeamRig& r) {
        r.Own()[0].position = {0, 0, 0};
        r.Own()[1].position = {4, 0, 0};
        r.Own()[2].position = {6, 0, 1};
        r.Own()[3].position = {0, 0, 8};
        r.client.ball.position = {5, 0, 0};
    };
    const std::vector<Case> cases = {
        {"a loose ball: the nearest teammate to it", spread, {0, 0}, 1},
        {"stunned teammates are passed over",
         [&](TeamRig& r) {
             spread(r);
             r.Own()[1].stunned = true;
         },
         {0, 0}, 2},
        {"the stick: the teammate closest to its direction (y is the pitch's z)", spread, {0, 1}, 3},
        {"an opponent on the ball far from everybody: the goal-side teammate",
         [&](TeamRig& r) {
             spread(r);
             // 3 is the farthest of the teammates from a ball at x 20, 21.5 m against 14 m for 2,
             // so the switch to him comes from the goal-side rule and not from distance.
             r.client.ball.position = {20, 0, 0};
             r.client.ball.owner = &r.client.teams.away[0];
             r.Own().goalSide = &r.Own()[3];
         },
         {0, 0}, 3},
        {"not while the controlled footballer has the ball",
         [&](TeamRig& r) {
             spread(r);
             r.Own()[0].possession = true;
         },
         {0, 0}, 0},
        {"not while it receives a pass",
         [&](TeamRig& r) {
             spread(r);
             r.Own()[0].receiving = true;
         },
         {0, 1}, 0},
    };
    for (const Case& c : cases) {
        TeamRig rig;
        // A second passes before the first switch, longer than the swap delay, which the end of
        // this test puts between 0.25 and 0.55 s.
        rig.Advance(1);
        c.arrange(rig);
        rig.human->OnSwitchPlayerInput(c.stick);
        EXPECT_EQ(rig.Controlled(), &rig.Own()[c.expected]) << c.name;
    }

    TeamRig rig;
    spread(rig);
    rig.Advance(1);
    rig.human->OnSwitchPlayerInput({0, 1});
    ASSERT_EQ(rig.Controlled(), &rig.Own()[3]);
    rig.Advance(0.25);
    rig.human->OnSwitchPlayerInput({1, 0});
    EXPECT_EQ(rig.Controlled(), &rig.Own()[3]) << "within the swap delay";
    rig.Advance(0.3);
    rig.human->OnSwitchPlayerInput({1, 0});
    EXPECT_NE(rig.Controlled(), &rig.Own()[3]) << "after the swap delay";
}

TEST(HumanSoccerPlayerController, FlagsFollowTheFootballerAndAnExecutedActionIsSentOnce) {
    TeamRig rig;
    FakeFootballer& p = rig.Own()[0];
    p.canShoot = p.canShotCharge = true;
    rig.human->UpdateInputFlags();
    // Switch is offered while the footballer cannot pass and goes away once canPass is set, so the
    // two flags are not on together here.
    InputControlFlags flags = rig.input->ControlFlags();
    EXPECT_TRUE(HasAnyFlag(flags, InputControlFlags::Switch));
    EXPECT_FALSE(HasAnyFlag(flags, InputControlFlags::Pass));
    rig.human->OnShootChargeStartInput({0, 1});
    p.canShoot = p.canShotCharge = false;  // the ball is lost while charging
    // UpdateInputFlags() also drops a charge whose action is no longer allowed; otherwise the held
    // shot would go on without the ball.
    rig.human->UpdateInputFlags();
    EXPECT_EQ(rig.human->Accumulator().ActionName(), InputActionName::None);
    p.canPass = true;
    rig.human->UpdateInputFlags();
    EXPECT_TRUE(HasAnyFlag(rig.input->ControlFlags(), InputControlFlags::Pass));
    EXPECT_FALSE(HasAnyFlag(rig.input->ControlFlags(), InputControlFlags::Switch));

    rig.human->OnTackleChargeStartInput();
    rig.human->OnTackleInput();
    TeamInputData data;
    rig.team->TryGetTeamInputData(data);
    EXPECT_EQ(data.Player1InputData.ActionName, InputActionName::Tackle);
    EXPECT_EQ(data.Player1InputData.ActionState, InputActionState::Execute);
    // The first poll took the executed tackle out of the accumulator. Sent again, one press would
    // tackle once for each poll.
    rig.team->TryGetTeamInputData(data);
    EXPECT_EQ(data.Player1InputData.ActionName, InputActionName::None);
}

TEST(HumanSoccerPlayerController, ACancelledTackleButtonReleasesTheHeldTackle) {
    TeamRig rig;
    // Raised as the input manager's events and not as direct calls, so the controller's
    // subscriptions are checked too.
    rig.input->TackleChargeStart.Invoke();
    ASSERT_EQ(rig.human->Accumulator().ActionName(), InputActionName::Tackle);
    rig.input->TackleCancel.Invoke();
    EXPECT_EQ(rig.human->Accumulator().ActionName(), InputActionName::None);
    rig.input->PassChargeStart.Invoke({1, 0});
    EXPECT_EQ(rig.human->Accumulator().ActionName(), InputActionName::Pass);
}

TEST(HumanGoalKeeperController, ClearancesStayInTheSectorFacingAwayFromTheOwnGoal) {
    using H = HumanGoalKeeperController;
    // Angles run from the stick's +y towards +x: 55 degrees gives (sin 55, cos 55) = (0.819,
    // 0.574) and 125 gives (0.819, -0.574). The sector is 70 degrees wide around +x, straight up
    // the pitch for the home side.
    glm::vec2 min = H::AngleToDirection(55), max = H::AngleToDirection(125);
    EXPECT_NEAR(min.x, 0.819f, 1e-3f);
    EXPECT_NEAR(min.y, 0.574f, 1e-3f);
    struct Case {
        glm::vec2 stick, expected;
    };
    // (-1, 0) lies at 270 degrees, 145 from either edge, hence the tie. A tilt of 0.1 is enough to
    // bring one edge nearer. A neutral stick stays zero and is not pushed to an edge, which would
    // aim a clearance nobody asked for.
    const std::vector<Case> cases = {
        {{-1, 0}, min},           // straight at the own goal line: a tie goes to the minimum
        {{-1, 0.1f}, min},        // slightly towards +z
        {{-1, -0.1f}, max},       // slightly towards -z
        {{2, 0}, {1, 0}},         // inside: normalised
        {{0, 0}, {0, 0}},         // neutral
    };
    for (const Case& c : cases) {
        glm::vec2 got = H::ClampVectorToSegment(c.stick, min, max);
        EXPECT_NEAR(got.x, c.expected.x, 1e-4f) << c.stick.x << "," << c.stick.y;
        EXPECT_NEAR(got.y, c.expected.y, 1e-4f) << c.stick.x << "," << c.stick.y;
    }
    TeamRig rig;
    rig.team->TrySetControlledPlayer(&rig.Own().keeper);
    rig.keeper->UpdateInputFlags();
    InputControlFlags flags = rig.input->ControlFlags();
    for (InputControlFlags never : {InputControlFlags::Switch, InputControlFlags::Shoot, InputControlFlags::Tackle,
                                    InputControlFlags::Skill, InputControlFlags::Ability})
        EXPECT_FALSE(HasAnyFlag(flags, never));
    EXPECT_TRUE(HasAnyFlag(flags, InputControlFlags::Movement | InputControlFlags::Pass));
    rig.Own().keeper.passTarget = &rig.Own()[1];
    rig.keeper->OnPassChargeStartInput({1, 0});
    // The release puts the goalkeeper's pass target into the action as a network id, which the
    // accumulator then holds.
    rig.keeper->OnPassInput({1, 0});
    EXPECT_EQ(rig.keeper->Accumulator().ActionDataTargetId(), rig.Own()[1].NetworkBehaviourID());
}

TEST(ActionUtils, MovementSmoothingAndTackleTargets) {
    // A released stick stops at once: the former magnitude of 0.8 is not faded out.
    auto [dir0, mag0] = ActionUtils::CalculateMovementValues({0, 0}, 0.8f, 5, 1 / 60.0f);
    EXPECT_EQ(dir0, glm::vec2(0));
    EXPECT_EQ(mag0, 0);
    EXPECT_FLOAT_EQ(ActionUtils::CalculateMovementValues({0.7f, 0}, 0.68f, 5, 1 / 60.0f).second, 0.7f);
    // The rise is limited: a parameter of 0.01 with a frame of 1/30 s lets the magnitude go from 0
    // to 0.3 and not straight to 1.
    EXPECT_NEAR(ActionUtils::CalculateMovementValues({1, 0}, 0, 0.01f, 1 / 30.0f).second, 0.3f, 1e-6f);

    FakeClient client;
    FakeFootballer& tackler = client.teams.home[0];
    // Equal minimum and maximum make the slide the same at any speed: 4 for 1 s reaches 4 m, so
    // the ball at 3.9 is just within it and the opponents at 50 are far out.
    tackler.globalStats.SlideTackleMinSpeed = tackler.globalStats.SlideTackleMaxSpeed = 4;
    tackler.globalStats.SlideTackleMinDuration = tackler.globalStats.SlideTackleMaxDuration = 1;
    tackler.globalStats.SlideOffBallTargetAngle = 30;
    tackler.globalStats.SlideOnBallTargetAngle = 30;
    tackler.globalStats.SlideTackleProximityDistance = 1;
    const IReadOnlyTeam* away = &client.teams.away;
    for (int i = 0; i < 4; ++i)
        client.teams.away[i].position = {50, 0, 0};
    client.teams.away[0].position = {2, 0, 0};
    client.ball.position = {3.9f, 0, 0};
    EXPECT_EQ(ActionUtils::GetSlideTackleTarget(tackler, client.ball, away), client.ball.NetworkBehaviourID());
    // A ball in a pass is no target itself, so the opponent 2 m ahead is chosen, who lost out to
    // the loose ball before.
    client.ball.state = BallState::Pass;
    EXPECT_EQ(ActionUtils::GetSlideTackleTarget(tackler, client.ball, away), client.teams.away[0].NetworkBehaviourID());
    client.teams.away[0].position = {-2, 0, 0};  // behind the tackler
    client.ball.state = BallState::Possessed;
    client.ball.owner = &client.teams.away[0];
    EXPECT_TRUE(ActionUtils::GetSlideTackleTarget(tackler, client.ball, away).IsNone());
    // 0.5 m is below the proximity distance of 1, where the 30 degree limit no longer counts.
    client.teams.away[0].position = {-0.5f, 0, 0};  // behind, but closer than the proximity distance
    EXPECT_EQ(ActionUtils::GetSlideTackleTarget(tackler, client.ball, away), client.teams.away[0].NetworkBehaviourID());
    client.ball.owner = &client.teams.home[1];  // a teammate carrier is never a target
    // 1 m ahead, well within reach and angle, so just his team keeps the carrier from being
    // chosen.
    client.teams.home[1].position = {1, 0, 0};
    client.teams.away[0].position = {50, 0, 0};
    EXPECT_TRUE(ActionUtils::GetSlideTackleTarget(tackler, client.ball, away).IsNone());
}

}  // namespace
}  // namespace orvo
