// The front end's music on a private sound system: it waits for its bank, plays a shuffled playlist that moves
// on when a track ends, resumes a paused track, and starts a new order from stopped.
#include <algorithm>
#include <map>

#include "engine/audio/audio_fixture.h"
#include "engine/content/content.h"
#include "foundation/audio/studio_event_emitter.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/notifications/ui_menu_music.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

using Tracks = std::vector<std::string>;

/// Three short tracks, A, B and C, each a tenth of a second, in the bank "Music".
class MenuMusicTest : public orvo::testing::AudioTest, public UIWorld {
protected:
    // Loads the buses but leaves the "Music" bank out, so each test chooses when the tracks become
    // available. The private system is made the main one before the components that play through
    // it exist.
    void SetUp() override {
        AudioTest::SetUp();
        AudioSystem::SetMain(&_system);
        WriteLevel("track.wav", 0.1f, 0.1f);
        Load("Master", R"({"buses": ["bus:/", "bus:/Music", "bus:/Music/MenuMusic"]})");
        Ref<SceneObject> object = scenes.CreateObject("Music");
        emitter = &object->AddComponent<StudioEventEmitter>();
        music = &object->AddComponent<UIMenuMusic>();
        // These fields are filled in before the first frame, in which the components start.
        music->_currentTrack = Ref<StudioEventEmitter>(emitter);
        music->_menuMusicBank = "Music";
        music->_playlist = {"event:/Menu/A", "event:/Menu/B", "event:/Menu/C"};
        Frames(1);
    }
    // Undoes SetUp in reverse: the scene goes while its audio system is still the main one,
    // because the emitter may hold a playing event.
    void TearDown() override {
        scenes.UnloadAll();
        AudioSystem::SetMain(nullptr);
        AudioTest::TearDown();
    }
    // Writes the bank's JSON by hand. For i = 1 it adds a comma, the path ending in B and an id
    // ending in 2; Current relies on the same pairs.
    void LoadMusicBank() {
        std::string events;
        for (int i = 0; i < 3; ++i) {
            events += fmt::format(R"({}{{"path": "event:/Menu/{}", "id": "00000000-0000-0000-0000-00000000000{}",
                                     "bus": "bus:/Music/MenuMusic", "sounds": ["track.wav"]}})",
                                  i == 0 ? "" : ",", static_cast<char>('A' + i), i + 1);
        }
        Load("Music", R"({"events": [)" + events + "]}");
    }
    /// The track the emitter holds ("A", "B", "C"), or "none".
    std::string Current() const {
        static const std::map<std::string, std::string> byId = {{"00000000-0000-0000-0000-000000000001", "A"},
                                                                {"00000000-0000-0000-0000-000000000002", "B"},
                                                                {"00000000-0000-0000-0000-000000000003", "C"}};
        // An emitter that has been given no track yet finds no entry and reads as "none".
        auto found = byId.find(emitter->GetEventReference().ToString());
        return found != byId.end() ? found->second : "none";
    }
    // Mixing moves playback on, so each call uses up a little of the current track.
    bool Audible() { return orvo::testing::Peak(_system.Mix(240)) > 0.0f; }
    /// Lets the current track play out, then runs the frame that notices.
    void PlayOut() {
        // A fifth of a second is twice a track's length, so the track ends wherever it stood. The
        // next one starts in the frame that follows and loses nothing to the surplus.
        _system.Mix(AudioSystem::kSampleRate / 5);
        Frames(1);
    }

    StudioEventEmitter* emitter = nullptr;
    UIMenuMusic* music = nullptr;
};

