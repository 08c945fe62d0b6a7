// The base of the team customisation screens (squad, goal explosion, pitch): the customisation top bar, a
// row of tabs that jumps between the three screens, the squad tabs, a filter button, a fading backing with
// optional loading visuals, new-item markers on the tabs, and the switch of the active squad.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class Label;
class Toggle;
class UIBreadcrumb;
class UIDropdown;
class UiImage;

enum class CustomizationDropdownOptions : std::int32_t { Team = 0, GoalExplosion = 1, Pitch = 2 };
ORVO_ENUM(CustomizationDropdownOptions, Team, GoalExplosion, Pitch)

/// The screen each customisation tab opens: "UISquadSelect", "UIGoalExplosionSelect", "UIPitchSelect".
const char* CustomizationScreen(CustomizationDropdownOptions option);

class UIBaseSquadControlPanel : public UIPanel {
public:
    static constexpr const char* TopHud = "UICustomizationTopHUD";
    static constexpr const char* EmptyNavigationBar = "UIEmptyBottomNavigationBar";

    UIBaseSquadControlPanel();

    void Initialize(IDataModel* dataModel) override;
    void UpdateUI(const IReadMetaGameModel& model) override;
    void ShowUI() override;
    void HideUI() override;

    virtual void OnSquadSelectedToggleValueChanged(int index, bool isOn);
    virtual void UpdateToSelectedSquadIndex(int index);
    virtual void OnCancel() { OnCloseButtonClicked(); }
    virtual void OnBtnFilterClicked() = 0;
    /// Fills the dropdown with the texts of the screens it leads to; nothing by default.
    virtual void DisplayDropdownOptions() {}
    /// The dropdown's choice `index` of the option map; nothing by default.
    virtual void OnDropdownValueChanged(int /*index*/) {}
    void OnCustomizeSelectionToggleValueChanged(int index, bool isOn);
    void DisplayBreadcrumbs();
    void SetLoadingVisualsStatus(bool isShow);
    void ResetBacking();
    /// Switches the customisation tab of `index` on, telling its listeners.
    void SelectCustomizationTab(int index);

    int CurrentSelectedSquadIndex() const { return _currentSelectedSquadIndex; }
    const std::vector<CustomizationDropdownOptions>& DropdownOptionMap() const { return _dropdownOptionMap; }
    /// Closes this screen and opens the one of the option map's `index`; throws an out-of-range error,
    /// leaving the screen open, for an index the map lacks.
    void OpenDropdownOption(int index);
    /// The localised text of an option from `_dropdownLocalizedStrings`; the option's name without one.
    std::string DropdownOptionText(CustomizationDropdownOptions option) const;

    // Authored.
    /// One per squad of the player; hidden on these screens.
    Ref<SceneObject> _squadSelectHeaderToggleGroup;
    std::vector<Ref<Toggle>> _squadTabs;
    /// Team, goal explosion, pitch, in that order.
    std::vector<Ref<Toggle>> _customizeSelectionTabs;
    std::vector<Ref<UIBreadcrumb>> _customizeSelectionBreadcrumbs;
    Ref<SceneObject> _btnFilter;
    float _fadeDuration = 0.5f;  // seconds
    Ref<UiImage> _fadeBacking;
    float _ellipsisDuration = 1.0f;  // seconds
    Ref<Label> _textEllipsis;
    std::vector<Ref<SceneObject>> _loadingVisuals;
    /// Leads to the other customisation screens; optional.
    Ref<UIDropdown> _dropdown;
    /// The option texts, one per `CustomizationDropdownOptions` value in its order.
    std::vector<LocalizedStringRef> _dropdownLocalizedStrings;

protected:
    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    int _currentSelectedSquadIndex = 0;
    int _toggledSquadIndex = 0;
    std::vector<CustomizationDropdownOptions> _dropdownOptionMap;

private:
    void StopAnimations();

    CompositeDisposable _wiring;
    Disposable _dropdownChanged;
    float _fadeElapsed = -1;      // seconds into the backing's fade; negative when none runs
    float _ellipsisElapsed = -1;  // seconds into the ellipsis's pass; negative when none runs

    ORVO_TYPE(UIBaseSquadControlPanel, UIPanel);
};

}  // namespace orvo
