// The opponent's Idle, Move, Attack and Defend states, driven through the real controller over the fixture
// match. The computer plays Away.
#include <gtest/gtest.h>

#include "ai_match_fixture.h"
#include "match/ai/opponent/ai_user_controller.h"
#include "match/ai/opponent/ai_user_state_attack.h"
#include "match/ai/opponent/ai_user_state_defend.h"

namespace orvo::ai::testing {
namespace {

struct StatesFixture : AIMatchFixture {
    // The real controller, so these tests cover the states together with the switching between
    // them and the input they write.
    AIUserSoccerPlayerController controller{difficulty};

    StatesFixture() { controller.Initialize(awayController, context, AITeamData{0.5f}); }
    LocalAIUserStates State() { return controller.StateMachine()->GetCurrentState(); }
    const InputAccumulator& Input() { return controller.Accumulator(); }
    // Runs Update alone, without LateUpdate or a poll, so an executed action stays visible in the
    // accumulator until a test polls it.
    void Tick(int frames = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            Frame(seconds);
            controller.Update();
        }
    }
    LocalAIUserState_Attack& Attack() {
        // The cast is unchecked and relies on the machine keeping this class under the Attack key.
        return static_cast<LocalAIUserState_Attack&>(controller.StateMachine()->GetState(LocalAIUserStates::Attack));
    }
    LocalAIUserState_Defend& Defend() {
        return static_cast<LocalAIUserState_Defend&>(controller.StateMachine()->GetState(LocalAIUserStates::Defend));
    }
    /// A move toward a fixed point.
    void MoveTo(glm::vec3 target, float reach, float time) {
        auto& data = *controller.Data();
        data.SoccerBall = nullptr;
        data.MoveTarget = target;
        data.MoveReachDist = reach;
        data.MoveTime = time;
        data.MoveInputMul = 1;
        controller.SetState(LocalAIUserStates::Move);
    }
};

TEST(AIUserIdle, ChasesAFreeBallButWaitsOnAMagnetPassAndDriftsDuringAShot) {
    StatesFixture f;
    f.ball.state = BallState::MagnetPass;
    // Leaves a recognisable movement in the accumulator: the magnet pass must keep it, and the
    // shot must replace it.
    f.controller.UpdateMovementValues(MovementData(glm::vec3(0, 1, 0), 0.3f));
    f.Tick();
    EXPECT_EQ(f.State(), LocalAIUserStates::Idle);
    EXPECT_EQ(f.Input().MovementDirection(), glm::vec2(0, 1)) << "the last movement stays";

    f.ball.state = BallState::Shot;
    f.Tick();
    EXPECT_EQ(f.State(), LocalAIUserStates::Idle);
    EXPECT_NE(f.Input().MovementDirection(), glm::vec2(0, 1)) << "moved toward low heat";

    f.ball.state = BallState::Idle;
    f.Tick();
    EXPECT_EQ(f.State(), LocalAIUserStates::Move);
    EXPECT_EQ(f.controller.Data()->SoccerBall, &f.ball);
}

TEST(AIUserMove, EndsAtTheMinimumReachAndOnTimeoutThroughPossession) {
    StatesFixture f;
    // A reach below 0.2 still ends at 0.2 m.
    f.Away(0).position = glm::vec3(5.19f, 0, 0);
    // The footballer is 0.19 m from the target: too far for the requested reach of 0.05 but inside
    // the minimum of 0.2, so the move can end only through the minimum.
    f.MoveTo(glm::vec3(5, 0, 0), 0.05f, 10);
    f.Tick();
    EXPECT_EQ(f.State(), LocalAIUserStates::Idle);
    EXPECT_NE(f.Input().MovementMagnitude(), 0);

    struct Case {
        FakeBase* owner;
        LocalAIUserStates expected;
    };
    for (const Case& c : {Case{&f.Away(1), LocalAIUserStates::Attack}, Case{&f.Home(1), LocalAIUserStates::Defend},
                          Case{nullptr, LocalAIUserStates::Idle}}) {
        f.ball.owner = c.owner;  // no event: only the timeout re-chooses
        f.controller.SetState(LocalAIUserStates::Idle);
        // The target is about 20 m away, so the 0.1 s limit ends the move long before the reach
        // could.
        f.MoveTo(glm::vec3(-15, 0, 0), 0.1f, 0.1f);
        ASSERT_EQ(f.State(), LocalAIUserStates::Move);
        // Five frames last about 0.083 s, short of the limit; two more bring it to about 0.117 s,
        // past it.
        f.Tick(5);
        EXPECT_EQ(f.State(), LocalAIUserStates::Move);
        f.Tick(2);
        EXPECT_EQ(f.State(), c.expected);
        f.controller.SetState(LocalAIUserStates::Idle);
    }
}

TEST(AIUserMove, AChasedBallUnderATornadoSendsItBackToIdle) {
    StatesFixture f;
    f.Tick();  // Idle chases the free ball
    ASSERT_EQ(f.State(), LocalAIUserStates::Move);
    // The change comes in the middle of the chase, so Move has to look at the ball's state on each
    // update and not just on entry.
    f.ball.state = BallState::TornadoSpin;
    f.Tick();
    EXPECT_EQ(f.State(), LocalAIUserStates::Idle);
}

TEST(AIUserAttack, InsideTheNearestDistanceItChargesAndFiresAtTheDrawnRealTime) {
    StatesFixture f;
    f.Away(0).position = glm::vec3(-17, 0, 0);  // 3 m from the home goal it attacks
    f.GiveBall(&f.Away(0));
    // The change of possession has just started a random reaction wait. Clearing it lets the very
    // next update decide, here and in the tests below.
    f.controller.SetReactionTimer(0);
    ASSERT_EQ(f.State(), LocalAIUserStates::Attack);
    f.Tick();
    ASSERT_TRUE(f.Attack().IsChargingShot());
    EXPECT_EQ(f.Input().ActionName(), InputActionName::Shoot);
    EXPECT_FLOAT_EQ(f.Input().MovementMagnitude(), 0.5f);
    // The charge lasts ShootTotalChargeTime (1 s) × the drawn percentage (0.5).
    double release = f.Attack().ReleaseChargeShotTime();
    EXPECT_NEAR(release - f.clock.RealTime(), 0.5, 1e-6);
    // After 29 frames about 0.483 s have passed, short of the 0.5 s release; two more make about
    // 0.517 s. The margin on both sides keeps rounding of the frame time out of the result.
    f.Tick(29);
    EXPECT_TRUE(f.Attack().IsChargingShot());
    f.Tick(2);
    EXPECT_FALSE(f.Attack().IsChargingShot());
    EXPECT_TRUE(f.Attack().AlreadyShot());
    EXPECT_EQ(f.Input().ActionState(), InputActionState::Execute);
    EXPECT_GE(f.clock.RealTime(), release);
    // One shot per visit.
    TeamInputData poll;
    // The poll clears the executed shot. Without it the last check would find the old action and
    // could not tell whether a second shot had begun in the following second.
    f.controller.PopulateTeamInputData(poll);
    f.Tick(60);
    EXPECT_NE(f.Input().ActionName(), InputActionName::Shoot);
}

TEST(AIUserAttack, FarFromGoalItMovesToTheTargetPointAndNeverPassesWithoutAThreat) {
    StatesFixture f;
    // A certain pass roll means that only the lack of a threat can explain why no pass is made.
    f.settings->_passTryChance = 1;
    f.Away(0).position = glm::vec3(10, 0, 3);
    for (int i = 0; i < 4; ++i) {
        f.Home(i).position = glm::vec3(-10, 0, -8 + 4.0f * i);  // all far away
    }
    f.GiveBall(&f.Away(0));
    f.controller.SetReactionTimer(0);
    // Only x is compared. The target lies by the home goal but is pushed out of the goal area, so
    // the expected value goes through the same clamp.
    EXPECT_EQ(f.Attack().TargetPoint().x, f.field.ClampOutsideGoalArea(glm::vec3(-20, 0, 2.5f)).x);
    f.Tick();
    EXPECT_EQ(f.State(), LocalAIUserStates::Move);
    EXPECT_EQ(f.Input().ActionName(), InputActionName::None);
    // Attack hands its target over through the shared data, which Move then follows.
    EXPECT_EQ(f.controller.Data()->MoveTarget, f.Attack().TargetPoint());
}

TEST(AIUserAttack, PassesUnderPressureToTheDrawnTeammate) {
    StatesFixture f;
    f.settings->_passTryChance = 1;
    f.settings->_passThreatDist = 3;
    f.Away(0).position = glm::vec3(10, 0, 0);
    // The opponent is 1 m away, inside the threat distance of 3, and with a certain roll the pass
    // must happen.
    f.Home(0).position = glm::vec3(9, 0, 0);
    // The fake returns this index in place of a random draw, which makes Away(2) the receiver.
    f.awayController.randomIndex = 2;
    f.GiveBall(&f.Away(0));
    f.controller.SetReactionTimer(0);
    f.Tick();
    EXPECT_EQ(f.Input().ActionName(), InputActionName::Pass);
    glm::vec3 toTeammate = glm::normalize(f.Away(2).position - f.Away(0).position);
    EXPECT_NEAR(f.Input().ActionDataRawInput().x, toTeammate.x, 1e-5f);
    // The input is flat: its y carries the world's z, so the direction is compared across those
    // two axes.
    EXPECT_NEAR(f.Input().ActionDataRawInput().y, toTeammate.z, 1e-5f);
}

TEST(AIUserAttack, ReactsToASlideTackleOnceUntilTheTacklerLeavesTheTackle) {
    StatesFixture f;
    f.settings->_reactSuccessChance = 1;
    f.settings->_reactPassDistributionChance = 0;  // always a skill
    // A threat distance of zero rules out an ordinary pass under pressure, so the skill can only
    // be the answer to the tackle.
    f.settings->_passThreatDist = 0;
    f.Away(0).position = glm::vec3(10, 0, 0);
    f.Home(0).position = glm::vec3(8, 0, 0);
    f.Home(0).state = ActionStateKey::Tackle;
    f.GiveBall(&f.Away(0));
    f.controller.SetReactionTimer(0);
    f.Tick();
    EXPECT_EQ(f.Input().ActionName(), InputActionName::Skill);
    TeamInputData poll;
    // Clears the first skill, so that a skill seen after the next update would have to be a new
    // one.
    f.controller.PopulateTeamInputData(poll);
    f.Tick();
    EXPECT_NE(f.Input().ActionName(), InputActionName::Skill) << "the same tackle is not reacted to again";
    // Far from goal it went on to a directed move; back in Attack the finished tackle is forgotten.
    f.Home(0).state = ActionStateKey::Move;
    f.controller.SetState(LocalAIUserStates::Attack);
    // This update in Attack, with the tackler back in Move, is what forgets the tackle. Without it
    // the second tackle would still count as the one already answered.
    f.Tick();
    f.Home(0).state = ActionStateKey::Tackle;
    f.controller.SetState(LocalAIUserStates::Attack);
    f.Tick();
    EXPECT_EQ(f.Input().ActionName(), InputActionName::Skill);
}

TEST(AIUserDefend, TheTackleHeuristicRunsFromOneNearTheOwnGoalToZeroAPitchAway) {
    StatesFixture f;
    // Within 8 m of the goal's near edge at 19 the value stays at 1. From there it falls in a
    // straight line to 0 at one pitch length, so half of the remaining length - 8 gives 0.5.
    f.settings->_tacklePitchLengthOffset = 8;
    float length = f.field.PitchSize().x;
    struct Case {
        float ballX;
        float expected;
    };
    // The computer defends the away goal at x = 20 (edges 19 and 21).
    for (Case c : {Case{19, 1}, Case{19 - 8, 1}, Case{19 - length, 0}, Case{19 - 8 - (length - 8) / 2, 0.5f}}) {
        f.ball.position = glm::vec3(c.ballX, 0, 0);
        EXPECT_NEAR(f.Defend().ComputeNormalizedTackleHeuristicValue(), c.expected, 1e-5f) << c.ballX;
    }
}

TEST(AIUserDefend, BuildsUpAndReleasesATackleThenRestsForTheSlide) {
    StatesFixture f;
    // The holder stands 5 m away, inside this distance of 6, so the charge may begin although a
    // tackle could not reach him yet.
    f.settings->_tackleBuildupDistance = 6;
    f.settings->_tackleDistanceFactor = 0.8f;
    f.Away(0).position = glm::vec3(5, 0, 0);
    // The release distance is 0.8 × 2 = 1.6 m: at 5 m the charge is kept, and at 1.5 m it is let
    // go.
    f.Away(0).maxTackleDistance = 2;
    f.Home(0).position = glm::vec3(0, 0, 0);
    f.GiveBall(&f.Home(0));
    f.controller.SetReactionTimer(0);
    ASSERT_EQ(f.State(), LocalAIUserStates::Defend);
    f.Frame(2.0);  // past the tackle cooldown of 1 s
    f.controller.Update();
    EXPECT_TRUE(f.Defend().IsChargingTackle());
    EXPECT_EQ(f.Input().ActionName(), InputActionName::Tackle);
    // The footballer now builds up; the holder is still 5 m away: no release yet.
    f.Away(0).chargingTackle = true;
    f.Tick();
    EXPECT_TRUE(f.Defend().IsChargingTackle());
    f.Away(0).position = glm::vec3(1.5f, 0, 0);  // within 0.8 × 2 m
    f.Tick();
    EXPECT_FALSE(f.Defend().IsChargingTackle());
    EXPECT_EQ(f.Input().ActionState(), InputActionState::Execute);
    // The release starts a rest of half a second, which covers the slide.
    EXPECT_FLOAT_EQ(f.Defend().TacklingTimer(), 0.5f);
}

TEST(AIUserDefend, WithTheGoalkeeperHoldingTheBallItOnlyDriftsOverDefenceAndBorderLayers) {
    StatesFixture f;
    f.GiveBall(&f.homeKeeper);
    ASSERT_EQ(f.State(), LocalAIUserStates::Defend);
    f.Tick();
    HeatmapLayer expected =
        (kHomePlayerLayers | kAwayPlayerLayers | HeatmapLayer::Defence | HeatmapLayer::Border) & ~f.Away(0).selfLayer;
    // The footballer's own layer is taken out of the mask, or he would be steered by the heat that
    // he produces himself.
    EXPECT_EQ(f.Away(0).useLayers, expected);
    EXPECT_EQ(f.Input().ActionName(), InputActionName::None);
}

TEST(AIUserDefend, LeavingWithATackleChargeReleasesIt) {
    StatesFixture f;
    f.Away(0).position = glm::vec3(3, 0, 0);
    f.Home(0).position = glm::vec3(0, 0, 0);
    f.GiveBall(&f.Home(0));
    f.controller.SetReactionTimer(0);
    // Two seconds in one frame get past the tackle cooldown, so the single update that follows can
    // start the charge.
    f.Frame(2.0);
    f.controller.Update();
    ASSERT_TRUE(f.Defend().IsChargingTackle());
    // Losing the holder moves the controller from Defend to Idle within the event. No update runs
    // in between, so the release must come from leaving the state; otherwise the charge would be
    // left running with nobody to end it.
    f.GiveBall(nullptr);
    EXPECT_FALSE(f.Defend().IsChargingTackle());
    EXPECT_EQ(f.Input().ActionState(), InputActionState::Execute);
}

}  // namespace
}  // namespace orvo::ai::testing
