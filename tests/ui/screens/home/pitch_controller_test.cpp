// The front-end stadium's two halves: preload from the stored names, the player's own pitch on every model
// change, no reload of the shown scene, and a failed load that can be asked for again.
#include "ui/screens/home/pitch_controller.h"
#include "engine/core/clock.h"
#include "engine/content/content.h"
#include "engine/core/scheduler.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/temp_folder.h"
#include "home_fixture.h"
#include "metagame/model/configs/config_loading.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "support/null_asset_facade.h"

namespace orvo::test {
namespace {

// Stands in for the asset loading: it records the names asked for, in order, and returns an empty
// scene reference, so the tests compare names and no scene is built.
class SceneLog final : public testsupport::NullAssetFacade {
public:
    Task<Ref<Scene>> LoadScene(std::string name, LoadSceneMode, CancellationToken) override {
        // Recorded before the possible throw, so a failed attempt counts as a load too.
        loads.push_back(name);
        // erase returns how many entries it removed, so a name in `failing` fails once only: the
        // first load removes it and throws, the second finds nothing and succeeds.
        if (failing.erase(name) > 0) {
            throw std::runtime_error("no bundle for " + name);
        }
        co_return Ref<Scene>();
    }
    Task<> UnloadScene(std::string name) override {
        unloads.push_back(name);
        co_return;
    }
    std::vector<std::string> loads, unloads;
    std::set<std::string> failing;
};

class PitchControllerTest : public ::testing::Test {
protected:
    PitchControllerTest() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
    }
    // The destructor body runs before the members are destroyed, so the global pointers are
    // cleared while the clock and the scheduler still exist.
    ~PitchControllerTest() override {
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    // Advances virtual time by a thirtieth of a second per frame and runs both scheduler phases,
    // which is what lets waiting tasks go on. Nothing moves between calls, so a test decides
    // exactly when a load may progress.
    void Frames(int count = 3) {
        for (int i = 0; i < count; ++i) {
            clock.BeginFrame(1.0 / 30);
            scheduler.RunFrameStart();
            scheduler.RunEndOfFrame();
        }
    }

    Clock clock{Clock::Mode::Virtual};
    // Takes the clock's address, and `prefs` below takes a path from `folder`; members are built
    // in declaration order, so each must stay after the one it uses.
    Scheduler scheduler{&clock};
    orvo::testing::TempFolder folder;
    PrefsStore prefs{folder / "prefs.json"};
    SceneLog scenes;
    ReadOnlyDataModel model{HomeConfigs(), HomePlayer()};
};

TEST_F(PitchControllerTest, ThePlayersPitchFollowsTheModelAndIsStoredForTheNextPreload) {
    PitchController pitches(scenes, {}, &prefs);
    Task<> preload = pitches.Preload();
    EXPECT_TRUE(preload.IsCompleted()) << "nothing stored: nothing to preload";
    int started = 0, finished = 0;
    // Both subscriptions have to exist before Initialize, because that call already announces the
    // current model and the first start would be missed.
    Disposable a = pitches.OnPitchLoadStarted().Subscribe([&] { ++started; });
    Disposable b = pitches.OnPitchLoadFinished().Subscribe([&] { ++finished; });
    pitches.Initialize(model);  // the current model arrives at once
    Frames();
    EXPECT_EQ(scenes.loads, (std::vector<std::string>{"HomeStadium_Home", "HomeStadium_Away"}));
    EXPECT_EQ(prefs.GetString("SelectedHomePitch"), "HomeStadium_Home");
    EXPECT_EQ(prefs.GetString("SelectedAwayPitch"), "HomeStadium_Away");
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);

    model.SetUser(HomePlayer());  // the same pitch: nothing reloads
    Frames();
    EXPECT_EQ(scenes.loads.size(), 2u);
    // From here on model changes are ignored by the controller until the flag is set again.
    pitches.SetReloadPitchOnDataModelUpdate(false);
    UserData moved = HomePlayer();
    // A different pitch is needed here: with the old one, the absence of a load could also come
    // from the check for an unchanged scene.
    moved.SquadData.Squads[0].ActivePitchId = "pitch_away";
    model.SetUser(moved);
    Frames();
    EXPECT_EQ(scenes.loads.size(), 2u) << "the match search holds the halves";
    EXPECT_EQ(started, 2) << "the update with the same pitch was still announced; the held one was not";

