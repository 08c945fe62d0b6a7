// The debug menu's pages over a real menu and the game's own configuration: the meta-game clock moved by
// date, sliders and seasons; the match kind and debug room; the stored switches of the match, home, pitch
// and UI pages; and that every page takes away all it added.
#include <gtest/gtest.h>

#include "support/null_build_info.h"

#include "debug/debug_elements.h"
#include "debug/debug_menu.h"
#include "debug/pages/debug_pages.h"
#include "foundation/logging/debug_switches.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/exception_log.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/temp_folder.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/dropdown.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/toggle.h"
#include "foundation/logging/debug_build_info.h"
#include "match/ai/heatmap/i_heatmap.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/session/client_config_source_repository.h"
#include "metagame/client/session/time_context_client_offline.h"
#include "metagame/model/configs/config_loading.h"
#include "metagame/model/helpers/meta_helpers.h"

namespace orvo {
namespace {

/// What the build-info strip was told.
class RecordingBuildInfo final : public orvo::testing::NullBuildInfoPresenter {
public:
    void SetGameMode(const std::string& mode) override { gameMode = mode; }
    void SetGameTimeOverride(const std::string& text) override { gameTime = text; }
    std::string gameMode, gameTime = "unset";
};

/// A heat map with three layers that only records its debug layers.
class LayerHeatmap final : public ai::IHeatmap {
public:
    glm::vec2 SliceSize() const override { return {1, 1}; }
    float HalfSliceSize() const override { return 0.7f; }
    glm::ivec2 NumSlices() const override { return {1, 1}; }
    const std::vector<HeatmapLayer>& HeatmapLayerArray() const override { return layers; }
    void Initialize() override {}
    void RegisterHeatPoint(ai::BaseHeatPoint*) override {}
    void DeregisterHeatPoint(ai::BaseHeatPoint*) override {}
    glm::vec3 GetMoveDir(const glm::vec3&, HeatmapLayer) override { return {}; }
    std::vector<ai::HeatmapData> GetMovePoints(const glm::vec3&, HeatmapLayer) const override { return {}; }
    void FillMovePoints(const glm::vec3&, HeatmapLayer, std::vector<ai::HeatmapData>&) const override {}
    std::vector<glm::ivec2> GetMovePath(const glm::vec3&, HeatmapLayer, const glm::vec3&, float) override {
        return {};
    }
    glm::vec2 WorldToHeatmap(const glm::vec3&) const override { return {}; }
    glm::ivec2 WorldToHeatmapIndex(const glm::vec3&) const override { return {}; }
    void ToggleHeatMapVisible(bool) override {}
    void ToggleDebugLayer(HeatmapLayer layer) override { debug = ai::operator^(debug, layer); }
    void SetDebugLayer(HeatmapLayer layer) override { debug = layer; }
    glm::vec3 GetSlicePosition(int, int) const override { return {}; }
    glm::vec3 GetSlicePosition(int) const override { return {}; }
    std::vector<ai::HeatmapData> FindEmptySpace(float, float, float, float, glm::ivec2,
                                                HeatmapLayer) const override {
        return {};
    }
    std::vector<HeatmapLayer> layers{ai::LayerOfBit(0), ai::LayerOfBit(1), ai::LayerOfBit(2)};
    HeatmapLayer debug = HeatmapLayer::None;
};

DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime::FromParts(year, month, day, hour, minute, second, 0, DateTimeKind::Utc);
}

class DebugPagesTest : public ::testing::Test {
public:
    DebugPagesTest() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        PrefsStore::SetMain(&prefs);
        SceneManager::SetMain(&scenes);
        DebugBuildInfo::SetPresenter(&info);
        Content::Main().LoadLayers();
        scenes.CreateScene("Debug");
        parent = scenes.CreateObject("Overlay");
        menu.Init(*parent);
    }
    ~DebugPagesTest() override {
        pages.reset();
        menu.DeInit();
        scenes.UnloadAll();
        model.reset();
        DebugBuildInfo::SetPresenter(nullptr);
        SceneManager::SetMain(nullptr);
        PrefsStore::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    /// A session's model over the game's configuration and a clock that reads `deviceNow` plus its offset.
    void StartSession() {
        auto configs = ClientConfigSourceRepository(nullptr).LoadLocal();
        auto time = std::make_shared<TimeContextClientOffline>([this] { return deviceNow; });
        Task<std::shared_ptr<GameDataModel>> created = GameDataModel::Create(
            "Test", configs, InitialUserDataFactory(configs).CreateInitial("debug-user", deviceNow),
            std::make_shared<ModelCommandExecutorDummy>(), time, GameDataModelServices{});
        for (int i = 0; i < 100 && !created.IsCompleted(); ++i)
            Frames();
        ASSERT_TRUE(created.IsCompleted());
        model = created.Result();
    }
    void BuildPages() {
        pages = std::make_unique<DebugPages>(DebugPagesContext{
            .dataModel = [this]() -> IDataModel* { return model.get(); },
            .reboot = [this] { ++reboots; },
            .samplers = {},
            .showMPButton = {},
            .localMPFlow = [this](bool on) { localFlowCalls.push_back(on); },
            .heatmap = [this]() -> ai::IHeatmap* { return heatmap; },
            .deviceClock = [this] { return deviceNow; },
        });
        pages->Init(menu);
    }
    void Frames(int count = 1, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i) {
            clock.BeginFrame(seconds);
            scheduler.RunFrameStart();
            scenes.RunStarts();
            scenes.RunUpdates();
            menu.Update(static_cast<float>(seconds));
            if (pages)
                pages->Update();
            scenes.FlushDestroyed();
        }
    }

