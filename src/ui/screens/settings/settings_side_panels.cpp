/*
 * Drives the settings side panels of the match and the main menu from one shared base. Awake
 * connects widgets to handlers, ShowUI copies the stored settings into the toggles, and each
 * handler writes its new value back to the local settings manager and, where needed, to the
 * running audio, haptics, language or graphics system. Handlers compare with the old value before
 * storing the new one, so analytics hears only of real changes. The main menu panel adds pages, a
 * language list, a graphics slider, links and the account deletion mail.
 */
#include "ui/screens/settings/settings_side_panels.h"

#include <fmt/format.h>

#include <stdexcept>

#include "assets/quality/graphics_quality_manager.h"
#include "engine/loc/localization_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/widgets/dropdown.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/toggle.h"
#include "foundation/audio/runtime_manager.h"
#include "foundation/haptics/haptic_manager.h"
#include "foundation/logging/build_info.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "match/client/local_client_manager.h"
#include "metagame/client/data_model/data_model.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/settings/button_layout_editor.h"
#include "ui/screens/settings/settings_links.h"

namespace orvo {

ORVO_REGISTER(UIBaseSettingsSidePanel) {
    type.Field("sfxToggle", &UIBaseSettingsSidePanel::_sfxToggle)
        .Field("bgmToggle", &UIBaseSettingsSidePanel::_bgmToggle)
        .Field("pitchBgmSourceToggle", &UIBaseSettingsSidePanel::_pitchBgmSourceToggle)
        .Field("hapticsToggle", &UIBaseSettingsSidePanel::_hapticsToggle)
        .Field("btnCustomizeButtonLayout", &UIBaseSettingsSidePanel::_btnCustomizeButtonLayout);
}
ORVO_REGISTER(UIGameSettingsSidePanel) {
    type.Field("btnResume", &UIGameSettingsSidePanel::_btnResume)
        .Field("btnQuitMatch", &UIGameSettingsSidePanel::_btnQuitMatch)
        .Field("panelName", &UIGameSettingsSidePanel::_panelName)
        .Method("OnBtnQuitMatchClicked", &UIGameSettingsSidePanel::OnBtnQuitMatchClicked);
}
ORVO_REGISTER(SettingsLanguageLabel) {
    type.Field("localeCode", &SettingsLanguageLabel::localeCode).Field("label", &SettingsLanguageLabel::label);
}
ORVO_REGISTER(UIMainMenuSettingsSidePanel) {
    type.Field("sliderGraphicsMode", &UIMainMenuSettingsSidePanel::_sliderGraphicsMode)
        .Field("sliderGraphicsModeText", &UIMainMenuSettingsSidePanel::_sliderGraphicsModeText)
        .Field("btnInputSettings", &UIMainMenuSettingsSidePanel::_btnInputSettings)
        .Field("dropdownLanguage", &UIMainMenuSettingsSidePanel::_dropdownLanguage)
        .Field("btnPrivacy", &UIMainMenuSettingsSidePanel::_btnPrivacy)
        .Field("btnTermsOfUse", &UIMainMenuSettingsSidePanel::_btnTermsOfUse)
        .Field("btnSupport", &UIMainMenuSettingsSidePanel::_btnSupport)
        .Field("btnParentsGuide", &UIMainMenuSettingsSidePanel::_btnParentsGuide)
        .Field("btnDeleteAccount", &UIMainMenuSettingsSidePanel::_btnDeleteAccount)
        .Field("btnCredits", &UIMainMenuSettingsSidePanel::_btnCredits)
        .Field("pagesObjects", &UIMainMenuSettingsSidePanel::_pagesObjects)
        .Field("btnNext", &UIMainMenuSettingsSidePanel::_btnNext)
        .Field("btnBack", &UIMainMenuSettingsSidePanel::_btnBack)
        .Field("graphicsLocalizedStrings", &UIMainMenuSettingsSidePanel::_graphicsLocalizedStrings)
        .Field("languageLabelLocalizedStrings", &UIMainMenuSettingsSidePanel::_languageLabelLocalizedStrings)
        .Field("accountDeletionHeaderLocalizedString", &UIMainMenuSettingsSidePanel::_accountDeletionHeaderLocalizedString)
        .Field("accountDeletionDescLocalizedString", &UIMainMenuSettingsSidePanel::_accountDeletionDescLocalizedString)
        .Field("versionLocalizeStringEvent", &UIMainMenuSettingsSidePanel::_versionLocalizeStringEvent)
        .Field("versionLocalizedString", &UIMainMenuSettingsSidePanel::_versionLocalizedString);
}

namespace {

// Throws instead of returning null, so showing a panel or changing a toggle without the settings
// manager fails at once. The returned reference is meant for use within the calling method, not
// for keeping.
LocalGameSettingsManager& Settings() {
    Ref<LocalGameSettingsManager> settings = LocalGameSettingsManager::Instance();
    if (!settings)
        throw std::logic_error("Attempting to change a setting without the local settings manager");
    return *settings;
}

// A panel may leave a button unassigned; the handler is then dropped and nothing is wired. The
// wiring must be disposed before whatever the handler captures goes away.
void Wire(CompositeDisposable& wiring, const Ref<SceneObject>& button, std::function<void()> onClick) {
    if (button)
        wiring.Add(UIClickWiring::Wire(*button, std::move(onClick)));
}

void WireToggle(CompositeDisposable& wiring, const Ref<Toggle>& toggle, std::function<void(bool)> onChange) {
    if (!toggle)
        return;
    wiring.Add(toggle->onValueChanged.Subscribe(std::move(onChange)));
}

}  // namespace

// --- both panels ---

void UIBaseSettingsSidePanel::Awake() {
    UIPanel::Awake();
    // Subscribed in Awake, so the handlers are already in place when ShowUI sets the toggles.
    WireToggle(_wiring, _sfxToggle, [this](bool on) { OnSfxToggleChanged(on); });
    WireToggle(_wiring, _bgmToggle, [this](bool on) { OnBgmToggleChanged(on); });
    WireToggle(_wiring, _pitchBgmSourceToggle, [this](bool on) { OnPitchBgmSourceToggleChanged(on); });
    WireToggle(_wiring, _hapticsToggle, [this](bool on) { OnHapticsToggleChanged(on); });
    Wire(_wiring, _btnCustomizeButtonLayout, [this] { OnBtnCustomizeLayoutClicked(); });
}

void UIBaseSettingsSidePanel::OnDestroy() {
    UIPanel::OnDestroy();
    _wiring.Dispose();
}

// A derived panel must override this, as the base has no name to be opened by.
std::string UIBaseSettingsSidePanel::GetPanelName() const {
    throw std::logic_error("UIBaseSettingsSidePanel has no screen name of its own");
}

void UIBaseSettingsSidePanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    if (_btnCustomizeButtonLayout)
        _btnCustomizeButtonLayout->SetActive(true);
}

