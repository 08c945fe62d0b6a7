// The loop a player repeats, in an offscreen window over an offline session: home, the play button by the
// keyboard, the search, the match against the computer played with the keyboard to its final whistle,
// the post-match screen with the real score, its league page and its statistics page with the match's own
// figures, the rewards screen opening a box and showing the match's coins, and home again with the new
// balance after the coins have flown to the counter. With ORVO_PICTURES set, each step is saved there.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/input/input_system.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/window.h"
#include "engine/render/components/camera.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"
#include "engine/render/scene_rendering.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "foundation/blackboard/blackboard.h"
#include "match/client/view/window_match.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/online/matchmaking_online.h"
#include "metagame/client/session/metagame_session_offline.h"
#include "metagame/model/queries/meta_game_model.h"
#include "support/offscreen_window.h"
#include "support/sdl_mouse.h"
#include "ui/framework/chrome/player_currency_hud.h"
#include "ui/framework/chrome/ui_hud_icon.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/home/home_screen_footballers.h"
#include "ui/screens/home/reward_fly.h"
#include "ui/screens/match/front_end.h"
#include "ui/screens/match/matchmaking_panel.h"
#include "ui/screens/match/playing_field_panel.h"
#include "ui/screens/match/post_match_panel.h"
#include "ui/screens/match/rewards_panel.h"
#include "ui/screens/match/window_gameplay_launcher.h"
#include "ui/screens/season/post_match_league_page.h"
#include "ui/screens/season/post_match_results.h"

namespace orvo::test {
namespace {

class FrontEndLoopTest : public ::testing::Test {
protected:
    FrontEndLoopTest() {
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        SceneManager::SetMain(&scenes);
        window = std::make_unique<Window>(testing::OffscreenWindowOptions());
        window->Attach(pump);
        device = std::make_unique<GraphicsDevice>();
        device->SetScreenSize(window->DrawableSize());
        Content::Main().LoadLayers();
        Content::Main().InstallSceneSource(scenes);
        tweens = TweenRunner::Main().AttachTo(scheduler);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        OfflineSessionOptions offline;
        offline.savePath = (folder / "OfflineSave.dat").string();
        offline.deviceClock = [this] { return now; };
        Task<OfflineSession> start = MetagameSessionOffline::Create(true, {}, true, nullptr, [] {}, offline);
        EXPECT_TRUE(RunUntil([&] { return start.IsCompleted(); }, 600));
        session = start.Result();
    }
    ~FrontEndLoopTest() override {
        frontEnd.reset();
        Frames(2);
        session.handle->Dispose();
        Frames(1);
        scenes.UnloadAll();
        tweens.Dispose();
        TweenRunner::Main().KillAll();
        device.reset();
        window.reset();
        SceneManager::SetMain(nullptr);
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }

