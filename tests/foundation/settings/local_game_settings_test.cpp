/*
 * Tests the local settings manager against a real preferences file, a small in-memory text table
 * and a scene. The fixture's Restart rebuilds the store and the localization, and Boot then
 * creates a manager, hands it its dependencies and initializes it. Tests that prepare stored
 * values write them between those two steps, because initialization is what reads the language and
 * selects the locale. The rest cover change events, the layout loaded from content, and use before
 * or after a failed initialization.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/content/content.h"

#include "engine/loc/localization_error.h"
#include "engine/loc/localized_string.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/temp_folder.h"
#include "engine/scene/scene_manager.h"
#include "foundation/settings/local_game_settings_manager.h"

namespace orvo {
namespace {

// The columns after Key define the offered locales, so en and de are known here and other codes
// are not. N0 prints a whole number with the locale's group separator.
constexpr std::string_view kTexts =
    "Key,en,de\n"
    "Settings/Coins,{0:N0} coins,{0:N0} Münzen\n";

// The store and localization are held by pointer so that a restart can replace them, while the
// temporary folder and the scene last for the whole test.
class LocalGameSettingsTest : public ::testing::Test {
protected:
    LocalGameSettingsTest() {
        Restart();
        // All five positions differ, so a setting that read another button's default would fail
        // the comparison.
        _layout._dPadDefaultPosition = {180, 160};
        _layout._abilityBtnDefaultPosition = {-420, 170};
        _layout._clearShootBtnDefaultPosition = {-180, 150};
        _layout._switchPassBtnDefaultPosition = {-300, 280};
        _layout._skillBtnDefaultPosition = {-300, 60};
    }
    // The body runs before the members are destroyed, so the global store pointer is cleared while
    // the store still exists.
    ~LocalGameSettingsTest() override { PrefsStore::SetMain(nullptr); }

    /// As after a restart of the application: the store is read again from its file.
    void Restart() {
        // The global pointer is cleared first so that it does not refer to a destroyed store, and
        // the old store is gone before the new one opens the same file.
        PrefsStore::SetMain(nullptr);
        _store.reset();
        _store = std::make_unique<PrefsStore>(_folder / "prefs.json");
        PrefsStore::SetMain(_store.get());
        _localization = std::make_unique<LocalizationSystem>();
        // The test creates no such folder, which leaves the table added below as the source of
        // texts.
        _localization->SetTextsFolder(_folder / "no-texts");
        _localization->SetStartupLocale("en");
        _localization->AddTable(StringTable::FromCsv("Settings", kTexts, "Settings.csv"));
    }

    // Both setters come before Initialize, which needs the locales and the default positions. Each
    // call adds another manager to the same scene and leaves earlier ones in place. The check is
    // an EXPECT because ASSERT macros cannot be used in a function that returns a value.
    LocalGameSettingsManager& Boot() {
        auto& manager =
            _scenes.CreateObject("LocalGameSettingsManager")->AddComponent<LocalGameSettingsManager>();
        manager.SetLocalization(_localization.get());
        manager.SetDefaultControlsLayout(_layout);
        Task<> init = manager.Initialize();
        EXPECT_TRUE(init.IsCompletedSuccessfully());
        return manager;
    }

    // Members are destroyed in reverse order: the scene with its managers goes first, then the
    // layout, the localization and the store, and finally the folder holding the file.
    testing::TempFolder _folder;
    std::unique_ptr<PrefsStore> _store;
    std::unique_ptr<LocalizationSystem> _localization;
    UIDefaultControlsLayout _layout;
    SceneManager _scenes;
};

// The store file does not exist yet, so the values read here come from the manager's defaults and
// the layout given to it.
TEST_F(LocalGameSettingsTest, AFreshInstallReadsTheDefaults) {
    LocalGameSettingsManager& settings = Boot();
    EXPECT_TRUE(LocalGameSettingsManager::Instance() == &settings);
    EXPECT_TRUE(settings.SfxIsOn());
    EXPECT_TRUE(settings.BgmIsOn());
    EXPECT_TRUE(settings.HapticsIsOn());
    EXPECT_EQ(settings.PitchBgmSource(), PitchBgmSource::RivalPlayer);
    EXPECT_EQ(settings.DpadPosition(), _layout.DpadDefaultPosition());
    EXPECT_EQ(settings.AbilityBtnPosition(), _layout.AbilityBtnDefaultPosition());
    EXPECT_EQ(settings.ClearShootBtnPosition(), _layout.ClearShootBtnDefaultPosition());
    EXPECT_EQ(settings.SwitchPassBtnPosition(), _layout.SwitchPassBtnDefaultPosition());
    EXPECT_EQ(settings.SkillBtnPosition(), _layout.SkillBtnDefaultPosition());
    EXPECT_FALSE(_store->HasKey("EnvPref_PlayerPrefsGameSettings_SelectedLanguage"));  // found, so not stored
    EXPECT_EQ(_localization->SelectedLocale().code, "en");
}

TEST_F(LocalGameSettingsTest, ChangesPersistAcrossARestart) {
    LocalGameSettingsManager& first = Boot();
    first.SetSfxIsOn(false);
    first.SetHapticsIsOn(false);
    first.SetSkillBtnPosition({12.5f, -40.0f});
    first.SetSelectedLanguage("de");
    // The switch is stored as the integer 0, not as a JSON boolean.
    EXPECT_EQ(_store->Get("EnvPref_PlayerPrefsGameSettings_SfxIsOn"), PrefsStore::Value(0));
    EXPECT_EQ(_localization->SelectedLocale().code, "en");  // storing the language switches nothing

    // From here on only the second manager is used: the first was given a pointer to the
    // localization that this call replaces.
    Restart();
    LocalGameSettingsManager& second = Boot();
    EXPECT_FALSE(second.SfxIsOn());
    EXPECT_TRUE(second.BgmIsOn());
    EXPECT_FALSE(second.HapticsIsOn());
    EXPECT_EQ(second.SkillBtnPosition(), glm::vec2(12.5f, -40.0f));
    EXPECT_EQ(_localization->SelectedLocale().code, "de");  // the stored language is offered: selected
}

TEST_F(LocalGameSettingsTest, TheStoredLanguageDrivesTheLocaleAndItsTexts) {
    // Written before Boot, since initialization is the step that applies a stored language.
    _store->SetString("EnvPref_PlayerPrefsGameSettings_SelectedLanguage", "de");
    LocalizedString coins("Settings", "Settings/Coins", _localization.get());
    coins.SetArguments({std::int64_t{1500}});
    Boot();
    // The string was created before the locale changed to de, yet it reads the German row: 1500
    // becomes 1.500 there and 1,500 in English.
    EXPECT_EQ(coins.GetLocalizedString(), "1.500 Münzen");
    std::string shown;
    Disposable subscription = coins.Subscribe([&](const std::string& text) { shown = text; });
    _localization->SetSelectedLocale("en");
    EXPECT_EQ(shown, "1,500 coins");
}

// The code tlh has no column in the table, so initialization keeps the startup locale en and
// writes it over the stored value. In the fresh install, where en is found, nothing is written.
TEST_F(LocalGameSettingsTest, ALanguageNoLongerOfferedIsReplacedByTheSelectedOne) {
    _store->SetString("EnvPref_PlayerPrefsGameSettings_SelectedLanguage", "tlh");
    Boot();
    EXPECT_EQ(_store->Get("EnvPref_PlayerPrefsGameSettings_SelectedLanguage"),
              PrefsStore::Value(std::string("en")));
    EXPECT_EQ(_localization->SelectedLocale().code, "en");
}

TEST_F(LocalGameSettingsTest, APitchMusicChangeIsStoredAndThenAnnounced) {
    LocalGameSettingsManager& settings = Boot();
    std::vector<std::pair<PitchBgmSource, PitchBgmSource>> changes;
    // Reading the store inside the callback proves the order: it must already hold the new value,
    // 0, when the event is raised. The optional stays empty if the event never comes.
    std::optional<PrefsStore::Value> storedWhenRaised;
    Disposable subscription =
        settings.OnPitchBgmSourceSettingChanged.Subscribe([&](PitchBgmSource from, PitchBgmSource to) {
            changes.emplace_back(from, to);
            storedWhenRaised = _store->Get("EnvPref_PlayerPrefsGameSettings_PitchBgmSource");
        });
    settings.SetPitchBgmSource(PitchBgmSource::RivalPlayer);  // the current value: nothing
    EXPECT_TRUE(changes.empty());
    settings.SetPitchBgmSource(PitchBgmSource::LocalPlayer);
    // Must be an ASSERT, because the next line indexes the first element.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], std::make_pair(PitchBgmSource::RivalPlayer, PitchBgmSource::LocalPlayer));
    EXPECT_EQ(storedWhenRaised, PrefsStore::Value(0));
    EXPECT_EQ(settings.PitchBgmSource(), PitchBgmSource::LocalPlayer);
}

// Each switch and choice is set to something other than its default, because a setter may skip an
// unchanged value, as the pitch source does. The button positions use a different key prefix from
// the other settings.
TEST_F(LocalGameSettingsTest, EverySettingIsStoredUnderItsOwnKey) {
    LocalGameSettingsManager& settings = Boot();
    settings.SetSfxIsOn(false);
    settings.SetBgmIsOn(false);
    settings.SetPitchBgmSource(PitchBgmSource::LocalPlayer);
    settings.SetHapticsIsOn(false);
    settings.SetSelectedLanguage("de");
    settings.SetDpadPosition({1, 2});
    settings.SetAbilityBtnPosition({3, 4});
    settings.SetClearShootBtnPosition({5, 6});
    settings.SetSwitchPassBtnPosition({7, 8});
    settings.SetSkillBtnPosition({9, 10});
    for (const char* key :
         {"EnvPref_PlayerPrefsGameSettings_SfxIsOn", "EnvPref_PlayerPrefsGameSettings_BgmIsOn",
          "EnvPref_PlayerPrefsGameSettings_PitchBgmSource", "EnvPref_PlayerPrefsGameSettings_HapticsIsOn",
          "EnvPref_PlayerPrefsGameSettings_SelectedLanguage", "EnvPref_PlayerPrefsInputSettings_DpadPosition",
          "EnvPref_PlayerPrefsInputSettings_AbilityBtnPosition",
          "EnvPref_PlayerPrefsInputSettings_ClearShootBtnPosition",
          "EnvPref_PlayerPrefsInputSettings_SwitchPassBtnPosition",
          "EnvPref_PlayerPrefsInputSettings_SkillBtnPosition"}) {
        // The key is added to the message so that a failure inside the loop shows which setting is
        // missing.
        EXPECT_TRUE(_store->HasKey(key)) << key;
    }
    EXPECT_FALSE(settings.BgmIsOn());
    EXPECT_EQ(settings.ClearShootBtnPosition(), glm::vec2(5, 6));
}

TEST_F(LocalGameSettingsTest, TheLayoutEditorsEventsReachTheMatchThroughTheTrackingInterface) {
    LocalGameSettingsManager& settings = Boot();
    // Subscribing through the interface and raising through the manager only works if both names
    // lead to the same event objects.
    IGameSettingsEventTracking& tracking = settings;
    std::vector<std::string> heard;
    Disposable edit = tracking.OnSettingsEditInputEvent.Subscribe([&] { heard.push_back("edit"); });
    Disposable save = tracking.OnSettingsSaveInputEvent.Subscribe([&] { heard.push_back("save"); });
    settings.OnSettingsEditInputEvent.Invoke();  // the editor opens
    settings.OnSettingsSaveInputEvent.Invoke();  // and saves
    EXPECT_EQ(heard, (std::vector<std::string>{"edit", "save"}));
}

TEST_F(LocalGameSettingsTest, TheFactoryLayoutIsTheGamesSettingsAssetAssignedInTheScene) {
    // Without the ORVO_CONTENT variable the path is relative to the working directory. If the
    // asset is not there, copy_file below throws and the test fails.
    const char* built = std::getenv("ORVO_CONTENT");
    const std::filesystem::path asset = std::filesystem::path(built != nullptr ? built : "content") /
                                        "settings" / "UIDefaultControlsLayout.yaml";
    std::filesystem::create_directories(_folder / "content" / "settings");
    std::filesystem::create_directories(_folder / "content" / "templates");
    std::filesystem::copy_file(asset, _folder / "content" / "settings" / "UIDefaultControlsLayout.yaml");
    // The unnamed stream is closed at the end of this statement, so the template is complete on
    // disk before Content reads it.
    std::ofstream(_folder / "content" / "templates" / "Settings.yaml")
        << "components:\n  - type: LocalGameSettingsManager\n"
           "    _uiDefaultControlsLayout: {settings: UIDefaultControlsLayout}\n";
    Content content(_folder / "content");
    Ref<SceneObject> made = content.Instantiate("templates/Settings", nullptr, &_scenes);
    ASSERT_TRUE(made);
    auto* settings = made->GetComponent<LocalGameSettingsManager>();
    ASSERT_NE(settings, nullptr);
    // No default layout is set by hand here, unlike in Boot; it has to arrive through the
    // template's reference to the copied asset.
    settings->SetLocalization(_localization.get());
    EXPECT_TRUE(settings->Initialize().IsCompletedSuccessfully());

    const UIDefaultControlsLayout& layout = settings->DefaultGameInputControlsLayout();
    EXPECT_NE(layout.DpadDefaultPosition(), layout.SkillBtnDefaultPosition()) << "a layout, not all zeros";
    EXPECT_EQ(settings->DpadPosition(), layout.DpadDefaultPosition());
    EXPECT_EQ(settings->AbilityBtnPosition(), layout.AbilityBtnDefaultPosition());
    EXPECT_EQ(settings->SkillBtnPosition(), layout.SkillBtnDefaultPosition());
    // Destruction is deferred, so the flush removes the object while the content it was built from
    // still exists. The fixture's scene would otherwise outlive that local.
    _scenes.Destroy(*made);
    _scenes.FlushDestroyed();
    content.UnloadSettings();
}

// Built without Boot so that Initialize is never called; both a getter and a setter must refuse.
TEST_F(LocalGameSettingsTest, NothingMayBeUsedBeforeInitialisation) {
    auto& settings = _scenes.CreateObject("Early")->AddComponent<LocalGameSettingsManager>();
    EXPECT_FALSE(settings.IsInitialized());
    EXPECT_THROW(settings.SfxIsOn(), std::logic_error);
    EXPECT_THROW(settings.SetBgmIsOn(false), std::logic_error);
}

TEST_F(LocalGameSettingsTest, ALocalisationFailureFailsInitialisation) {
    auto& settings = _scenes.CreateObject("Broken")->AddComponent<LocalGameSettingsManager>();
    LocalizationSystem empty;  // offers no locale at all
    empty.SetTextsFolder(_folder / "no-texts");
    settings.SetLocalization(&empty);
    // The failure arrives through the returned task, not as an exception from the call itself;
    // Result is what rethrows it. The manager must then still count as uninitialized.
    Task<> init = settings.Initialize();
    ASSERT_TRUE(init.IsFaulted());
    EXPECT_THROW(init.Result(), LocalizationError);
    EXPECT_FALSE(settings.IsInitialized());
}

}  // namespace
}  // namespace orvo
