// The confirmation popup's 3D previews over the shipped templates and content: a goal explosion played on
// the front end's explosion stage and drawn by the preview's own camera into the popup's picture, and a
// celebration danced in the lighting scene, whose camera draws into that picture while the front end's
// pitch is hidden; hiding the popup gives everything back.
#include "shop_world.h"

#include "assets/vfx/fx_key.h"
#include "engine/scene/scene.h"
#include "foundation/configs/config_source.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "ui/framework/character/ui_character_model.h"
#include "ui/screens/customisation/goal_explosion/goal_explosion_visualizer.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/home/pitch_controller.h"
#include "ui/screens/shop/shop_confirm_popup.h"

namespace orvo::test {
namespace {

/// Only whether the stadium's objects are shown.
class StandInPitch final : public IPitchController {
public:
    bool ReloadPitchOnDataModelUpdate() const override { return false; }
    void SetReloadPitchOnDataModelUpdate(bool) override {}
    // Every load here completes as soon as it is awaited and brings in nothing, so code that waits
    // for a stadium carries on in the same step.
    Task<> Preload() override { co_return; }
    void Initialize(IDataModel&) override {}
    void Deinitialize() override {}
    Task<> LoadHomePitch(std::string) override { co_return; }
    Task<> LoadUserHomePitch(bool) override { co_return; }
    Task<> GetHomeLoadTask() override { co_return; }
    Task<> LoadAwayPitch(std::string) override { co_return; }
    Task<> LoadUserAwayPitch() override { co_return; }
    Task<> GetAwayLoadTask() override { co_return; }
    Task<> LoadUserFullPitch(bool) override { co_return; }
    // Keeps each call in order instead of the last state alone, so a repeated hide or a missing
    // restore shows up: one opening gives {false}, opening and closing gives {false, true}.
    void SetRootObjectsActiveStatus(bool isActive) override { shown.push_back(isActive); }
    Event<>& OnPitchLoadStarted() override { return started; }
    Event<>& OnPitchLoadFinished() override { return finished; }
    std::vector<bool> shown;
    Event<> started, finished;
};

class ShopPreview : public ::testing::Test, public ShopWorld {
protected:
    void SetUp() override {
        // The slot holds the bare address of a fixture member, which is why TearDown has to clear
        // it.
        FrontEndServices::PitchController() = &pitch;
        // The front end's explosion stage, as the home stadium holds it.
        Ref<SceneObject> stage = scenes.CreateObject("Goal Explosion Visualizer");
        Ref<SceneObject> holder = scenes.CreateObject("Holder");
        holder->SetParent(stage.Get(), false);
        // Set after the parenting, so the offset is measured from the stage.
        holder->GetTransform().SetLocalPosition({-0.7f, 0.4f, 1.5f});
        visualizer = &stage->AddComponent<GoalExplosionVisualizer>();
        // The component is built in code here, so its holder is wired by hand, and before
        // Initialize runs.
        visualizer->_goalExplosionHolder = holder;
        Start();
        visualizer->Initialize(session.dataModel.get());  // as the boot does
    }
    void TearDown() override { FrontEndServices::PitchController() = nullptr; }

    // The package goes onto the blackboard before the panel opens, because that is how the popup
    // is told what to show. A missing panel throws, since gtest's ASSERT macros return void and
    // cannot be used in a function that returns a reference.
    UIShopConfirmPurchasePopup& OpenPopupFor(const std::string& packageId) {
        Board().SetValue(UIShopConfirmPurchasePopup::SelectedShopPackageDataBlackboardKey,
                         ShopPurchaseDataStruct{packageId, ""});
        auto* popup = dynamic_cast<UIShopConfirmPurchasePopup*>(Open("UIShopConfirmPurchasePopup"));
        if (popup == nullptr)
            throw std::runtime_error("no popup");
        return *popup;
    }
    void ClosePopup() {
        manager->CloseUIPanel("UIShopConfirmPurchasePopup");
        Frames(3);
    }
    // Counts the scenes themselves: a second copy left by overlapping loads would give 2 here,
    // which the preview's own yes-or-no answer could not reveal.
    int LightingScenes() const {
        int loaded = 0;
        for (Scene* scene : scenes.Scenes())
            if (scene->GetName() == UIShopConfirmPurchaseItemsPreview::_lightingSceneAssetName && scene->IsLoaded())
                ++loaded;
        return loaded;
    }