void UIBaseSettingsSidePanel::ShowUI() {
    UIPanel::ShowUI();
    // Fetched before any toggle is touched, so a missing settings manager throws with the toggles
    // unchanged.
    LocalGameSettingsManager& settings = Settings();
    // If setting the toggle raises a change, its handler finds the stored value equal to the new
    // one: it sends no analytics event and only stores and applies the same value again.
    if (_sfxToggle)
        _sfxToggle->SetIsOn(settings.SfxIsOn());
    if (_bgmToggle)
        _bgmToggle->SetIsOn(settings.BgmIsOn());
    // The toggle stands for a choice of two sources: on is the local player, off is the rival. The
    // change handler maps it back the same way.
    if (_pitchBgmSourceToggle)
        _pitchBgmSourceToggle->SetIsOn(settings.PitchBgmSource() == PitchBgmSource::LocalPlayer);
    if (_hapticsToggle)
        _hapticsToggle->SetIsOn(settings.HapticsIsOn());
}

void UIBaseSettingsSidePanel::HideUI() {
    UIPanel::HideUI();
    // The layout editor was opened from this panel, so hiding the panel passes the close signal on
    // to it. The reference is empty if the editor was never opened.
    if (_customizeButtonLayoutPanel)
        _customizeButtonLayoutPanel->OnCloseSignalReceived();
}

// A panel that is inactive, itself or through a parent, ignores the signal and so does not run its
// close logic.
void UIBaseSettingsSidePanel::OnCloseSignalReceived() {
    if (GetSceneObject().IsActiveInHierarchy())
        OnCloseButtonClicked();
}

void UIBaseSettingsSidePanel::OnBtnCustomizeLayoutClicked() {
    OpenCustomizeLayout().Forget();  // a failure reaches the log as the task's unobserved failure
}

