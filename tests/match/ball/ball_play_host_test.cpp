// Passes, lobs, wall passes, slides, shots and a goalkeeper's throw played through the footballers' own input
// on the headless host of a whole match, with the networked ball and the rules the match installs.
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "host_play_fixture.h"
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/action_states/tackle_states.h"
#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"
#include "match/footballers/passing/ball_play_rules.h"
#include "match/footballers/shared/soccer_player_global_stats.h"
#include "match/footballers/shooting/archetype_stats.h"
#include "match/footballers/shooting/shot_types.h"
#include "match/footballers/shooting/soccer_player_shoot.h"

namespace orvo {
namespace {

using hostplay::Action;
using hostplay::HostPlayTest;
using hostplay::MatchWorld;
using hostplay::Script;
using hostplay::State;

// Gives these tests their own suite name and adds nothing to HostPlayTest.
class BallPlayOnTheHost : public HostPlayTest {};

TEST_F(BallPlayOnTheHost, TheMatchInstallsThePassingAndTacklingRulesUntilItEnds) {
    EXPECT_NE(BallPlayRules::Passing, nullptr);
    EXPECT_NE(BallPlayRules::Tackling, nullptr);
    // The installed rules find the match's own ball.
    auto* passing = dynamic_cast<const GameplayUtilsPassing*>(BallPlayRules::Passing);
    // The cast gives null when the installed rules are of another type, so this has to stop the
    // test before the next line dereferences the pointer.
    ASSERT_NE(passing, nullptr);
    // The ball is converted to the interface first so that both sides compare as the same pointer
    // type.
    EXPECT_EQ(passing->SoccerBall(), static_cast<const IReadOnlySoccerBall*>(ball));
}

// A plain TEST instead of the fixture, because the checks must run after the world is gone: the
// inner scope destroys MatchWorld at its closing brace, and only then are the rules read.
TEST(BallPlayRulesOfTheMatch, AreClearedWhenTheMatchIsTornDown) {
    {
        MatchWorld world;
        world.Add(GameMode::Single, "home-user", Script("length 60\nkickoff 0.5\n"));
        // The rules are not expected right after Add, so this polls for up to 30 seconds of match
        // time. It also gives the null checks below their meaning: the rules were really there
        // before the teardown.
        ASSERT_TRUE(world.RunUntil([] { return BallPlayRules::Passing != nullptr; }, 30));
    }
    EXPECT_EQ(BallPlayRules::Passing, nullptr);
    EXPECT_EQ(BallPlayRules::Tackling, nullptr);
}

// The receiver is already running when the pass is made, so the pass has to lead him. The test
// reads the pass's own start time and travel time at the kick and then checks that possession
// changes at that moment, not merely that it changes.
TEST_F(BallPlayOnTheHost, AGroundPassReachesAMovingTeamMateAtTheComputedTime) {
    MPSoccerPlayer& passer = Footballer(TeamSide::Home, 0);
    MPSoccerPlayer& receiver = Footballer(TeamSide::Home, 1);
    Place(passer, {-6, 0, 0});
    Place(receiver, {0, 0, -4});
    Give(passer);
    Input(receiver).MovementDirection = {0, 1};  // running along +z
    Input(receiver).MovementMagnitude = 1;
    // The predicate is never true, so this simply runs the full half second and lets the receiver
    // gain speed. The next line makes sure he did, as a standing receiver would prove nothing
    // about leading a pass.
    world.RunUntil([] { return false; }, 0.5);
    ASSERT_GT(glm::length(receiver.GetVelocity()), 1.0f);

    Press(passer, Action::Pass, State::Execute, receiver.NetworkBehaviourID());
    ASSERT_EQ(ball->GetState(), BallState::Pass);
    EXPECT_EQ(receiver.GetCurrentActionStateKey(), ActionStateKey::ReceivingPass);
    // For a pass started at 12.0 with a travel time of 0.8 the ball is due at 12.8, and the check
    // below accepts 12.7 to 12.9.
    const float due = ball->PassData().PassStartedTimestamp + ball->PassData().TotalPassTime;
    ASSERT_TRUE(Until([&] { return receiver.HasPossession(); }));
    EXPECT_NEAR(Now(), due, 0.1f);
    EXPECT_FALSE(passer.HasPossession());
}

TEST_F(BallPlayOnTheHost, AHeldBallStaysAtTheFeetOfWhoeverHoldsItNow) {
    MPSoccerPlayer& home = Footballer(TeamSide::Home, 0);
    MPSoccerPlayer& away = Footballer(TeamSide::Away, 0);
    StandAside(TeamSide::Home);
    StandAside(TeamSide::Away);
    struct Hold {
        MPSoccerPlayer* holder;
        glm::vec3 at;
    };
    // The holder moves, hands over to an opponent and gets the ball back: the ball follows whoever holds it
    // at that tick, never the one it remembered before.
    const Hold holds[] = {
        {&home, {-5, 0, 3}}, {&home, {-2, 0, 3}}, {&away, {4, 0, -3}},
        {&away, {6, 0, -1}}, {&home, {1, 0, 1}},
    };
    for (const Hold& hold : holds) {
        // The ball is handed over only when the holder changes. The second and fourth rows
        // therefore move a holder who already has it, which tests following without a new pickup.
        if (ball->Owner() != hold.holder)
            Give(*hold.holder);
        Place(*hold.holder, hold.at);
        world.Step();
        world.Step();
        ASSERT_EQ(ball->Owner(), hold.holder);
        const glm::vec3 held = ball->GetTransform().Position();
        const glm::vec3 feet = hold.holder->Position();
        // Height is left out, since only the distance along the ground matters. The limit is tight
        // enough to catch a ball left behind: the shortest move between rows, from (4, -3) to (6,
        // -1), is about 2.83 m.
        EXPECT_LT(glm::length(glm::vec2(held.x - feet.x, held.z - feet.z)), 1.5f)
            << "held at " << held.x << ", " << held.z << "; feet at " << feet.x << ", " << feet.z;
    }
}

// Follows one slide from build-up through contact to its extension. The duration is read three
// times: before contact, a tick after the gain, and one tick later, to show that it changes once
// and then holds.
TEST_F(BallPlayOnTheHost, ASlideWinsTheBallFromAnOpponentAndIsExtendedOnce) {
    MPSoccerPlayer& tackler = Footballer(TeamSide::Home, 0);
    MPSoccerPlayer& holder = Footballer(TeamSide::Away, 0);
    Place(tackler, {-3, 0, 5});
    Place(holder, {0, 0, 5});
    Give(holder);
    Press(tackler, Action::Tackle, State::StartCharge);
    EXPECT_EQ(tackler.GetCurrentActionStateKey(), ActionStateKey::TackleBuildUp);
    Press(tackler, Action::Tackle, State::Execute, holder.NetworkBehaviourID());
    ASSERT_EQ(tackler.GetCurrentActionStateKey(), ActionStateKey::Tackle);
    // A cast to a reference throws if the current state is of another type. The reference is kept
    // past the gain, so the later reads come from this same state object.
    auto& slide = dynamic_cast<MPActionState_SlideTackle&>(*tackler.CurrentState());
    // Must be read before contact, as the gain changes the duration.
    const float planned = slide.Duration();
    ASSERT_TRUE(Until([&] { return tackler.HasPossession(); }, 2));
    EXPECT_EQ(holder.GetCurrentActionStateKey(), ActionStateKey::Stunned);
    const float gainedAt = Now();
    // The state needs this further tick to notice the gain, so its flag and new duration are read
    // only afterwards.
    world.Step();
    ASSERT_TRUE(slide.PossessionGained());
    const float extended = slide.Duration();
    EXPECT_NE(extended, planned);
    // From the gain on, the slide carries the ball 1 to 1.25 m further (the designers' range) at its speed.
    const float speed = glm::length(tackler.GetVelocity());
    ASSERT_GT(speed, 1.0f);
    // Time left after the gain, times speed. With a duration of 0.5 s, a gain 0.3 s into the slide
    // and a speed of 6 m/s, this is 0.2 * 6 = 1.2 m; the tolerance is then 0.2 m, so 0.8 to 1.45 m
    // passes.
    const float carried = (extended - (gainedAt - slide.ActionStartedTimestamp())) * speed;
    const float tick = speed / 60 * 2;  // the gain is seen up to a tick or two late
    EXPECT_GE(carried, 1.0f - tick);
    EXPECT_LE(carried, 1.25f + tick);
    // The tackler still has the ball on this tick, so an extension applied on every tick of
    // possession would show up here.
    world.Step();
    EXPECT_FLOAT_EQ(slide.Duration(), extended) << "extended once only";
}

TEST_F(BallPlayOnTheHost, AFootballersShotFromInputUsesItsArchetypesKinds) {
    MPSoccerPlayer& shooter = Footballer(TeamSide::Home, 0);  // a Finisher
    ASSERT_FALSE(shooter.ArchetypeStats().ShotTypes.empty())
        << "the match gives the archetype its shot kinds";
    const IReadOnlyGoal* goal = GameplayMatchSystems::PlayingFieldLocator->GetOppositionGoal(TeamSide::Home);
    ASSERT_NE(goal, nullptr);
    Place(shooter, {6, 0, 0});
    Give(shooter);
    const glm::vec3 target = goal->Position() + glm::vec3(0, 1, 0);
    // Height is dropped before normalizing, so this is a flat unit direction and the dot product
    // below works as a cosine.
    const glm::vec3 toGoal = glm::normalize(glm::vec3(target.x, 0, target.z) - glm::vec3(6, 0, 0));
    // The arguments are x then z because a yaw of zero faces +z. A goal straight along +x gives
    // atan2(1, 0), a quarter turn, which brings +z round to +x.
    shooter.GetTransform().SetRotation(glm::angleAxis(std::atan2(toGoal.x, toGoal.z), glm::vec3(0, 1, 0)));
    world.Step();
    // Checks that the rotation survived the tick. A value above 0.5 means he faces within 60
    // degrees of the goal.
    ASSERT_GT(glm::dot(shooter.Forward(), toGoal), 0.5f);
    Press(shooter, Action::Shoot, State::Execute, {}, target);
    // The ball is not yet a shot when the input is taken, so the test waits up to a second for the
    // kick.
    ASSERT_TRUE(Until([&] { return ball->GetState() == BallState::Shot; }, 1));
    EXPECT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::Shot);
}

// The shot is ordered while the pass is still rolling. It has to wait in a build-up state and go
// off when the ball arrives, so the test checks the ball twice: still a pass after the order, and
// a shot at the pass's due time.
TEST_F(BallPlayOnTheHost, AFirstTimeShotIsReleasedAsThePassArrives) {
    MPSoccerPlayer& passer = Footballer(TeamSide::Home, 0);
    MPSoccerPlayer& shooter = Footballer(TeamSide::Home, 1);
    // This one takes any first-time shot along the ground within a half turn of his facing.
    auto firstTime = std::make_shared<FirstTimeShot>();
    firstTime->_maxAngleAccuracy = 180;
    firstTime->_shotQueueAnim = PlayerAnimationStates::VolleyStart;
    auto archetype = std::make_shared<ArchetypeStats>();
    archetype->ShotTypes.push_back(firstTime);
    shooter.GetComponent<MPSoccerPlayerShoot>()->SetArchetypeStats(archetype);
    Place(passer, {2, 0, 0});
    Place(shooter, {9, 0, 0});  // in the opposition's half
    StandAside(TeamSide::Away);  // no opponent meets the pass on its way
    Give(passer);
    Press(passer, Action::Pass, State::Execute, shooter.NetworkBehaviourID());
    ASSERT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::ReceivingPass);
    // Taken while the ball is still in its pass, before the shot replaces that state.
    const float due = ball->PassData().PassStartedTimestamp + ball->PassData().TotalPassTime;
    const IReadOnlyGoal* goal = GameplayMatchSystems::PlayingFieldLocator->GetOppositionGoal(TeamSide::Home);
    ASSERT_NE(goal, nullptr);
    Press(shooter, Action::Shoot, State::Execute, {}, goal->Position() + glm::vec3(0, 1, 0));
    EXPECT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::FirstTimeShotBuildUp);
    EXPECT_EQ(ball->GetState(), BallState::Pass) << "nothing is kicked before the ball arrives";
    ASSERT_TRUE(Until([&] { return ball->GetState() == BallState::Shot; }));
    EXPECT_NEAR(Now(), due, 0.1f);
    EXPECT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::Shot);
}

