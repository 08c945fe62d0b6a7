// What the footballer information screen and its rewards variant share: the footballer's 3D model in a
// lighting scene of its own (loaded additively over the front end and made the active scene while shown),
// name, archetype, rarity, the ball he holds, the biography and the ability.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "metagame/model/data/meta_enums.h"
#include "ui/framework/character/lighting_scene_slot.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class CharacterAbilityVisualDataList;
class CharacterRarityVisualDataList;
class IPitchController;
class Label;
class LocalizedLabel;
class UIAbilityInfoBox;
class UIBaseInfoBox;
class UICharacterInfoStats;
class UICharacterModel;
class UiImage;
struct CharacterConfig;

class UIBaseCharacterInfo : public UIPanel {
public:
    UIBaseCharacterInfo();
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    std::string GetPanelName() const override;

    /// The rest of the showing, once the lighting scene is ready: completes when the model is shown.
    Task<> ShowingTask() const;
    const std::string& CharacterId() const { return _characterId; }
    bool IsLightingSceneLoaded() const;
    void SetRarity(ContentRarity rarity);
    void UpdateInfoBoxes();

    // Authored.
    Ref<UIBaseInfoBox> _infoCharacterBiography;
    Ref<UIAbilityInfoBox> _infoAbility;
    Ref<UICharacterInfoStats> _uiCharacterInfoStats;
    Ref<UiImage> _imgRarityBacking;
    Ref<Label> _textName;
    int _maxNameCharsPerLine = 16;
    Ref<UICharacterModel> _uiCharacterModel;
    Ref<SceneObject> _objBallModel;
    std::shared_ptr<CharacterRarityVisualDataList> _characterRarityVisualDataList;
    std::shared_ptr<CharacterAbilityVisualDataList> _characterAbilityVisualDataList;
    Ref<LocalizedLabel> _textRarityLocalizeStringEvent;
    Ref<LocalizedLabel> _textNameLocalizeStringEvent;
    Ref<LocalizedLabel> _textArchetypeLocalizeStringEvent;
    /// By the rarity's name ("Epic").
    std::map<std::string, LocalizedStringRef> _rarityLocalizedStringDict;
    /// The root object of the lighting scene the model stands on.
    std::string _stageObjectName = "CharacterStage";

    static constexpr const char* _characterTableId = "Characters";
    static constexpr const char* _abilitiesTableId = "Abilities";
    static constexpr const char* _lightingSceneAssetName = "CharacterInfoLighting";
    static constexpr const char* _animStateTriggerName = "CharacterProfile";
    static constexpr const char* _animStateCharSelectIntergerName = "CharacterType";

protected:
    void Awake() override;
    /// Gives the input focus to the screen's main button.
    virtual void SetInitialSelection() = 0;
    /// The blackboard entry naming the footballer shown.
    virtual std::string CharacterIdKey() const = 0;

    Task<> LoadLightingScene();
    void UnloadLightingScene();
    void ShowBallModel();
    void HideBallModel();
    static void SetRenderingLayerMaskRecursive(SceneObject& object, std::uint32_t mask);
    /// The footballer id on the blackboard now; empty when none.
    std::string ReadCharacterId() const;

    std::string _characterId;
    std::shared_ptr<const CharacterConfig> _characterConfig;
    IPitchController* _pitchController = nullptr;
    /// The lighting scene, the scene active before it took over and the last unload (the front-end pitch
    /// is hidden while it is up).
    LightingSceneSlot _lightingScene;
    std::uint32_t _charactersRenderingLayerMask = 0;
    std::uint32_t _charactersUiRenderingLayerMask = 0;

private:
    Task<> ShowRoutine(int generation);

    int _showGeneration = 0;
    std::shared_ptr<TaskCompletionSource<bool>> _shown;
    ORVO_TYPE(UIBaseCharacterInfo, UIPanel);
};

}  // namespace orvo