// Opens the layout editor and remembers it, so that HideUI can close it later. Without a UI
// manager it ends quietly and the remembered panel stays as it was.
Task<> UIBaseSettingsSidePanel::OpenCustomizeLayout() {
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        co_return;
    Ref<UIPanel> panel = co_await manager->OpenUIPanelTask("UICustomizeButtonLayoutPanel", false);
    // A null panel or one of another type gives null here, which clears the remembered reference.
    auto* editor = dynamic_cast<UICustomizeButtonLayoutPanel*>(panel.Get());
    _customizeButtonLayoutPanel = editor != nullptr ? Ref<UICustomizeButtonLayoutPanel>(editor)
                                                    : Ref<UICustomizeButtonLayoutPanel>();
}

void UIBaseSettingsSidePanel::OnSfxToggleChanged(bool isOn) {
    LocalGameSettingsManager& settings = Settings();
    // Must come before SetSfxIsOn: once the new value is stored the two are equal and no event
    // would be sent. The event takes a level, so on is reported as 1.0 and off as 0.0.
    if (settings.SfxIsOn() != isOn && m_DataModel)
        m_DataModel->Analytics().SendEffectsVolSettingChangedEvent(isOn ? 1.0f : 0.0f);
    settings.SetSfxIsOn(isOn);
    // The settings manager keeps the choice, while this call applies it to the running audio; both
    // are needed.
    RuntimeManager::SetSfxIsOn(isOn);
}

// Follows the same order as the effects toggle: compare and report, then store, then apply to the
// running audio.
void UIBaseSettingsSidePanel::OnBgmToggleChanged(bool isOn) {
    LocalGameSettingsManager& settings = Settings();
    if (settings.BgmIsOn() != isOn && m_DataModel)
        m_DataModel->Analytics().SendMusicVolSettingChangedEvent(isOn ? 1.0f : 0.0f);
    settings.SetBgmIsOn(isOn);
    RuntimeManager::SetBgmIsOn(isOn);
}

void UIBaseSettingsSidePanel::OnPitchBgmSourceToggleChanged(bool isOn) {
    LocalGameSettingsManager& settings = Settings();
    // Turned into a source first, so that the comparison, the event and the stored value all use
    // the same choice.
    const PitchBgmSource source = isOn ? PitchBgmSource::LocalPlayer : PitchBgmSource::RivalPlayer;
    if (settings.PitchBgmSource() != source && m_DataModel)
        m_DataModel->Analytics().SendPitchBackgroundMusicSourceSettingChangedEvent(
            source == PitchBgmSource::LocalPlayer ? "LocalPlayer" : "RivalPlayer");
    settings.SetPitchBgmSource(source);
}

void UIBaseSettingsSidePanel::OnHapticsToggleChanged(bool isOn) {
    LocalGameSettingsManager& settings = Settings();
    if (settings.HapticsIsOn() != isOn && m_DataModel)
        m_DataModel->Analytics().SendHapticsSettingChangedEvent(isOn);
    settings.SetHapticsIsOn(isOn);
    // The setting is stored even when there is no haptics manager to apply it to.
    if (Ref<HapticManager> haptics = HapticManager::Instance())
        haptics->SetHapticsEnabledInputIndex(0, isOn);
}

// --- the match's panel ---

void UIGameSettingsSidePanel::Awake() {
    UIBaseSettingsSidePanel::Awake();
    Wire(_wiring, _btnResume, [this] { OnCloseButtonClicked(); });
    Wire(_wiring, _btnQuitMatch, [this] { OnBtnQuitMatchClicked(); });
}

// Asks the match client to quit if the scene has one, and closes the panel in either case.
void UIGameSettingsSidePanel::OnBtnQuitMatchClicked() {
    if (auto* client = SceneManager::Main().FindObjectOfType<LocalClientManager>())
        client->RequestQuit();
    OnCloseButtonClicked();
}

// --- the main menu's panel ---