TEST_F(BallPlayOnTheHost, ALobFromInputLeavesTheGroundAndComesBackOffTheSideWall) {
    MPSoccerPlayer& passer = Footballer(TeamSide::Home, 0);
    StandAside(TeamSide::Away);
    // The other three stand at x = -14, -12 and -10 on the far side of the pitch, away from the
    // lob's path along +z. A team-mate who took the ball would end the flight early.
    for (std::int32_t i = 1; i < 4; ++i)
        Place(Footballer(TeamSide::Home, i), {-16.0f + 2.0f * static_cast<float>(i), 0, -8});
    Place(passer, {0, 0, 4});
    Give(passer);
    const SoccerPlayerGlobalStats& stats = passer.GlobalStats();
    // A tenth of a second beyond both thresholds together, so the hold counts as a lob and does
    // not sit on the edge between two kinds of pass.
    const float held = stats.TotalPassChargeTime + stats.LobPassActivationTime + 0.1f;
    ChargePass(passer, held);
    Act(passer, Action::Pass, State::Execute, {}, glm::vec3(0), held);  // the client reports the whole hold
    // Added to the input that Act has just filled, and before the step that consumes it.
    Input(passer).ActionData.RawInput = {0, 1};  // full stick towards the near touchline (+z)
    world.Step();
    // Cleared after one tick so that the same Execute is not presented again on the next.
    Input(passer) = PlayerInputData{};
    ASSERT_FALSE(passer.HasPossession()) << "the lob left the boot";
    // Starts below any z on the pitch, so the first sample replaces it.
    float highest = 0, furthest = -100;
    bool cameBack = false;
    world.RunUntil(
        [&] {
            const glm::vec3 at = ball->Position();
            highest = std::max(highest, at.y);
            furthest = std::max(furthest, at.z);
            // Compares with the furthest point so far. If the ball got to z = 11.3, it counts as
            // back once it is below 10.8; the half metre keeps small wobbles from counting as a
            // bounce.
            cameBack = cameBack || at.z < furthest - 0.5f;
            // Possession also ends the wait, so a lob that somebody takes fails at once with
            // cameBack still false.
            return cameBack || ball->HasOwner();
        },
        4);
    EXPECT_GT(highest, 1.0f) << "a lob flies";
    EXPECT_TRUE(cameBack) << "the lob met the side wall and came back into the pitch (furthest z " << furthest << ")";
}