    /// One frame; drawn only when a picture is asked for or `draw` is set (the match runs undrawn).
    void Frame(const char* picture = nullptr, bool draw = false) {
        clock.BeginFrame(1.0 / 30);
        scheduler.RunFrameStart();
        pump.PumpEvents();
        scenes.RunStarts();
        scenes.RunUpdates();
        scenes.RunLateUpdates();
        const char* pictures = std::getenv("ORVO_PICTURES");
        if (draw || (picture != nullptr && pictures != nullptr)) {
            RenderScene(*device);
            for (Canvas* canvas : Canvas::Active())
                CanvasDrawing::Draw(*canvas, *device);
            if (picture != nullptr && pictures != nullptr)
                device->ReadPixels().SavePng(std::filesystem::path(pictures) / picture);
            window->Swap();
        }
        scheduler.RunEndOfFrame();
        scenes.FlushDestroyed();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    bool RunUntil(const std::function<bool()>& done, int frames) {
        for (; frames > 0; --frames) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }
    void Key(SDL_Scancode code, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = code;
        event.key.keysym.sym = SDL_GetKeyFromScancode(code);
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&event);
    }
    void Tap(SDL_Scancode code) {
        Key(code, true);
        Frames(2);
        Key(code, false);
        Frames(2);
    }
    /// The screen on top of the screen stack.
    std::string TopScreen() {
        Ref<UIPanel> top;
        if (UIManager* manager = frontEnd->Manager())
            if (auto* stack = manager->GetUIStackOrQueueByType(PanelType::Screen))
                stack->TryPeek(top);
        return top ? top->GetPanelName() : "";
    }
    template <typename T>
    T* Panel(const char* name) {
        return dynamic_cast<T*>(frontEnd->Manager()->FindCachedPanel(name));
    }
    int Coins() { return session.dataModel->Current()->GetCurrencyAmountByType("Coin"); }

    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager scenes;
    EventPump pump;
    InputSystem input{pump};
    std::unique_ptr<Window> window;
    std::unique_ptr<GraphicsDevice> device;
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "orvo-front-end-loop";
    DateTime now = DateTime::FromParts(2026, 7, 10, 12, 0, 0, 0, DateTimeKind::Utc);
    OfflineSession session;
    std::unique_ptr<FrontEnd> frontEnd;
    Disposable tweens;
};

TEST_F(FrontEndLoopTest, HomeMatchPostMatchRewardsAndHomeAgain) {
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    Frames(20);
    Frame("1-home.png");
    ASSERT_EQ(TopScreen(), "UIHomeScreen");
    const int coinsBefore = Coins();
    const int trophiesBefore = session.dataModel->Current()->GetUserData().LeagueData.CurrentTrophyCount;
    const int matchesBefore = session.dataModel->Current()->GetUserData().TotalMatches;

    Tap(SDL_SCANCODE_RETURN);  // the play button takes the home screen's submit
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIMatchmaking"; }, 60));
    // A short match for the test: the launcher's length is the match's own configuration.
    ASSERT_TRUE(RunUntil([&] { return scenes.GetScene("Multiplayer") != nullptr; }, 30));
    for (const auto& root : scenes.GetScene("Multiplayer")->RootObjects())
        if (auto* launcher = root->GetComponent<WindowGameplayLauncher>())
            launcher->_matchLengthSeconds = 20;
    Frames(10);
    Frame("2-matchmaking-search.png");
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIPlayingField"; }, 30 * 8));

    // The person runs and tackles with the keyboard while the match plays to its final whistle.
    auto* field = Panel<UIPlayingField>("UIPlayingField");
    ASSERT_NE(field, nullptr);
    int frame = 0;
    bool sawResults = false;
    const bool ended = RunUntil(
        [&] {
            ++frame;
            if (frame % 90 == 1)
                Key(SDL_SCANCODE_D, true);
            if (frame % 90 == 45)
                Key(SDL_SCANCODE_D, false);
            if (frame % 60 == 30)
                Tap(SDL_SCANCODE_SPACE);
            if (frame == 200)
                Frame("3-match.png");
            WindowMatch* match = nullptr;
            if (Scene* scene = scenes.GetScene("Multiplayer"))
                for (const auto& root : scene->RootObjects())
                    if (auto* launcher = root->GetComponent<WindowGameplayLauncher>())
                        match = launcher->CurrentMatch();
            if (!sawResults && match != nullptr && match->IsDone()) {
                sawResults = true;
                Frames(20);
                Frame("4-final-whistle.png");
            }
            return field->HasHandledMatchEnd();
        },
        30 * 120);
    Key(SDL_SCANCODE_D, false);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(sawResults);
    ASSERT_EQ(field->LastDecision().route, MatchExitRoute::PostMatch);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIPostMatch"; }, 60));
    std::shared_ptr<const GameplayResult> result;
    ASSERT_TRUE(frontEnd->Manager()->GetBlackboard().TryGetValue("GameplaySessionResult", result));
    Frames(45);
    Frame("5-post-match.png");
    auto* post = Panel<PostMatchPanel>("UIPostMatch");
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->_textHomeScore->Text(), std::to_string(result->goalsScoredHome));
    EXPECT_EQ(post->_textAwayScore->Text(), std::to_string(result->goalsScoredAway));
    // The session recorded the match: one more played, its coins paid and waiting to be shown.
    const UserData& after = session.dataModel->Current()->GetUserData();
    EXPECT_EQ(after.TotalMatches, matchesBefore + 1);
    EXPECT_TRUE(after.OpenMatchId.empty());
    EXPECT_GT(Coins(), coinsBefore);
    EXPECT_FALSE(after.RewardsData.UnviewedRewards.empty());

    EXPECT_EQ(scenes.GetScene("Match"), nullptr) << "leaving the playing field ends the match";

    // The league page follows the banner: the bar runs from the trophies before the match to those now.
    auto* league = dynamic_cast<UIPostMatchResultsXP*>(post->_uiPostMatchXp.Get());
    auto* stats = dynamic_cast<UIPostMatchResultsStats*>(post->_uiPostMatchResults.Get());
    ASSERT_NE(league, nullptr);
    ASSERT_NE(stats, nullptr);
    ASSERT_TRUE(RunUntil([&] { return league->IsShown(); }, 60));
    EXPECT_FALSE(stats->IsShown());
    EXPECT_EQ(league->OldTrophyCount(), trophiesBefore);
    ASSERT_TRUE(league->RankBar().has_value());
    EXPECT_FLOAT_EQ(league->RankBar()->Bar().after,
                    RankBarFill(*league->RankBar()->Bar().rank, league->RankBar()->Bar().nextRank.get(),
                                after.LeagueData.CurrentTrophyCount));
    Frames(60);
    Frame("5b-post-match-league.png");