void UIMainMenuSettingsSidePanel::Awake() {
    UIBaseSettingsSidePanel::Awake();
    // The slider reports a float, so it is subscribed directly; the Wire helper serves buttons,
    // whose handlers take no value.
    if (_sliderGraphicsMode) {
        _wiring.Add(_sliderGraphicsMode->onValueChanged.Subscribe(
            [this](float value) { OnGraphicsModeSliderValueChanged(value); }));
    }
    Wire(_wiring, _btnInputSettings, [this] { OnBtnInputSettingsClicked(); });
    Wire(_wiring, _btnPrivacy, [this] { OnBtnPrivacyClicked(); });
    Wire(_wiring, _btnTermsOfUse, [this] { OnBtnTermsOfUseClicked(); });
    Wire(_wiring, _btnSupport, [this] { OnBtnSupportClicked(); });
    Wire(_wiring, _btnParentsGuide, [this] { OnBtnParentsGuideClicked(); });
    Wire(_wiring, _btnDeleteAccount, [this] { OnBtnDeleteAccountClicked(); });
    Wire(_wiring, _btnCredits, [this] { OnBtnCreditsClicked(); });
    Wire(_wiring, _btnNext, [this] { OnBtnNextClicked(); });
    Wire(_wiring, _btnBack, [this] { OnBtnBackClicked(); });
}

// Needs the base call first. Sets up the slider's range and position and fills in the version
// text.
void UIMainMenuSettingsSidePanel::Initialize(IDataModel* dataModel) {
    UIBaseSettingsSidePanel::Initialize(dataModel);
    if (_btnInputSettings)
        _btnInputSettings->SetActive(false);
    if (_sliderGraphicsMode) {
        // Whole steps from 0 to 1 leave two positions, each used as the number of a graphics
        // setting and as an index into the list of names. The range is set before the value.
        _sliderGraphicsMode->SetWholeNumbers(true);
        _sliderGraphicsMode->SetMinValue(0);
        _sliderGraphicsMode->SetMaxValue(1);
        if (Ref<GraphicsQualityManager> quality = GraphicsQualityManager::Instance()) {
            const float current = static_cast<float>(quality->CurrentGraphicQualitySettings());
            // The same value raises no change, so its name is shown here either way.
            if (_sliderGraphicsMode->Value() == current)
                OnGraphicsModeSliderValueChanged(current);
            else
                _sliderGraphicsMode->SetValue(current);
        }
    }
    if (_versionLocalizeStringEvent && !_versionLocalizedString.IsEmpty()) {
        // Works on a copy, so the build text is added as an argument without altering the authored
        // string.
        LocalizedStringRef version = _versionLocalizedString;
        version.Arguments = {FormatArgument(BuildInfo::GetPlayerFacingBuildInfo())};
        version.ApplyTo(*_versionLocalizeStringEvent);
    }
}

// Each showing starts on the first page and rebuilds the language list, so a language selected
// elsewhere since the last showing is picked up.
void UIMainMenuSettingsSidePanel::ShowUI() {
    UIBaseSettingsSidePanel::ShowUI();
    UpdatePageIndex(0);
    SetupLanguageDropdown();
}

void UIMainMenuSettingsSidePanel::HideUI() {
    UIBaseSettingsSidePanel::HideUI();
    // Kept apart from the other wiring because it is made anew at each showing, while the rest
    // lasts from Awake to OnDestroy.
    _languageChanged.Dispose();
}

// Exactly the page at this index is active and all others are switched off. The back button is
// hidden on page 0. The index is not checked here; the next and back handlers clamp it first.
void UIMainMenuSettingsSidePanel::UpdatePageIndex(int newPageIndex) {
    _currentPageIndex = newPageIndex;
    for (std::size_t i = 0; i < _pagesObjects.size(); ++i)
        if (_pagesObjects[i])
            _pagesObjects[i]->SetActive(static_cast<int>(i) == newPageIndex);
    if (_btnBack)
        _btnBack->SetActive(newPageIndex > 0);
}

void UIMainMenuSettingsSidePanel::OnBtnNextClicked() {
    // With three pages last is 2, so pressing next on page 2 gives 3, clamped back to 2. With no
    // pages the size gives -1, raised to 0, because std::clamp needs its upper bound not to be
    // below the lower one.
    const int last = std::max(0, static_cast<int>(_pagesObjects.size()) - 1);
    UpdatePageIndex(std::clamp(_currentPageIndex + 1, 0, last));
}

void UIMainMenuSettingsSidePanel::OnBtnBackClicked() {
    const int last = std::max(0, static_cast<int>(_pagesObjects.size()) - 1);
    UpdatePageIndex(std::clamp(_currentPageIndex - 1, 0, last));
}

// Returns a reference into the authored list, matched by locale code. Every available locale needs
// an entry, since the dropdown asks for each one and a missing label throws.
const LocalizedStringRef& UIMainMenuSettingsSidePanel::GetLanguageLocalizedString(const Locale& locale) const {
    for (const SettingsLanguageLabel& entry : _languageLabelLocalizedStrings)
        if (entry.localeCode == locale.code)
            return entry.label;
    throw std::out_of_range("Unable to find language: " + locale.code + " in _languageLabelLocalizedStrings!");
}