    template <typename Behaviour>
    Behaviour* Control(int id, DebugElementType type) {
        DebugElement element;
        if (!menu.TryGetElementCopy(id, type, element))
            return nullptr;
        return dynamic_cast<Behaviour*>(element.Control.Get());
    }
    std::string LabelText(int id) {
        auto* label = Control<DebugUILabelBehaviour>(id, DebugElementType::Label);
        return label && label->text ? label->text->Text() : "<none>";
    }
    std::string FieldText(int id) {
        auto* field = Control<DebugUIInputFieldBehaviour>(id, DebugElementType::InputField);
        return field ? field->Value() : "<none>";
    }
    bool Toggled(int id) {
        auto* toggle = Control<DebugUIToggleBehaviour>(id, DebugElementType::Toggle);
        return toggle && toggle->toggle && toggle->toggle->IsOn();
    }
    /// The texts of the panel's rows, in order: a row's side label, else its own text.
    std::vector<std::string> RowTexts(int panelId) {
        std::vector<std::string> texts;
        DebugElement panel;
        if (!menu.TryGetElementCopy(panelId, DebugElementType::Panel, panel))
            return texts;
        auto* behaviour = dynamic_cast<DebugUIPanelBehaviour*>(panel.Control.Get());
        for (const auto& row : behaviour->content->GetSceneObject().Children()) {
            auto* label = row->GetComponentInChildren<Label>(true);
            texts.push_back(label ? label->Text() : row->GetName());
        }
        return texts;
    }
    UserData Data() { return model->Current()->GetUserData(); }
    DateTime ModelNow() { return model->Current()->TimeContext().UtcNow(); }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    orvo::testing::TempFolder folder;
    PrefsStore prefs{folder / "prefs.json"};
    SceneManager scenes;
    RecordingBuildInfo info;
    Ref<SceneObject> parent;
    DebugMenu menu;
    DateTime deviceNow = Utc(2026, 3, 10, 9, 30);
    std::shared_ptr<GameDataModel> model;
    std::unique_ptr<DebugPages> pages;
    ai::IHeatmap* heatmap = nullptr;
    int reboots = 0;
    std::vector<bool> localFlowCalls;
};

TEST_F(DebugPagesTest, TheSpecificTimeMovesTheClockAndSwitchingOffBringsItBack) {
    StartSession();
    BuildPages();
    DebugMetagame& page = *pages->Metagame();

    page.SetInGameTime(-1);  // the sliders at their start: 1 January 2026
    EXPECT_EQ(FieldText(page.InputFieldIdGameTime()), "01/01/2026 00:00");
    EXPECT_EQ(LabelText(page.LabelIdGameTime()), "01/01/2026 00:00");
    EXPECT_TRUE(Toggled(page.ToggleIdDebugGameTimeEnabled()));
    EXPECT_EQ(info.gameTime, "on");
    EXPECT_TRUE(Data().UsingDebugDateTime);
    EXPECT_EQ(ModelNow().ticks, Utc(2026, 1, 1).ticks);

    menu.ConfigureToggle(page.ToggleIdDebugGameTimeEnabled(), false);  // as the player switches it off
    EXPECT_FALSE(page.DebugTimeEnabled());
    EXPECT_FALSE(Data().UsingDebugDateTime);
    EXPECT_EQ(ModelNow().ticks, deviceNow.ticks);
    EXPECT_EQ(LabelText(page.LabelIdGameTime()), "03/10/2026 09:30");
    EXPECT_EQ(info.gameTime, "");
}