    // The statistics page shows the match's own figures, home left, in the configuration's order.
    Tap(SDL_SCANCODE_LEFT);  // from Next to the page switch
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(stats->IsShown());
    EXPECT_FALSE(league->IsShown());
    auto display = session.dataModel->Current()->Find<MatchResultsDisplayConfig>("MatchResultsDisplayConfig");
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(stats->Rows().size(), display->MatchResultsDisplay.size());
    for (std::size_t i = 0; i < stats->Rows().size(); ++i) {
        const auto figure = static_cast<std::size_t>(display->MatchResultsDisplay[i]);
        float home = result->HomePlayerMatchStats.MatchTrackerResults[figure];
        float away = result->AwayPlayerMatchStats.MatchTrackerResults[figure];
        const bool share = display->MatchResultsDisplay[i] == MatchResultDisplayType::BallHeldDuration;
        if (share)
            std::tie(home, away) = ResultShares(home, away);
        EXPECT_EQ(stats->Rows()[i]->_textHomePlayerScore->Text(), FormatResultValue(home, share)) << i;
        EXPECT_EQ(stats->Rows()[i]->_textAwayPlayerScore->Text(), FormatResultValue(away, share)) << i;
    }
    // The mouse flips the pages too, and does nothing else: back to the league page and to the statistics again.
    auto click = [&](glm::vec2 at) {
        for (SDL_Event event : orvo::testing::MouseClickEvents(window->Id(), at))
            SDL_PushEvent(&event);
        Frames(3);
    };
    const glm::vec2 switchButton{872, 640};  // window pixels: bottom right, left of "NEXT"
    click(switchButton);
    EXPECT_TRUE(league->IsShown());
    EXPECT_FALSE(stats->IsShown());
    click(switchButton);
    EXPECT_TRUE(stats->IsShown());
    Frames(10);
    EXPECT_EQ(TopScreen(), "UIPostMatch") << "a page's switch leads nowhere else";
    const float passes = result->HomePlayerMatchStats.MatchTrackerResults[static_cast<std::size_t>(
                             MatchResultType::TotalPasses)] +
                         result->AwayPlayerMatchStats.MatchTrackerResults[static_cast<std::size_t>(
                             MatchResultType::TotalPasses)];
    EXPECT_GT(passes, 0) << "a played match has passes on the page";
    Frames(5);
    Frame("5c-post-match-stats.png");

    // A box waits for the player (bought in the shop meanwhile): home opens the rewards screen, the box first.
    ASSERT_TRUE(session.dataModel->Ops().BuyShopPackage({"pkg_box_common", "Shop_LootBoxes"}));
    ASSERT_FALSE(session.dataModel->Current()->GetUserData().RewardsData.PendingGachas.empty());
    const int coinsAfterPurchase = Coins();

    Tap(SDL_SCANCODE_RETURN);  // the page's "Next"
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIRewards"; }, 90));
    auto* rewards = Panel<UIRewardsScreenPanel>("UIRewards");
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->CurrentStage(), UIRewardsScreenPanel::Stage::Box);
    Frames(5);
    Frame("6-rewards-box.png");
    Tap(SDL_SCANCODE_RETURN);  // open the box
    ASSERT_TRUE(RunUntil(
        [&] {
            return rewards->CurrentStage() == UIRewardsScreenPanel::Stage::Summary ||
                   rewards->CurrentStage() == UIRewardsScreenPanel::Stage::Reveal;
        },
        30));
    for (int reveals = 0; rewards->CurrentStage() == UIRewardsScreenPanel::Stage::Reveal && reveals < 10;
         ++reveals) {
        if (reveals == 0)
            Frame("7-rewards-reveal.png");
        Tap(SDL_SCANCODE_RETURN);
        Frames(2);
    }
    ASSERT_EQ(rewards->CurrentStage(), UIRewardsScreenPanel::Stage::Summary);
    // The summary holds the box's coins and the match's together.
    int summaryCoins = 0;
    for (const Item& item : rewards->SummaryItems())
        summaryCoins += item.Id == "Coin" ? item.Amount : 0;
    auto box = session.dataModel->Current()->Find<GachaBoxConfig>("box_common");
    ASSERT_NE(box, nullptr);
    EXPECT_GT(summaryCoins, box->Coins);
    Frames(60);
    Frame("8-rewards-summary.png");
    EXPECT_TRUE(session.dataModel->Current()->GetUserData().RewardsData.UnviewedRewards.empty());
    Tap(SDL_SCANCODE_RETURN);  // collect
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIHomeScreen"; }, 60));

