// The charging run: its states, its tackles, the dash after gaining the ball and the end of the charge.
#include "match/footballers/abilities/ability_fixture.h"

namespace orvo::abilitytest {
namespace {

class BruteChargeTest : public AbilityTest {
protected:
    BruteChargeTest()
        : charger(Spawn<BruteChargeKit>(TeamSide::Home, {0, 0, 0})), charge(AbilityOf<BruteCharge>(charger)) {
        FillCooldown(charger);
    }
    void Execute() {
        Press(charger, InputActionState::Execute);
        Step(1);
        Press(charger, InputActionState::None);
    }
    int Ticks(float seconds) const { return static_cast<int>(std::round(seconds / runner->DeltaTime())); }

    MPSoccerPlayer& charger;
    BruteCharge& charge;
};

TEST_F(BruteChargeTest, TheChargeRunsItsDurationThenRestartsTheCooldownOnTheNextTick) {
    cache->inputs[{TeamSide::Home, 0}].MovementDirection = {0, 1};
    cache->inputs[{TeamSide::Home, 0}].MovementMagnitude = 1;
    Execute();
    EXPECT_EQ(charger.GetCurrentActionStateKey(), ActionStateKey::BruteCharge);
    EXPECT_TRUE(charge.IsAbilityActive());
    EXPECT_EQ(charge.GetCooldownRatio(), 0);  // read as 0 while it runs, on every peer
    ASSERT_EQ(match.triggered.size(), 1u);
    auto* fx = charger.GetSceneObject().GetComponent<BruteChargeFX>();
    Step(1);
    EXPECT_EQ(fx->TriggerType(), BruteChargeFX::BruteChargeFXTriggerType::Looping);  // played: now looping

    Step(Ticks(5.0f) - 2);
    EXPECT_TRUE(charge.IsAbilityActive());
    Step(2);
    EXPECT_FALSE(charge.IsAbilityActive());
    EXPECT_EQ(charger.GetCurrentActionStateKey(), ActionStateKey::Move);
    EXPECT_EQ(fx->TriggerType(), BruteChargeFX::BruteChargeFXTriggerType::Deactivated);
    EXPECT_LT(charge.CooldownProgress(), 0.05f);
    EXPECT_GT(charger.Position().z, 30.0f);  // 5 s at 8 m/s along the stick
}

TEST_F(BruteChargeTest, OpponentsStrictlyInsideTheStunDistanceAreTackledLowerIndexFirst) {
    MPSoccerPlayer& atEdge = SpawnPlain(TeamSide::Away, {0.8f, 0, 0});
    MPSoccerPlayer& inside = SpawnPlain(TeamSide::Away, {0, 0, 0.79f});
    MPSoccerPlayer& alsoInside = SpawnPlain(TeamSide::Away, {-0.5f, 0, 0});
    SpawnPlain(TeamSide::Home, {0.3f, 0, 0});  // a team-mate is never tackled
    Execute();                                 // the charge starts and tackles in the same tick
    ASSERT_EQ(match.tackles.size(), 2u);
    EXPECT_EQ(match.tackles[0].target, &inside);
    EXPECT_EQ(match.tackles[1].target, &alsoInside);
    EXPECT_EQ(match.tackles[0].stun.TackleType, TackleType::BruteCharge);
    EXPECT_TRUE(match.tackles[0].stun.BigStun);
    EXPECT_NEAR(match.tackles[0].stun.StunDirection.z, 1, 1e-5f);
    EXPECT_NE(atEdge.GetCurrentActionStateKey(), ActionStateKey::Stunned);
    // The first success switches into the hit state; the second in the same tick changes nothing.
    EXPECT_EQ(charger.GetCurrentActionStateKey(), ActionStateKey::BruteChargeHit);

    Step(Ticks(0.3f) + 1);  // the hit ends and the run resumes without its animation
    EXPECT_EQ(charger.GetCurrentActionStateKey(), ActionStateKey::BruteCharge);
    EXPECT_TRUE(charge.IsAbilityActive());
}

TEST_F(BruteChargeTest, GainingTheBallLeavesAShortDashWithoutTackling) {
    struct Case {
        float after;     // seconds into the charge
        float expected;  // charge left
    };
    for (Case c : {Case{1.0f, 0.5f}, Case{4.7f, 0.3f}}) {
        ball.Drop();
        Step(Ticks(6));
        FillCooldown(charger);
        Execute();
        Step(Ticks(c.after) - 1);
        ball.GiveTo(charger);
        EXPECT_FALSE(charge.IsTackleModeActive());
        EXPECT_NEAR(charge.DetermineBruteChargeActionStateData().Duration, c.expected, 0.02f) << c.after;
        SpawnPlain(TeamSide::Away, charger.Position());
        const std::size_t tackles = match.tackles.size();
        Step(1);
        EXPECT_EQ(match.tackles.size(), tackles);  // no more tackling
        Step(Ticks(c.expected) + 1);
        EXPECT_FALSE(charge.IsAbilityActive());
        EXPECT_EQ(charger.GetCurrentActionStateKey(), ActionStateKey::Move);
    }
}

}  // namespace
}  // namespace orvo::abilitytest
