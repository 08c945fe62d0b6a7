// Passes, slides and first-time shots played through the footballers' own input handling on a host.
#include "match/footballers/action_states/pass_states.h"
#include "match/footballers/action_states/tackle_states.h"
#include "match/footballers/ball_play_fixture.h"
#include "match/footballers/passing/soccer_player_passing.h"
#include "match/footballers/shooting/soccer_player_shoot.h"

namespace orvo::footballertest {
namespace {

using State = InputActionState;
using Action = InputActionName;

// The receiver is already running when the pass is asked for, so the kick has to aim ahead of him
// rather than at the spot where he stands. The test takes the arrival time from the ball at the
// kick and then checks that possession changes within 0.1 s of it.
TEST_F(BallPlayTest, GroundPassReachesAMovingTeamMateAtTheComputedTime) {
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& receiver = Add(TeamSide::Home, {8, 0, -3});
    Give(passer);
    // Thirty ticks let him build up speed. The assertion after them stops the test if he is still
    // nearly standing, because a pass to a standing man would prove nothing about the lead.
    Stick(receiver, {0, 1}, 1);  // running along +z
    Step(30);
    ASSERT_GT(glm::length(receiver.GetVelocity()), 1.0f);
    Act(passer, Action::Pass, State::Execute, receiver.NetworkBehaviourID());
    Step();
    // Execute is shown for a single tick. Emptying the input keeps the passer from asking for the
    // same pass again on the ticks that follow.
    Input(passer) = PlayerInputData{};
    EXPECT_EQ(passer.GetCurrentActionStateKey(), ActionStateKey::Pass);
    ASSERT_EQ(ball->passes, 1);
    EXPECT_EQ(receiver.GetCurrentActionStateKey(), ActionStateKey::ReceivingPass);
    // Worked out before the ball is taken, so the comparison below is with the time promised at
    // the kick and not with anything changed on arrival.
    const float due = ball->kickTime + ball->passTime;
    ASSERT_TRUE(StepUntil([&] { return receiver.HasPossession(); }));
    EXPECT_NEAR(ball->takenAt, due, 0.1f);
    EXPECT_EQ(receiver.GetCurrentActionStateKey(), ActionStateKey::ControlBall);
    EXPECT_FALSE(passer.HasPossession());
}

// Strafing takes a ball in play and either the AIStrafe flag or a footballer steered by a user.
// The table pairs the same flags with and without a ball, so that a rule that ignored the ball
// would fail on the third or fifth row.
TEST_F(BallPlayTest, WhoStrafesDependsOnWhoSteersAndOnABallInPlay) {
    MPSoccerPlayer& player = Add(TeamSide::Home, {-6, 0, 3});  // away from the ball: it runs (Move)
    constexpr auto kAsked = static_cast<std::uint32_t>(PlayerInputFlags::AIStrafe);
    constexpr auto kSteered = static_cast<std::uint32_t>(PlayerInputFlags::IsSelected);
    const struct {
        std::uint32_t flags;
        bool ballInPlay;
        bool strafes;
    } cases[] = {
        {0, true, false},         {kAsked, true, true},    // a computer footballer strafes when asked
        {kAsked, false, false},   {kSteered, true, true},  // a steered one idle, off the ball and slow
        {kSteered, false, false}, {kSteered | kAsked, true, true},
    };
    for (const auto& c : cases) {
        Input(player) = PlayerInputData{};
        Input(player).Flags = c.flags;
        Step();
        ASSERT_EQ(player.GetCurrentActionStateKey(), ActionStateKey::Move);
        // The ball is hidden after the step and put back before the next one. Each step therefore
        // runs with a ball, and just the CanStrafe answer depends on the row.
        locator.ball = c.ballInPlay ? ball : nullptr;
        EXPECT_EQ(player.Movement()->CanStrafe(), c.strafes) << c.flags << " " << c.ballInPlay;
        locator.ball = ball;
    }
}

// Four kinds of wrong target are tried: an opponent, the passer himself, an id that nobody has,
// and a networked object that is no footballer. Each must leave the ball with the passer. A real
// team mate stands nearby, so a pass silently redirected to him would show up in the kick count.
TEST_F(BallPlayTest, APassNamingAnythingButATeamMateIsRefusedWithoutAnError) {
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    Add(TeamSide::Home, {5, 0, 0});
    MPSoccerPlayer& opponent = Add(TeamSide::Away, {6, 0, 2});
    Give(passer);
    const orvo::NetworkBehaviourID unknown{9999, 0};
    for (orvo::NetworkBehaviourID target :
         {opponent.NetworkBehaviourID(), passer.NetworkBehaviourID(), unknown, ball->NetworkBehaviourID()}) {
        Act(passer, Action::Pass, State::Execute, target);
        EXPECT_NO_THROW(Step());
        Input(passer) = PlayerInputData{};
        // A tick with empty input ends the refused request, so that the next target is a fresh
        // one. The ball's counters are never reset, so the zero below covers the earlier targets
        // too.
        Step();
        EXPECT_TRUE(passer.HasPossession());
        EXPECT_EQ(ball->passes + ball->kicks, 0);
    }
}

// A charge is normally ended by an Execute input. Here the input goes straight from Charging to
// nothing, which has to count as the release: the pass goes to the receiver named in the last held
// input, and the charge is cleared.
TEST_F(BallPlayTest, APassReleasedBetweenTicksGoesOffWithTheLastHeldInput) {
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& receiver = Add(TeamSide::Home, {6, 0, 2});
    Give(passer);
    Act(passer, Action::Pass, State::StartCharge, receiver.NetworkBehaviourID());
    Step();
    EXPECT_EQ(passer.ChargingActionName(), Action::Pass);
    Act(passer, Action::Pass, State::Charging, receiver.NetworkBehaviourID(), glm::vec3(0), 0.1f);
    Step();
    Input(passer) = PlayerInputData{};  // the Execute tick never arrived
    Step();
    EXPECT_EQ(ball->passes, 1);
    EXPECT_EQ(ball->passTarget, &receiver);
    EXPECT_EQ(passer.ChargingActionName(), Action::None);
}

// The receiver asks to pass while the first ball is still on its way. The request is queued and he
// goes into the build-up state; the second kick is counted when the ball reaches him, and the
// queue is empty afterwards. Both passes use the same counter, so 1 means still waiting and 2
// means played on.
TEST_F(BallPlayTest, AFirstTimePassWaitsForTheBallThenGoesToItsReceiver) {
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& receiver = Add(TeamSide::Home, {6, 0, 0});
    MPSoccerPlayer& third = Add(TeamSide::Home, {6, 0, 6});
    Give(passer);
    Act(passer, Action::Pass, State::Execute, receiver.NetworkBehaviourID());
    Step();
    Input(passer) = PlayerInputData{};
    Act(receiver, Action::Pass, State::Execute, third.NetworkBehaviourID());
    Step();
    Input(receiver) = PlayerInputData{};
    EXPECT_EQ(receiver.GetCurrentActionStateKey(), ActionStateKey::FirstTimePassBuildUp);
    EXPECT_TRUE(receiver.Passing()->QueuedPass().IsCreated);
    EXPECT_EQ(ball->passes, 1);  // nothing kicked before the ball arrives
    ASSERT_TRUE(StepUntil([&] { return ball->passes == 2; }));
    EXPECT_EQ(ball->passTarget, &third);
    EXPECT_EQ(receiver.GetCurrentActionStateKey(), ActionStateKey::Pass);
    EXPECT_FALSE(receiver.Passing()->QueuedPass().IsCreated);
}

// A slide first charges, then runs at the named opponent. Winning the ball stuns the holder and
// changes the planned duration once, so that the tackler carries the ball a little further. The
// last part takes the ball away and gives it back, which must leave the duration alone.
TEST_F(BallPlayTest, ASlideWinsTheBallAndIsExtendedOnce) {
    MPSoccerPlayer& tackler = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& holder = Add(TeamSide::Away, {3, 0, 0});
    Give(holder);
    Act(tackler, Action::Tackle, State::StartCharge);
    Step();
    EXPECT_EQ(tackler.GetCurrentActionStateKey(), ActionStateKey::TackleBuildUp);
    Act(tackler, Action::Tackle, State::Execute, holder.NetworkBehaviourID());
    Step();
    Input(tackler) = PlayerInputData{};
    ASSERT_EQ(tackler.GetCurrentActionStateKey(), ActionStateKey::Tackle);
    // The cast is to a reference and would throw for another state, hence the assertion just
    // before it. The reference is used for the rest of the test, and the planned duration is
    // copied now because the slide will change it.
    auto& slide = dynamic_cast<MPActionState_SlideTackle&>(*tackler.CurrentState());
    const float planned = slide.Duration();
    ASSERT_TRUE(StepUntil([&] { return tackler.HasPossession(); }, 60));
    EXPECT_EQ(holder.GetCurrentActionStateKey(), ActionStateKey::Stunned);
    // The slide is looked at one tick after the ball changes hands, which gives its own update a
    // chance to notice the possession.
    Step();
    ASSERT_TRUE(slide.PossessionGained());
    const float elapsed = Time() - slide.ActionStartedTimestamp();
    const float extended = slide.Duration();
    EXPECT_NE(extended, planned);
    // It carries the ball 1 to 1.25 m further at 8 m/s from the tick it was won.
    EXPECT_GE(extended, elapsed - runner->DeltaTime() + 1.0f / 8 - 1e-3f);
    // At 8 m/s, 1 m takes 0.125 s and 1.25 m takes 0.156 s. Elapsed time is read one tick after
    // the win, so the lower bound takes that tick off again; the small epsilon absorbs float
    // rounding.
    EXPECT_LE(extended, elapsed + 1.25f / 8 + 1e-3f);
    // Lost and won again within the same slide: no second extension.
    ball->SetOwner(nullptr, BallState::Idle);
    tackler.TakePossession(*ball);
    Step();
    EXPECT_FLOAT_EQ(slide.Duration(), extended);
}

// Charging a slide needs no target, so the refusal has to come at Execute, where the id is looked
// up. A team mate, an unknown id and the tackler himself must each leave him outside the Tackle
// state without an exception.
TEST_F(BallPlayTest, ASlideNamingATeamMateOrNothingKnownIsRefused) {
    MPSoccerPlayer& tackler = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& mate = Add(TeamSide::Home, {3, 0, 0});
    const orvo::NetworkBehaviourID unknown{9999, 0};
    for (orvo::NetworkBehaviourID target :
         {mate.NetworkBehaviourID(), unknown, tackler.NetworkBehaviourID()}) {
        Act(tackler, Action::Tackle, State::StartCharge);
        Step();
        Act(tackler, Action::Tackle, State::Execute, target);
        EXPECT_NO_THROW(Step());
        EXPECT_NE(tackler.GetCurrentActionStateKey(), ActionStateKey::Tackle);
        Input(tackler) = PlayerInputData{};
        Step();
    }
}

// A slide may name the ball itself when nobody holds it. With the ball 4 m away along +z, the
// velocity should be 8 m/s in z and nothing in x. The ball's height of 0.11 must not noticeably
// reduce the speed along the ground.
TEST_F(BallPlayTest, ASlideAtTheLooseBallRunsTowardsIt) {
    MPSoccerPlayer& tackler = Add(TeamSide::Home, {0, 0, 0});
    ball->position = {0, 0.11f, 4};
    Act(tackler, Action::Tackle, State::StartCharge);
    Step();
    Act(tackler, Action::Tackle, State::Execute, ball->NetworkBehaviourID());
    Step();
    ASSERT_EQ(tackler.GetCurrentActionStateKey(), ActionStateKey::Tackle);
    glm::vec3 velocity;
    tackler.CurrentState()->TryGetOverrideVelocity(0, glm::vec3(0), velocity);
    EXPECT_NEAR(velocity.z, 8, 1e-3f);
    EXPECT_NEAR(velocity.x, 0, 1e-3f);
}

// The shot is asked for while the pass is in flight, so it waits in the build-up state with no
// shot counted. The release must carry the same simulation time as the reception; a shot fired one
// tick later would fail.
TEST_F(BallPlayTest, AFirstTimeShotIsReleasedAsTheBallArrives) {
    MPSoccerPlayer& passer = Add(TeamSide::Home, {2, 0, 0});
    MPSoccerPlayer& shooter = Add(TeamSide::Home, {9, 0, 0});  // in the opposition's half
    Give(passer);
    Act(passer, Action::Pass, State::Execute, shooter.NetworkBehaviourID());
    Step();
    Input(passer) = PlayerInputData{};
    // He must already be receiving, since a footballer without the ball may shoot only as the
    // receiver of a pass.
    ASSERT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::ReceivingPass);
    Act(shooter, Action::Shoot, State::Execute, {}, glm::vec3(20, 1, 0));
    Step();
    Input(shooter) = PlayerInputData{};
    EXPECT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::FirstTimeShotBuildUp);
    EXPECT_EQ(ball->shots, 0);
    ASSERT_TRUE(StepUntil([&] { return ball->shots > 0; }));
    EXPECT_FLOAT_EQ(ball->shotAt, ball->takenAt);  // in the very tick the ball arrives
    EXPECT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::Shot);
}

