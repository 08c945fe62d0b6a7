// The debug menu's switches where the game reads them, in the window over an offline session: the kind of
// match the play button starts (the queue the search asks for, or the computer) and the side the person
// plays against the computer; a single-player match on the debug pitch size, with the effect overrides and
// the input bindings shown; the home screen's multiplayer button and the local multiplayer flow through
// the game-mode select and local play. Each switch is set to something the game would not do by itself.
#include "foundation/logging/debug_switches.h"
#include "match/core/field/field_boundaries.h"
#include "match/client/diagnostics/input_bindings_panel.h"
#include "match/client/view/window_match.h"
#include "match/presentation/view/match_presentation_hub.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "ui/screens/home/game_mode_select_panel.h"
#include "ui/screens/home/home_screen_panel.h"
#include "ui/screens/match/early_exit_popup.h"
#include "ui/screens/match/front_end_window.h"
#include "ui/screens/match/matchmaking_panel.h"

namespace orvo::test {
namespace {

// Two plain structs answer the debug menu's questions from their fields, and the fixture registers
// their addresses with DebugSwitches for as long as a test lives. A test therefore changes a field
// and the game sees it the next time it asks, with no second registration. OpenHome has to come
// first in the window tests, since it builds the front end that the popup lookup and the key
// presses work on. From there control runs from the home screen into the search, and for the
// computer on to a match reached through the launcher in the "Multiplayer" scene. The queue-name
// test needs no window and passes its switches straight to the function it checks.
struct FrontEndSwitches final : IDebugFrontEndSwitches {
    DebugGameMode mode = DebugGameMode::Default;
    std::string room;
    bool away = false, bindings = false, mpButton = false, localFlow = false;
    float pitch = 1;
    DebugGameMode GameModeOnPlay() const override { return mode; }
    std::string RoomCode() const override { return room; }
    bool AwayTeamInSinglePlayer() const override { return away; }
    float PitchSizeMultiplier() const override { return pitch; }
    bool DisplayDebugInputBindings() const override { return bindings; }
    bool ShowMPButton() const override { return mpButton; }
    bool LocalMultiplayerFlow() const override { return localFlow; }
};

// An empty optional means no override, which is how both fields start, so a test that leaves them
// alone plays with the teams' own effects.
struct EffectSwitches final : IDebugEffectSwitches {
    std::optional<std::string> explosion, celebration;
    std::optional<std::string> GoalExplosionOverride() const override { return explosion; }
    std::optional<std::string> GoalCelebrationOverride() const override { return celebration; }
};

class DebugSwitchesWindow : public FrontEndWindow {
protected:
    DebugSwitchesWindow() {
        DebugSwitches::SetFrontEnd(&frontEndSwitches);
        DebugSwitches::SetEffects(&effectSwitches);
    }
    // This body runs before the members are destroyed, so the global pointers are cleared while
    // the switches still exist. The matchmaking function is static too and may hold a lambda that
    // refers to a test's locals, so it is emptied here even when an assertion ends the test early.
    ~DebugSwitchesWindow() override {
        MatchmakingPanel::OnlineMatchmaking() = {};
        DebugSwitches::SetFrontEnd(nullptr);
        DebugSwitches::SetEffects(nullptr);
    }
    void OpenHome() {
        // The tutorial is finished before the front end is built, so its overlay does not lie over
        // the screens the tests tap through.
        session.dataModel->Ops().SkipToFinishMetaFTUE();
        frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
        // ASSERT_TRUE leaves the function with a bare return, so this helper has to return void.
        ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
        Frames(3);
    }
    // Gives an empty string both when there is no popup stack and when the stack has nothing on
    // it, so comparing with "" checks that no popup is open.
    std::string TopPopup() {
        Ref<UIPanel> top;
        if (auto* stack = frontEnd->Manager()->GetUIStackOrQueueByType(PanelType::PopupWindow))
            stack->TryPeek(top);
        return top ? top->GetPanelName() : "";
    }
    // Looks the launcher up afresh on each call and gives null while the "Multiplayer" scene is
    // not there, so it can be polled in RunUntil until the play button has brought the scene up.
    WindowGameplayLauncher* Launcher() {
        if (Scene* scene = scenes.GetScene("Multiplayer"))
            for (const auto& root : scene->RootObjects())
                if (auto* found = root->GetComponent<WindowGameplayLauncher>())
                    return found;
        return nullptr;
    }
    FrontEndSwitches frontEndSwitches;
    EffectSwitches effectSwitches;
};

TEST_F(DebugSwitchesWindow, TheGameModeOnPlayPicksTheQueueOrTheComputerAndTheAwaySwitchTheSide) {
    struct Case {
        DebugGameMode mode;
        const char* room;
        bool away;
        const char* queue;  // empty: the computer, without asking the services
    };
    const Case cases[] = {
        {DebugGameMode::Default, "", false, "offline"},
        {DebugGameMode::OnlineWithServer, "", false, "offline"},
        {DebugGameMode::OnlineWithClientHost, "", false, "offline"},  // the offline queue is one
        {DebugGameMode::OnlineRoomBased, "room_dedicated_2", false, "room_dedicated_2"},
        {DebugGameMode::OnlineRoomBased, "room_client_hosted_1", false, "room_client_hosted_1_no_server"},
        {DebugGameMode::OnlineRoomBased, "room_made_up", false, "offline"},  // no room of the list
        {DebugGameMode::OfflineSingle, "", false, ""},
        {DebugGameMode::OfflineSingle, "", true, ""},
    };
    OpenHome();
    const std::string me = session.dataModel->Current()->GetUserData().UserId;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " " + c.room + (c.away ? " away" : ""));
        frontEndSwitches.mode = c.mode;
        frontEndSwitches.room = c.room;
        frontEndSwitches.away = c.away;
        // A fresh string for each case: if it is still empty at the end, the search function was
        // not called.
        std::string queueAsked;
        // This search records its queue before its first wait, then fails, so an online case ends
        // at home instead of in a match. The short wait leaves time for the matchmaking screen to
        // be seen on top first.
        MatchmakingPanel::OnlineMatchmaking() = [&](std::string queue,
                                                    CancellationToken token) -> Task<MatchInformation> {
            queueAsked = queue;
            co_await Scheduler::Seconds(0.2, token);
            throw std::runtime_error("no person to play");  // the search goes home
        };
        // The last two cases both find a match against the computer. Clearing the entry keeps the
        // first one's match from being taken for the second's.
        frontEnd->Manager()->GetBlackboard().Remove(MatchBlackboard::kMatchInformation);
        Tap(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIMatchmaking"; }, 60));
        // An empty expected queue marks a computer case. The others are done once the failed
        // search is back home, where the next case's key press has to start.
        if (*c.queue != '\0') {
            ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIHomeScreen"; }, 90));
            EXPECT_EQ(queueAsked, c.queue);
            continue;
        }
        MatchInformation found;
        ASSERT_TRUE(RunUntilMatchFound(found, 30 * 8));
        EXPECT_EQ(queueAsked, "") << "the computer is asked for without the services";
        EXPECT_EQ(found.Authority, MultiplayerAuthority::SinglePlayer);
        // Both sides of the comparison are booleans: with away off the person's id must be the
        // home team's, with away on it must not be.
        EXPECT_EQ(found.HomeTeamUserId == me, !c.away);
        // A found match does not go home by itself as a failed search does, so the panel is left
        // by hand before the next case.
        frontEnd->Manager()->OpenUIPanel("UIHomeScreen", true);
        Frames(5);
    }
}

TEST(DebugGameModeQueues, EachOnlineModeAsksForItsQueueOfTheEnvironment) {
    struct Case {
        DebugGameMode mode;
        const char* room;
        // No value means that the mode has no online queue at all, which is different from a queue
        // with an empty name.
        std::optional<std::string> queue;
    };
    // With the environment "Dev" the plain modes expect "dev" and the client-hosted mode
    // "dev_no_server". A room replaces the environment's name, and the suffix follows the kind of
    // room: room_client_hosted_3 gains "_no_server", room_local_server stays as it is.
    const Case cases[] = {
        {DebugGameMode::Default, "", "dev"},
        {DebugGameMode::Legacy, "", "dev"},
        {DebugGameMode::OnlineWithServer, "", "dev"},
        {DebugGameMode::OnlineWithClientHost, "", "dev_no_server"},
        {DebugGameMode::OnlineRoomBased, "room_local_server", "room_local_server"},
        {DebugGameMode::OnlineRoomBased, "room_client_hosted_3", "room_client_hosted_3_no_server"},
        {DebugGameMode::OfflineSingle, "", std::nullopt},
    };
    EXPECT_EQ(MatchmakingPanel::OnlineQueueFor("Dev", nullptr), "dev") << "without the debug tools";
    for (const Case& c : cases) {
        FrontEndSwitches switches;
        switches.mode = c.mode;
        switches.room = c.room;
        EXPECT_EQ(MatchmakingPanel::OnlineQueueFor("Dev", &switches), c.queue) << static_cast<int>(c.mode) << c.room;
    }
}

TEST_F(DebugSwitchesWindow, ASingleMatchPlaysOnTheDebugPitchWithTheOverridesAndShowsTheBindings) {
    OpenHome();
    std::string celebration;
    // There is no break, so the last celebration that is not the default wins. Any of them would
    // do: a default one could not show that the override had worked.
    for (const auto& config : session.dataModel->Configs().GetAll<GoalCelebrationConfig>())
        if (config->Id != GoalCelebrationGameData::DefaultGoalCelebrationId)
            celebration = config->Id;
    ASSERT_FALSE(celebration.empty()) << "the configuration has a celebration to put in";
    frontEndSwitches.pitch = 1.5f;
    frontEndSwitches.bindings = true;
    effectSwitches.explosion = "GoalExplosion_Electric";
    effectSwitches.celebration = celebration;
    // Read before the match starts, because the later checks are relative to it: from a scale of 1
    // the match must show 1.5, and home must bring back 1.
    const float scaleBefore = FieldBoundaries::Get().PitchScale;

    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return Launcher() != nullptr; }, 90));
    // The length and the script are set as soon as the launcher exists and before it has a match,
    // so that the match starts with them. The script's goal brings the explosion awaited further
    // down.
    Launcher()->_matchLengthSeconds = 12;
    Launcher()->_matchScript = "goal 3 home\n";
    ASSERT_TRUE(RunUntil([&] { return Launcher()->CurrentMatch() != nullptr; }, 30 * 10));
    WindowMatch& match = *Launcher()->CurrentMatch();
    EXPECT_FLOAT_EQ(FieldBoundaries::Get().PitchScale, scaleBefore * 1.5f);
    // m_MaxX is the unscaled limit, so the expected edge is that value times the whole scale, not
    // only times the debug factor.
    EXPECT_FLOAT_EQ(FieldBoundaries::Get().MaxX(), FieldBoundaries::Get().m_MaxX * scaleBefore * 1.5f);

    const GameplayData& data = match.Match().Client()->Data();
    // The overrides must reach both teams, not just the person's. The goalkeeper is held apart
    // from SoccerPlayers and needs a check of his own.
    for (const GameTeamData* team : {&data.homeTeam, &data.awayTeam}) {
        EXPECT_EQ(team->GoalExplosionData.GoalExplosionId, "GoalExplosion_Electric");
        for (const GameSoccerPlayerData& player : team->SoccerPlayers)
            EXPECT_EQ(player.GoalCelebrationData.GoalCelebrationId, celebration);
        EXPECT_EQ(team->Goalkeeper.GoalCelebrationData.GoalCelebrationId, celebration);
    }

    ASSERT_NE(match.BindingsPanel(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return !match.BindingsPanel()->Shown().empty(); }, 30));
    EXPECT_NE(match.BindingsPanel()->Shown().find("Pass: mouse leftButton"), std::string::npos) << match.BindingsPanel()->Shown();
    EXPECT_NE(match.BindingsPanel()->Shown().find("Shoot: "), std::string::npos);
    EXPECT_EQ(match.BindingsPanel()->Shown().find('<'), std::string::npos) << "no colour tags read from paths";
    Frames(30);
    Frame("debug-match-pitch-and-bindings.png", true);

    auto* hub = scenes.FindObjectOfType<MatchPresentationHub>();
    ASSERT_NE(hub, nullptr);
    // The hub has no last explosion until a goal has been presented, so the wait also proves that
    // the scripted goal came.
    ASSERT_TRUE(RunUntil([&] { return hub->LastGoalExplosion().has_value(); }, 30 * 20));
    EXPECT_EQ(*hub->LastGoalExplosion(), FXKey::GoalExplosion_Electric);
    Frame("debug-match-goal-on-the-wider-pitch.png", true);

    frontEnd->Manager()->OpenUIPanel("UIHomeScreen", true);  // the match goes with the launch
    Frames(5);
    // The boundaries are reached through a global accessor, so a scale left behind would carry
    // over into whatever reads them next.
    EXPECT_FLOAT_EQ(FieldBoundaries::Get().PitchScale, scaleBefore) << "the pitch comes back to its size";
}