TEST_F(DebugPagesTest, TypedDatesMoveTheClockOnlyWhenTheyAreDates) {
    StartSession();
    BuildPages();
    DebugMetagame& page = *pages->Metagame();
    ASSERT_EQ(FieldText(page.InputFieldIdGameTime()), "0");

    menu.ConfigureToggle(page.ToggleIdDebugGameTimeEnabled(), true);  // with the field's start text "0"
    EXPECT_FALSE(page.DebugTimeEnabled());
    EXPECT_FALSE(Data().UsingDebugDateTime);
    EXPECT_EQ(ModelNow().ticks, deviceNow.ticks);

    menu.ConfigureToggle(page.ToggleIdDebugGameTimeEnabled(), false);
    for (const auto& [typed, expected] : std::vector<std::pair<std::string, DateTime>>{
             {"12/24/2026 18:45", Utc(2026, 12, 24, 18, 45)},
             {"2027-02-03T04:05:06Z", Utc(2027, 2, 3, 4, 5, 6)},
         }) {
        menu.UpdateInputFieldValue(page.InputFieldIdGameTime(), typed);
        menu.ConfigureToggle(page.ToggleIdDebugGameTimeEnabled(), true);
        EXPECT_EQ(ModelNow().ticks, expected.ticks) << typed;
        menu.ConfigureToggle(page.ToggleIdDebugGameTimeEnabled(), false);
    }

    // Day 31 of February: refused with a line saying so, the clock unchanged.
    menu.ConfigureSlider(page.MonthSliderId(), 2);
    menu.ConfigureSlider(page.DaySliderId(), 31);
    page.SetInGameTime(-1);
    EXPECT_EQ(LabelText(page.LabelIdGameTime()), "02/31/2026 is not a date: nothing changed");
    EXPECT_EQ(ModelNow().ticks, deviceNow.ticks);
    EXPECT_FALSE(Data().UsingDebugDateTime);
}

TEST_F(DebugPagesTest, SeasonButtonsMoveOnlyToATimeInsideASeason) {
    StartSession();
    BuildPages();
    DebugMetagame& page = *pages->Metagame();
    ASSERT_GE(page.Seasons().size(), 2u);
    auto seasons = model->Configs().GetAll<SeasonPassConfig>();

    page.SetSeasonTimeMins(-1);  // the first season: no season runs two minutes before it
    EXPECT_FALSE(page.DebugTimeEnabled());
    EXPECT_EQ(ModelNow().ticks, deviceNow.ticks);

    page.SetSeasonEndTimeMins(-1);
    DateTime end = DateTimeHelper::StringToUTCDateTime(seasons[0]->EndDateUTC);
    EXPECT_EQ(ModelNow().ticks, end.ticks - DateTime::kTicksPerSecond);
    EXPECT_EQ(FieldText(page.InputFieldIdGameTime()), DebugMetagame::FormatTime(ModelNow()));

    page.SetSelectedSeason(-1, 1);
    page.SetSeasonTimeMins(-1);
    DateTime start = DateTimeHelper::StringToUTCDateTime(seasons[1]->StartDateUTC);
    EXPECT_EQ(ModelNow().ticks, start.ticks - 2 * 60 * DateTime::kTicksPerSecond);
    EXPECT_TRUE(Data().UsingDebugDateTime);
}