// Everyone stands at negative x, the home half, where a holder would be allowed to clear. The
// missing ball is therefore what forbids it. Although refused, the request still replaces the
// earlier wish: both the queued pass and its handler have to be gone.
TEST_F(BallPlayTest, AnActionThatMayNotBeUsedWithdrawsAQueuedFirstTimeKick) {
    MPSoccerPlayer& passer = Add(TeamSide::Home, {-8, 0, 0});
    MPSoccerPlayer& receiver = Add(TeamSide::Home, {-2, 0, 0});
    MPSoccerPlayer& third = Add(TeamSide::Home, {-2, 0, 6});
    Give(passer);
    Act(passer, Action::Pass, State::Execute, receiver.NetworkBehaviourID());
    Step();
    Input(passer) = PlayerInputData{};
    Act(receiver, Action::Pass, State::Execute, third.NetworkBehaviourID());
    Step();
    ASSERT_TRUE(receiver.Passing()->QueuedPass().IsCreated);
    Act(receiver, Action::Clear, State::Execute);  // a clear needs the ball
    Step();
    Input(receiver) = PlayerInputData{};
    EXPECT_FALSE(receiver.Passing()->QueuedPass().IsCreated);
    EXPECT_EQ(receiver.QueuedReceiveBallHandler(), nullptr);
}

