/*
 * Switches the confirmation popup between pictures and two kinds of 3D preview. Each Show method
 * turns on its own objects and records the kind, without turning the other previews off, so the
 * caller hides or unloads the earlier one first. The explosion and the celebration share one
 * render target and one picture, which is why each unload looks at whose camera is attached before
 * it detaches. The celebration loads over several awaits, and a request counter tells a resumed
 * routine whether it is still the wanted one.
 */
#include "ui/screens/shop/shop_items_preview.h"

#include "engine/render/components/camera.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/configs/shop_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/framework/character/ui_character_model.h"
#include "ui/framework/icons/icon_helper.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/customisation/goal_explosion/goal_explosion_visualizer.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/home/pitch_controller.h"
#include "ui/screens/shop/shop_visibility.h"

namespace orvo {

using ShopVisibility::SetShown;

ORVO_REGISTER(UIShopConfirmPurchaseItemsPreview) {
    type.Field("pitchPreviewContainer", &UIShopConfirmPurchaseItemsPreview::_objPitchPreviewContainer)
        .Field("pitchPreviewIcon", &UIShopConfirmPurchaseItemsPreview::_uiPitchPreviewIcon)
        .Field("preview3DContainer", &UIShopConfirmPurchaseItemsPreview::_obj3DPreviewContainer)
        .Field("goalExplosionPreviewContainer", &UIShopConfirmPurchaseItemsPreview::_objGoalExplosionPreviewContainer)
        .Field("goalExplosionCamera", &UIShopConfirmPurchaseItemsPreview::_objGoalExplosionCamera)
        .Field("preview3DView", &UIShopConfirmPurchaseItemsPreview::_img3DPreviewView)
        .Field("characterModel", &UIShopConfirmPurchaseItemsPreview::_uiCharacterModel)
        .Field("generalItemPreviewContainer", &UIShopConfirmPurchaseItemsPreview::_objGeneralItemPreviewContainer)
        .Field("previewBacking", &UIShopConfirmPurchaseItemsPreview::_imgPreviewBacking)
        .Field("avatarHolder", &UIShopConfirmPurchaseItemsPreview::_avatarHolder)
        .Field("generalItemPreviewIcon", &UIShopConfirmPurchaseItemsPreview::_uiGeneralItemPreviewIcon)
        .Field("goalExplosionCameraOffset", &UIShopConfirmPurchaseItemsPreview::_goalExplosionCameraOffset)
        .Field("goalExplosionLookAtHeight", &UIShopConfirmPurchaseItemsPreview::_goalExplosionLookAtHeight)
        .Field("celebrationCameraOffset", &UIShopConfirmPurchaseItemsPreview::_celebrationCameraOffset)
        .Field("celebrationLookAtHeight", &UIShopConfirmPurchaseItemsPreview::_celebrationLookAtHeight)
        .Field("previewCharacterId", &UIShopConfirmPurchaseItemsPreview::_previewCharacterId);
}

namespace {

// An object with no manager of its own falls back to the main one. Loading and unloading the
// lighting scene both choose their manager here, so they agree on it.
SceneManager& ScenesOf(const SceneObject& object) {
    return object.Manager() != nullptr ? *object.Manager() : SceneManager::Main();
}

IAssetManagementFacade& UiAssets() { return UIManager::Instance()->AssetFacade(); }

/// Puts the camera at `offset` (world axes) from `target`, looking at `lookAtHeight` above it.
void Aim(Camera& camera, const Transform& target, glm::vec3 offset, float lookAtHeight) {
    Transform& pose = camera.GetSceneObject().GetTransform();
    const glm::vec3 at = target.Position();
    // The move comes before the turn, because the look direction depends on where the camera
    // stands. With the stage at (0, 0, 0) and the default celebration values, the camera goes to
    // (0, 1, -4.6) and looks at (0, 0.8, 0), slightly downwards. The target's rotation plays no
    // part.
    pose.SetPosition(at + offset);
    pose.LookAt(at + glm::vec3(0, lookAtHeight, 0));
}

}  // namespace

UIShopConfirmPurchaseItemsPreview::UIShopConfirmPurchaseItemsPreview()
    : _lightingScene(_lightingSceneAssetName, [this](bool shown) {
          // The controller is read when the callback runs, not when it is built, so the slot can
          // be constructed here although the controller is fetched only in Initialize.
          if (_pitchController != nullptr)
              _pitchController->SetRootObjectsActiveStatus(shown);
      }) {}

void UIShopConfirmPurchaseItemsPreview::Initialize(IDataModel* dataModel) {
    _dataModel = dataModel;
    // The footballer is looked up once, so _previewCharacterId has to hold its final value before
    // this call.
    if (dataModel != nullptr)
        _previewCharacterConfig = dataModel->Current()->Find<CharacterConfig>(_previewCharacterId);
    _pitchController = FrontEndServices::PitchController();
    // This may still be null here; the explosion methods ask for the current visualizer again in
    // that case.
    _goalExplosionVisualizer = IGoalExplosionVisualizer::Current();
}

void UIShopConfirmPurchaseItemsPreview::OnDestroy() {
    // A celebration routine suspended in an await finds its number outdated when it resumes and
    // stops before touching the model or the view.
    ++_celebrationRequest;
    _view.Detach();
    _avatarAsset.Release();
    Behaviour::OnDestroy();
}

// This only switches objects off and resets the kind. Detaching the camera, cancelling a
// celebration and unloading its scene belong to the Unload methods.
void UIShopConfirmPurchaseItemsPreview::HideAllPreviews() {
    SetShown(_objPitchPreviewContainer, false);
    SetShown(_obj3DPreviewContainer, false);
    if (_uiCharacterModel)
        _uiCharacterModel->GetSceneObject().SetActive(false);
    SetShown(_objGoalExplosionPreviewContainer, false);
    SetShown(_objGoalExplosionCamera, false);
    SetShown(_objGeneralItemPreviewContainer, false);
    _shown = ShopPreviewKind::None;
}

void UIShopConfirmPurchaseItemsPreview::ShowCurrencyPreview(const ShopPackageConfig& package,
                                                            const CurrencyConfig& currency, int amount) {
    SetShown(_objGeneralItemPreviewContainer, true);
    // The backing, the avatar holder and the icon are shared with the avatar preview, so both
    // methods set all three; otherwise the last avatar's state would show through.
    if (_imgPreviewBacking)
        _imgPreviewBacking->SetEnabled(false);
    SetShown(_avatarHolder, false);
    SetShown(_uiGeneralItemPreviewIcon, true);
    if (_uiGeneralItemPreviewIcon) {
        // The package's own icon wins. Without one, the icon is chosen by currency and amount, so
        // a grant of 500 asks the helper for the icon that suits 500.
        _uiGeneralItemPreviewIcon->SetIconAndForget(
            !package.ShopPackageIconId.empty() ? package.ShopPackageIconId : IconHelper::GetIconId(currency.Id, amount));
    }
    _shown = ShopPreviewKind::Currency;
}

void UIShopConfirmPurchaseItemsPreview::ShowPitchPreview(const PitchConfig& pitch) {
    SetShown(_objPitchPreviewContainer, true);
    if (_uiPitchPreviewIcon)
        _uiPitchPreviewIcon->SetIconAndForget(!pitch.CarouselAddressableAssetName.empty()
                                                  ? pitch.CarouselAddressableAssetName
                                                  : pitch.IconNameId);
    _shown = ShopPreviewKind::Pitch;
}

void UIShopConfirmPurchaseItemsPreview::ShowGoalExplosionPreview(const GoalExplosionConfig& explosion) {
    SetShown(_obj3DPreviewContainer, true);
    SetShown(_objGoalExplosionPreviewContainer, true);
    SetShown(_objGoalExplosionCamera, true);
    // The kind is recorded before the early returns, so Shown() reports an explosion even when
    // there is no visualizer or camera to show it with.
    _shown = ShopPreviewKind::GoalExplosion;
    IGoalExplosionVisualizer* visualizer =
        _goalExplosionVisualizer != nullptr ? _goalExplosionVisualizer : IGoalExplosionVisualizer::Current();
    if (visualizer == nullptr)
        return;  // no front end to play it on
    visualizer->TriggerGoalExplosion(explosion.Id);
    Camera* camera = _objGoalExplosionCamera ? _objGoalExplosionCamera->GetComponent<Camera>() : nullptr;
    if (camera == nullptr || !_img3DPreviewView)
        return;
    // Without an explosion point the camera keeps the pose it has and is still attached below.
    if (const Transform* point = visualizer->ExplosionPoint())
        Aim(*camera, *point, _goalExplosionCameraOffset, _goalExplosionLookAtHeight);
    _view.Attach(*camera, *_img3DPreviewView);
}

void UIShopConfirmPurchaseItemsPreview::UnloadGoalExplosionPreview() {
    // The view is released only if it is the explosion's camera that draws into it; a
    // celebration's camera uses the same view and must stay attached.
    if (_view.AttachedCamera() != nullptr && _objGoalExplosionCamera &&
        &_view.AttachedCamera()->GetSceneObject() == _objGoalExplosionCamera.Get())
        _view.Detach();
    // The outer 3D container stays on, since the celebration preview uses it too.
    SetShown(_objGoalExplosionPreviewContainer, false);
    SetShown(_objGoalExplosionCamera, false);
    IGoalExplosionVisualizer* visualizer =
        _goalExplosionVisualizer != nullptr ? _goalExplosionVisualizer : IGoalExplosionVisualizer::Current();
    if (visualizer != nullptr)
        visualizer->HideGoalExplosion();
}

Task<> UIShopConfirmPurchaseItemsPreview::ShowGoalCelebrationPreview(const GoalCelebrationConfig& celebration) {
    SetShown(_obj3DPreviewContainer, true);
    if (_uiCharacterModel)
        _uiCharacterModel->GetSceneObject().SetActive(true);
    _shown = ShopPreviewKind::GoalCelebration;
    // Counting up outdates any earlier routine at once, before the new one runs. If request 1 is
    // still loading when a second preview starts, the counter becomes 2, and request 1 stops at
    // its next check because 1 != 2.
    return CelebrationRoutine(celebration.Id, ++_celebrationRequest);
}

Task<> UIShopConfirmPurchaseItemsPreview::CelebrationRoutine(std::string celebrationId, std::uint64_t request) {
    // Has to be called after each await that is followed by work on shared state, as another
    // preview, an unload or destruction may have happened meanwhile. The exception is caught at
    // the end of the routine, so the caller sees a normal completion.
    auto superseded = [this, request] {
        if (request != _celebrationRequest || IsDestroyed())
            throw OperationCancelled();
    };
    try {
        SceneManager& scenes = ScenesOf(GetSceneObject());
        co_await _lightingScene.Load(scenes, UiAssets(), GetDestroyCancellationToken());
        superseded();
        if (!_lightingScene.IsLoaded() || !_uiCharacterModel)
            co_return;  // nowhere to dance
        // A scene without the stage object is tolerated: the model keeps its container and the
        // camera its own pose.
        SceneObject* stage = _lightingScene.Root(_stageObjectName);
        if (stage != nullptr)
            _uiCharacterModel->SetContainer(&stage->GetTransform());
        if (Camera* camera = _lightingScene.FindCamera(); camera != nullptr && _img3DPreviewView) {
            if (stage != nullptr)
                Aim(*camera, stage->GetTransform(), _celebrationCameraOffset, _celebrationLookAtHeight);
            _view.Attach(*camera, *_img3DPreviewView);
        }
        co_await _uiCharacterModel->SetCharacterConfig(_previewCharacterConfig.get());
        superseded();
        // The snapshot is taken after the awaits, so the lookup uses the data as it is now, not as
        // it was when loading began.
        MetaModelSnapshot model = _dataModel->Current();
        std::shared_ptr<GoalCelebrationConfig> config = model->Configs().Get<GoalCelebrationConfig>(celebrationId);
        std::shared_ptr<GoalCelebrationOverrideConfig> override;
        // The override must both be reported and be non-null to replace the animation. The
        // reference points into a config held by one of the two shared pointers above, so they
        // must outlive its use. The audio path comes from the base config in either case.
        const std::string& animation =
            model->HasGoalCelebrationOverrideAnimation(_previewCharacterId, celebrationId, override) && override
                ? override->AnimationAssetID
                : config->AnimationAssetID;
        _uiCharacterModel->TriggerGoalCelebration(animation, config->AudioEventPath);
    } catch (const OperationCancelled&) {
        // The popup hid or another preview began: nothing more to show.
    }
}

void UIShopConfirmPurchaseItemsPreview::UnloadGoalCelebrationPreview() { UnloadLightingScene(); }

void UIShopConfirmPurchaseItemsPreview::UnloadLightingScene() {
    // Outdates a loading routine first, so that it cannot attach a camera or place the model again
    // after the teardown below.
    ++_celebrationRequest;
    // The reverse of the check in UnloadGoalExplosionPreview: whatever camera is attached is
    // released unless it is the explosion's.
    if (_view.AttachedCamera() != nullptr &&
        (!_objGoalExplosionCamera || &_view.AttachedCamera()->GetSceneObject() != _objGoalExplosionCamera.Get()))
        _view.Detach();
    if (_uiCharacterModel) {
        if (_uiCharacterModel->GetSceneObject().IsActiveSelf())
            _uiCharacterModel->HideGoalCelebration();
        // Off before the stage it stands on goes: the model gives its uses back.
        _uiCharacterModel->GetSceneObject().SetActive(false);
        // The container is a transform inside the lighting scene, so the model has to let go of it
        // before the scene is unloaded.
        _uiCharacterModel->SetContainer(nullptr);
    }
    _lightingScene.Unload(ScenesOf(GetSceneObject()), UiAssets());
}

void UIShopConfirmPurchaseItemsPreview::ShowAvatarPreview(const PlayerAvatarConfig& avatar) {
    SetShown(_objGeneralItemPreviewContainer, true);
    if (_imgPreviewBacking)
        _imgPreviewBacking->SetEnabled(true);
    // Exactly one of the icon and the prefab holder is shown, depending on UsePrefab.
    SetShown(_uiGeneralItemPreviewIcon, !avatar.UsePrefab);
    SetShown(_avatarHolder, avatar.UsePrefab);
    _shown = ShopPreviewKind::Avatar;
    if (!avatar.UsePrefab) {
        if (_uiGeneralItemPreviewIcon)
            _uiGeneralItemPreviewIcon->SetIconAndForget(avatar.IconAssetName);
        return;
    }
    // The load is not awaited, so this method returns before the prefab appears. The name is
    // passed by value because the caller's config may be gone by then.
    ShowAvatarObject(avatar.PrefabAddressableAssetName).Forget();
}

Task<> UIShopConfirmPurchaseItemsPreview::ShowAvatarObject(std::string assetName) {
    co_await _avatarAsset.Show(std::move(assetName), _avatarHolder, "avatar");
}

}  // namespace orvo
