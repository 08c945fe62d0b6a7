/*
 * Backs each device-local setting with an optional preference that stays empty until Initialize
 * fills it, so using a setting too early throws instead of giving a made-up value. Initialize
 * waits for the localisation first, because the language preference needs its selected locale,
 * then settles the language and takes the default control positions from the layout. From then on
 * getters and setters reach their preferences through Require, and only the pitch music source
 * also notifies listeners.
 */
#include "foundation/settings/local_game_settings_manager.h"

#include "engine/loc/localization_system.h"

namespace orvo {

ORVO_REGISTER(UIDefaultControlsLayout) {
    type.Field("_dPadDefaultPosition", &UIDefaultControlsLayout::_dPadDefaultPosition);
    type.Field("_abilityBtnDefaultPosition", &UIDefaultControlsLayout::_abilityBtnDefaultPosition);
    type.Field("_clearShootBtnDefaultPosition", &UIDefaultControlsLayout::_clearShootBtnDefaultPosition);
    type.Field("_switchPassBtnDefaultPosition", &UIDefaultControlsLayout::_switchPassBtnDefaultPosition);
    type.Field("_skillBtnDefaultPosition", &UIDefaultControlsLayout::_skillBtnDefaultPosition);
}

ORVO_REGISTER(LocalGameSettingsManager) {
    type.Field("_uiDefaultControlsLayout", &LocalGameSettingsManager::_uiDefaultControlsLayout);
}

// The fallback is static because a reference is returned and a plain local would dangle. With a
// layout assigned the reference points into it, so don't keep it across SetDefaultControlsLayout,
// which replaces that object.
const UIDefaultControlsLayout& LocalGameSettingsManager::DefaultGameInputControlsLayout() const {
    static const UIDefaultControlsLayout kNone;
    return _uiDefaultControlsLayout != nullptr ? *_uiDefaultControlsLayout : kNone;
}

LocalizationSystem& LocalGameSettingsManager::Localization() const {
    return _localization != nullptr ? *_localization : LocalizationSystem::Main();
}

const Pref& LocalGameSettingsManager::Require(const std::optional<Pref>& pref) const {
    if (!pref) {
        throw std::logic_error("Attempting to use the local game settings before they are initialised.");
    }
    return *pref;
}

// Shares the check with the const overload. Without as_const the call would pick this overload
// again and recurse forever; the const_cast is sound because the preference came in as non-const.
Pref& LocalGameSettingsManager::Require(std::optional<Pref>& pref) {
    return const_cast<Pref&>(std::as_const(*this).Require(pref));
}

// On a repeated call the earlier preferences stay usable during the wait, and IsInitialized stays
// true throughout.
Task<> LocalGameSettingsManager::Initialize() {
    LocalizationSystem& localization = Localization();
    co_await localization.InitializeAsync();

    _prefSfxIsOn = Pref::CreateBool(kSfxIsOn, true);
    _prefBgmIsOn = Pref::CreateBool(kBgmIsOn, true);
    _prefPitchBgmSource = Pref::CreateEnum(kPitchBgmSource, orvo::PitchBgmSource::RivalPlayer);
    _prefHapticsIsOn = Pref::CreateBool(kHapticsIsOn, true);
    const std::string selected = localization.SelectedLocale().code;
    _prefSelectedLanguage = Pref::CreateString(kSelectedLanguage, selected);
    // With "en" selected and "fr" stored, "fr" becomes the selected locale if it is offered;
    // otherwise the preference is rewritten to "en" and the selection stays as it was.
    const std::string stored = _prefSelectedLanguage->GetString();
    if (localization.GetLocale(stored) != nullptr) {
        localization.SetSelectedLocale(stored);
    } else {
        _prefSelectedLanguage->SetString(selected);  // the build no longer offers the stored one
    }

    // The layout is read only here, so one assigned later has no effect on these preferences until
    // Initialize runs again.
    const UIDefaultControlsLayout& layout = DefaultGameInputControlsLayout();
    _prefDpadPosition = Pref::CreateVector2(kDpadPosition, layout.DpadDefaultPosition());
    _prefAbilityBtnPosition = Pref::CreateVector2(kAbilityBtnPosition, layout.AbilityBtnDefaultPosition());
    _prefClearShootBtnPosition =
        Pref::CreateVector2(kClearShootBtnPosition, layout.ClearShootBtnDefaultPosition());
    _prefSwitchPassBtnPosition =
        Pref::CreateVector2(kSwitchPassBtnPosition, layout.SwitchPassBtnDefaultPosition());
    // Keep this one last: IsInitialized tests only this preference, so its presence has to mean
    // that all the others exist.
    _prefSkillBtnPosition = Pref::CreateVector2(kSkillBtnPosition, layout.SkillBtnDefaultPosition());
}

bool LocalGameSettingsManager::SfxIsOn() const {
    return Require(_prefSfxIsOn).GetBool();
}
bool LocalGameSettingsManager::BgmIsOn() const {
    return Require(_prefBgmIsOn).GetBool();
}
bool LocalGameSettingsManager::HapticsIsOn() const {
    return Require(_prefHapticsIsOn).GetBool();
}
orvo::PitchBgmSource LocalGameSettingsManager::PitchBgmSource() const {
    return Require(_prefPitchBgmSource).GetEnum<orvo::PitchBgmSource>();
}
glm::vec2 LocalGameSettingsManager::DpadPosition() const {
    return Require(_prefDpadPosition).GetVector2();
}
glm::vec2 LocalGameSettingsManager::AbilityBtnPosition() const {
    return Require(_prefAbilityBtnPosition).GetVector2();
}
glm::vec2 LocalGameSettingsManager::ClearShootBtnPosition() const {
    return Require(_prefClearShootBtnPosition).GetVector2();
}
glm::vec2 LocalGameSettingsManager::SwitchPassBtnPosition() const {
    return Require(_prefSwitchPassBtnPosition).GetVector2();
}
glm::vec2 LocalGameSettingsManager::SkillBtnPosition() const {
    return Require(_prefSkillBtnPosition).GetVector2();
}

void LocalGameSettingsManager::SetSfxIsOn(bool on) {
    Require(_prefSfxIsOn).SetBool(on);
}
void LocalGameSettingsManager::SetBgmIsOn(bool on) {
    Require(_prefBgmIsOn).SetBool(on);
}
void LocalGameSettingsManager::SetHapticsIsOn(bool on) {
    Require(_prefHapticsIsOn).SetBool(on);
}
// The code is not checked against the offered locales here; the next Initialize does that and
// replaces an unknown one.
void LocalGameSettingsManager::SetSelectedLanguage(const std::string& code) {
    Require(_prefSelectedLanguage).SetString(code);
}
void LocalGameSettingsManager::SetDpadPosition(glm::vec2 p) {
    Require(_prefDpadPosition).SetVector2(p);
}
void LocalGameSettingsManager::SetAbilityBtnPosition(glm::vec2 p) {
    Require(_prefAbilityBtnPosition).SetVector2(p);
}
void LocalGameSettingsManager::SetClearShootBtnPosition(glm::vec2 p) {
    Require(_prefClearShootBtnPosition).SetVector2(p);
}
void LocalGameSettingsManager::SetSwitchPassBtnPosition(glm::vec2 p) {
    Require(_prefSwitchPassBtnPosition).SetVector2(p);
}
void LocalGameSettingsManager::SetSkillBtnPosition(glm::vec2 p) {
    Require(_prefSkillBtnPosition).SetVector2(p);
}

void LocalGameSettingsManager::SetPitchBgmSource(orvo::PitchBgmSource source) {
    Pref& pref = Require(_prefPitchBgmSource);
    const orvo::PitchBgmSource old = pref.GetEnum<orvo::PitchBgmSource>();
    if (old == source) {
        return;
    }
    // Stored before the event, so a listener that calls PitchBgmSource() already reads the new
    // value. Going from RivalPlayer to LocalPlayer raises (RivalPlayer, LocalPlayer); setting
    // LocalPlayer again returns above without an event.
    pref.SetEnum(source);
    OnPitchBgmSourceSettingChanged.Invoke(old, source);
}

}  // namespace orvo
