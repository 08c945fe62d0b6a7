/*
 * Calls RuntimeManager's static switches and volumes against small banks and judges them both by
 * the bus settings and by the level that is mixed. A group is chosen by path, and its buses are
 * gathered on first use and kept, so the order of bank loads and calls decides what a call
 * reaches. An empty music group is gathered again on the next call, while the sound effect group
 * is kept even when empty. The last test does without the fixture and repeats its setup by hand
 * over the game's content.
 */
#include "audio_layer_fixture.h"

namespace orvo::testing {
namespace {

std::vector<std::string> Paths(const std::vector<AudioBus>& buses) {
    std::vector<std::string> paths;
    for (const AudioBus& bus : buses) {
        // A handle whose bus is gone has no path; the marker makes it show up in a failed
        // comparison instead of throwing here.
        paths.push_back(bus.GetPath().value_or("<invalid>"));
    }
    return paths;
}

using RuntimeManagerTest = AudioLayerTest;

TEST_F(RuntimeManagerTest, MutingMusicBeforeTheBanksLoadDoesNothingAndTheNextCallMutesEveryMusicBus) {
    RuntimeManager::SetBgmIsOn(false);
    EXPECT_TRUE(RuntimeManager::GetBusList("bus:/Music").empty());

    LoadGameLayout();
    EXPECT_NEAR(LevelOf("event:/Menu"), 0.1f, 1e-5) << "the early call muted nothing";
    // The empty result of the first call was not kept, so this one gathers the three buses that
    // now exist.
    RuntimeManager::SetBgmIsOn(false);
    EXPECT_EQ(Paths(RuntimeManager::GetBusList("bus:/Music")),
              (std::vector<std::string>{"bus:/Music", "bus:/Music/MenuMusic", "bus:/Music/InGameMusic"}));
    EXPECT_EQ(LevelOf("event:/Menu"), 0.0f);
    EXPECT_EQ(LevelOf("event:/InGame"), 0.0f);
    EXPECT_NEAR(LevelOf("event:/Click"), 0.1f, 1e-5);
    EXPECT_NEAR(LevelOf("event:/Cutscene"), 0.1f, 1e-5);

    RuntimeManager::SetBgmIsOn(true);
    EXPECT_NEAR(LevelOf("event:/InGame"), 0.1f, 1e-5);
}

TEST_F(RuntimeManagerTest, EachMusicGroupMutesOnlyItsOwnBuses) {
    LoadGameLayout();
    struct Case {
        void (*setIsOn)(bool);
        std::vector<const char*> silenced;
        std::vector<const char*> heard;
    };
    // Each row places all four events, so a mute that reaches too far fails as surely as one that
    // does nothing. The cutscene bus lies outside the music, so the sound effect switch silences
    // it too, while the cutscene switch leaves the clicks alone.
    const std::vector<Case> cases = {
        {RuntimeManager::SetMenuMusicIsOn,
         {"event:/Menu"},
         {"event:/InGame", "event:/Click", "event:/Cutscene"}},
        {RuntimeManager::SetInGameMusicIsOn,
         {"event:/InGame"},
         {"event:/Menu", "event:/Click", "event:/Cutscene"}},
        {RuntimeManager::SetCutsceneMusicIsOn,
         {"event:/Cutscene"},
         {"event:/Menu", "event:/InGame", "event:/Click"}},
        {RuntimeManager::SetSfxIsOn, {"event:/Click", "event:/Cutscene"}, {"event:/Menu", "event:/InGame"}},
    };
    for (const Case& c : cases) {
        c.setIsOn(false);
        for (const char* event : c.silenced) {
            EXPECT_EQ(LevelOf(event), 0.0f) << event;
        }
        for (const char* event : c.heard) {
            EXPECT_NEAR(LevelOf(event), 0.1f, 1e-5) << event;
        }
        // The rows share one sound system, so a group left muted would silence events that the
        // next row expects to hear.
        c.setIsOn(true);
    }
}

TEST_F(RuntimeManagerTest, TheSoundEffectGroupIsEveryBusButTheMasterAndTheMusic) {
    LoadGameLayout();
    // Naming a nested bus also brings in its parents: this bank yields bus:/MUSIC and a second
    // bus:/SFX without listing either, which is where the repeats below come from.
    Load("Extra", R"({"buses": ["bus:/MUSIC/Stingers", "bus:/SFX/UI"]})");
    EXPECT_EQ(
        Paths(RuntimeManager::GetSfxBusList()),
        (std::vector<std::string>{"bus:/Cutscenes", "bus:/SFX", "bus:/SFX/UI", "bus:/SFX", "bus:/SFX/UI"}))
        << "bank order, then bus order, repeats kept";
    EXPECT_EQ(Paths(RuntimeManager::GetBusList("bus:/Music")),
              (std::vector<std::string>{"bus:/Music", "bus:/Music/MenuMusic", "bus:/Music/InGameMusic",
                                        "bus:/MUSIC", "bus:/MUSIC/Stingers"}))
        << "the music path in capitals still belongs to the music group";
}

TEST_F(RuntimeManagerTest, TheSoundEffectGroupGatheredBeforeTheBanksStaysEmpty) {
    RuntimeManager::SetSfxIsOn(false);
    LoadGameLayout();
    EXPECT_TRUE(RuntimeManager::GetSfxBusList().empty());
    // The list gathered before the banks is reused although it is empty, so this call mutes
    // nothing and the click stays at 0.1.
    RuntimeManager::SetSfxIsOn(false);
    EXPECT_NEAR(LevelOf("event:/Click"), 0.1f, 1e-5);
}

TEST_F(RuntimeManagerTest, AGroupThatHoldsBusesIsNotGatheredAgain) {
    LoadGameLayout();
    EXPECT_EQ(RuntimeManager::GetBusList("bus:/Music").size(), 3u);
    // The new bus matches the prefix, but the list already holds three buses and is kept. It would
    // join only after the caches are reset.
    Load("Late", R"({"buses": ["bus:/Music/Late"]})");
    EXPECT_EQ(RuntimeManager::GetBusList("bus:/Music").size(), 3u);
}

TEST_F(RuntimeManagerTest, VolumesReadBackAndNestedMusicVolumesMultiply) {
    // Starting from -1 shows that a failed read writes 0 rather than leaving the caller's value.
    float volume = -1.0f;
    EXPECT_FALSE(RuntimeManager::TryGetMenuMusicVolume(volume));
    EXPECT_EQ(volume, 0.0f);

    LoadGameLayout();
    RuntimeManager::SetBgmVolume(0.5f);
    RuntimeManager::SetMenuMusicVolume(0.8f);
    ASSERT_TRUE(RuntimeManager::TryGetBgmVolume(volume));
    EXPECT_EQ(volume, 0.5f);
    ASSERT_TRUE(RuntimeManager::TryGetMenuMusicVolume(volume));
    EXPECT_EQ(volume, 0.8f);
    ASSERT_TRUE(RuntimeManager::TryGetInGameMusicVolume(volume));
    EXPECT_EQ(volume, 1.0f) << "the all-music volume is applied once, by the music bus";
    // The music bus and the menu bus each apply their own volume: 0.1 * 0.5 * 0.8 = 0.04. The
    // in-game bus stays at 1, which gives 0.05.
    EXPECT_NEAR(LevelOf("event:/Menu"), 0.1f * 0.5f * 0.8f, 1e-6);
    EXPECT_NEAR(LevelOf("event:/InGame"), 0.1f * 0.5f, 1e-6);

    RuntimeManager::SetSfxVolume(0.25f);
    // The order counts. The sound effect call has just set the cutscene bus to 0.25 as well, and
    // this one replaces that with 0.5, so the cutscene plays at 0.05. Called the other way round,
    // the sound effect volume would win.
    RuntimeManager::SetCutsceneMusicVolume(0.5f);
    ASSERT_TRUE(RuntimeManager::TryGetCutsceneMusicVolume(volume));
    EXPECT_EQ(volume, 0.5f);
    // Both bus:/SFX and bus:/SFX/UI belong to the group, yet the click is scaled once, to 0.025.
    // Setting the volume on both would give 0.00625.
    EXPECT_NEAR(LevelOf("event:/Click"), 0.1f * 0.25f, 1e-6);
    EXPECT_NEAR(LevelOf("event:/Cutscene"), 0.1f * 0.5f, 1e-6);
}

TEST_F(RuntimeManagerTest, AMusicPathInCapitalsTakesTheGroupVolumeOnceAtItsTop) {
    LoadGameLayout();
    Load("Extra", R"({"buses": ["bus:/MUSIC/x"], "events": [)" +
                      LoopingEvent("event:/Sting", 5, "bus:/MUSIC/x") + "]}");
    RuntimeManager::SetBgmVolume(0.5f);
    EXPECT_EQ(_system.GetBus("bus:/Music").GetVolume(), 0.5f);
    EXPECT_EQ(_system.GetBus("bus:/MUSIC").GetVolume(), 0.5f);
    EXPECT_EQ(_system.GetBus("bus:/MUSIC/x").GetVolume(), 1.0f) << "below a group bus, whatever the case";
    EXPECT_EQ(_system.GetBus("bus:/Music/MenuMusic").GetVolume(), 1.0f);
    // Only the top bus:/MUSIC carries the 0.5, so the level is 0.05. If the nested bus took it
    // too, the result would be 0.025.
    EXPECT_NEAR(LevelOf("event:/Sting"), 0.1f * 0.5f, 1e-6);
    EXPECT_NEAR(LevelOf("event:/Menu"), 0.1f * 0.5f, 1e-6);

    // A group named in other letters finds the same tops.
    RuntimeManager::SetVolume("BUS:/music", 0.25f);
    EXPECT_EQ(_system.GetBus("bus:/MUSIC/x").GetVolume(), 1.0f);
    EXPECT_EQ(_system.GetBus("bus:/Music/InGameMusic").GetVolume(), 1.0f);
    EXPECT_NEAR(LevelOf("event:/Sting"), 0.1f * 0.25f, 1e-6);
    EXPECT_NEAR(LevelOf("event:/InGame"), 0.1f * 0.25f, 1e-6);
}

TEST_F(RuntimeManagerTest, AVolumeReadSkipsABusThatCannotBeRead) {
    // Mood is loaded before Menu, so its bus comes first in the group and is the one a volume read
    // tries first.
    AudioBank mood = Load("Mood", R"({"buses": ["bus:/Music/Mood"]})");
    Load("Menu", R"({"buses": ["bus:/Music/MenuMusic"]})");
    _system.GetBus("bus:/Music/Mood").SetVolume(0.3f);
    _system.GetBus("bus:/Music/MenuMusic").SetVolume(0.6f);
    float volume = 0.0f;
    // The group's path is matched as plain leading text, not as a whole bus name: "bus:/Music/M"
    // takes in both Mood and MenuMusic. The first one answers, with 0.3.
    ASSERT_TRUE(RuntimeManager::TryGetVolume("bus:/Music/M", volume));
    EXPECT_EQ(volume, 0.3f);

    _system.UnloadBank(mood);
    // The kept list still starts with the unloaded Mood bus. The read passes over it and takes 0.6
    // from MenuMusic.
    ASSERT_TRUE(RuntimeManager::TryGetVolume("bus:/Music/M", volume));
    EXPECT_EQ(volume, 0.6f);
    RuntimeManager::SetIsOn("bus:/Music/M", false) /* the stale handle is skipped quietly */;
    EXPECT_EQ(_system.GetBus("bus:/Music/MenuMusic").GetMute(), true);
}

}  // namespace
}  // namespace orvo::testing