TEST_F(DebugSwitchesWindow, TheMPButtonAndTheLocalFlowLeadThroughTheGameModeSelectAndLocalPlay) {
    OpenHome();
    // The pointer is kept for the whole test and used again after the home screen has been left
    // and reopened.
    auto* home = Panel<HomeScreenPanel>("UIHomeScreen");
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(home->_btnMultiplayer);
    EXPECT_FALSE(home->_btnMultiplayer->IsActiveSelf()) << "hidden without the switch";
    frontEndSwitches.mpButton = true;
    // Changing the field alone does not move a button already on the screen; the switches have to
    // be applied to the shown panel. The check after it looks at the whole hierarchy, since an
    // active button under an inactive parent would still be hidden.
    HomeScreenPanel::ApplyDebugSwitchesToShown();  // what the debug menu's change calls
    EXPECT_TRUE(home->_btnMultiplayer->IsActiveInHierarchy());
    Frame("debug-home-with-mp-button.png");

    // The button: the game-mode select; local play; its close goes back; its play goes to the search.
    home->OnBtnMultiplayerClicked();
    ASSERT_TRUE(RunUntil([&] { return TopPopup() == "UIGameModeSelect"; }, 30));
    Frames(10);
    Frame("debug-game-mode-select.png");
    Panel<GameModeSelectPanel>("UIGameModeSelect")->OnBtnLocalPlayClicked();
    ASSERT_TRUE(RunUntil([&] { return TopPopup() == "UILocalMultiplayer"; }, 30));
    Frames(10);
    Frame("debug-local-play.png");
    Panel<LocalMultiplayerPanel>("UILocalMultiplayer")->OnCloseButtonClicked();
    // Closing local play uncovers the select beneath it on the popup stack, and the home screen
    // stays the top screen throughout.
    ASSERT_TRUE(RunUntil([&] { return TopPopup() == "UIGameModeSelect"; }, 30));
    EXPECT_EQ(TopScreen(), "UIHomeScreen");
    Panel<GameModeSelectPanel>("UIGameModeSelect")->OnBtnLocalPlayClicked();
    ASSERT_TRUE(RunUntil([&] { return TopPopup() == "UILocalMultiplayer"; }, 30));
    Tap(SDL_SCANCODE_RETURN);  // the page's play
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIMatchmaking"; }, 60));
    EXPECT_EQ(TopPopup(), "") << "no menu stays over the search";
    frontEnd->Manager()->OpenUIPanel("UIHomeScreen", true);
    Frames(5);

    // The local flow: the play button goes through the game-mode select; quick play to the search.
    frontEndSwitches.localFlow = true;
    // Nothing is applied to the panel here, unlike for the button: the flow switch is read when
    // play is pressed.
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return TopPopup() == "UIGameModeSelect"; }, 30));
    EXPECT_EQ(TopScreen(), "UIHomeScreen");
    // The same key as before, but with the select open it goes to the popup and not to the home
    // screen's play button.
    Tap(SDL_SCANCODE_RETURN);  // quick play
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIMatchmaking"; }, 60));
    EXPECT_EQ(TopPopup(), "");
    frontEnd->Manager()->OpenUIPanel("UIHomeScreen", true);
    Frames(5);

    // The assignment resets the fields in place, so the address DebugSwitches holds stays valid
    // and only the button needs applying again.
    frontEndSwitches = FrontEndSwitches{};  // both off: the button goes, play goes straight to the search
    home->ApplyDebugSwitches();
    EXPECT_FALSE(home->_btnMultiplayer->IsActiveSelf());
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIMatchmaking"; }, 60));
    EXPECT_EQ(TopPopup(), "");
}

}  // namespace
}  // namespace orvo::test
