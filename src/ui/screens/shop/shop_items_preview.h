// The confirmation popup's preview of what a package grants: a currency or avatar picture, a pitch picture,
// a goal explosion played on the front end's explosion stage and seen through the preview's own camera, or
// a goal celebration danced by a fixed preview footballer in a lighting scene loaded for it. Each shows
// alone; a later preview or hiding cancels a celebration still loading, which ends quietly.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/character/lighting_scene_slot.h"
#include "ui/framework/icons/display_asset_slot.h"
#include "ui/screens/shop/shop_preview_view.h"

namespace orvo {

class IDataModel;
class IGoalExplosionVisualizer;
class IPitchController;
class UICharacterModel;
class UIIcon;
class UiImage;
struct CharacterConfig;
struct CurrencyConfig;
struct GoalCelebrationConfig;
struct GoalExplosionConfig;
struct PitchConfig;
struct PlayerAvatarConfig;
struct ShopPackageConfig;

/// Which preview the popup shows now.
enum class ShopPreviewKind : std::int32_t { None = 0, Currency = 1, Pitch = 2, GoalExplosion = 3, GoalCelebration = 4, Avatar = 5 };
ORVO_ENUM(ShopPreviewKind, None, Currency, Pitch, GoalExplosion, GoalCelebration, Avatar)

class UIShopConfirmPurchaseItemsPreview : public Behaviour {
public:
    static constexpr const char* _lightingSceneAssetName = "CharacterInfoLighting";
    static constexpr const char* PreviewFootballerId = "Footballer_Pemi";
    static constexpr const char* _stageObjectName = "CharacterStage";

    UIShopConfirmPurchaseItemsPreview();
    void Initialize(IDataModel* dataModel);
    void HideAllPreviews();
    void ShowCurrencyPreview(const ShopPackageConfig& package, const CurrencyConfig& currency, int amount);
    void ShowPitchPreview(const PitchConfig& pitch);
    void ShowGoalExplosionPreview(const GoalExplosionConfig& explosion);
    void UnloadGoalExplosionPreview();
    /// Starts the celebration's preview; completes when it dances, or quietly when superseded.
    Task<> ShowGoalCelebrationPreview(const GoalCelebrationConfig& celebration);
    void UnloadGoalCelebrationPreview();
    void UnloadLightingScene();
    void ShowAvatarPreview(const PlayerAvatarConfig& avatar);

    ShopPreviewKind Shown() const { return _shown; }
    bool IsLightingSceneLoaded() const { return _lightingScene.IsLoaded(); }
    /// The camera drawing into the preview's picture now; null when none.
    Camera* PreviewCamera() const { return _view.AttachedCamera(); }
    const CharacterConfig* PreviewFootballer() const { return _previewCharacterConfig.get(); }

    Ref<SceneObject> _objPitchPreviewContainer;
    Ref<UIIcon> _uiPitchPreviewIcon;
    Ref<SceneObject> _obj3DPreviewContainer, _objGoalExplosionPreviewContainer, _objGoalExplosionCamera;
    /// The picture the explosion's camera and the lighting scene's camera draw into.
    Ref<UiImage> _img3DPreviewView;
    Ref<UICharacterModel> _uiCharacterModel;
    Ref<SceneObject> _objGeneralItemPreviewContainer;
    Ref<UiImage> _imgPreviewBacking;
    Ref<SceneObject> _avatarHolder;
    Ref<UIIcon> _uiGeneralItemPreviewIcon;
    /// Where the explosion's camera stands from the explosion, and the height above it it looks at: far
    /// enough back that the whole burst, the grass under it and the boards behind fit the small picture.
    glm::vec3 _goalExplosionCameraOffset{0, 2.0f, -9.0f};
    float _goalExplosionLookAtHeight = 1.4f;
    /// Where the lighting scene's camera stands from the stage for the dancer, and where it looks.
    glm::vec3 _celebrationCameraOffset{0, 1.0f, -4.6f};
    float _celebrationLookAtHeight = 0.8f;
    /// The footballer who dances the celebrations.
    std::string _previewCharacterId = PreviewFootballerId;

protected:
    void OnDestroy() override;

private:
    Task<> CelebrationRoutine(std::string celebrationId, std::uint64_t request);
    Task<> ShowAvatarObject(std::string assetName);

    IDataModel* _dataModel = nullptr;
    IPitchController* _pitchController = nullptr;
    IGoalExplosionVisualizer* _goalExplosionVisualizer = nullptr;
    std::shared_ptr<const CharacterConfig> _previewCharacterConfig;
    LightingSceneSlot _lightingScene;
    PreviewRenderTarget _view;
    DisplayAssetSlot _avatarAsset;
    std::uint64_t _celebrationRequest = 0;
    ShopPreviewKind _shown = ShopPreviewKind::None;
    ORVO_TYPE(UIShopConfirmPurchaseItemsPreview, Behaviour);
};

}  // namespace orvo