TEST_F(DebugPagesTest, TheClockLineRunsOnlyWhileThePageIsOpen) {
    StartSession();
    BuildPages();
    DebugMetagame& page = *pages->Metagame();
    menu.ShowRootPanel();
    menu.PushPanel(page.PanelId(), menu.RootPanelId());
    Frames();
    EXPECT_TRUE(page.ClockTimerRunning());
    EXPECT_EQ(LabelText(page.LabelIdGameTime()), "03/10/2026 09:30");  // at once
    deviceNow = Utc(2026, 3, 10, 9, 42);
    Frames(70);
    EXPECT_EQ(LabelText(page.LabelIdGameTime()), "03/10/2026 09:42");

    menu.PopPanel(page.PanelId());
    EXPECT_FALSE(page.ClockTimerRunning());
    deviceNow = Utc(2026, 3, 10, 10, 0);
    Frames(70);
    EXPECT_EQ(LabelText(page.LabelIdGameTime()), "03/10/2026 09:42");
    menu.PushPanel(page.PanelId(), menu.RootPanelId());
    Frames();
    EXPECT_EQ(LabelText(page.LabelIdGameTime()), "03/10/2026 10:00");
}

TEST_F(DebugPagesTest, TheSimulatedServerFailureIsReportedWithoutCredentials) {
    const std::string& sample = DebugMetagame::SampleServerFailureLog();
    EXPECT_GT(sample.size(), 3000u);
    for (const char* credential : {"eyJ", "Bearer", "bearer", "token=", "Token:"})
        EXPECT_EQ(sample.find(credential), std::string::npos) << credential;
    EXPECT_EQ(DebugMetagame::FormatServerException(sample), "\nSERVER:\n" + sample.substr(0, 700) + "\n\nCLIENT:");
    EXPECT_EQ(DebugMetagame::FormatServerException("short"), "\nSERVER:\nshort\n\nCLIENT:");

    std::vector<std::string> reported;
    int listener = Log::AddExceptionListener(
        [&](std::string_view message, std::string_view) { reported.emplace_back(message); });
    BuildPages();
    pages->Metagame()->ForceServerException(-1);
    Log::RemoveExceptionListener(listener);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find(DebugMetagame::FormatServerException(sample)), std::string::npos);
}

TEST_F(DebugPagesTest, LatenciesAreListedFastestFirstThreeToALine) {
    EXPECT_EQ(DebugMetagame::FormatLatencies({{"EastUs", 40}, {"WestEurope", 12}, {"Japan", 120}, {"NorthEurope", 12}}),
              "WestEurope (12), NorthEurope (12), EastUs (40), \nJapan (120),");
    EXPECT_EQ(DebugMetagame::FormatLatencies({}), "");
    BuildPages();  // an offline session measures nothing, and says so
    pages->Metagame()->OnGetLatencies(-1);
    EXPECT_EQ(LabelText(pages->Metagame()->LabelIdLatencies()), "This session measures no latencies (offline).");
    // "Reboot", the row after "Simulate server exception", runs the session's reboot.
    auto* reboot = Control<DebugUIButtonBehaviour>(pages->Metagame()->PanelId() + 3, DebugElementType::Button);
    ASSERT_NE(reboot, nullptr);
    reboot->button->onClick.Invoke();
    EXPECT_EQ(reboots, 1);
}

TEST_F(DebugPagesTest, TheRoomDropdownComesWithTheRoomBasedModeOnly) {
    prefs.SetString(std::string(Pref::kPrefix) + "RoomConfig", "no_such_room");
    BuildPages();
    DebugMultiplayer& page = *pages->Multiplayer();
    EXPECT_FALSE(DebugMenu::IsValidId(page.RoomCodeDropdownId()));
    EXPECT_EQ(info.gameMode, "Default");

    menu.SetDropdownIndex(page.GameModeDropdownId(), static_cast<int>(DebugGameMode::OnlineRoomBased));
    ASSERT_TRUE(DebugMenu::IsValidId(page.RoomCodeDropdownId()));
    EXPECT_EQ(RowTexts(page.PanelId()).back(), "Room Code");
    EXPECT_EQ(page.MatchConfigOverride()->CurrentRoomCode(), "room_dedicated_1");  // the unknown room replaced
    EXPECT_EQ(prefs.GetString(std::string(Pref::kPrefix) + "RoomConfig", ""), "room_dedicated_1");
    EXPECT_EQ(info.gameMode, "OnlineRoomBased; @room_dedicated_1");

    menu.SetDropdownIndex(page.RoomCodeDropdownId(), 4);
    EXPECT_EQ(info.gameMode, "OnlineRoomBased; @room_client_hosted_2");
    int room = page.RoomCodeDropdownId();
    menu.SetDropdownIndex(page.GameModeDropdownId(), static_cast<int>(DebugGameMode::OfflineSingle));
    EXPECT_FALSE(DebugMenu::IsValidId(page.RoomCodeDropdownId()));
    DebugElement gone;
    EXPECT_FALSE(menu.TryGetElementCopy(room, DebugElementType::Dropdown, gone));
    EXPECT_EQ(info.gameMode, "OfflineSingle");
}

