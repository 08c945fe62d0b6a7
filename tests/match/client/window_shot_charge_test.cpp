// The shot-charge effects in the window's match, as the person plays it: the ring under his footballer
// shrinking while he holds the shot, the colour over his body in the awesome window, and the ring under a
// team-mate a pass of his is on its way to. With ORVO_PICTURES set the frames are kept for looking at.
#include <glm/gtc/quaternion.hpp>

#include "window_match_fixture.h"

#include "assets/pool/pool_manager.h"
#include "assets/vfx/fx_manager.h"
#include "assets/vfx/vfx_component.h"
#include "engine/render/particles/particle_system.h"
#include "match/footballers/action_states/shot_states.h"
#include "match/footballers/visuals/player_visuals.h"

namespace orvo::window_test {
namespace {

template <typename TState>
TState* StateOf(MPSoccerPlayer& footballer, ActionStateKey key) {
    MPActionStateBehaviour* state = nullptr;
    return footballer.StateMachine().TryGetState(key, state) ? dynamic_cast<TState*>(state) : nullptr;
}

/// The rings of the shot charge playing now.
/// Where effects under a footballer's feet go.
const Transform* Feet(MPSoccerPlayer& footballer) {
    SceneObject* container = footballer.GetSceneObject().FindChild("BottomVFXContainer");
    return container != nullptr ? &container->GetTransform() : nullptr;
}

std::vector<VFXComponent*> Rings() {
    FXManager* effects = FXManager::Instance().Get();
    return effects != nullptr ? effects->InUse(FXKey::GameplayShootInitial) : std::vector<VFXComponent*>{};
}

/// With the game's effects, as its boot loads them beside every scene.
class WindowShotChargeTest : public WindowMatchTest {
protected:
    void SetUp() override {
        Ref<SceneObject> effects = scenes.CreateObject("Effects");
        effects->AddComponent<PoolManager>();
        auto& fx = effects->AddComponent<FXManager>();
        fx.SetTemplateSource(std::make_shared<ContentEffectTemplates>(&Content::Main()));
        Task<> loading = fx.Initialize();
        ASSERT_TRUE(RunUntil([&] { return loading.IsCompleted(); }, 600));
        loading.Result();
        ASSERT_TRUE(fx.IsLoaded(FXKey::GameplayShootInitial));
    }
};

TEST_F(WindowShotChargeTest, AHeldShotShrinksItsRingAndColoursTheShooterInTheAwesomeWindow) {
    ASSERT_TRUE(KickOffWithTheMouse());
    Frames(30);
    MPSoccerPlayer* shooter = GiveTheControlledFootballerTheBall();
    ASSERT_NE(shooter, nullptr);
    shooter->GetTransform().SetPosition({8, 0, 0});  // in the other side's half, where a shot charges
    shooter->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    ASSERT_TRUE(RunUntil([&] { return Allowed(InputControlFlags::ShootCharge); }, 30));
    auto* buildUp = StateOf<MPActionState_ShotBuildUp>(*shooter, ActionStateKey::ShotBuildUp);
    ASSERT_NE(buildUp, nullptr);
    const VFXShotChargeController& effects = buildUp->ChargeEffects();
    auto* visuals = shooter->GetSceneObject().GetComponent<MPSoccerPlayerVisuals>();
    ASSERT_NE(visuals, nullptr);
    EXPECT_TRUE(Rings().empty());

    MouseMove(640, 360);
    MouseButton(SDL_BUTTON_RIGHT, true, 640, 360);
    Frames(2);
    MouseMove(725, 335);
    ASSERT_TRUE(RunUntil([&] { return effects.Ring() != nullptr; }, 20));
    Frames(6);
    // One ring, on the pitch under the shooter, shrinking from the full ring toward the awesome window.
    ASSERT_EQ(Rings().size(), 1u);
    const VFXComponent* ring = Rings().front();
    ASSERT_NE(Feet(*shooter), nullptr);
    EXPECT_EQ(ring->GetTransform().Parent(), Feet(*shooter));
    const float early = effects.Ring()->Scale();
    EXPECT_LT(early, effects.Ring()->_maxScale);
    EXPECT_GT(early, effects.Ring()->AwesomeScaleMax());
    EXPECT_EQ(effects.CurrentOverlay(), OverlayColor::None);
    Frame("match-shot-charge-ring.png");

    // Held into the awesome window: blue over him, the ring at the window's scales.
    ASSERT_TRUE(RunUntil([&] { return effects.CurrentOverlay() == OverlayColor::Blue; }, 120));
    EXPECT_EQ(visuals->CurrentVisualState(), PlayerVisualState::ShotChargeBlue);
    ASSERT_NE(effects.Ring(), nullptr);
    EXPECT_LE(effects.Ring()->Scale(), effects.Ring()->AwesomeScaleMax() + 1e-4f);
    Frames(3);
    Frame("match-shot-charge-blue.png");

    // Held past it: red, and the ring is gone; or the held shot goes off by itself first. Either way
    // nothing stays behind once it has.
    RunUntil([&] {
        return effects.CurrentOverlay() == OverlayColor::Red ||
               shooter->GetCurrentActionStateKey() != ActionStateKey::ShotBuildUp;
    }, 120);
    if (effects.CurrentOverlay() == OverlayColor::Red) {
        EXPECT_EQ(effects.Ring(), nullptr);
        EXPECT_TRUE(Rings().empty());
        Frame("match-shot-overcharged.png");
    }
    MouseButton(SDL_BUTTON_RIGHT, false, 725, 335);
    ASSERT_TRUE(RunUntil([&] { return shooter->GetCurrentActionStateKey() != ActionStateKey::ShotBuildUp; }, 30));
    Frames(2);
    EXPECT_TRUE(Rings().empty());
    EXPECT_EQ(effects.CurrentOverlay(), OverlayColor::None);
    EXPECT_NE(visuals->CurrentVisualState(), PlayerVisualState::ShotChargeBlue);
    EXPECT_NE(visuals->CurrentVisualState(), PlayerVisualState::ShotChargeRed);
}

TEST_F(WindowShotChargeTest, ATeamMateAPassIsOnItsWayToShowsTheRingTimingIt) {
    ASSERT_TRUE(KickOffWithTheMouse());
    Frames(30);
    MPSoccerPlayer* passer = GiveTheControlledFootballerTheBall();
    ASSERT_NE(passer, nullptr);
    MPSoccerBall* ball = Ball();
    ASSERT_NE(ball, nullptr);
    // A team-mate free in front of him, where the drag aims.
    MPSoccerPlayer* mate = nullptr;
    for (MPSoccerPlayer* footballer : scenes.FindObjectsOfType<MPSoccerPlayer>())
        if (footballer != passer && footballer->TeamSide() == TeamSide::Home)
            mate = footballer;
    ASSERT_NE(mate, nullptr);
    passer->GetTransform().SetPosition({-4, 0, 0});
    mate->GetTransform().SetPosition({4, 0, -0.6f});
    Frames(2);
    DragTheMouse();
    MPSoccerPlayer* receiver = nullptr;
    // The team-mate the pass goes to, waiting for it.
    ASSERT_TRUE(RunUntil([&] {
        for (MPSoccerPlayer* footballer : scenes.FindObjectsOfType<MPSoccerPlayer>())
            if (footballer->GetCurrentActionStateKey() == ActionStateKey::ReceivingPass)
                receiver = footballer;
        return receiver != nullptr;
    }, 60));
    EXPECT_EQ(receiver->TeamSide(), TeamSide::Home);
    EXPECT_NE(receiver, passer);
    auto* receiving = StateOf<MPActionState_ReceivingPass>(*receiver, ActionStateKey::ReceivingPass);
    ASSERT_NE(receiving, nullptr);
    const VFXShotChargeController& effects = receiving->ChargeEffects();
    ASSERT_TRUE(effects.IsReceivingPass());
    ASSERT_NE(effects.Ring(), nullptr);
    ASSERT_EQ(Rings().size(), 1u);
    ASSERT_NE(Feet(*receiver), nullptr);
    EXPECT_EQ(Rings().front()->GetTransform().Parent(), Feet(*receiver));
    const float start = effects.Ring()->Scale();
    Frames(8);
    Frame("match-receive-ring.png");
    EXPECT_GT(effects.ReceiveProgress(), 0);
    EXPECT_LT(effects.Ring()->Scale(), start) << "closing as the ball comes";
    EXPECT_EQ(effects.CurrentOverlay(), OverlayColor::None);
    ASSERT_TRUE(RunUntil([&] { return receiver->GetCurrentActionStateKey() != ActionStateKey::ReceivingPass; }, 180));
    Frames(2);
    EXPECT_FALSE(effects.IsRunning());
    EXPECT_TRUE(Rings().empty());
}

}  // namespace
}  // namespace orvo::window_test
