// The pitch select on the shipped pitch cells: showing previews the squad's pitch and then plays the music of
// that pitch's scene; one load at a time and at most one waiting, the latest tap replacing a waiting one;
// applying equips only an unlocked pitch and reports what was seen; the
// dropdown leads to the other two screens; on the game's banks, the menu music plays at a quarter while the
// screen shows and gets its volume back on hiding, the pitch's theme playing meanwhile.
#include "customisation_world.h"

#include <cstdlib>
#include <filesystem>

#include "engine/scene/scene.h"
#include "engine/audio/audio_system.h"
#include "foundation/audio/runtime_manager.h"
#include "foundation/audio/studio_event_emitter.h"
#include "match/presentation/stadium/pitch_fx.h"
#include "metagame/model/data/user_data.h"
#include "ui/framework/widgets/ui_dropdown.h"
#include "ui/screens/home/pitch_controller.h"
#include "ui/screens/profile/pitch_select.h"
#include "ui/screens/squad/cards/ui_customisation_bench_item.h"

namespace orvo::test {
namespace {

using Ids = std::vector<std::string>;

/// A stadium whose loads finish when the test says; a finished load leaves the pitch's home-half scene.
class HeldPitchController final : public IPitchController {
public:
    bool ReloadPitchOnDataModelUpdate() const override { return false; }
    void SetReloadPitchOnDataModelUpdate(bool) override {}
    Task<> Preload() override { co_return; }
    void Initialize(IDataModel&) override {}
    void Deinitialize() override {}
    Task<> LoadHomePitch(std::string pitchId) override {
        loads.push_back(pitchId);
        pending.emplace_back();
        return pending.back().GetTask();
    }
    Task<> LoadUserHomePitch(bool) override { co_return; }
    Task<> GetHomeLoadTask() override { co_return; }
    Task<> LoadAwayPitch(std::string) override { co_return; }
    Task<> LoadUserAwayPitch() override { co_return; }
    Task<> GetAwayLoadTask() override { co_return; }
    Task<> LoadUserFullPitch(bool) override { co_return; }
    void SetRootObjectsActiveStatus(bool) override {}
    Event<>& OnPitchLoadStarted() override { return started; }
    Event<>& OnPitchLoadFinished() override { return finished; }

    Ids loads;
    std::deque<TaskCompletionSource<void>> pending;
    Event<> started, finished;
};

class PitchSelect : public CustomisationWorld {
public:
    PitchSelect() {
        UIPitchSelectPanel::SetPitchController(&stadium);
        Data().PitchData.PitchDataList = {
            {"pitch_gold", false, false}, {"pitch_home", true, true}, {"pitch_c", true, false}};
        for (SquadData& squad : Data().SquadData.Squads)
            squad.ActivePitchId = "pitch_home";
        model.Publish();
        auto& screen = AddPanelOf<UIPitchSelectPanel>("UIPitchSelect", PanelType::Screen);
        list = &MakeList<UIPitchItemsLoopScrollViewer>("PitchCell");
        screen._loopScrollViewer = Ref<UIPitchItemsLoopScrollViewer>(list);
        Ref<SceneObject> more = scenes.CreateObject("More");
        auto& choices = more->AddComponent<OrvoDropdown>();
        dropdown = &more->AddComponent<UIDropdown>();
        dropdown->_dropdown = Ref<OrvoDropdown>(&choices);
        screen._dropdown = Ref<UIDropdown>(dropdown);
        AddPanel("UISquadSelect", PanelType::Screen);
        AddPanel("UIGoalExplosionSelect", PanelType::Screen);
        AddPanel("UICustomizationTopHUD", PanelType::HUD);
        AddPanel("UIEmptyBottomNavigationBar", PanelType::NavBar);
        AddPanel("UIHomeScreen", PanelType::Screen);
        AddPanel("UITopHUD", PanelType::HUD);
        AddPanel("UIBottomNavigationBar", PanelType::NavBar);
        Start();
        // The front end's own bars lie beneath the customisation's.
        Open("UITopHUD");
        Open("UIBottomNavigationBar");
    }
    ~PitchSelect() override {
        for (TaskCompletionSource<void>& load : stadium.pending)  // no load is left waiting at the end
            load.TrySetResult();
        Frames(2);
        UIPitchSelectPanel::SetPitchController(nullptr);
    }
    /// Over the squad select, as the squad's customisation tabs open it.
    void Show() {
        if (!Shown("UISquadSelect"))
            Open("UISquadSelect");
        Task<Ref<UIPanel>> open = manager->OpenUIPanelTask("UIPitchSelect", false);
        Frames(2);
        panel = dynamic_cast<UIPitchSelectPanel*>(open.Result().Get());
        ASSERT_NE(panel, nullptr);
    }
    void FinishLoad(std::size_t index) {
        stadium.pending.at(index).TrySetResult();
        Frames(2);
    }
    /// The home-half scene of `pitchId` as the stadium leaves it, its effects holding a store-page music.
    StudioEventEmitter& PitchScene(const std::string& sceneName) {
        Scene& scene = scenes.CreateScene(sceneName);
        Ref<SceneObject> fx = scene.CreateObject("Pitch FX");
        Ref<SceneObject> music = scene.CreateObject("Store Page Music", fx.Get());
        auto& emitter = music->AddComponent<StudioEventEmitter>();
        fx->AddComponent<PitchFX>().StorePageMusicAudio = Ref<StudioEventEmitter>(&emitter);
        return emitter;
    }
    const std::string& SquadPitch() {
        const UserData& data = model.Current()->GetUserData();
        return data.SquadData.Squads.at(static_cast<std::size_t>(data.SquadData.ActiveSquadIndex)).ActivePitchId;
    }
    UICustomisationRecordItem& Cell(const std::string& id) { return ItemOf(*list, id); }