std::string UIMainMenuSettingsSidePanel::LanguageLabelText(const Locale& locale) const {
    const LocalizedStringRef& label = GetLanguageLocalizedString(locale);
    return LocalizationSystem::Main().GetLocalizedString(label.TableReference, label.TableEntryReference,
                                                         label.Arguments);
}

// Fills the list in the order of AvailableLocales, because the change handler uses the chosen
// option's position as an index into those same locales. Sorting or filtering the options here
// would select the wrong language.
void UIMainMenuSettingsSidePanel::SetupLanguageDropdown() {
    if (!_dropdownLanguage)
        return;
    LocalizationSystem& localization = LocalizationSystem::Main();
    std::vector<std::string> texts;
    // All texts are gathered before the old options are cleared, so a missing label throws while
    // the dropdown is still intact.
    for (const Locale& locale : localization.AvailableLocales())
        texts.push_back(LanguageLabelText(locale));
    _dropdownLanguage->ClearOptions();
    _dropdownLanguage->AddOptions(texts);
    const Locale& selected = localization.SelectedLocale();
    const auto& locales = localization.AvailableLocales();
    for (std::size_t i = 0; i < locales.size(); ++i)
        if (locales[i].code == selected.code) {
            // Showing the current language is not a choice by the player, so no change is raised.
            _dropdownLanguage->SetValueWithoutNotify(static_cast<int>(i));
            break;
        }
    // The former subscription is dropped first; otherwise showing the panel twice without hiding
    // it could run the handler twice for one choice.
    _languageChanged.Dispose();
    _languageChanged =
        _dropdownLanguage->onValueChanged.Subscribe([this](int index) { OnDropdownLanguageChanged(index); });
    if (_dropdownLanguage->captionText)
        _dropdownLanguage->captionText->SetText(LanguageLabelText(selected));
}

void UIMainMenuSettingsSidePanel::OnDropdownLanguageChanged(int index) {
    LocalizationSystem& localization = LocalizationSystem::Main();
    const auto& locales = localization.AvailableLocales();
    // With three locales the valid positions are 0 to 2, so -1 and 3 both throw before anything is
    // stored.
    if (index < 0 || index >= static_cast<int>(locales.size()))
        throw std::out_of_range(fmt::format("Attempting to choose language {} of {}", index, locales.size()));
    // A copy, so the chosen locale's code and name do not depend on the localization system's list
    // while the selection changes.
    const Locale chosen = locales[static_cast<std::size_t>(index)];
    // Compared while the old locale is still selected; after SetSelectedLocale the codes would
    // match and no event would be sent.
    if (chosen.code != localization.SelectedLocale().code && m_DataModel)
        m_DataModel->Analytics().SendLanguageSettingChangedEvent(chosen.name);
    Settings().SetSelectedLanguage(chosen.code);
    localization.SetSelectedLocale(chosen.code);
    if (!_dropdownLanguage)
        return;
    // Runs after the locale switch so that the labels are looked up again under the new selection.
    // Options and locales are paired by position, hence the check that their counts agree.
    if (_dropdownLanguage->options.size() == locales.size()) {
        for (std::size_t i = 0; i < locales.size(); ++i)
            _dropdownLanguage->options[i].text = LanguageLabelText(locales[i]);
    }
    if (_dropdownLanguage->captionText)
        _dropdownLanguage->captionText->SetText(LanguageLabelText(chosen));
}

// Called by the slider and also directly from Initialize, when the slider already stands at the
// current setting. In that case no event is sent, but the name is still shown.
void UIMainMenuSettingsSidePanel::OnGraphicsModeSliderValueChanged(float value) {
    // Checked before the cast, which cuts off the fraction: 1.9 would count as 1, while -0.5 would
    // become 0 if it were not refused here.
    if (value < 0 || value >= 2)
        throw std::out_of_range("Attempting to access an invalid index on the Graphics Mode Slider!");
    const auto setting = static_cast<GraphicsQualitySettings>(static_cast<int>(value));
    Ref<GraphicsQualityManager> quality = GraphicsQualityManager::Instance();
    // Must read the current quality before ChangeGraphicsQuality below replaces it, or the change
    // would go unreported.
    if (quality && quality->CurrentGraphicQualitySettings() != setting && m_DataModel)
        m_DataModel->Analytics().SendGraphicsQualSettingChangedEvent(value);
    // The list of names needs an entry for each slider position; at() throws if one is missing,
    // and the quality is then left unchanged.
    if (_sliderGraphicsModeText)
        _graphicsLocalizedStrings.at(static_cast<std::size_t>(setting)).ApplyTo(*_sliderGraphicsModeText);
    if (quality)
        quality->ChangeGraphicsQuality(setting);
}