// A passer has at most one marked receiver. Marking b lowers a's hand and, with the second
// argument set, also makes b a wall receiver. Marking nobody clears the last one.
TEST_F(BallPlayTest, MarkingAReceiverLowersEveryOtherHand) {
    MPSoccerPlayer& passer = Add(TeamSide::Home, {0, 0, 0});
    MPSoccerPlayer& a = Add(TeamSide::Home, {5, 0, 0});
    MPSoccerPlayer& b = Add(TeamSide::Home, {5, 0, 5});
    MPSoccerPlayer& opponent = Add(TeamSide::Away, {5, 0, -5});
    passer.MarkPassingTarget(a.NetworkBehaviourID(), false);
    EXPECT_TRUE(a.IsPassingTarget());
    passer.MarkPassingTarget(b.NetworkBehaviourID(), true);
    EXPECT_FALSE(a.IsPassingTarget());
    EXPECT_TRUE(b.IsPassingTarget());
    EXPECT_TRUE(b.IsWallReceivingTarget());
    // An opponent's id is ignored rather than treated as an error, and he must not be shown as a
    // target.
    EXPECT_NO_THROW(passer.MarkPassingTarget(opponent.NetworkBehaviourID(), false));
    EXPECT_FALSE(opponent.IsPassingTarget());
    passer.MarkPassingTarget(orvo::NetworkBehaviourID::None(), false);
    EXPECT_FALSE(b.IsPassingTarget());
}

}  // namespace
}  // namespace orvo::footballertest
