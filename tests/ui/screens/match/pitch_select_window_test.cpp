// The home pitch chosen as a player chooses it, in the window over an offline session: from the squad screen's
// pitch tab (a finger) to the pitch select, the next card reached with the keyboard and chosen with the
// gamepad, which loads it into the stadium and gives it its own theme, and its Apply pressed with the mouse;
// the next match is played on it, and the game started again offline still has it. With ORVO_PICTURES set,
// each step is saved there.
#include "assets/asset_management/asset_management_facade.h"
#include "engine/input/virtual_gamepad.h"
#include "engine/ui/event_system.h"
#include "engine/ui/widgets/toggle.h"
#include "foundation/audio/studio_event_emitter.h"
#include "metagame/client/save/offline_save_game.h"
#include "ui/screens/customisation/lists/customisation_lists.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/home/home_screen_panel.h"
#include "ui/screens/home/pitch_controller.h"
#include "ui/screens/match/early_exit_popup.h"
#include "ui/screens/match/front_end_window.h"
#include "ui/screens/match/playing_field_panel.h"
#include "ui/screens/match/window_gameplay_launcher.h"
#include "ui/screens/profile/pitch_select.h"
#include "ui/screens/squad/cards/ui_customisation_bench_item.h"
#include "ui/screens/squad/panels/ui_squad_select_panel.h"

namespace orvo::test {
namespace {

class PitchSelectWindow : public FrontEndWindow {
protected:
    std::string Picture(const char* step) const {
        const glm::ivec2 size = window->DrawableSize();
        return fmt::format("pitchselect-{}-{}x{}.png", step, size.x, size.y);
    }
    bool Loaded(const char* scene) const { return scenes.GetScene(scene) != nullptr; }
    /// A player past the tutorials who owns the stadium pitch besides the park he starts on.
    void OwnTheStadium() {
        OfflineSaveGameStorage storage(SerializationFacade::Create(), SavePath());
        session.handle->Dispose();
        Frames(1);
        UserData data = storage.Load();
        bool owned = false;
        for (OwnedItemData& pitch : data.PitchData.PitchDataList)
            if (pitch.Id == "pitch_stadium")
                owned = pitch.IsUnlocked = true;
        if (!owned)
            data.PitchData.PitchDataList.push_back({"pitch_stadium", true, false});
        storage.Save(data);
        StartSession(false);
        session.dataModel->Ops().SkipToFinishMetaFTUE();
    }
    void OpenFrontEnd() {
        _pitches = std::make_unique<PitchController>(AssetManagementFacade::Instance());
        FrontEndServices::PitchController() = _pitches.get();
        _pitches->Initialize(*session.dataModel);
        frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
        ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
        DrawnFrames(10);
    }
    void CloseFrontEnd() {
        _pitches->Deinitialize();
        frontEnd.reset();
        Frames(2);
        FrontEndServices::PitchController() = nullptr;
        _pitches.reset();
    }
    void TearDown() override {
        if (_pitches)
            CloseFrontEnd();
        FrontEndWindow::TearDown();
    }
    std::string SquadPitch() {
        MetaModelSnapshot model = session.dataModel->Current();
        return model->GetPlayerSquadAtIndex(model->GetUserData().SquadData.ActiveSquadIndex)->ActivePitchId;
    }
    UICustomisationBenchItem* Card(UIPitchSelectPanel& select, const std::string& id) {
        for (UIBenchItem* item : select._loopScrollViewer->BenchItemsInUse())
            if (item->Id() == id)
                return dynamic_cast<UICustomisationBenchItem*>(item);
        return nullptr;
    }