TEST_F(DebugPagesTest, MatchSwitchesStartAsShippedAndAreStored) {
    BuildPages();
    DebugAIMP& ai = *pages->AIMP();
    EXPECT_EQ(RowTexts(ai.PanelId()),
              (std::vector<std::string>{"AI Activation", "Enable Opponent AI", "Enable AI Tackling",
                                        "Enable AI Shooting", "Use AI Scoring mode", "Enable AI Scoring Debug"}));
    EXPECT_TRUE(ai.GetOpponentAIEnabled() && ai.CanAITackle() && ai.CanAIShoot());
    EXPECT_FALSE(ai.GetAIScoringMode() || ai.ShowAIScoringDebug());
    EXPECT_EQ(ai.GetAIDebugMode(), DebugAIMP::DebugAIMode::On);
    std::vector<bool> heard;
    Disposable listening = ai.EnableAIScoringDebugChangedEvent.Subscribe([&](bool on) { heard.push_back(on); });
    // Its rows after the panel and its button: the dropdown, then the five toggles.
    auto* scoringDebug = Control<DebugUIToggleBehaviour>(ai.PanelId() + 7, DebugElementType::Toggle);
    ASSERT_NE(scoringDebug, nullptr);
    scoringDebug->toggle->SetIsOn(true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    EXPECT_TRUE(ai.ShowAIScoringDebug());

    DebugBaselayerVFXMP& vfx = *pages->BaselayerVFX();
    EXPECT_EQ(vfx.GoalExplosionOverrideKey(), FXKey::GoalExplosion_Dust);
    prefs.SetInt(std::string(Pref::kPrefix) + "Use Random Goal Explosion", 1);
    prefs.SetInt(std::string(Pref::kPrefix) + "Goal Explosion Override", static_cast<int>(FXKey::SelectedPlayer));
    pages->Init(menu);  // read again, as after a restart
    for (int i = 0; i < 20; ++i) {
        FXKey key = pages->BaselayerVFX()->GoalExplosionOverrideKey();
        EXPECT_TRUE(key == FXKey::GoalExplosion_Dust || key == FXKey::GoalExplosion_Electric);
    }
}

TEST_F(DebugPagesTest, TheAIAndEffectsPagesAreTheMatchsSwitchesAndTheActivationDecidesTheSidesTheComputerPlays) {
    BuildPages();
    ASSERT_EQ(DebugSwitches::Match(), pages->AIMP());
    struct Case {
        DebugAIMP::DebugAIMode mode;
        bool opponent;
        bool home, away;
    };
    using Mode = DebugAIMP::DebugAIMode;
    const Case cases[] = {{Mode::On, true, true, true},         {Mode::On, false, true, false},
                          {Mode::DisableHome, true, false, true}, {Mode::DisableAway, true, true, false},
                          {Mode::DisableAll, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.opponent);
        prefs.SetInt(std::string(Pref::kPrefix) + "AIDebugMode", static_cast<int>(c.mode));
        prefs.SetInt(std::string(Pref::kPrefix) + "EnableOpponentAI", c.opponent ? 1 : 0);
        pages->Init(menu);  // read again, as after a restart
        ASSERT_EQ(DebugSwitches::Match(), pages->AIMP());
        EXPECT_EQ(DebugSwitches::Match()->ComputerPlaysSide(0), c.home);
        EXPECT_EQ(DebugSwitches::Match()->ComputerPlaysSide(1), c.away);
    }
    prefs.SetInt(std::string(Pref::kPrefix) + "AITackle", 0);
    prefs.SetInt(std::string(Pref::kPrefix) + "Enable Wall Pass Visuals", 0);
    pages->Init(menu);
    EXPECT_FALSE(DebugSwitches::Match()->CanAITackle());
    ASSERT_EQ(DebugSwitches::Effects(), pages->BaselayerVFX()) << "the effects page is the effect switches";
    EXPECT_FALSE(DebugSwitches::Effects()->EnableWallPassVisuals());
    pages->DeInit();
    EXPECT_EQ(DebugSwitches::Match(), nullptr) << "a page taken away switches nothing";
    EXPECT_EQ(DebugSwitches::Effects(), nullptr);
}

TEST_F(DebugPagesTest, CameraShakeFieldsTakeOnlyNumbers) {
    BuildPages();
    DebugCameraShake& shake = *pages->CameraShake();
    std::vector<std::string> rows = RowTexts(shake.PanelId());
    EXPECT_EQ(rows, (std::vector<std::string>{"Shake amplitude", "Shake duration", "Shake frequency", "Test"}));
    int duration = shake.PanelId() + 3;  // the duration row: its panel, button, amplitude row, then it
    EXPECT_EQ(FieldText(duration), "0.50");
    menu.UpdateInputFieldValue(duration, "0.8");
    EXPECT_FLOAT_EQ(shake.TestData().Duration, 0.8f);
    for (const char* refused : {"x", "", "1.5s"}) {
        menu.UpdateInputFieldValue(duration, refused);
        EXPECT_EQ(FieldText(duration), "0.80") << refused;
        EXPECT_FLOAT_EQ(shake.TestData().Duration, 0.8f);
    }
    shake.OnDebugTestButtonPressed(-1);  // outside a match: nothing to shake, nothing fails
}

TEST_F(DebugPagesTest, HeatmapTogglesFlipTheirLayerAndThePageFollowsTheMatch) {
    BuildPages();
    EXPECT_EQ(pages->Heatmap(), nullptr);  // no match
    LayerHeatmap map;
    heatmap = &map;
    Frames();
    ASSERT_NE(pages->Heatmap(), nullptr);
    ASSERT_EQ(pages->Heatmap()->ToggleIds().size(), 3u);
    int second = pages->Heatmap()->ToggleIds()[1];
    EXPECT_FALSE(Toggled(second));
    menu.ConfigureToggle(second, true);
    EXPECT_EQ(map.debug, ai::LayerOfBit(1));
    menu.ConfigureToggle(second, false);
    EXPECT_EQ(map.debug, HeatmapLayer::None);

    heatmap = nullptr;  // the match ended
    Frames();
    EXPECT_EQ(pages->Heatmap(), nullptr);
    DebugElement gone;
    EXPECT_FALSE(menu.TryGetElementCopy(second, DebugElementType::Toggle, gone));
}

TEST_F(DebugPagesTest, HomeEntriesSitOnTheRootPanelAndEveryPageTakesAwayAllItAdded) {
    std::vector<std::string> before = RowTexts(menu.RootPanelId());
    prefs.SetInt(std::string(Pref::kPrefix) + "DebugPrefEnableLocalMPFlow", 1);
    BuildPages();
    EXPECT_EQ(localFlowCalls, std::vector<bool>{true});  // once, with the stored value
    std::vector<std::string> root = RowTexts(menu.RootPanelId());
    ASSERT_GT(root.size(), before.size() + 3);
    EXPECT_EQ(std::vector<std::string>(root.begin(), root.begin() + before.size()), before);
    EXPECT_EQ(std::vector<std::string>(root.begin() + before.size(), root.begin() + before.size() + 3),
              (std::vector<std::string>{"Show MP Button", "Enable Local Multiplayer Flow", "Enter Benchmark"}));
    for (const char* page : {"Metagame", "Multiplayer", "AIMP", "BaselayerVFXMP", "Camera Shake", "Pitch Greybox",
                             "UI", "Asset Debug"})
        EXPECT_NE(std::find(root.begin(), root.end(), page), root.end()) << page;

    // Every id the pages made is gone after their DeInit; the menu's own stay.
    std::vector<int> made;
    for (int id = 0; id < 400; ++id) {
        for (int kind = 0; kind <= static_cast<int>(DebugElementType::InputField); ++kind) {
            DebugElement element;
            if (menu.TryGetElementCopy(id, static_cast<DebugElementType>(kind), element) &&
                element.CreateBy != &menu)
                made.push_back(id);
        }
    }
    EXPECT_GT(made.size(), 60u);
    pages->DeInit();
    Frames();
    for (int id : made) {
        for (int kind = 0; kind <= static_cast<int>(DebugElementType::InputField); ++kind) {
            DebugElement element;
            EXPECT_FALSE(menu.TryGetElementCopy(id, static_cast<DebugElementType>(kind), element)) << id;
        }
    }
    EXPECT_EQ(RowTexts(menu.RootPanelId()), before);
    DebugElement corner;
    EXPECT_TRUE(menu.TryGetElementCopy(menu.DebugMenuPanelId(), DebugElementType::Panel, corner));
}

TEST_F(DebugPagesTest, PitchMultiplierAndUISwitchesAreStored) {
    BuildPages();
    DebugPitchGreybox& pitch = *pages->PitchGreybox();
    int use = pitch.PanelId() + 2;
    int size = pitch.PanelId() + 3;
    menu.ConfigureSlider(size, 2.25f);
    EXPECT_FLOAT_EQ(pitch.DebugPitchSize(), 1.0f);  // the multiplier is off
    auto* slider = Control<DebugUISliderBehaviour>(size, DebugElementType::Slider);
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->DecimalPlaces(), 2);
    EXPECT_EQ(slider->valueText->Text(), "2.25");
    menu.ConfigureToggle(use, true);
    EXPECT_FLOAT_EQ(pitch.DebugPitchSize(), 2.25f);

    menu.ConfigureToggle(pages->UI()->PanelId() + 3, true);  // "Display Debug Input Bindings"
    pages->Init(menu);                                        // a restart reads them back
    EXPECT_FLOAT_EQ(pages->PitchGreybox()->DebugPitchSize(), 2.25f);
    EXPECT_TRUE(pages->UI()->DisplayDebugInputBindings());
    EXPECT_FALSE(Toggled(pages->UI()->PanelId() + 2));  // the HUD switch starts off on every run
}

