// The player's device-local settings, each a stored preference: sound, music, whose pitch music plays,
// haptics, the interface language and the positions of the five on-screen control groups.
#pragma once
#include <memory>
#include <optional>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "foundation/prefs/pref.h"
#include "foundation/settings/game_settings_event_tracking.h"
#include "foundation/singletons/mono_singleton.h"

namespace orvo {

class LocalizationSystem;

/// Which side's pitch music plays during a match.
enum class PitchBgmSource : std::int32_t { LocalPlayer = 0, RivalPlayer = 1 };
ORVO_ENUM(PitchBgmSource, LocalPlayer, RivalPlayer)

/// The factory layout of the on-screen controls, in the match interface's layout units (a settings asset).
struct UIDefaultControlsLayout {
    glm::vec2 _dPadDefaultPosition{0.0f};
    glm::vec2 _abilityBtnDefaultPosition{0.0f};
    glm::vec2 _clearShootBtnDefaultPosition{0.0f};
    glm::vec2 _switchPassBtnDefaultPosition{0.0f};
    glm::vec2 _skillBtnDefaultPosition{0.0f};

    glm::vec2 DpadDefaultPosition() const { return _dPadDefaultPosition; }
    glm::vec2 AbilityBtnDefaultPosition() const { return _abilityBtnDefaultPosition; }
    glm::vec2 ClearShootBtnDefaultPosition() const { return _clearShootBtnDefaultPosition; }
    glm::vec2 SwitchPassBtnDefaultPosition() const { return _switchPassBtnDefaultPosition; }
    glm::vec2 SkillBtnDefaultPosition() const { return _skillBtnDefaultPosition; }

    ORVO_STRUCT(UIDefaultControlsLayout)
};

/// Readers and setters may be used only once Initialize has completed; before, they throw. A setter stores
/// its value and does nothing else: applying it (muting buses, switching the locale, moving the controls) is
/// the caller's work. Main thread only.
class LocalGameSettingsManager : public MonoSingleton<LocalGameSettingsManager>,
                                 public IGameSettingsEventTracking {
public:
    static constexpr const char* kSfxIsOn = "PlayerPrefsGameSettings_SfxIsOn";
    static constexpr const char* kBgmIsOn = "PlayerPrefsGameSettings_BgmIsOn";
    static constexpr const char* kPitchBgmSource = "PlayerPrefsGameSettings_PitchBgmSource";
    static constexpr const char* kHapticsIsOn = "PlayerPrefsGameSettings_HapticsIsOn";
    static constexpr const char* kSelectedLanguage = "PlayerPrefsGameSettings_SelectedLanguage";
    static constexpr const char* kDpadPosition = "PlayerPrefsInputSettings_DpadPosition";
    static constexpr const char* kAbilityBtnPosition = "PlayerPrefsInputSettings_AbilityBtnPosition";
    static constexpr const char* kClearShootBtnPosition = "PlayerPrefsInputSettings_ClearShootBtnPosition";
    static constexpr const char* kSwitchPassBtnPosition = "PlayerPrefsInputSettings_SwitchPassBtnPosition";
    static constexpr const char* kSkillBtnPosition = "PlayerPrefsInputSettings_SkillBtnPosition";

    /// Awaits the localisation's initialisation, then creates every preference (reading the store again) and
    /// makes the stored language the selected locale, or stores the selected locale's code when the stored
    /// one is no longer offered. Fails with the localisation's error.
    Task<> Initialize();
    bool IsInitialized() const { return _prefSkillBtnPosition.has_value(); }

    bool SfxIsOn() const;
    bool BgmIsOn() const;
    bool HapticsIsOn() const;
    orvo::PitchBgmSource PitchBgmSource() const;
    glm::vec2 DpadPosition() const;
    glm::vec2 AbilityBtnPosition() const;
    glm::vec2 ClearShootBtnPosition() const;
    glm::vec2 SwitchPassBtnPosition() const;
    glm::vec2 SkillBtnPosition() const;
    /// The factory layout asset; an empty layout (every position at the origin) when none is assigned.
    const UIDefaultControlsLayout& DefaultGameInputControlsLayout() const;

    void SetSfxIsOn(bool on);
    void SetBgmIsOn(bool on);
    void SetHapticsIsOn(bool on);
    void SetSelectedLanguage(const std::string& localeCode);
    void SetDpadPosition(glm::vec2 position);
    void SetAbilityBtnPosition(glm::vec2 position);
    void SetClearShootBtnPosition(glm::vec2 position);
    void SetSwitchPassBtnPosition(glm::vec2 position);
    void SetSkillBtnPosition(glm::vec2 position);
    /// Stores a new source and then raises OnPitchBgmSourceSettingChanged(old, new); the same source does
    /// nothing.
    void SetPitchBgmSource(orvo::PitchBgmSource source);

    // OnSettingsEditInputEvent and OnSettingsSaveInputEvent (IGameSettingsEventTracking) are raised by the
    // button-layout editor when it opens and when it saves and closes; this one by SetPitchBgmSource.
    Event<orvo::PitchBgmSource, orvo::PitchBgmSource> OnPitchBgmSourceSettingChanged;

    /// The localisation this manager follows; LocalizationSystem::Main() unless set (tests).
    void SetLocalization(LocalizationSystem* localization) { _localization = localization; }
    void SetDefaultControlsLayout(const UIDefaultControlsLayout& layout) {
        _uiDefaultControlsLayout = std::make_shared<UIDefaultControlsLayout>(layout);
    }

private:
    const Pref& Require(const std::optional<Pref>& pref) const;
    Pref& Require(std::optional<Pref>& pref);
    LocalizationSystem& Localization() const;

    // The settings asset, assigned in the scene as {settings: UIDefaultControlsLayout}.
    std::shared_ptr<UIDefaultControlsLayout> _uiDefaultControlsLayout;
    std::optional<Pref> _prefSfxIsOn;
    std::optional<Pref> _prefBgmIsOn;
    std::optional<Pref> _prefPitchBgmSource;
    std::optional<Pref> _prefHapticsIsOn;
    std::optional<Pref> _prefSelectedLanguage;
    std::optional<Pref> _prefDpadPosition;
    std::optional<Pref> _prefAbilityBtnPosition;
    std::optional<Pref> _prefClearShootBtnPosition;
    std::optional<Pref> _prefSwitchPassBtnPosition;
    std::optional<Pref> _prefSkillBtnPosition;
    LocalizationSystem* _localization = nullptr;

    ORVO_TYPE(LocalGameSettingsManager, MonoSingleton<LocalGameSettingsManager>);
};

}  // namespace orvo