TEST_F(MenuMusicTest, WaitsForItsBankThenCyclesAShuffledOrderTrackAfterTrack) {
    // The request is made before the bank exists and is never repeated: the player has to remember
    // it and act once the bank is there.
    music->StartMusic();
    Frames(3);
    EXPECT_FALSE(music->IsRunning()) << "nothing plays before the bank is loaded";
    EXPECT_FALSE(emitter->IsPlaying());

    LoadMusicBank();
    Frames(1);
    ASSERT_TRUE(music->IsRunning());
    EXPECT_TRUE(emitter->IsPlaying());
    EXPECT_TRUE(Audible());

    Tracks heard{Current()};
    // Five more tracks after the first make six, two full rounds of three.
    for (int i = 0; i < 5; ++i) {
        PlayOut();
        EXPECT_TRUE(emitter->IsPlaying()) << "the next track starts when one ends";
        heard.push_back(Current());
    }
    Tracks firstRun(heard.begin(), heard.begin() + 3), secondRun(heard.begin() + 3, heard.end());
    Tracks order;
    // Reduces each path to its last letter, so "event:/Menu/B" compares with the "B" that Current
    // gives.
    for (const std::string& path : music->Playlist())
        order.push_back(path.substr(path.size() - 1));
    EXPECT_EQ(firstRun, order) << "the shuffled playlist, in order";
    // The shuffle may give any order, so sorting is what shows that no track is missing or
    // doubled.
    Tracks sorted = firstRun;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (Tracks{"A", "B", "C"})) << "each track once a round";
    EXPECT_EQ(secondRun, firstRun) << "within one run the order cycles";
}

TEST_F(MenuMusicTest, StartsWhileTheBankLoadsPlayOnceAndAStopMeanwhileKeepsItSilent) {
    for (int i = 0; i < 3; ++i) {  // home asks each time it shows
        music->StartMusic();
        Frames(1);
    }
    // A stop has to cancel the remembered request too, or the music would begin as soon as the
    // bank arrives.
    music->StopMusic();  // the play button, before the bank came
    LoadMusicBank();
    Frames(3);
    EXPECT_FALSE(music->IsRunning());
    EXPECT_FALSE(Audible());
    music->StartMusic();
    music->StartMusic();
    Frames(1);
    EXPECT_TRUE(music->IsRunning());
    // The index starts at 0 and moves on by one for each track taken; a second start that took a
    // track would leave 2.
    EXPECT_EQ(music->NextTrackIndex(), 1) << "one start, one track taken";
}

TEST_F(MenuMusicTest, APauseResumesTheSameTrackAndAStopStartsAgainFromTheNextPlace) {
    LoadMusicBank();
    music->StartMusic();
    Frames(1);
    PlayOut();  // the second track of the order
    const std::string playing = Current();
    const Tracks order = music->Playlist();
    // Two tracks have been taken, so this is 2, the last place in the order.
    const int next = music->NextTrackIndex();

    music->PauseMusic();
    EXPECT_EQ(emitter->EventInstance().GetPaused(), true);
    EXPECT_FALSE(Audible());
    // A silent, paused track must not be mistaken for one that has ended, which would start the
    // next.
    Frames(5);
    EXPECT_EQ(Current(), playing) << "a paused track is not moved on";
    music->StartMusic();
    EXPECT_EQ(emitter->EventInstance().GetPaused(), false);
    EXPECT_TRUE(Audible());
    EXPECT_EQ(Current(), playing);
    EXPECT_EQ(music->Playlist(), order) << "resuming draws no new order";
    EXPECT_EQ(music->NextTrackIndex(), next);

    music->StopMusic();
    EXPECT_FALSE(music->IsRunning());
    EXPECT_FALSE(emitter->IsPlaying());
    // The frames that would move on from an ended track must leave a stopped player alone.
    Frames(3);
    EXPECT_FALSE(emitter->IsPlaying()) << "a stopped player does not move on by itself";
    music->StartMusic();
    ASSERT_TRUE(music->IsRunning());
    // Read after the start, because starting from stopped draws a new order. The place in it
    // carries over: with next at 2, the third track of the new order plays and the index wraps to
    // (2 + 1) % 3 = 0.
    const std::string& path = music->Playlist()[static_cast<std::size_t>(next)];
    EXPECT_EQ(Current(), path.substr(path.size() - 1)) << "the new order plays on from the next place";
    EXPECT_EQ(music->NextTrackIndex(), (next + 1) % 3);
}

