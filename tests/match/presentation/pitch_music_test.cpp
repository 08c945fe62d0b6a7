// Whose pitch music plays in a match: the local person's or the rival's pitch, as the settings say, through
// the match's kick-offs, goals and end, and when the choice changes mid-match.
#include <gtest/gtest.h>

#include "engine/loc/localization_system.h"
#include "engine/loc/localized_string.h"
#include "engine/platform/prefs_store.h"
#include "engine/scene/scene.h"
#include "foundation/audio/audio_layer_fixture.h"
#include "foundation/audio/studio_event_emitter.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "match/control/shared/client_match_systems.h"
#include "match/presentation/stadium/pitch_fx.h"
#include "match/presentation/stadium/pitch_fx_utils.h"

namespace orvo {
namespace {

// Raises match events by hand and checks which of two looping music emitters is playing or paused.
// The fixture supplies scenes, preferences, texts and audio, and its helpers build the match data,
// one scene per pitch, the settings and the controller that listens to the events. The pitches and
// the controller must exist before the ready event; the kick-off then starts the music, a goal
// pauses it and the end of the match stops it. The last test leaves the events out and looks pitch
// components up by scene name.
class PitchMusicTest : public testing::AudioLayerTest {
protected:
    void SetUp() override {
        AudioLayerTest::SetUp();
        SceneManager::SetMain(&_scenes);
        // The bus is declared here because both music events in the next bank are routed to it.
        Load("Master", R"({"buses": ["bus:/", "bus:/Music", "bus:/Music/InGameMusic"]})");
        Load("Music", R"({"events": [)" + LoopingEvent("event:/Music/Park", 1, "bus:/Music/InGameMusic") + "," +
                          LoopingEvent("event:/Music/Neon", 2, "bus:/Music/InGameMusic") + "]}");
        _store = std::make_unique<PrefsStore>(Folder() / "prefs.json");
        PrefsStore::SetMain(_store.get());
        _texts.SetTextsFolder(Folder() / "no-texts");
        _texts.SetStartupLocale("en");
        // The table has a header and no rows; these tests look at playback, not at texts.
        _texts.AddTable(StringTable::FromCsv("Settings", "Key,en\n", "Settings.csv"));
    }
    void TearDown() override {
        // The scenes go first, while the preferences and the audio layer that their components use
        // are still in place.
        _scenes.Quit();
        SceneManager::SetMain(nullptr);
        PrefsStore::SetMain(nullptr);
        AudioLayerTest::TearDown();
    }

    /// The home team on the park, the away team on the neon pitch, each half in its own scene.
    GameplayData Match(bool localIsHome) {
        GameplayData data;
        data.homeTeam.PlayerProfile.UserID = "home-user";
        data.awayTeam.PlayerProfile.UserID = "away-user";
        // Only this id decides which half is the local one; the pitches stay with their teams.
        data.LocalUserId = localIsHome ? "home-user" : "away-user";
        // The scenes made by the tests are called Park_Home_XL and Neon_Away_XL, so the name given
        // here is the scene's name without its size suffix.
        data.homeTeam.PitchData = GamePitchData("pitch_park", "Park_Home", "");
        data.awayTeam.PitchData = GamePitchData("pitch_neon", "Neon_Away", "");
        return data;
    }
    // Builds one half and returns its music emitter. The scene owns the emitter, so the reference
    // is good only until that scene is unloaded.
    StudioEventEmitter& Pitch(const char* scene, const char* event) {
        Scene& half = _scenes.CreateScene(scene);
        SceneObject& root = *half.CreateObject("Pitch FX").Get();
        auto& music = half.CreateObject("Music", &root)->AddComponent<StudioEventEmitter>();
        music.SetEvent(event);
        root.AddComponent<PitchFX>().BackgroundGameMusicAudio = Ref<StudioEventEmitter>(&music);
        return music;
    }
    LocalGameSettingsManager& Settings(PitchBgmSource source) {
        auto& settings = _scenes.CreateObject("Settings")->AddComponent<LocalGameSettingsManager>();
        settings.SetLocalization(&_texts);
        // Nothing here waits for the task, so initialization has to be finished when the call
        // returns.
        EXPECT_TRUE(settings.Initialize().IsCompletedSuccessfully());
        // Set after initialization, so the wanted source replaces whatever was loaded.
        settings.SetPitchBgmSource(source);
        return settings;
    }
    // The settings may be null, in which case the default source applies. The match data is handed
    // over before the controller subscribes, so it is there for the first event.
    PitchFXController& Controller(const GameplayData& data, LocalGameSettingsManager* settings) {
        auto& controller = _scenes.CreateObject("Pitch Effects")->AddComponent<PitchFXController>();
        controller.SetGameplayData(data);
        controller.Subscribe(&_events, settings);
        return controller;
    }
    // An instance with no pause state to report reads as not paused, so a false result does not
    // show that music is playing; the tests check IsPlaying as well.
    static bool Paused(StudioEventEmitter& emitter) { return emitter.EventInstance().GetPaused().value_or(false); }