// This panel closes before the full settings screen opens.
void UIMainMenuSettingsSidePanel::OnBtnInputSettingsClicked() {
    OnCloseButtonClicked();
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UISettingsConfigurations");
}

// The click is reported before the link is opened, so it counts even if the link is empty or
// refused.
void UIMainMenuSettingsSidePanel::OpenConfiguredLink(const std::string& label, const std::string& url) {
    if (m_DataModel)
        m_DataModel->Analytics().SendSettingsButtonClickedEvent(label);
    SettingsLinks::Open(url);
}

namespace {
// A null model and a model without a configuration end in the same exception. A caller that gets
// past this call may therefore use its data model without another null check.
std::shared_ptr<SettingsConfig> SettingsConfigOf(IDataModel* model) {
    std::shared_ptr<SettingsConfig> config = model ? model->Current()->GetSettingsConfig() : nullptr;
    if (!config)
        throw std::runtime_error("Attempting to open a settings link without a settings configuration");
    return config;
}
}  // namespace

// The URL is read before OpenConfiguredLink runs, so without a configuration this throws and no
// click is reported. The next three link handlers work the same way.
void UIMainMenuSettingsSidePanel::OnBtnPrivacyClicked() {
    OpenConfiguredLink("Privacy", SettingsConfigOf(m_DataModel)->PrivacyUrl);
}
void UIMainMenuSettingsSidePanel::OnBtnTermsOfUseClicked() {
    OpenConfiguredLink("Terms of use", SettingsConfigOf(m_DataModel)->TermsOfUseUrl);
}
void UIMainMenuSettingsSidePanel::OnBtnSupportClicked() {
    OpenConfiguredLink("Support", SettingsConfigOf(m_DataModel)->SupportUrl);
}
void UIMainMenuSettingsSidePanel::OnBtnParentsGuideClicked() {
    OpenConfiguredLink("Parents Guide", SettingsConfigOf(m_DataModel)->ParentsGuideUrl);
}

// Opens a panel of the game instead of a link, so it needs no settings configuration and works
// without a data model too.
void UIMainMenuSettingsSidePanel::OnBtnCreditsClicked() {
    if (m_DataModel)
        m_DataModel->Analytics().SendSettingsButtonClickedEvent("Credits");
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->OpenUIPanel("UISettingsCreditsPanel", false);
}

void UIMainMenuSettingsSidePanel::OnBtnDeleteAccountClicked() {
    // One id serves both the mail and the registration below, so a received mail can be matched to
    // its recorded attempt.
    const std::string requestId = SettingsLinks::NewRequestId();
    // Throws when the data model is null, which is why the lines below use m_DataModel unchecked.
    std::shared_ptr<SettingsConfig> config = SettingsConfigOf(m_DataModel);
    // The user id and the time both come from this one snapshot.
    const MetaModelSnapshot model = m_DataModel->Current();
    LocalizationSystem& localization = LocalizationSystem::Main();
    const std::string subject = localization.GetLocalizedString(_accountDeletionHeaderLocalizedString.TableReference,
                                                                _accountDeletionHeaderLocalizedString.TableEntryReference);
    // The arguments go in as user id, request id and UTC ticks; a translated text that refers to
    // them by position depends on this order.
    const std::string body = localization.GetLocalizedString(
        _accountDeletionDescLocalizedString.TableReference, _accountDeletionDescLocalizedString.TableEntryReference,
        {FormatArgument(model->GetUserData().UserId), FormatArgument(requestId),
         FormatArgument(std::to_string(model->TimeContext().UtcNowTicks()))});
    // Only opens a prepared mail in the player's mail program; the player still has to send it.
    // The registration below therefore records an attempt, not a completed request.
    SettingsLinks::Open(SettingsLinks::MailLink(config->DeleteAccountRequestEmail, subject, body));
    m_DataModel->Analytics().SendSettingsButtonClickedEvent("Delete Account");
    m_DataModel->Ops().RegisterAccountDeletionAttempt(requestId);
}

}  // namespace orvo