TEST_F(DebugPagesTest, DropdownsKeepTheChosenTextAndFieldsHearCodeAtOnceAndTypingWhenItEnds) {
    int panel = menu.AddPanel(0, 0, 500, true, "Rows", this, DebugMenu::InvalidId, false);
    menu.PushPanel(panel, DebugMenu::InvalidId);
    std::vector<int> chosen;
    int dropdown = menu.AddDropdown(panel, 1, {"a", "b", "c"}, [&](int, int index) { chosen.push_back(index); }, this);
    ASSERT_TRUE(menu.ConfigureDropdown(dropdown, std::vector<std::string>{"c", "b"}));
    auto* behaviour = Control<DebugUIDropdownBehaviour>(dropdown, DebugElementType::Dropdown);
    EXPECT_EQ(behaviour->dropdown->Value(), 1);
    EXPECT_EQ(behaviour->text->Text(), "b");
    ASSERT_TRUE(menu.ConfigureDropdown(dropdown, std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(behaviour->dropdown->Value(), 0);
    EXPECT_TRUE(chosen.empty());
    menu.SetDropdownIndex(dropdown, 1);
    EXPECT_EQ(chosen, std::vector<int>{1});
    int empty = menu.AddDropdown(panel, 0, {}, nullptr, this);
    EXPECT_TRUE(DebugMenu::IsValidId(empty));  // added, showing no options
    EXPECT_FALSE(menu.ConfigureDropdown(empty, 0, {}, nullptr));

    std::vector<std::string> heard;
    int field = menu.AddInputField(panel, "start", [&](const std::string& text) { heard.push_back(text); }, this);
    EXPECT_TRUE(heard.empty());
    menu.UpdateInputFieldValue(field, "by code");
    EXPECT_EQ(heard, std::vector<std::string>{"by code"});
    Frames(3);  // the panel fades in: its rows become active
    InputField& input = *Control<DebugUIInputFieldBehaviour>(field, DebugElementType::InputField)->inputField;
    input.ActivateInputField();
    input.AppendTyped("!");
    EXPECT_EQ(heard.size(), 1u);  // not while typing
    input.DeactivateInputField();
    EXPECT_EQ(heard.back(), "by code!");
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

TEST_F(DebugPagesTest, ThePagesAreTheFrontEndsSwitchesAndTheEffectOverridesAsStored) {
    // Each stored switch, read back after a restart through the switches the game reads.
    struct Case {
        const char* what;
        std::function<void(PrefsStore&)> store;
        std::function<bool(const IDebugFrontEndSwitches&, const IDebugEffectSwitches&)> read;
    };
    auto key = [](const char* name) { return std::string(Pref::kPrefix) + name; };
    const Case cases[] = {
        {"as shipped", [](PrefsStore&) {},
         [](const IDebugFrontEndSwitches& f, const IDebugEffectSwitches& e) {
             return f.GameModeOnPlay() == DebugGameMode::Default && !f.AwayTeamInSinglePlayer() &&
                    f.PitchSizeMultiplier() == 1 && !f.DisplayDebugInputBindings() && !f.ShowMPButton() &&
                    !f.LocalMultiplayerFlow() && !e.GoalExplosionOverride() && !e.GoalCelebrationOverride() &&
                    !e.ForceSkillDodgeVFX();
         }},
        {"room-based mode and room",
         [&](PrefsStore& p) {
             p.SetInt(key("GameModeConfig"), static_cast<int>(DebugGameMode::OnlineRoomBased));
             p.SetString(key("RoomConfig"), "room_client_hosted_2");
         },
         [](const IDebugFrontEndSwitches& f, const IDebugEffectSwitches&) {
             return f.GameModeOnPlay() == DebugGameMode::OnlineRoomBased && f.RoomCode() == "room_client_hosted_2";
         }},
        {"away team", [&](PrefsStore& p) { p.SetInt(key("AwayTeamInSinglePlayer"), 1); },
         [](const IDebugFrontEndSwitches& f, const IDebugEffectSwitches&) { return f.AwayTeamInSinglePlayer(); }},
        {"pitch size",
         [&](PrefsStore& p) {
             p.SetInt(key("UseDebugPitchSize"), 1);
             p.SetFloat(key("DebugPitchSize"), 1.75f);
         },
         [](const IDebugFrontEndSwitches& f, const IDebugEffectSwitches&) { return f.PitchSizeMultiplier() == 1.75f; }},
        {"bindings", [&](PrefsStore& p) { p.SetInt(key("DisplayDebugInputBindings"), 1); },
         [](const IDebugFrontEndSwitches& f, const IDebugEffectSwitches&) { return f.DisplayDebugInputBindings(); }},
        {"MP button and local flow",
         [&](PrefsStore& p) {
             p.SetInt(key("DebugPrefShowMPButton"), 1);
             p.SetInt(key("DebugPrefEnableLocalMPFlow"), 1);
         },
         [](const IDebugFrontEndSwitches& f, const IDebugEffectSwitches&) {
             return f.ShowMPButton() && f.LocalMultiplayerFlow();
         }},
        {"explosion override",
         [&](PrefsStore& p) {
             p.SetInt(key("Use Debug Goal Explosion"), 1);
             p.SetInt(key("Goal Explosion Override"), static_cast<int>(FXKey::GoalExplosion_Electric));
         },
         [](const IDebugFrontEndSwitches&, const IDebugEffectSwitches& e) {
             return e.GoalExplosionOverride() == std::optional<std::string>("GoalExplosion_Electric");
         }},
        {"dodge", [&](PrefsStore& p) { p.SetInt(key("Force Skill Dodge VFX"), 1); },
         [](const IDebugFrontEndSwitches&, const IDebugEffectSwitches& e) { return e.ForceSkillDodgeVFX(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pages.reset();
        prefs.DeleteAll();
        c.store(prefs);
        BuildPages();
        ASSERT_EQ(DebugSwitches::FrontEnd(), pages.get());
        ASSERT_EQ(DebugSwitches::Effects(), pages->BaselayerVFX());
        EXPECT_TRUE(c.read(*DebugSwitches::FrontEnd(), *DebugSwitches::Effects()));
    }
    // The celebration override needs the session's celebrations: the stored one, or the first.
    StartSession();
    pages.reset();
    prefs.DeleteAll();
    prefs.SetInt(key("Use Debug Goal Celebration"), 1);
    BuildPages();
    ASSERT_FALSE(pages->BaselayerVFX()->GoalCelebrationIDs().empty());
    EXPECT_EQ(DebugSwitches::Effects()->GoalCelebrationOverride(), pages->BaselayerVFX()->GoalCelebrationIDs().front());
    pages->DeInit();
    EXPECT_EQ(DebugSwitches::FrontEnd(), nullptr) << "pages taken away switch nothing";
}

}  // namespace
}  // namespace orvo
