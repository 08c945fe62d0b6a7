// The two settings menus that slide in over a screen: the main menu's and the match's. Both hold the four
// switches (sound effects, music, whose pitch music plays, haptics) and the way into the button layout
// editor; every setting is stored the moment its control changes.
#pragma once
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class Dropdown;
class Label;
class LocalizedLabel;
class Slider;
class Toggle;
struct Locale;
class UICustomizeButtonLayoutPanel;

class UIBaseSettingsSidePanel : public UIPanel {
public:
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    /// Only the two concrete panels are opened.
    std::string GetPanelName() const override;
    /// Closes the panel when it is shown; sent when the match hides its menu button.
    virtual void OnCloseSignalReceived();

    void OnBtnCustomizeLayoutClicked();
    void OnSfxToggleChanged(bool isOn);
    void OnBgmToggleChanged(bool isOn);
    void OnPitchBgmSourceToggleChanged(bool isOn);
    void OnHapticsToggleChanged(bool isOn);
    UICustomizeButtonLayoutPanel* CustomizeButtonLayoutPanel() const { return _customizeButtonLayoutPanel.Get(); }

    // Authored.
    Ref<Toggle> _sfxToggle;
    Ref<Toggle> _bgmToggle;
    Ref<Toggle> _pitchBgmSourceToggle;
    Ref<Toggle> _hapticsToggle;
    Ref<SceneObject> _btnCustomizeButtonLayout;

protected:
    void Awake() override;
    void OnDestroy() override;
    CompositeDisposable _wiring;

private:
    Task<> OpenCustomizeLayout();

    Ref<UICustomizeButtonLayoutPanel> _customizeButtonLayoutPanel;

    ORVO_TYPE(UIBaseSettingsSidePanel, UIPanel);
};

class UIGameSettingsSidePanel : public UIBaseSettingsSidePanel {
public:
    std::string GetPanelName() const override { return _panelName; }
    /// Asks the local client to quit the match (when one runs), then closes.
    void OnBtnQuitMatchClicked();

    // Authored.
    Ref<SceneObject> _btnResume;
    Ref<SceneObject> _btnQuitMatch;
    /// "UIGameSettingsSidePanelFTUE" for the tutorial's variant.
    std::string _panelName = "UIGameSettingsSidePanel";

protected:
    void Awake() override;

    ORVO_TYPE(UIGameSettingsSidePanel, UIBaseSettingsSidePanel);
};

/// A label shown for one language, by its locale code.
struct SettingsLanguageLabel {
    std::string localeCode;
    LocalizedStringRef label;
    ORVO_STRUCT(SettingsLanguageLabel);
};

class UIMainMenuSettingsSidePanel : public UIBaseSettingsSidePanel {
public:
    std::string GetPanelName() const override { return "UIMainMenuSettingsSidePanel"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;

    void UpdatePageIndex(int newPageIndex);
    int CurrentPageIndex() const { return _currentPageIndex; }
    void OnBtnNextClicked();
    void OnBtnBackClicked();
    void SetupLanguageDropdown();
    /// Throws for a value outside the graphics settings.
    void OnGraphicsModeSliderValueChanged(float value);
    void OnDropdownLanguageChanged(int index);
    void OnBtnInputSettingsClicked();
    void OnBtnPrivacyClicked();
    void OnBtnTermsOfUseClicked();
    void OnBtnSupportClicked();
    void OnBtnParentsGuideClicked();
    void OnBtnCreditsClicked();
    void OnBtnDeleteAccountClicked();
    /// The label of a locale; throws std::out_of_range "Unable to find language: ..." for one without.
    const LocalizedStringRef& GetLanguageLocalizedString(const Locale& locale) const;

    // Authored.
    Ref<Slider> _sliderGraphicsMode;
    Ref<LocalizedLabel> _sliderGraphicsModeText;
    Ref<SceneObject> _btnInputSettings;
    Ref<Dropdown> _dropdownLanguage;
    Ref<SceneObject> _btnPrivacy, _btnTermsOfUse, _btnSupport, _btnParentsGuide, _btnDeleteAccount, _btnCredits;
    std::vector<Ref<SceneObject>> _pagesObjects;
    Ref<SceneObject> _btnNext, _btnBack;
    /// By graphics setting: Medium, then High.
    std::vector<LocalizedStringRef> _graphicsLocalizedStrings;
    std::vector<SettingsLanguageLabel> _languageLabelLocalizedStrings;
    LocalizedStringRef _accountDeletionHeaderLocalizedString;
    LocalizedStringRef _accountDeletionDescLocalizedString;
    Ref<LocalizedLabel> _versionLocalizeStringEvent;
    LocalizedStringRef _versionLocalizedString;

protected:
    void Awake() override;

private:
    std::string LanguageLabelText(const Locale& locale) const;
    void OpenConfiguredLink(const std::string& label, const std::string& url);

    int _currentPageIndex = 0;
    Disposable _languageChanged;

    ORVO_TYPE(UIMainMenuSettingsSidePanel, UIBaseSettingsSidePanel);
};

}  // namespace orvo