    // Destroyed before the ShopWorld base, so the services slot must not point here any longer by
    // then.
    StandInPitch pitch;
    // Not owned: the component belongs to the stage object created in SetUp.
    GoalExplosionVisualizer* visualizer = nullptr;
};

TEST_F(ShopPreview, EveryShippedGoalExplosionIsNamedAfterItsEffectSoNoneFallsBackToDust) {
    const auto explosions = session.dataModel->Configs().GetAll<GoalExplosionConfig>();
    // Without this an empty config list would pass, as the loop would check nothing.
    ASSERT_FALSE(explosions.empty());
    for (const auto& explosion : explosions) {
        EXPECT_TRUE(ParseFXKey(explosion->Id).has_value()) << explosion->Id << " is not an effect's name";
    }
}

TEST_F(ShopPreview, AGoalExplosionPlaysOnTheFrontEndsStageThroughThePreviewsOwnCamera) {
    UIShopConfirmPurchasePopup& popup = OpenPopupFor("pkg_gx_lightning");
    UIShopConfirmPurchaseItemsPreview& preview = *popup._uiItemsPreview;
    EXPECT_EQ(preview.Shown(), ShopPreviewKind::GoalExplosion);
    EXPECT_EQ(visualizer->CurrentGoalExplosionID(), std::optional<std::string>("GoalExplosion_ElectricBlast"));
    Camera* camera = preview.PreviewCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(&camera->GetSceneObject(), preview._objGoalExplosionCamera.Get()) << "its own camera, not the stadium's";
    EXPECT_TRUE(camera->GetSceneObject().IsActiveInHierarchy());
    // Must hold before the comparison below, which two empty textures would also satisfy.
    ASSERT_TRUE(camera->TargetTexture());
    EXPECT_EQ(preview._img3DPreviewView->ShownTexture(), camera->TargetTexture());
    // It looks at the explosion.
    const glm::vec3 toExplosion = glm::normalize(visualizer->ExplosionPoint()->Position() -
                                                 camera->GetSceneObject().GetTransform().Position());
    // Both vectors have length one, so the dot product is the cosine of the angle between them:
    // 0.95 allows about 18 degrees off the centre of the view.
    EXPECT_GT(glm::dot(toExplosion, camera->GetSceneObject().GetTransform().Forward()), 0.95f);

    ClosePopup();
    EXPECT_FALSE(visualizer->CurrentGoalExplosionID().has_value());
    // The preview is still read after the close, so this relies on the manager keeping the closed
    // popup alive.
    EXPECT_EQ(preview.PreviewCamera(), nullptr);
    EXPECT_FALSE(camera->TargetTexture());
    // Comparing with an empty vector makes gtest print the recorded failures when there are any.
    EXPECT_EQ(failures, std::vector<std::string>{});
}

TEST_F(ShopPreview, ACelebrationDancesInTheLightingSceneUntilThePopupHides) {
    UIShopConfirmPurchasePopup& popup = OpenPopupFor("pkg_gc_slide");
    UIShopConfirmPurchaseItemsPreview& preview = *popup._uiItemsPreview;
    // The lighting scene and the dancer arrive over several frames, unlike the explosion, which is
    // checked right after opening.
    Frames(30);
    EXPECT_EQ(preview.Shown(), ShopPreviewKind::GoalCelebration);
    ASSERT_TRUE(preview.IsLightingSceneLoaded());
    EXPECT_EQ(LightingScenes(), 1);
    EXPECT_EQ(scenes.ActiveScene()->GetName(), UIShopConfirmPurchaseItemsPreview::_lightingSceneAssetName);
    EXPECT_EQ(pitch.shown, std::vector<bool>{false}) << "the stadium hides behind the lighting scene";
    ASSERT_NE(preview.PreviewFootballer(), nullptr) << "the shipped preview footballer exists";
    UICharacterModel& dancer = *preview._uiCharacterModel;
    EXPECT_EQ(dancer.AssetName(), preview.PreviewFootballer()->CharacterFrontendPrefabAddressableAssetName);
    EXPECT_EQ(dancer.CurrentGoalCelebrationID(), "Celebration_gc_slide");
    Camera* camera = preview.PreviewCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_NE(&camera->GetSceneObject(), preview._objGoalExplosionCamera.Get()) << "the lighting scene's camera";
    EXPECT_EQ(preview._img3DPreviewView->ShownTexture(), camera->TargetTexture());

    // Hidden while dancing, then shown again at once: the new load waits for the unload, and one scene is up.
    ClosePopup();
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(pitch.shown, (std::vector<bool>{false, true}));
    EXPECT_FALSE(dancer.IsCelebrationPlaying());
    // The returned reference is dropped: the checks below go on using the first opening's preview,
    // so the same popup has to be shown again.
    OpenPopupFor("pkg_gc_slide");
    Frames(30);
    // Two would mean the new load overlapped the old scene, none that the late unload took the new
    // one with it.
    EXPECT_EQ(LightingScenes(), 1);
    EXPECT_TRUE(preview.IsLightingSceneLoaded());
    ClosePopup();
    // The unload may outlast the three frames ClosePopup runs, so it gets ten more before the
    // count must be zero.
    Frames(10);
    EXPECT_EQ(LightingScenes(), 0);
    // Only the final state counts here; how often the second round switched the stadium is left
    // open.
    EXPECT_EQ(pitch.shown.back(), true);
    EXPECT_EQ(failures, std::vector<std::string>{});
}

}  // namespace
}  // namespace orvo::test
