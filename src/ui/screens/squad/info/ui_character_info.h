// "UICharacterInfo": one of the player's footballers in full: the model in its lighting scene, name,
// archetype, rarity, stats with the next level's gain, biography and ability, and the level-up button with
// its costs. From here the player levels the footballer up and enters his customisation. Opened from a tap
// on an unlocked card of the collection or of the squad, which first puts the footballer's id on the
// blackboard under "SelectedCharacterId".
#pragma once
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "foundation/haptics/haptics_config.h"
#include "ui/framework/text/localized_string_ref.h"
#include "ui/screens/squad/info/ui_base_character_info.h"

namespace orvo {

class ClipAnimation;
class UIBaseToggleGroup;
class UICharacterCustomisationSelectPanel;
class UICharacterInfoActionButton;

/// One customisation tab of the footballer: its select and the tab's label.
struct CharacterCustomisationTab {
    Ref<UICharacterCustomisationSelectPanel> panel;
    LocalizedStringRef label;
    ORVO_STRUCT(CharacterCustomisationTab)
};

class UICharacterInfo : public UIBaseCharacterInfo {
public:
    UICharacterInfo();
    void Initialize(IDataModel* dataModel) override;
    void UpdateUI(const IReadMetaGameModel& model) override;
    void ShowUI() override;
    void HideUI() override;
    void OnCloseButtonClicked() override;
    std::string GetPanelName() const override { return "UICharacterInfo"; }

    void OnBtnActionClicked();
    void OnBtnCustomizeClicked();
    void OnBtnFilterClicked();
    void OnCustomisationSelectedToggleValueChanged(int index, bool isOn);
    bool IsCustomizingCharacter() const { return _isCustomizingCharacter; }
    bool IsUpgradeAnimationPlaying() const;
    int CurrentCustomisationIndex() const { return _currentSelectedCustomisationIndex; }
    /// The select of that tab; null outside the tabs.
    UICharacterCustomisationSelectPanel* CustomisationPanel(int index) const { return GetCustomisationPanel(index); }

    // Authored.
    Ref<SceneObject> _btnCustomize;
    Ref<SceneObject> _btnFilter;
    Ref<UICharacterInfoActionButton> _btnAction;
    /// One tab per select, in order; the first is the one customising opens on.
    Ref<UIBaseToggleGroup> _customisationSelectHeaderToggleGroup;
    std::vector<CharacterCustomisationTab> _customisationPanelsDict;
    /// Shown while customising (the tabs and the selects' frame); the information view's parts hide then.
    Ref<SceneObject> _objCustomisationView;
    std::vector<Ref<SceneObject>> _objHiddenWhileCustomizing;
    Ref<ClipAnimation> _animation;
    std::string _animationOnCharacterCustomizeOpened;
    std::string _animationOnCharacterCustomizeClosed;
    Ref<ClipAnimation> _animationOnCharacterUpgraded;
    std::string _characterUpgradeAnimationClip;
    std::string _resetCharacterUpgradeAnimationClip;
    /// How long the level-up keeps the button off when the upgrade clip is not authored.
    float _upgradeAnimationSeconds = 1.0f;
    HapticsConfigGroup _upgradeCharacterHapticConfig;

    static constexpr const char* SelectedCharacterId = "SelectedCharacterId";
    static constexpr const char* _animLevelUpTriggerName = "LevelUp";

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void SetInitialSelection() override;
    std::string CharacterIdKey() const override { return SelectedCharacterId; }

private:
    void PlayAnimation(const Ref<ClipAnimation>& animation, const std::string& clip);
    UICharacterCustomisationSelectPanel* GetCustomisationPanel(int index) const;
    void SetTabsShown(bool shown);
    void SetCustomisingLook(bool customising);
    float UpgradeSeconds() const;

    bool _isCustomizingCharacter = false;
    int _currentSelectedCustomisationIndex = 0;
    /// While the upgrade's animation plays, another level-up is ignored.
    double _upgradeAnimationEnds = -1;
    std::vector<Disposable> _wiring;
    ORVO_TYPE(UICharacterInfo, UIBaseCharacterInfo);
};

}  // namespace orvo