    // The opponent's away half in; the home half's letter case does not matter.
    Task<> away = pitches.LoadAwayPitch("pitch_away");
    Frames();
    // The id is resolved to the away asset of that pitch. An explicit request loads even while
    // model updates are held, and only the away half is swapped: the old away scene is unloaded
    // and the home scene stays.
    EXPECT_EQ(scenes.loads.back(), "Harbour_Away");
    EXPECT_EQ(scenes.unloads, (std::vector<std::string>{"HomeStadium_Away"}));
    // The name matches the shown scene apart from its case, so the task is complete at once and
    // the load count stays at 3.
    EXPECT_TRUE(pitches.HomeHalf().LoadPitch("homestadium_home", true).IsCompleted());
    EXPECT_EQ(scenes.loads.size(), 3u);

    // A second controller over the same store plays the next session. It preloads the player's own
    // HomeStadium_Away, not Harbour_Away, so loading an opponent's half must not overwrite the
    // stored name.
    PitchController next(scenes, {}, &prefs);
    scenes.loads.clear();
    Task<> stored = next.Preload();
    Frames();
    EXPECT_EQ(scenes.loads, (std::vector<std::string>{"HomeStadium_Home", "HomeStadium_Away"}));
    EXPECT_THROW(pitches.LoadAwayPitch("no_such_pitch").Result(), std::runtime_error);
}

// The failed half has to drop its asset name. If it kept it, the check that skips an already shown
// scene would turn the second request into a no-op. The away half loads regardless of its
// partner's failure.
TEST_F(PitchControllerTest, AFailedHalfIsForgottenSoThatAskingAgainLoadsIt) {
    scenes.failing = {"HomeStadium_Home"};
    PitchController pitches(scenes, {}, &prefs);
    pitches.Initialize(model);
    Frames();
    EXPECT_EQ(pitches.HomeHalf().CurrentPitchAssetName(), "");
    EXPECT_EQ(pitches.AwayHalf().CurrentPitchAssetName(), "HomeStadium_Away");
    Task<> again = pitches.LoadUserFullPitch(true);
    Frames();
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    // Two entries: the attempt that threw and the repeat that succeeded.
    EXPECT_EQ(std::count(scenes.loads.begin(), scenes.loads.end(), "HomeStadium_Home"), 2);
    EXPECT_EQ(pitches.HomeHalf().CurrentPitchAssetName(), "HomeStadium_Home");
}

TEST_F(PitchControllerTest, TheShippedPitchesLoadTwoHalfScenesThatExist) {
    Content content(Content::DefaultRoot());
    std::shared_ptr<const IConfigSource> shipped = ConfigLoading::LoadSource(content, "Configs");
    const auto pitchConfigs = shipped->GetAll<PitchConfig>();
    ASSERT_FALSE(pitchConfigs.empty());
    for (const auto& pitch : pitchConfigs) {
        SCOPED_TRACE(pitch->Id);
        const std::string& home = pitch->HomeHalfPitchAddressableAssetName;
        const std::string& away = pitch->AwayHalfPitchAddressableAssetName;
        EXPECT_FALSE(home.empty());
        EXPECT_FALSE(away.empty());
        EXPECT_NE(home, away);
        for (const std::string& half : {home, away}) {
            // Declared outside the macro so that it can be checked afterwards; if the build
            // throws, it stays empty and the next expectation reports the half as well.
            std::vector<std::shared_ptr<SceneObject>> roots;
            EXPECT_NO_THROW(roots = content.BuildScene(half)) << half;
            EXPECT_FALSE(roots.empty()) << half << " has nothing to show";
        }
    }

    // A new player's first session: the controller loads the active pitch's two halves and stores them.
    UserData player = InitialUserDataFactory(shipped).CreateInitial("pitch-player", DateTime::FromParts(2027, 1, 10, 12, 0, 0, 0, DateTimeKind::Utc));
    ReadOnlyDataModel newPlayer{shipped, player};
    // The active squad decides the pitch, so the expected scene names are derived from the
    // player's data rather than written out. That keeps the test valid when the shipped
    // configuration changes.
    const SquadData* squad = newPlayer.Current()->GetPlayerSquadAtIndex(player.SquadData.ActiveSquadIndex);
    ASSERT_NE(squad, nullptr);
    auto active = shipped->Get<PitchConfig>(squad->ActivePitchId);
    ASSERT_NE(active, nullptr);
    PitchController pitches(scenes, {}, &prefs);
    pitches.Initialize(newPlayer);
    Frames();
    EXPECT_EQ(scenes.loads, (std::vector<std::string>{active->HomeHalfPitchAddressableAssetName,
                                                      active->AwayHalfPitchAddressableAssetName}));
    EXPECT_EQ(prefs.GetString("SelectedHomePitch"), active->HomeHalfPitchAddressableAssetName);
    pitches.Deinitialize();
}

}  // namespace
}  // namespace orvo::test