    std::unique_ptr<PitchController> _pitches;
};

TEST_F(PitchSelectWindow, TheChosenPitchIsTheNextMatchesAndARestartKeepsIt) {
    OwnTheStadium();
    ASSERT_NO_FATAL_FAILURE(OpenFrontEnd());
    ASSERT_TRUE(RunUntil([&] { return Loaded("Pitch_pitch_park_Home"); }, 120));
    auto* home = Panel<HomeScreenPanel>("UIHomeScreen");
    ASSERT_NE(home, nullptr);

    // The mouse opens the squad; a finger takes its pitch tab.
    Click(*home->_btnSquad);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UISquadSelect"; }, 60));
    DrawnFrames(10);
    auto* squad = Panel<UISquadSelectPanel>("UISquadSelect");
    ASSERT_NE(squad, nullptr);
    ASSERT_GE(squad->_customizeSelectionTabs.size(), 3u);
    TouchTap(squad->_customizeSelectionTabs[2]->GetSceneObject());
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIPitchSelect"; }, 60));
    auto* select = Panel<UIPitchSelectPanel>("UIPitchSelect");
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !select->IsLoading(); }, 120));
    DrawnFrames(20);
    Frame(Picture("1-park").c_str());
    EXPECT_FALSE(lastDrawn.windowCovered) << "the stadium shows behind the list";
    EXPECT_EQ(select->_loopScrollViewer->ItemIds().front(), "pitch_park") << "the pitches owned come first";
    UICustomisationBenchItem* stadium = Card(*select, "pitch_stadium");
    ASSERT_NE(stadium, nullptr);
    EXPECT_EQ(select->_loopScrollViewer->ItemIds().at(1), "pitch_stadium");

    // The keyboard moves the focus from the first card to the stadium's; the pad's A chooses it.
    auto selected = [] {
        SceneObject* at = UiEventSystem::Current() ? UiEventSystem::Current()->CurrentSelected() : nullptr;
        auto* item = at ? at->GetComponent<UIBenchItem>() : nullptr;
        return item ? item->Id() : std::string("none");
    };
    EXPECT_EQ(selected(), "pitch_park") << "the first card has the focus";
    {
        // The pad's first press wakes its focus where the finger left it; then right, to the stadium.
        orvo::testing::VirtualGamepad pad;
        DrawnFrames(3);
        Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        if (selected() != "pitch_stadium")
            Pad(pad, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
        EXPECT_EQ(selected(), "pitch_stadium");
        Pad(pad, SDL_CONTROLLER_BUTTON_A);
    }
    ASSERT_TRUE(RunUntil([&] { return Loaded("Pitch_pitch_stadium_Home") && !select->IsLoading(); }, 120));
    EXPECT_FALSE(Loaded("Pitch_pitch_park_Home")) << "the near half shows the stadium";
    ASSERT_NE(select->PitchMusic(), nullptr) << "the stadium's own theme";
    DrawnFrames(20);
    Frame(Picture("2-stadium-preview").c_str());
    EXPECT_EQ(SquadPitch(), "pitch_park") << "a preview equips nothing";

    // The mouse presses its Apply.
    ASSERT_TRUE(stadium->_btnApply && stadium->_btnApply->IsActiveInHierarchy());
    Click(*stadium->_btnApply);
    DrawnFrames(5);
    EXPECT_EQ(SquadPitch(), "pitch_stadium");
    Frame(Picture("3-stadium-applied").c_str());

    // Home, and the next match.
    frontEnd->Manager()->OpenUIPanel("UIHomeScreen", true);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIHomeScreen"; }, 60));
    EXPECT_EQ(select->PitchMusic() == nullptr || !select->PitchMusic()->IsPlaying(), true)
        << "the theme stops with the screen";
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIMatchmaking"; }, 60));
    MatchInformation found;
    ASSERT_TRUE(RunUntilMatchFound(found, 300));
    EXPECT_EQ(found.LocalUser.PitchId, "pitch_stadium") << "the match is played on the chosen pitch";
    ASSERT_TRUE(RunUntil([&] { return scenes.GetScene("Multiplayer") != nullptr; }, 30 * 10));
    for (const auto& root : scenes.GetScene("Multiplayer")->RootObjects())
        if (auto* launcher = root->GetComponent<WindowGameplayLauncher>())
            launcher->_matchLengthSeconds = 8;
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIPlayingField"; }, 30 * 8));
    EXPECT_TRUE(Loaded("Pitch_pitch_stadium_Home"));
    DrawnFrames(30);
    Frame(Picture("4-match").c_str(), true);
    auto* field = Panel<UIPlayingField>("UIPlayingField");
    ASSERT_NE(field, nullptr);
    ASSERT_TRUE(RunUntil([&] { return field->HasHandledMatchEnd(); }, 30 * 60));

    // Closed and started again offline: the save keeps the pitch, and home stands on it.
    CloseFrontEnd();
    RestartSession();
    EXPECT_EQ(SquadPitch(), "pitch_stadium");
    session.dataModel->Ops().SkipToFinishMetaFTUE();
    ASSERT_NO_FATAL_FAILURE(OpenFrontEnd());
    ASSERT_TRUE(RunUntil([&] { return Loaded("Pitch_pitch_stadium_Home"); }, 120));
    EXPECT_FALSE(Loaded("Pitch_pitch_park_Home"));
    // The match's rewards are collected first; then home stands on the stadium.
    for (int press = 0; press < 3 && TopScreen() != "UIHomeScreen"; ++press) {
        Tap(SDL_SCANCODE_RETURN);
        RunUntil([&] { return TopScreen() == "UIHomeScreen"; }, 60);
    }
    EXPECT_EQ(TopScreen(), "UIHomeScreen");
    DrawnFrames(20);
    Frame(Picture("5-home-after-restart").c_str());
}

}  // namespace
}  // namespace orvo::test