TEST_F(BallPlayOnTheHost, AWallPassFromInputBouncesOffTheNamedWallToItsReceiver) {
    MPSoccerPlayer& passer = Footballer(TeamSide::Home, 0);
    MPSoccerPlayer& receiver = Footballer(TeamSide::Home, 1);
    StandAside(TeamSide::Away);
    Place(passer, {-6, 0, 6});
    Place(receiver, {2, 0, 6});
    Give(passer);
    const float wallZ = 11.5f;  // the near touchline's wall; the host clamps it to the pitch
    // The wall's z travels in the second component of the vector, not the third.
    Act(passer, Action::Pass, State::Execute, receiver.NetworkBehaviourID(), {0, wallZ, 0});
    world.Step();
    Input(passer) = PlayerInputData{};
    ASSERT_FALSE(passer.HasPossession());
    float furthest = -100;
    ASSERT_TRUE(Until(
        [&] {
            furthest = std::max(furthest, ball->Position().z);
            return receiver.HasPossession();
        },
        4));
    // Both footballers stand at z = 6, so a direct pass would stay near that line; only a ball
    // sent towards the wall gets beyond 9.
    EXPECT_GT(furthest, 9.0f) << "the ball went by the wall, not straight along z = 6";
}

TEST_F(BallPlayOnTheHost, AGoalkeepersThrowLeavesHisHandsOnItsAnimationEvent) {
    MPGoalkeeper& keeper = Keeper(TeamSide::Away);
    // Whoever holds the ball must let go before the goalkeeper takes it. The ball shows its owner
    // only through a read-only interface, hence the const_cast before the cast to a player that
    // can be changed.
    if (ball->HasOwner())
        if (auto* owner = dynamic_cast<MPBasePlayer*>(const_cast<IReadOnlyBasePlayer*>(ball->Owner())))
            owner->LosePossession();
    keeper.TakePossession(*ball);
    world.Step();
    ASSERT_TRUE(keeper.HasPossession());
    // The away goal lies towards +x, so -1 in x sends the ball out into the pitch.
    Act(keeper, Action::Pass, State::Execute, {}, {-1, 0, 0});
    world.Step();
    Input(keeper) = PlayerInputData{};
    EXPECT_EQ(keeper.GetCurrentActionStateKey(), ActionStateKey::Pass);
    // Measured from the tick that accepted the input, which makes the delay below the length of
    // the wind-up alone.
    const float thrownAt = Now();
    ASSERT_TRUE(Until([&] { return !keeper.HasPossession(); }, 2)) << "the throw never left his hands";
    EXPECT_GT(Now() - thrownAt, 0.1f) << "released at the animation's throw moment, not at once";
    EXPECT_LT(ball->Position().x, keeper.Position().x) << "thrown towards his own team";
}

