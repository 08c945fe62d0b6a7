/*
 * Runs the settings screen as a row of category toggles with one visible page at a time, tracked
 * by a single current index. Initialize wires toggles and buttons and builds the unsaved-changes
 * popup content. ShowUI then resets the index and the toggles to the first category. Save, reset
 * and discard go to every page, not just the visible one. Closing asks the pages for unsaved
 * changes first, and both popup answers end in the close method, so the same check runs again.
 */
#include "ui/screens/settings/settings_configurations.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/widgets/toggle.h"
#include "engine/ui/widgets/toggle_group.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

// No fields to register: a page gets its data model at run time through Initialize.
ORVO_REGISTER(UISettingsPage) {}
ORVO_REGISTER(SettingsCategory) {
    type.Field("toggle", &SettingsCategory::toggle)
        .Field("toggleHeader", &SettingsCategory::toggleHeader)
        .Field("toggleHeaderText", &SettingsCategory::toggleHeaderText)
        .Field("settingsPage", &SettingsCategory::settingsPage);
}
ORVO_REGISTER(UISettingsConfigurations) {
    type.Field("toggleGroup", &UISettingsConfigurations::_toggleGroup)
        .Field("settingsCategories", &UISettingsConfigurations::_settingsCategories)
        .Field("saveChangesButton", &UISettingsConfigurations::_saveChangesButton)
        .Field("resetToDefaultsButton", &UISettingsConfigurations::_resetToDefaultsButton)
        .Field("unsavedChangesHeader", &UISettingsConfigurations::_unsavedChangesHeader)
        .Field("unsavedChangesDescription", &UISettingsConfigurations::_unsavedChangesDescription)
        .Field("unsavedChangesConfirm", &UISettingsConfigurations::_unsavedChangesConfirm)
        .Field("unsavedChangesCancel", &UISettingsConfigurations::_unsavedChangesCancel);
}

// Pages receive the data model here, before ShowUI can display one of them.
void UISettingsConfigurations::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    for (std::size_t j = 0; j < _settingsCategories.size(); ++j) {
        SettingsCategory& category = _settingsCategories[j];
        if (category.toggle) {
            if (_toggleGroup)
                category.toggle->SetGroup(_toggleGroup.Get());
            // The handler keeps its own copy of the position, because the toggle reports only on
            // or off and not which category it belongs to.
            const int index = static_cast<int>(j);
            _wiring.Add(category.toggle->onValueChanged.Subscribe(
                [this, index](bool isOn) { OnSettingsCategoryToggleValueChanged(index, isOn); }));
        }
        if (category.toggleHeader)
            category.toggleHeaderText.ApplyTo(*category.toggleHeader);
        if (category.settingsPage)
            category.settingsPage->Initialize(dataModel);
    }
    if (_saveChangesButton)
        _wiring.Add(UIClickWiring::Wire(*_saveChangesButton, [this] { OnSaveChanges(); }));
    if (_resetToDefaultsButton)
        _wiring.Add(UIClickWiring::Wire(*_resetToDefaultsButton, [this] { OnResetToDefault(); }));
    // Built once and reused each time the popup opens. Its last two callbacks are the answers that
    // save and close, or discard and close; both capture this panel.
    _popupContent = std::make_shared<UIGenericPopupContent>(
        _unsavedChangesDescription, _unsavedChangesHeader, _unsavedChangesConfirm, _unsavedChangesCancel,
        std::vector<FormatArgument>{}, true, true, true, UIGenericPopupContent::Callback{},
        [this] { OnDiscardSaveChanges(); }, [this] { OnDiscardChanges(); });
}

void UISettingsConfigurations::OnDestroy() {
    _wiring.Dispose();
    // The popup content is shared and may outlive this panel, so the callbacks that capture the
    // panel are cleared here.
    if (_popupContent) {
        _popupContent->OnConfirmButtonClicked = nullptr;
        _popupContent->OnCancelButtonClicked = nullptr;
    }
    UIPanel::OnDestroy();
}

