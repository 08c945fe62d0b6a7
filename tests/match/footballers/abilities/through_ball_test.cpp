// The through ball: where it goes, and what the host does from the hold to the kick.
#include "match/footballers/abilities/ability_fixture.h"

namespace orvo::abilitytest {
namespace {

class Box : public IPlayerBoundaries {
public:
    bool IsWithinPlayerBoundaries(glm::vec3 p) const override {
        return std::abs(p.x) <= 19.5f && std::abs(p.z) <= 11.5f;
    }
    glm::vec3 GetPositionWithinPlayerBoundaries(glm::vec3 p) const override {
        return {std::clamp(p.x, -19.5f, 19.5f), p.y, std::clamp(p.z, -11.5f, 11.5f)};
    }
};

ThroughBallData Data() {
    ThroughBallData data;
    data._throughBallChargeToPassTime = AnimationCurve::Linear(0, 0.5f, 1, 2.0f);
    return data;
}

TEST(ThroughBallDestination, RunsTowardsTheGoalAreaStaysClearOfTheBallAndInsideThePitch) {
    const ThroughBallData data = Data();
    Box box;
    const glm::vec3 goalArea(17.5f, 0, 0);
    // A plain run: 1 s at 8 m/s straight at the goal area.
    auto plain = CalculateThroughBallDestination({0, 0, 0}, {-6, 0.11f, 0}, goalArea, 1.0f, data, &box);
    ASSERT_TRUE(plain);
    EXPECT_NEAR(plain->destination.x, 8, 1e-4f);
    EXPECT_NEAR(plain->passTime, 1, 1e-6f);

    // Too near the ball: onto the circle of radius 4 round it, the run length kept, the goal side by x.
    auto circle = CalculateThroughBallDestination({0, 0, 0}, {4, 0, 1}, goalArea, 0.5f, data, &box);
    ASSERT_TRUE(circle);
    EXPECT_NEAR(glm::length(glm::vec2(circle->destination.x - 4, circle->destination.z - 1)), 4, 1e-3f);
    EXPECT_NEAR(glm::length(glm::vec2(circle->destination.x, circle->destination.z)), 4, 1e-3f);
    EXPECT_GT(circle->destination.x, 2);

    // Past the pitch's edge: 0.8 of the way from the receiver to the boundary, and a shorter pass.
    auto outside = CalculateThroughBallDestination({15, 0, 0}, {0, 0, 0}, goalArea + glm::vec3(20, 0, 0),
                                                   1.0f, data, &box);
    ASSERT_TRUE(outside);
    EXPECT_NEAR(outside->destination.x, 15 + 0.8f * 4.5f, 1e-3f);
    EXPECT_NEAR(outside->passTime, 4.5f * 0.8f / 8, 1e-5f);

    // The receiver on the ball: the circles do not meet; no through ball instead of a NaN kick.
    EXPECT_FALSE(CalculateThroughBallDestination({2, 0, 0}, {2, 0, 0}, goalArea, 0.1f, data, &box));
}

TEST(ThroughBallDestination, TheSettingsCheckRefusesAPassThatCannotReachTheShortestDistance) {
    ThroughBallData data = Data();
    EXPECT_NO_THROW(data.Validate());
    data._throughBallChargeToPassTime = AnimationCurve::Linear(0, 0.4f, 1, 2.0f);
    EXPECT_THROW(data.Validate(), std::invalid_argument);
}

class ThroughBallTest : public AbilityTest {
protected:
    ThroughBallTest()
        : passer(Spawn<ThroughBallKit>(TeamSide::Home, {-5, 0, 0})), through(AbilityOf<ThroughBall>(passer)) {
        through.SetData(std::make_shared<ThroughBallData>(Data()));
        FillCooldown(passer);
        ball.GiveTo(passer);
    }
    MPSoccerPlayer& passer;
    ThroughBall& through;
};

TEST_F(ThroughBallTest, AHoldMarksTheReceiverAndTheReleaseKicksTheBallIntoHisRun) {
    MPSoccerPlayer& ahead = SpawnPlain(TeamSide::Home, {3, 0, 4});
    SpawnPlain(TeamSide::Home, {-8, 0, -6});
    const InputActionData aim =
        through.CalculateInputActionData({0, 0});  // an idle stick aims along the facing
    ASSERT_EQ(aim.TargetId, ahead.NetworkBehaviourID());
    Press(passer, InputActionState::StartCharge, aim);
    Step(1);
    Press(passer, InputActionState::Charging, aim);
    Step(30);
    EXPECT_EQ(match.marked, &ahead);
    auto* fx = passer.GetSceneObject().GetComponent<ThroughBallFX>();
    EXPECT_EQ(fx->TriggerType(), ThroughBallFX::ThroughBallTriggerType::ChargeStarted);
    EXPECT_TRUE(fx->IsChargingMarkerShown());

    InputActionData release = aim;
    release.Time = 31.0f / 60;  // the controller writes the seconds held
    Press(passer, InputActionState::Execute, release);
    Step(1);
    Press(passer, InputActionState::None);
    EXPECT_EQ(passer.GetCurrentActionStateKey(), ActionStateKey::Pass);
    EXPECT_EQ(ball.state, BallState::ThroughBall);
    EXPECT_EQ(ball.passTarget, &ahead);
    EXPECT_NEAR(ball.throughPassTime, 0.5f + 1.5f * (31.0f / 60) / 3, 0.02f);  // the hold stretched it
    EXPECT_GT(ball.throughDestination.x, 3);
    EXPECT_EQ(match.marked, nullptr);
    EXPECT_EQ(match.triggered, std::vector<AbilityEnum>{AbilityEnum::ThroughBall});
    EXPECT_TRUE(through.IsAbilityActive());
    EXPECT_LT(through.CooldownProgress(), 0.05f);

    ball.GiveTo(ahead);  // received
    Step(1);
    EXPECT_FALSE(through.IsAbilityActive());
    EXPECT_EQ(fx->TriggerType(), ThroughBallFX::ThroughBallTriggerType::ThroughBallComplete);
    EXPECT_FALSE(fx->IsChargingMarkerShown());
}

TEST_F(ThroughBallTest, NoQualifyingReceiverOrAnOpponentCancelsQuietly) {
    MPSoccerPlayer& opponent = SpawnPlain(TeamSide::Away, {3, 0, 0});
    const InputActionData none = through.CalculateInputActionData({1, 0});
    EXPECT_TRUE(none.TargetId.IsNone());  // no team-mate at all
    InputActionData forged = none;
    forged.TargetId = opponent.NetworkBehaviourID();  // a peer naming an opponent
    for (const InputActionData& data : {none, forged}) {
        Press(passer, InputActionState::StartCharge, data);
        EXPECT_NO_THROW(Step(1));
        EXPECT_FALSE(through.IsInputActive());
        Press(passer, InputActionState::Execute, data);
        EXPECT_NO_THROW(Step(1));
        EXPECT_EQ(ball.owner, &passer);  // nothing kicked
    }
    EXPECT_TRUE(match.triggered.empty());
}

TEST_F(ThroughBallTest, ARefusedPassStateStillRestartsTheCooldown) {
    MPSoccerPlayer& mate = SpawnPlain(TeamSide::Home, {3, 0, 0});
    auto* pass = passer.GetSceneObject().GetComponent<AbilityTestPassState>();
    pass->refuse = true;
    Press(passer, InputActionState::Execute, through.CalculateInputActionData({1, 0}));
    Step(1);
    EXPECT_EQ(ball.owner, &passer);
    EXPECT_LT(through.CooldownProgress(), 0.05f);
    EXPECT_EQ(passer.GetSceneObject().GetComponent<ThroughBallFX>()->TriggerType(),
              ThroughBallFX::ThroughBallTriggerType::ChargeCancelled);
    (void)mate;
}

}  // namespace
}  // namespace orvo::abilitytest