    // Members are destroyed in reverse order, so the scene manager outlives the store, the texts
    // and the events declared after it.
    SceneManager _scenes;
    std::unique_ptr<PrefsStore> _store;
    LocalizationSystem _texts;
    IClientGameplayEvents _events;
};

TEST_F(PitchMusicTest, TheStoredSourcePlaysTheLocalOrTheRivalPitchsMusicFromTheFirstKickOff) {
    struct Case {
        bool localIsHome;
        PitchBgmSource source;
        bool parkPlays;  // the home team's pitch
    };
    // The park plays exactly when "local is home" and "source is local" agree: a local away player
    // who picks the rival's music hears the home team's park.
    for (Case c : {Case{true, PitchBgmSource::LocalPlayer, true}, Case{true, PitchBgmSource::RivalPlayer, false},
                   Case{false, PitchBgmSource::LocalPlayer, false}, Case{false, PitchBgmSource::RivalPlayer, true}}) {
        SCOPED_TRACE(::testing::Message() << "local is home " << c.localIsHome << ", source "
                                          << static_cast<int>(c.source));
        StudioEventEmitter& park = Pitch("Park_Home_XL", "event:/Music/Park");
        StudioEventEmitter& neon = Pitch("Neon_Away_XL", "event:/Music/Neon");
        PitchFXController& controller = Controller(Match(c.localIsHome), &Settings(c.source));
        _events.ReadyForKickOffEvent.Invoke(TeamSide::Home);
        EXPECT_FALSE(park.IsPlaying() || neon.IsPlaying()) << "nothing before the kick-off";
        _events.KickOffEvent.Invoke(true, TeamSide::Home);
        EXPECT_EQ(park.IsPlaying(), c.parkPlays);
        EXPECT_EQ(neon.IsPlaying(), !c.parkPlays);
        // This lookup goes by the source passed in, not by the stored setting, so it gives the
        // local pitch in all four cases.
        EXPECT_EQ(controller.GetEmitterForPitchBgmSource(PitchBgmSource::LocalPlayer).Get(),
                  c.localIsHome ? &park : &neon);
        // A value that is neither the local nor the rival source gives no emitter instead of
        // falling back to one.
        EXPECT_EQ(controller.GetEmitterForPitchBgmSource(static_cast<PitchBgmSource>(7)).Get(), nullptr);
        _events.MatchCompleteEvent.Invoke();
        EXPECT_FALSE(park.IsPlaying() || neon.IsPlaying());
        // The next round makes scenes with the same names, so these must be really gone first. The
        // references taken above are dead from here on.
        _scenes.UnloadAll();
        _scenes.FlushDestroyed();
    }
}

TEST_F(PitchMusicTest, AChangedSettingCrossfadesMidMatchKeepingAGoalsPause) {
    StudioEventEmitter& park = Pitch("Park_Home_XL", "event:/Music/Park");
    StudioEventEmitter& neon = Pitch("Neon_Away_XL", "event:/Music/Neon");
    LocalGameSettingsManager& settings = Settings(PitchBgmSource::RivalPlayer);  // the default
    Controller(Match(true), &settings);
    _events.ReadyForKickOffEvent.Invoke(TeamSide::Home);
    _events.KickOffEvent.Invoke(true, TeamSide::Home);
    ASSERT_TRUE(neon.IsPlaying());
    _events.BallEnteredGoalBoundsEvent.Invoke(TeamSide::Home, glm::vec3(20, 0.5f, 0), nullptr);
    EXPECT_TRUE(Paused(neon));

    // Nothing is called on the controller here; the change reaches it through the settings it
    // subscribed to.
    settings.SetPitchBgmSource(PitchBgmSource::LocalPlayer);
    EXPECT_FALSE(neon.IsPlaying());
    EXPECT_TRUE(park.IsPlaying());
    EXPECT_TRUE(Paused(park)) << "the goal's pause carries over";
    settings.SetPitchBgmSource(PitchBgmSource::LocalPlayer);  // the same again: nothing
    EXPECT_TRUE(park.IsPlaying());

    // A later kick-off prepares nothing again and resumes the music where it was.
    _events.ReadyForKickOffEvent.Invoke(TeamSide::Away);
    _events.KickOffEvent.Invoke(false, TeamSide::Away);
    EXPECT_TRUE(park.IsPlaying());
    EXPECT_FALSE(Paused(park));
    EXPECT_FALSE(neon.IsPlaying());
    _events.MatchCompleteEvent.Invoke();
    EXPECT_FALSE(park.IsPlaying());
}

TEST_F(PitchMusicTest, WithoutAPitchOrItsMusicNothingPlaysAndNothingFails) {
    // The rival's half is not loaded and the local one's music is the only one: the default (rival) is silent.
    StudioEventEmitter& park = Pitch("Park_Home_XL", "event:/Music/Park");
    PitchFXController& controller = Controller(Match(true), nullptr);
    _events.ReadyForKickOffEvent.Invoke(TeamSide::Home);
    _events.KickOffEvent.Invoke(true, TeamSide::Home);
    // Preparation counts as done even though the rival's pitch gave no emitter.
    EXPECT_TRUE(controller.IsPrepared());
    EXPECT_EQ(controller.SelectedEmitter().Get(), nullptr);
    EXPECT_FALSE(park.IsPlaying());
    // The arguments are the old and the new source. The test calls the handler itself because this
    // controller has no settings to report a change.
    controller.OnPitchBgmSourceSettingChanged(PitchBgmSource::RivalPlayer, PitchBgmSource::LocalPlayer);
    EXPECT_TRUE(park.IsPlaying()) << "switched to the local pitch, whose music starts";
    // Going back to a pitch that is not there still stops the music that was playing.
    controller.OnPitchBgmSourceSettingChanged(PitchBgmSource::LocalPlayer, PitchBgmSource::RivalPlayer);
    EXPECT_FALSE(park.IsPlaying());
}

TEST_F(PitchMusicTest, EachPitchScenesComponentIsFoundByTheScenesName) {
    Pitch("Park_Home_XL", "event:/Music/Park");
    Scene& neon = _scenes.CreateScene("Neon_Away_XL");
    auto& hidden = neon.CreateObject("Hidden")->AddComponent<PitchFX>();
    hidden.GetSceneObject().SetActive(false);
    auto& first = neon.CreateObject("First")->AddComponent<PitchFX>();
    auto& last = neon.CreateObject("Last")->AddComponent<PitchFX>();
    Scene& other = _scenes.CreateScene("Elsewhere");
    other.CreateObject("Stray")->AddComponent<PitchFX>();

    // The keys of the map say which scenes are wanted, so an empty map stays empty although
    // pitches are loaded.
    std::map<std::string, PitchFX*> none;
    PitchFXUtils::FindPitchSingletonComponents(none);
    EXPECT_TRUE(none.empty());

    // Serves only as a recognisable non-null value; no scene called Beach_Home_XL is made.
    PitchFX* kept = &first;
    std::map<std::string, PitchFX*> found{{"Neon_Away_XL", nullptr}, {"Beach_Home_XL", kept}, {"Park_Home_XL", nullptr}};
    PitchFXUtils::FindPitchSingletonComponents(found);
    EXPECT_EQ(found.size(), 3u) << "no key is added";
    EXPECT_EQ(found["Neon_Away_XL"], &last) << "the last one visited, never the inactive one";
    EXPECT_EQ(found["Beach_Home_XL"], kept) << "a scene that is not loaded keeps what the key had";
    ASSERT_NE(found["Park_Home_XL"], nullptr);
    // The helper returned the music and not the component, so the component is identified by the
    // scene it lives in.
    EXPECT_EQ(found["Park_Home_XL"]->GetSceneObject().GetScene()->GetName(), "Park_Home_XL");
}

}  // namespace
}  // namespace orvo