void UISettingsConfigurations::ShowUI() {
    UIPanel::ShowUI();
    // Each showing starts on the first category with its toggle on and every other page hidden.
    for (std::size_t j = 0; j < _settingsCategories.size(); ++j) {
        SettingsCategory& category = _settingsCategories[j];
        // Set without notifying, since the change handler would hide and show pages using the
        // index left from the previous showing.
        if (category.toggle)
            category.toggle->SetIsOnWithoutNotify(j == 0);
        if (j > 0 && category.settingsPage)
            category.settingsPage->HideUI();
    }
    _settingsCategoryIndex = 0;
    if (!_settingsCategories.empty() && _settingsCategories[0].settingsPage)
        _settingsCategories[0].settingsPage->ShowUI();
    // Paired with the CloseUIPanel call in HideUI; a change to one needs the same change in the
    // other.
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UIEmptyHUD", false);
}

void UISettingsConfigurations::HideUI() {
    UIPanel::HideUI();
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->CloseUIPanel("UIEmptyHUD");
}

void UISettingsConfigurations::OnSettingsCategoryToggleValueChanged(int index, bool) {
    // Also covers an empty list: index 0 fails against size 0, so the lookup of the current
    // category below is never reached.
    if (index < 0 || index >= static_cast<int>(_settingsCategories.size()))
        return;
    // The old page is hidden before the index moves, as afterwards it could no longer be found.
    // Choosing the current category again hides its page and shows it once more.
    if (UISettingsPage* current = _settingsCategories[static_cast<std::size_t>(_settingsCategoryIndex)].settingsPage.Get())
        current->HideUI();
    _settingsCategoryIndex = index;
    if (UISettingsPage* next = _settingsCategories[static_cast<std::size_t>(index)].settingsPage.Get())
        next->ShowUI();
}

void UISettingsConfigurations::OnSaveChanges() {
    for (SettingsCategory& category : _settingsCategories)
        if (category.settingsPage)
            category.settingsPage->SaveChanges();
}

void UISettingsConfigurations::OnResetToDefault() {
    for (SettingsCategory& category : _settingsCategories)
        if (category.settingsPage)
            category.settingsPage->ResetToDefault();
}

bool UISettingsConfigurations::AnyUnsavedChanges() const {
    for (const SettingsCategory& category : _settingsCategories)
        if (category.settingsPage && category.settingsPage->HasUnsavedChanges())
            return true;
    return false;
}

// Returns without closing while any page differs from what is saved. The popup's answers call this
// again once they have saved or discarded.
void UISettingsConfigurations::OnCloseButtonClicked() {
    if (AnyUnsavedChanges()) {
        if (Ref<UIManager> manager = UIManager::Instance())
            manager->OpenGenericUIPopup(_popupContent, "UIPopupGeneric");
        return;
    }
    UIPanel::OnCloseButtonClicked();
}

// Closes through the normal check, so the panel closes only if saving left every page without
// unsaved changes.
void UISettingsConfigurations::OnDiscardSaveChanges() {
    OnSaveChanges();
    OnCloseButtonClicked();
}

void UISettingsConfigurations::OnDiscardChanges() {
    for (SettingsCategory& category : _settingsCategories)
        if (category.settingsPage)
            category.settingsPage->DiscardChanges();
    OnCloseButtonClicked();
}

// Only the sign of the value counts: -0.3 goes left, 0.3 goes right and 0 does nothing. The
// current category's page decides what a step means.
void UISettingsConfigurations::OnSubMenuNavigate(float value) {
    if (_settingsCategories.empty())
        return;
    UISettingsPage* page = _settingsCategories[static_cast<std::size_t>(_settingsCategoryIndex)].settingsPage.Get();
    if (page == nullptr)
        return;
    if (value < 0)
        page->OnSubMenuNavigateLeft();
    else if (value > 0)
        page->OnSubMenuNavigateRight();
}

}  // namespace orvo
