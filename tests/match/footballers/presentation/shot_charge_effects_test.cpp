// What a charging shot shows as the match plays it: the colour over the shooter's body through his shot
// windows, by side, the stop as soon as the owner's input leaves the shot, and the receiving footballer's
// timing of the pass coming to him.
#include "match/footballers/action_states/shot_states.h"
#include "match/footballers/ball_play_fixture.h"
#include "match/footballers/visuals/player_visuals.h"

namespace orvo::footballertest {
namespace {

class ShotChargeEffectsTest : public BallPlayTest {
protected:
    ShotChargeEffectsTest() {
        home->localHuman = true;
        home->owner = runner->LocalPlayer();
    }
    /// The charge time whose normalised progress is `progress` on the shooter's curve.
    static float HeldFor(const MPSoccerPlayer& shooter, float progress) {
        const ShotChargeData data = MakeShotChargeData(shooter, nullptr);
        float low = 0, high = data.TotalChargeTime;
        for (int i = 0; i < 40; ++i) {
            const float mid = (low + high) / 2;
            (data.NormalizedProgress(mid) < progress ? low : high) = mid;
        }
        return (low + high) / 2;
    }
    static const VFXShotChargeController& Effects(MPSoccerPlayer& player) {
        return StateOf<MPActionState_ShotBuildUp>(player, ActionStateKey::ShotBuildUp).ChargeEffects();
    }
    static PlayerVisualState Visual(MPSoccerPlayer& player) {
        return player.GetSceneObject().GetComponent<MPSoccerPlayerVisuals>()->CurrentVisualState();
    }
};

enum class Phase { Before, In, After };

float ProgressIn(const MPSoccerPlayer& shooter, Phase phase) {
    const float common = shooter.GetCommonShotMaxTiming(), awesome = shooter.GetAwesomeShotMaxTiming();
    switch (phase) {
        case Phase::Before:
            return common / 2;
        case Phase::In:
            return (common + awesome) / 2;
        case Phase::After:
            return (awesome + 1) / 2;
    }
    return 0;
}

// Blue over the person's own shooter in the awesome window and red once he overcharges; red over any
// other shooter in his awesome window only; nothing before the window.
TEST_F(ShotChargeEffectsTest, TheBodyColourFollowsTheChargeThroughTheWindowsBySide) {
    const struct {
        const char* what;
        TeamSide side;
        OverlayColor before, in, after;
    } rows[] = {
        {"the person's own side", TeamSide::Home, OverlayColor::None, OverlayColor::Blue, OverlayColor::Red},
        {"the other side", TeamSide::Away, OverlayColor::None, OverlayColor::Red, OverlayColor::None},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Shooting at the other side's goal, from inside its half.
        const float toward = row.side == TeamSide::Home ? 1.0f : -1.0f;
        MPSoccerPlayer& shooter = Add(row.side, {5 * toward, 0, 0});
        Give(shooter);
        Step(30);  // the possession flash is over
        const float common = shooter.GetCommonShotMaxTiming(), awesome = shooter.GetAwesomeShotMaxTiming();
        ASSERT_LT(common, awesome);
        ASSERT_LT(awesome, 1.0f);
        Act(shooter, InputActionName::Shoot, InputActionState::StartCharge, {}, glm::vec3(20 * toward, 1, 0), 0);
        Step();
        ASSERT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::ShotBuildUp);
        EXPECT_TRUE(Effects(shooter).IsRunning());
        for (const auto& [phase, colour] :
             {std::pair{Phase::Before, row.before}, std::pair{Phase::In, row.in}, std::pair{Phase::After, row.after}}) {
            // Held until the host's charge gets there; the owner's own client reads it from his input.
            const float held = HeldFor(shooter, ProgressIn(shooter, phase));
            Act(shooter, InputActionName::Shoot, InputActionState::Charging, {}, glm::vec3(20 * toward, 1, 0), held);
            ASSERT_TRUE(StepUntil([&] { return shooter.ChargingTime() >= held; }));
            ASSERT_EQ(shooter.GetCurrentActionStateKey(), ActionStateKey::ShotBuildUp);
            EXPECT_EQ(Effects(shooter).CurrentOverlay(), colour) << static_cast<int>(phase);
            const PlayerVisualState shown = colour == OverlayColor::Blue  ? PlayerVisualState::ShotChargeBlue
                                            : colour == OverlayColor::Red ? PlayerVisualState::ShotChargeRed
                                                                          : PlayerVisualState::Default;
            EXPECT_EQ(Visual(shooter), shown) << static_cast<int>(phase);
        }
        // The owner turning to another action stops the effects in that frame, before the state follows.
        Act(shooter, InputActionName::Pass, InputActionState::StartCharge, {}, glm::vec3(0), 0);
        Step();
        EXPECT_EQ(Effects(shooter).Ring(), nullptr);
        EXPECT_EQ(Effects(shooter).CurrentOverlay(), OverlayColor::None);
        EXPECT_EQ(Visual(shooter), PlayerVisualState::Default);
        Input(shooter) = PlayerInputData{};
        ball->owner = nullptr;
        Step(5);
    }
}

// The receiver's ring runs over the pass's own flight, from the kick: half-way at half the flight, closed
// as it arrives; the body keeps no colour meanwhile, and leaving the state ends it all.
TEST_F(ShotChargeEffectsTest, TheReceiverTimesThePassFromItsKick) {
    MPSoccerPlayer& passer = Add(TeamSide::Home, {2, 0, 0});
    MPSoccerPlayer& receiver = Add(TeamSide::Home, {12, 0, 0});
    Give(passer);
    Step(30);
    Act(passer, InputActionName::Pass, InputActionState::Execute, receiver.NetworkBehaviourID());
    Step();
    Input(passer) = PlayerInputData{};
    ASSERT_EQ(receiver.GetCurrentActionStateKey(), ActionStateKey::ReceivingPass);
    const auto& receiving =
        StateOf<MPActionState_ReceivingPass>(receiver, ActionStateKey::ReceivingPass).ChargeEffects();
    ASSERT_TRUE(receiving.IsReceivingPass());
    ASSERT_GT(ball->passTime, 0.2f);
    // A single-player match has no round trip to take off.
    EXPECT_FLOAT_EQ(receiving.TotalPassTime(), ball->passTime);
    EXPECT_NEAR(receiving.ReceiveProgress(), (Time() - ball->kickTime) / ball->passTime, 1e-4f);
    ASSERT_TRUE(StepUntil([&] { return Time() - ball->kickTime >= ball->passTime / 2; }));
    EXPECT_NEAR(receiving.ReceiveProgress(), (Time() - ball->kickTime) / ball->passTime, 1e-4f);
    EXPECT_LT(receiving.ReceiveProgress(), 0.6f);
    EXPECT_EQ(receiving.CurrentOverlay(), OverlayColor::None);
    EXPECT_FALSE(receiver.GetSceneObject().GetComponent<MPSoccerPlayerVisuals>()->AllowShotChargeOverlay());
    ASSERT_TRUE(StepUntil([&] { return receiver.GetCurrentActionStateKey() != ActionStateKey::ReceivingPass; }));
    EXPECT_FALSE(receiving.IsRunning());
    EXPECT_FALSE(receiving.IsReceivingPass());
}

}  // namespace
}  // namespace orvo::footballertest