namespace orvo::testing {
namespace {

TEST(RuntimeManagerOnGameContentTest, MutingAllMusicSilencesMenuAndInGameMusicButNotTheCrowd) {
    AudioSystem system;
    AudioSystem::SetMain(&system);
    RuntimeManager::ResetCachesForTesting();
    // ORVO_CONTENT names the content folder; when it is unset, "content" is looked up from the
    // working directory.
    const char* content = std::getenv("ORVO_CONTENT");
    system.LoadBankManifest(std::filesystem::path(content ? content : "content") / "audio");
    auto levelOf = [&](const char* path) {
        AudioEventInstance instance = system.GetEvent(path).CreateInstance();
        instance.Start();
        // A tenth of a second is mixed and thrown away first, so the peak is taken from the second
        // after the event's start.
        system.Mix(AudioSystem::kSampleRate / 10);
        const float peak = Peak(system.Mix(AudioSystem::kSampleRate));
        instance.Stop();
        instance.Release();
        return peak;
    };

    RuntimeManager::SetBgmIsOn(false);
    EXPECT_EQ(levelOf("event:/Music/Menu"), 0.0f);
    EXPECT_EQ(levelOf("event:/Music/InGame"), 0.0f);
    // Recorded sound varies, so the test asks for a peak above a low threshold instead of an exact
    // level. Silence, by contrast, must be exactly 0.
    EXPECT_GT(levelOf("event:/Crowd/Ambience"), 0.05f);
    RuntimeManager::SetBgmIsOn(true);
    EXPECT_GT(levelOf("event:/Music/Menu"), 0.05f);

    // The lists hold buses of the local system, so they are cleared, and the main pointer taken
    // away, before it goes out of scope.
    RuntimeManager::ResetCachesForTesting();
    AudioSystem::SetMain(nullptr);
}

}  // namespace
}  // namespace orvo::testing
