// The full-screen settings: category toggles, one page per category, save and reset-to-defaults. A page
// edits live and knows whether it differs from what is saved; closing with unsaved changes asks first.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/popup/ui_generic_popup_content.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class LocalizedLabel;
class Toggle;
class ToggleGroup;

// Showing and hiding switch the whole scene object on or off. A derived page must supply the four
// change methods, while sub-menu navigation does nothing unless overridden.
class UISettingsPage : public Behaviour {
public:
    virtual void ShowUI() { GetSceneObject().SetActive(true); }
    virtual void HideUI() { GetSceneObject().SetActive(false); }
    virtual void Initialize(IDataModel* dataModel) { _dataModel = dataModel; }
    // Must turn false after SaveChanges or DiscardChanges has done its work, or the settings panel
    // asks again instead of closing.
    virtual bool HasUnsavedChanges() = 0;
    virtual void SaveChanges() = 0;
    virtual void ResetToDefault() = 0;
    virtual void DiscardChanges() = 0;
    virtual void OnSubMenuNavigateLeft() {}
    virtual void OnSubMenuNavigateRight() {}

protected:
    // Null until Initialize has run; the page only borrows the pointer.
    IDataModel* _dataModel = nullptr;

    ORVO_TYPE(UISettingsPage, Behaviour);
};

// Each reference is checked before use, so a category may lack a toggle, a header or a page.
struct SettingsCategory {
    Ref<Toggle> toggle;
    Ref<LocalizedLabel> toggleHeader;
    LocalizedStringRef toggleHeaderText;
    Ref<UISettingsPage> settingsPage;
    ORVO_STRUCT(SettingsCategory);
};

class UISettingsConfigurations : public UIPanel {
public:
    std::string GetPanelName() const override { return "UISettingsConfigurations"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    /// With unsaved changes: asks, and stays open.
    void OnCloseButtonClicked() override;

    // Makes the category at `index` current; an index outside the list is ignored.
    void OnSettingsCategoryToggleValueChanged(int index, bool isOn);
    void OnSaveChanges();
    void OnResetToDefault();
    void OnDiscardSaveChanges();
    void OnDiscardChanges();
    void OnSubMenuNavigate(float value);
    int CurrentCategoryIndex() const { return _settingsCategoryIndex; }
    const std::shared_ptr<UIGenericPopupContent>& UnsavedChangesPopupContent() const { return _popupContent; }

    // Authored.
    Ref<ToggleGroup> _toggleGroup;
    // List order matters: the position is the category index, and the first entry is the one shown
    // on opening.
    std::vector<SettingsCategory> _settingsCategories;
    Ref<SceneObject> _saveChangesButton;
    Ref<SceneObject> _resetToDefaultsButton;
    LocalizedStringRef _unsavedChangesHeader;
    LocalizedStringRef _unsavedChangesDescription;
    LocalizedStringRef _unsavedChangesConfirm;
    LocalizedStringRef _unsavedChangesCancel;

protected:
    void OnDestroy() override;

private:
    bool AnyUnsavedChanges() const;

    // Moved only by ShowUI and the toggle handler, and used unchecked as a list position wherever
    // the list is not empty.
    int _settingsCategoryIndex = 0;
    std::shared_ptr<UIGenericPopupContent> _popupContent;
    // Holds the toggle and button subscriptions, whose handlers capture this panel, until
    // OnDestroy.
    CompositeDisposable _wiring;

    ORVO_TYPE(UISettingsConfigurations, UIPanel);
};

}  // namespace orvo
