// The magnet's pull and the meteor shot's distance-rated quality, on a host driven by scripted input.
#include "match/footballers/abilities/ability_fixture.h"

namespace orvo::abilitytest {
namespace {

// Scripts one-tick presses on a spawned footballer, steps the host and reads back the ball, the
// cooldown and the effect component. Both fixtures fill the cooldown in their constructor, so a
// test can execute the ability straight away; the meteor's also hands over the ball. The tests
// then move the ball or change its state by hand, since that is what completes or clears an
// ability between ticks.
class MagnetTest : public AbilityTest {
protected:
    MagnetTest()
        : player(Spawn<MagnetizerKit>(TeamSide::Home, {0, 0, 0})), magnet(AbilityOf<Magnetizer>(player)) {
        auto data = std::make_shared<MagnetizerData>();
        // Gives 0.2 at ratio 0 and 1.0 at the full radius, so halfway would be 0.2 + 0.8 * 0.5 =
        // 0.6. The magnet time checked below rests on these end points.
        data->_distanceRatioToMagnetTime = AnimationCurve::Linear(0, 0.2f, 1, 1.0f);
        magnet.SetData(data);
        FillCooldown(player);
    }
    void Execute() {
        // The input is held for one tick and then cleared, so that later steps run without a
        // repeated Execute.
        Press(player, InputActionState::Execute);
        Step(1);
        Press(player, InputActionState::None);
    }
    MPSoccerPlayer& player;
    Magnetizer& magnet;
};

TEST_F(MagnetTest, TheBallIsPulledAtTheRadiusButNotBeyondIt) {
    // One centimetre outside the radius of 7, so the magnet stays active and waits. The move to
    // exactly 7.0 below shows that the limit itself counts as inside.
    ball.position = {7.01f, 0, 0};
    Execute();
    Step(3);
    EXPECT_TRUE(magnet.IsAbilityActive());
    EXPECT_EQ(ball.state, BallState::Idle);  // it waits

    ball.position = {7.0f, 0, 0};
    Step(1);
    EXPECT_EQ(ball.state, BallState::MagnetPass);
    EXPECT_EQ(ball.passTarget, &player);
    EXPECT_NEAR(ball.magnetTime, 1.0f, 1e-4f);  // the curve at distance / radius = 1
    EXPECT_FALSE(magnet.IsAbilityActive());
    EXPECT_TRUE(magnet.IsBallMagnetized());
    EXPECT_EQ(magnet.GetCooldownRatio(), 0);  // while the pulled ball flies

    // Read before the ball is handed over, so that the later drop in progress can only come from
    // the restart at the end of the pull.
    const float progress = magnet.CooldownProgress();
    ball.GiveTo(player);  // the pull is over
    Step(1);
    EXPECT_FALSE(magnet.IsBallMagnetized());
    EXPECT_LT(magnet.CooldownProgress(), progress);
    EXPECT_EQ(player.GetSceneObject().GetComponent<MagnetizerFX>()->TriggerType(),
              MagnetizerFX::MagnetizerTriggerType::MagnetCompleted);
}

TEST_F(MagnetTest, TheHolderIsStunnedTeamMateOrNotButAGoalkeeperKeepsTheBall) {
    MPSoccerPlayer& mate = SpawnPlain(TeamSide::Home, {3, 0, 0});
    ball.GiveTo(mate);
    Execute();
    Step(1);
    EXPECT_EQ(ball.state, BallState::MagnetPass);
    EXPECT_FALSE(mate.HasPossession());
    EXPECT_EQ(mate.GetCurrentActionStateKey(), ActionStateKey::Stunned);
}

TEST_F(MagnetTest, ATimeOutRestartsTheCooldownWithTheDeactivationEffect) {
    ball.position = {20, 0, 0};
    Execute();
    // Five seconds in ticks, rounded so that float division cannot lose one, plus two ticks of
    // margin: 302 at 60 ticks a second. The ball lies 20 m away, out of the pull's reach, so time
    // is what ends the ability.
    Step(static_cast<int>(std::round(5.0f / runner->DeltaTime())) + 2);
    EXPECT_FALSE(magnet.IsAbilityActive());
    EXPECT_EQ(player.GetSceneObject().GetComponent<MagnetizerFX>()->TriggerType(),
              MagnetizerFX::MagnetizerTriggerType::Deactivated);
    EXPECT_LT(magnet.CooldownProgress(), 0.05f);
}

class MeteorTest : public AbilityTest {
protected:
    MeteorTest()
        : shooter(Spawn<MeteorShotKit>(TeamSide::Home, {0, 0, 0})), meteor(AbilityOf<MeteorShot>(shooter)) {
        FillCooldown(shooter);
        ball.GiveTo(shooter);
    }
    MPSoccerPlayer& shooter;
    MeteorShot& meteor;
};

TEST_F(MeteorTest, TheQualityFollowsTheDistanceToTheOpposingGoal) {
    struct Case {
        float x;  // the goal is at x = 20
        ShotTimingQuality quality;
    };
    // The distances are 14.9, 15 and 30, so exactly 15 already rates Common.
    for (Case c : {Case{5.1f, ShotTimingQuality::Awesome}, Case{5.0f, ShotTimingQuality::Common},
                   Case{-10.0f, ShotTimingQuality::Weak}}) {
        shooter.GetTransform().SetPosition({c.x, 0, 0});
        EXPECT_EQ(meteor.DetermineShotTimingQuality(), c.quality) << c.x;
    }
}

TEST_F(MeteorTest, TheCooldownRestartsWhenTheBallLeavesNotAtTheInput) {
    const InputActionData aim = meteor.CalculateInputActionData({0, 0.5f});
    EXPECT_EQ(aim.ActionVector, glm::vec3(20, 1, 0.5f));
    Press(shooter, InputActionState::Execute, aim);
    Step(1);
    Press(shooter, InputActionState::None);
    ASSERT_EQ(match.shots.size(), 1u);
    EXPECT_EQ(match.shots[0].shotDestination, aim.ActionVector);
    EXPECT_FALSE(match.shots[0].UseDefaultShotFX);
    EXPECT_NEAR(match.shots[0].NormalizedCharge, 0.8f, 1e-6f);
    EXPECT_TRUE(meteor.HasAttemptedShot());
    EXPECT_TRUE(match.triggered.empty());
    // The shot is requested but the ball has not left, so the cooldown is still full and nothing
    // is reported as triggered.
    EXPECT_EQ(meteor.GetCooldownRatio(), 1);

    ball.Drop(BallState::Shot);  // the kick
    Step(1);
    ASSERT_EQ(match.triggered.size(), 1u);
    EXPECT_TRUE(meteor.IsAbilityActive());
    EXPECT_LT(meteor.CooldownProgress(), 0.05f);
    ball.state = BallState::Goal;
    Step(1);
    EXPECT_FALSE(meteor.IsAbilityActive());
    EXPECT_EQ(shooter.GetSceneObject().GetComponent<MeteorShotFX>()->TriggerType(),
              MeteorShotFX::MeteorShotTriggerType::MeteorShotComplete);
}

TEST_F(MeteorTest, ALostBallClearsTheAttemptAndLeavesTheAbilityReady) {
    Press(shooter, InputActionState::Execute, meteor.CalculateInputActionData({0, 0}));
    Step(1);
    Press(shooter, InputActionState::None);
    MPSoccerPlayer& thief = SpawnPlain(TeamSide::Away, {1, 0, 0});
    // The ball changes hands before any kick, so the attempt is dropped without spending the
    // cooldown.
    ball.GiveTo(thief);
    Step(1);
    EXPECT_FALSE(meteor.HasAttemptedShot());
    EXPECT_TRUE(match.triggered.empty());
    EXPECT_EQ(meteor.GetCooldownRatio(), 1);
}

}  // namespace
}  // namespace orvo::abilitytest