TEST_F(BallPlayOnTheHost, AWellTimedShotIntoACornerScoresAndTheConcedingSideKicksOff) {
    // The shipped tuning throughout: the goalkeeper stands in his goal and the shot's own timing and aim
    // beat him.
    MPSoccerPlayer& shooter = Footballer(TeamSide::Home, 0);
    StandAside(TeamSide::Away);
    const IReadOnlyGoal* goal = GameplayMatchSystems::PlayingFieldLocator->GetOppositionGoal(TeamSide::Home);
    ASSERT_NE(goal, nullptr);
    const glm::vec3 from{goal->Position().x - 9, 0, 0};
    Place(shooter, from);
    shooter.GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // facing +x
    Give(shooter);
    // Two metres to the side of the goal's position and 1.2 m up. The bounds check that follows
    // makes a change to the goal's size fail here and not later as a puzzling miss.
    const glm::vec3 corner = goal->Position() + glm::vec3(0, 1.2f, 2);
    ASSERT_TRUE(goal->IsPositionInGoalBounds(corner));
    // Held for 0.62 s: past the Common window and short of a miss for any shooting stat.
    constexpr float kHeld = 0.62f;
    Press(shooter, Action::Shoot, State::StartCharge, {}, corner);
    Act(shooter, Action::Shoot, State::Charging, {}, corner, kHeld);
    // Host time really advances by the hold while the Charging input stays in place, so the time
    // reported with Execute agrees with the time that has passed.
    world.RunUntil([] { return false; }, kHeld);
    Act(shooter, Action::Shoot, State::Execute, {}, corner, kHeld);
    world.Step();
    Input(shooter) = PlayerInputData{};
    ASSERT_TRUE(Until([&] { return ball->GetState() == BallState::Shot; }, 1)) << "the kick event sent it";
    // Already decided when the ball is kicked, so it is read before the ball gets to the goal.
    EXPECT_EQ(Keeper(TeamSide::Away).LastSaveOutcome(), SaveOutcome::Concede);
    // Builds a predicate for RunUntil. The name is captured by value because the predicate
    // outlives this call, and a status that does not exist yet counts as not reached.
    auto state = [&](MatchStateName name) {
        return [this, name] {
            MatchStatus* status = world.HostStatus();
            return status != nullptr && status->MatchState() == name;
        };
    };
    ASSERT_TRUE(world.RunUntil(state(MatchStateName::GoalScored), 5));
    EXPECT_EQ(world.HostStatus()->MatchScore().HomeScore, 1);
    // Waited for only after GoalScored, so this is the restart and not the match's opening
    // kickoff.
    ASSERT_TRUE(world.RunUntil(state(MatchStateName::Kickoff), 15));
    EXPECT_EQ(MPGameMode::Of(host->Runner())->Teams()->KickOffSide(), TeamSide::Away);
}

}  // namespace
}  // namespace orvo
