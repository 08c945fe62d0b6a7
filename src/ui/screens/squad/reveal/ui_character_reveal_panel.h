// "UICharacterReveal": frames the reveal of a newly unlocked footballer. It switches the music to the
// cutscene bus, loads the reveal stage "Character_Reveal_Scene" additively over the front end, starts the
// stage's timeline, lets the player skip to its end, fades the full-screen backing when the timeline asks,
// and shows the footballer's name, rarity, stats and ability when the timeline reports completion. Closing
// unloads the stage and tells the opener (OnCharacterInfoClaimedClickedEvent). The footballer's
// configuration comes on the blackboard under "CharacterRevealUnlockedCharacterId".
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/cancellation.h"
#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/render/color.h"
#include "metagame/model/configs/character_configs.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"
#include "ui/screens/squad/reveal/character_reveal_controller.h"

namespace orvo {

class CharacterAbilityVisualDataList;
class Label;
class LocalizedLabel;
class Scene;
class Tween;
class TweenAnimation;
class UIAbilityInfoBox;
class UICharacterInfoStats;
class UiImage;

class UICharacterRevealPanel : public UIPanel {
public:
    UICharacterRevealPanel();
    std::string GetPanelName() const override { return "UICharacterReveal"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    void OnCloseButtonClicked() override;

    void OnBtnSkipClicked();
    void CompleteCharacterReveal();
    void PlayBackingFade(Color startColor, Color endColor, float duration, RevealEase ease);
    Event<>& OnCharacterInfoClaimedClickedEvent() { return _claimed; }

    bool IsComplete() const;
    bool IsSkipped() const { return _isSkipped; }
    CharacterRevealController* Stage() const { return _characterRevealController.Get(); }
    /// The rest of the showing: completes once the stage is up and its timeline started.
    Task<> ShowingTask() const;

    // Authored.
    Ref<UiImage> _fadeBacking;
    Ref<SceneObject> _characterCompleteRevealObject;
    Ref<SceneObject> _btnSkip;
    Ref<Label> _textName;
    Ref<LocalizedLabel> _textNameLocalizeStringEvent;
    Ref<LocalizedLabel> _textRarityLocalizeStringEvent;
    /// By the rarity's name.
    std::map<std::string, LocalizedStringRef> _rarityLocalizedStringDict;
    /// Brings the stats group in once the reveal completes.
    Ref<TweenAnimation> _statsAnimIn;
    Ref<UICharacterInfoStats> _uiCharacterInfoStats;
    Ref<UIAbilityInfoBox> _infoAbility;
    std::shared_ptr<CharacterAbilityVisualDataList> _characterAbilityVisualDataList;
    int _maxNameCharsPerLine = 16;

    static constexpr const char* _abilitiesTableId = "Abilities";
    static constexpr const char* _characterTableId = "Characters";
    static constexpr const char* _characterRevealSceneAssetName = "Character_Reveal_Scene";
    static constexpr const char* CharacterRevealUnlockedCharacterId = "CharacterRevealUnlockedCharacterId";

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Task<> ShowRoutine(int generation);
    Task<> CloseRoutine();
    Task<> LoadCharacterRevealScene();
    Task<> UnloadCharacterRevealScene();
    void SetRarity(ContentRarity rarity);
    void UpdateAbilityInfo();
    void ResetBacking();

    std::shared_ptr<CancellationSource> _cancellationTokenSource;
    std::optional<CharacterConfig> _characterConfig;
    bool _isSkipped = false;
    bool _isCloseButtonClicked = false;
    int _showGeneration = 0;
    Scene* _previousActiveScene = nullptr;
    Ref<Scene> _characterRevealScene;
    std::optional<Task<>> _unloadSceneTask;
    Ref<CharacterRevealController> _characterRevealController;
    std::shared_ptr<Tween> _fadeMotionHandle;
    std::shared_ptr<TaskCompletionSource<bool>> _shown;
    Disposable _completeSubscription, _fadeSubscription, _skipWiring;
    Event<> _claimed;
    ORVO_TYPE(UICharacterRevealPanel, UIPanel);
};

}  // namespace orvo