    // The coins fly to the counter; home shows the new balance.
    Frames(12);
    Frame("9-coins-flying.png");
    Frames(90);
    Frame("10-home-again.png");
    EXPECT_FALSE(Camera::AllEnabled().empty()) << "the stadium is back behind the home screen";
    auto* hud = Panel<PlayerCurrencyHUD>("UITopHUD");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->_hudIconCoins->Text(), std::to_string(Coins()));  // the counter shows the new balance
    EXPECT_GT(Coins(), coinsAfterPurchase);                          // the box's coins
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST_F(FrontEndLoopTest, TheSearchSpeaksItsOwnTextAndLeavingALaunchEndsItsMatch) {
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIMatchmaking"; }, 60));
    auto* panel = Panel<MatchmakingPanel>("UIMatchmaking");
    ASSERT_NE(panel, nullptr);
    Frames(3);
    EXPECT_EQ(panel->StatusKey(), MatchmakingPanel::kSearchingKey);
    EXPECT_EQ(panel->_countdownText->GetSceneObject().GetComponent<Label>()->Text(),
              "Looking for an opponent...");

    // The match is launched; before the playing field takes it the panel is left for home.
    WindowGameplayLauncher* launcher = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Scene* scene = scenes.GetScene("Multiplayer"))
                for (const auto& root : scene->RootObjects())
                    if (auto* found = root->GetComponent<WindowGameplayLauncher>())
                        launcher = found;
            return launcher != nullptr && launcher->CurrentMatch() != nullptr;
        },
        30 * 8));
    ASSERT_EQ(TopScreen(), "UIMatchmaking");
    frontEnd->Manager()->OpenUIPanel("UIHomeScreen", true);
    Frames(3);
    EXPECT_EQ(TopScreen(), "UIHomeScreen");
    EXPECT_EQ(launcher->CurrentMatch(), nullptr) << "the launch's match was left running";
    EXPECT_EQ(scenes.GetScene("Match"), nullptr);
    Frames(30 * 3);
    EXPECT_EQ(TopScreen(), "UIHomeScreen");  // the abandoned launch hands nothing on
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST_F(FrontEndLoopTest, TheSquadStandsOnThePitchOnceAndLeavesWithTheHomeScreen) {
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    Frames(3);
    auto figures = [&] {
        int count = 0;
        SceneObject* stage = frontEnd->Manager()->_pitchLobbyCameraObject.Get();
        for (const auto& child : stage->Children())
            count += child->GetName().rfind("FrontEndFootballer_", 0) == 0 ? 1 : 0;
        return count;
    };
    const SquadData& squad = session.dataModel->Current()->GetUserData().SquadData.Squads.at(0);
    const int expected =
        static_cast<int>(squad.SoccerPlayerIds.size()) + (squad.GoalkeeperId.empty() ? 0 : 1);
    EXPECT_EQ(figures(), expected);
    auto* footballers = Panel<UIHomeScreenFootballers>("UIHomeScreenFootballers");
    ASSERT_NE(footballers, nullptr);
    footballers->ShowUI();  // shown again: the squad is made anew, not added to
    Frames(2);
    EXPECT_EQ(figures(), expected);
    EXPECT_EQ(footballers->ShownCharacters().size(), static_cast<std::size_t>(expected));
    footballers->HideUI();
    Frames(2);
    EXPECT_EQ(figures(), 0);
    footballers->HideUI();  // a second hide releases nothing more
    Frames(2);
    EXPECT_EQ(figures(), 0);
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST_F(FrontEndLoopTest, AnOnlineSearchThatTimesOutOrFaultsGoesHomeAndReportsNoMatch) {
    struct Case {
        const char* what;
        std::function<std::exception_ptr()> failure;
    };
    const Case cases[] = {
        {"time-out",
         [] {
             return std::make_exception_ptr(AggregateException(
                 {std::make_exception_ptr(TimeoutException("Matchmaking timed out after 120000 ms"))}));
         }},
        {"fault", [] { return std::make_exception_ptr(std::runtime_error("the services answered 500")); }},
    };
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    const int matches = session.dataModel->Current()->GetUserData().TotalMatches;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string queueAsked;
        MatchmakingPanel::OnlineMatchmaking() = [&](std::string queue,
                                                    CancellationToken token) -> Task<MatchInformation> {
            queueAsked = queue;
            co_await Scheduler::Seconds(0.5, token);
            std::rethrow_exception(c.failure());
        };
        Tap(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIMatchmaking"; }, 60));
        ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIHomeScreen"; }, 60));
        EXPECT_EQ(queueAsked, "offline");
        Frames(5);
        EXPECT_EQ(scenes.GetScene("Multiplayer"), nullptr);
        EXPECT_EQ(scenes.GetScene("Match"), nullptr);
    }
    MatchmakingPanel::OnlineMatchmaking() = {};
    EXPECT_EQ(session.dataModel->Current()->GetUserData().TotalMatches, matches);
    EXPECT_TRUE(session.dataModel->Current()->GetUserData().OpenMatchId.empty());
}

}  // namespace
}  // namespace orvo::test