TEST_F(MenuMusicTest, OneTrackRepeatsAndAnEmptyPlaylistPlaysNothing) {
    LoadMusicBank();
    // Replaces the playlist before the first start, so no order has been drawn from the old one.
    music->_playlist = {"event:/Menu/B"};
    music->StartMusic();
    Frames(1);
    // With a single entry the next place is always the same one, so the emitter has to start the
    // track it just finished.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Current(), "B");
        EXPECT_TRUE(emitter->IsPlaying());
        PlayOut();
    }
    music->StopMusic();
    // Cleared after the stop; the start that follows has to cope with having no track to take.
    music->_playlist.clear();
    music->StartMusic();
    Frames(2);
    EXPECT_FALSE(music->IsRunning());
    EXPECT_FALSE(emitter->IsPlaying());
    EXPECT_FALSE(Audible());
}

/// The shipped root of the user interface over the shipped banks: the front end's track plays through the
/// root's player, started as the manager starts, and nothing else plays it (a second start adds no copy, a
/// stop leaves silence).
TEST(ShippedMenuMusic, TheRootsPlayerIsTheOnlyOneThatPlaysTheMenuTrack) {
    AudioSystem system;
    AudioSystem::SetMain(&system);
    system.LoadBankManifest(Content::Main().Root() / "audio");
    {
        // This inner scope ends the scene, scheduler and clock before the audio system they play
        // through.
        Clock clock{Clock::Mode::Virtual};
        Scheduler scheduler{&clock};
        SceneManager scenes;
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        Ref<SceneObject> root =
            Content::Main().Instantiate("templates/ui/framework/UIRoot", nullptr, &scenes);
        // Runs one frame by hand in a fixed order: time moves first, so that starts and updates
        // see the new time, and end-of-frame work comes last.
        auto frame = [&] {
            clock.BeginFrame(1.0 / 60);
            scheduler.RunFrameStart();
            scenes.RunStarts();
            scenes.RunUpdates();
            scheduler.RunEndOfFrame();
        };
        frame();
        UIMenuMusic* music = root->GetComponent<UIManager>()->MenuMusic();
        ASSERT_NE(music, nullptr) << "the root authors the menu music";
        EXPECT_EQ(music->Playlist(), (std::vector<std::string>{"event:/Music/Menu"}));
        // Catches a track that starts by itself when the root is created, which would play beside
        // the one the player starts.
        EXPECT_FALSE(orvo::testing::Peak(system.Mix(480)) > 0.0f)
            << "nothing plays before the manager starts";

        music->StartMusic();  // as the manager's start does, and then each showing of home
        frame();
        music->StartMusic();
        frame();
        ASSERT_TRUE(music->IsRunning());
        EXPECT_TRUE(music->_currentTrack->IsPlaying());
        // Compares ids because the emitter holds its event by id, while the playlist names it by
        // path.
        EXPECT_EQ(music->_currentTrack->GetEventReference().ToString(),
                  system.GetEvent("event:/Music/Menu").GetId()->ToString());
        EXPECT_GT(orvo::testing::Peak(system.Mix(AudioSystem::kSampleRate / 2)), 0.0f);

        music->StopMusic();  // the play button
        frame();
        // Exact silence is the test: a second copy still playing would leave some signal in the
        // mix.
        EXPECT_EQ(orvo::testing::Peak(system.Mix(AudioSystem::kSampleRate / 10)), 0.0f)
            << "no other copy of the track plays on";
        // The scene is unloaded while the clock, scheduler and audio system are still set. The
        // main pointers are then cleared before the objects they point to go out of scope.
        scenes.UnloadAll();
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    system.UnloadAll();
    AudioSystem::SetMain(nullptr);
}

}  // namespace
}  // namespace orvo::test