    HeldPitchController stadium;
    UIPitchItemsLoopScrollViewer* list = nullptr;
    UIDropdown* dropdown = nullptr;
    UIPitchSelectPanel* panel = nullptr;
};

TEST_F(PitchSelect, ShowingListsUnlockedFirstPreviewsTheSquadsPitchThenPlaysItsOwnMusicAndMarksNothingSeen) {
    ASSERT_NO_FATAL_FAILURE(Show());
    StudioEventEmitter& homeMusic = PitchScene(panel->PredictLoadedPitchSceneName("pitch_home"));
    PitchScene(panel->PredictLoadedPitchSceneName("pitch_c"));
    EXPECT_EQ(list->ItemIds(), (Ids{"pitch_home", "pitch_c", "pitch_gold"}));
    EXPECT_EQ(stadium.loads, (Ids{"pitch_home"}));
    EXPECT_TRUE(panel->IsLoading());
    EXPECT_EQ(panel->PitchMusic(), nullptr) << "the music waits for its pitch";
    FinishLoad(0);
    EXPECT_FALSE(panel->IsLoading());
    EXPECT_EQ(panel->PitchMusic(), &homeMusic) << "the music of the scene its home half loaded as";
    EXPECT_FALSE(model.Current()->GetUserData().PitchData.PitchDataList[2].IsSeenInBench);
    EXPECT_TRUE(Shown("UICustomizationTopHUD"));
    EXPECT_EQ(dropdown->_dropdown->options.size(), 2u) << "the squad and the goal explosions";

    // A pitch whose scene holds no effects plays nothing (the list's selection previews a locked one too).
    panel->OnPitchClicked(&Cell("pitch_gold"));
    FinishLoad(1);
    EXPECT_EQ(panel->PitchMusic(), nullptr);
}

TEST_F(PitchSelect, OnlyTheLatestTapWaitsWhileAPitchLoadsAndAFailedLoadLetsTheNextOneRun) {
    ASSERT_NO_FATAL_FAILURE(Show());
    panel->OnPitchClicked(&Cell("pitch_c"));
    panel->OnPitchClicked(&Cell("pitch_gold"));  // replaces pitch_c, which is never loaded
    EXPECT_EQ(panel->QueuedPitchId(), "pitch_gold");
    FinishLoad(0);
    EXPECT_EQ(stadium.loads, (Ids{"pitch_home", "pitch_gold"}));
    panel->OnPitchClicked(&Cell("pitch_c"));  // while the second load runs: waits, and is loaded after it
    stadium.pending.at(1).TrySetException(std::make_exception_ptr(std::runtime_error("no record")));
    Frames(2);
    EXPECT_EQ(stadium.loads, (Ids{"pitch_home", "pitch_gold", "pitch_c"}));
    EXPECT_TRUE(panel->IsLoading());
    FinishLoad(2);
    EXPECT_FALSE(panel->IsLoading()) << "the loading visuals go off";
}

TEST_F(PitchSelect, ApplyingEquipsAnUnlockedPitchReportsTheSeenOnesAndRefusesALockedOne) {
    ASSERT_NO_FATAL_FAILURE(Show());
    FinishLoad(0);
    Tap(Cell("pitch_c"));  // unlocked, not seen yet
    Frames(2);
    EXPECT_TRUE(model.Current()->GetUserData().PitchData.PitchDataList[2].IsSeenInBench)
        << "a tap on a new pitch reports it seen";
    Cell("pitch_c").OnApplyButtonClicked();
    Frames(2);
    EXPECT_EQ(SquadPitch(), "pitch_c");
    EXPECT_TRUE(Cell("pitch_c").IsEquipped());
    EXPECT_THROW(panel->OnPitchApplied(&Cell("pitch_gold")), std::logic_error);
    EXPECT_EQ(SquadPitch(), "pitch_c");
}

TEST_F(PitchSelect, TheDropdownLeadsToTheOtherScreensAndAnIndexPastItsOptionsKeepsTheScreen) {
    struct Case {
        int index;
        const char* opens;  // null: the screen stays
    };
    for (const Case& c : {Case{0, "UISquadSelect"}, Case{1, "UIGoalExplosionSelect"}, Case{2, nullptr}}) {
        SCOPED_TRACE(c.index);
        ASSERT_NO_FATAL_FAILURE(Show());
        if (c.opens == nullptr) {
            EXPECT_THROW(
                try { panel->OnDropdownValueChanged(c.index); } catch (const std::out_of_range& error) {
                    EXPECT_STREQ(error.what(), "Dropdown option count is less than 2");
                    throw;
                },
                std::out_of_range);
            Frames(2);
            EXPECT_TRUE(Shown("UIPitchSelect"));
            continue;
        }
        panel->OnDropdownValueChanged(c.index);
        Frames(3);
        EXPECT_FALSE(Shown("UIPitchSelect"));
        EXPECT_TRUE(Shown(c.opens));
        if (c.opens != std::string("UISquadSelect")) {
            manager->CloseUIPanel(c.opens);
            Frames(2);
        }
    }
}

TEST_F(PitchSelect, WhileShownTheMenuMusicIsAtAQuarterAndThePitchsThemePlaysUntilTheScreenHides) {
    AudioSystem sound;  // the game's banks
    AudioSystem::SetMain(&sound);
    RuntimeManager::ResetCachesForTesting();
    struct BackToTheProcesssSound {
        ~BackToTheProcesssSound() {  // also when a check below ends the test early
            RuntimeManager::ResetCachesForTesting();
            AudioSystem::SetMain(nullptr);
        }
    } restore;
    const char* content = std::getenv("ORVO_CONTENT");
    sound.LoadBankManifest(std::filesystem::path(content != nullptr ? content : "content") / "audio");
    RuntimeManager::SetMenuMusicVolume(0.8f);
    float volume = 0;
    StudioEventEmitter* theme = nullptr;
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        ASSERT_NO_FATAL_FAILURE(Show());
        ASSERT_TRUE(RuntimeManager::TryGetMenuMusicVolume(volume));
        EXPECT_FLOAT_EQ(volume, 0.2f) << "a quarter of the volume read at showing, never a quarter of a quarter";
        if (showing == 0) {
            theme = &PitchScene(panel->PredictLoadedPitchSceneName("pitch_home"));
            theme->SetEvent("event:/Music/Pitch/pitch_stadium");
            EXPECT_FALSE(theme->IsPlaying()) << "not before its pitch has loaded";
            FinishLoad(0);
            EXPECT_TRUE(theme->IsPlaying());
        }
        manager->CloseUIPanel("UIPitchSelect");
        Frames(2);
        ASSERT_TRUE(RuntimeManager::TryGetMenuMusicVolume(volume));
        EXPECT_FLOAT_EQ(volume, 0.8f);
        EXPECT_FALSE(theme->IsPlaying());
        EXPECT_FALSE(Shown("UICustomizationTopHUD"));
    }
    EXPECT_EQ(stadium.loads, (Ids{"pitch_home", "pitch_home"})) << "each showing previews the squad's pitch";
    if (Scene* scene = scenes.GetScene(panel->PredictLoadedPitchSceneName("pitch_home")))
        scenes.UnloadScene(*scene);  // its emitter goes while the sound system is there
    Frames(2);
}

TEST(MenuMusicDuck, AnUnreadableBusIsGivenBackAtFullVolume) {
    MenuMusicDuck duck;  // no sound system here: the bus cannot be read
    duck.Duck(0.25f);
    EXPECT_TRUE(duck.IsDucked());
    EXPECT_EQ(duck.RestoredVolume(), 1.0f);
    duck.Restore();
    EXPECT_FALSE(duck.IsDucked());
}

}  // namespace
}  // namespace orvo::test

