// The season screens as a player reaches them, in the window over an offline session: two won matches, then
// the season pass from the home screen's button (the mouse), a step claimed with claim-all and shown by the
// rewards screen; the trophy road from the league button, the leaderboard from there with the player's own
// row pinned while scrolled out of view (the mouse wheel), the boards walked by the keyboard's tab keys, a
// finger back to the trophy road and the back key home, and the top hundred over an online board that ranks the player further down. With ORVO_PICTURES
// set, each step is saved there.
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/ui/ui_geometry.h"
#include "metagame/client/online/online_services.h"
#include "support/sdl_mouse.h"
#include "ui/screens/home/home_screen_panel.h"
#include "ui/screens/match/front_end_window.h"
#include "ui/screens/season/leaderboard_boards.h"
#include "ui/screens/season/leaderboard_list.h"
#include "ui/screens/season/league_panels.h"
#include "ui/screens/season/season_pass_challenges_panel.h"
#include "ui/screens/season/season_pass_panel.h"
#include "ui/screens/season/season_pass_track_list.h"

namespace orvo::test {
namespace {

class SeasonFromHome : public FrontEndWindow {
protected:
    /// Matches won as the session records them: the points, trophies and challenges they bring.
    void WinMatches(int count) {
        for (int i = 0; i < count; ++i) {
            const std::string id = "season-match-" + std::to_string(i);
            session.dataModel->StartMatch(id, false);
            PlayerEndMatchStats stats;
            stats.MyGoalsScored = 3;
            stats.OpponentGoalsScored = 1;
            Task<> ended = session.dataModel->EndMatch(stats, id, false);
            ASSERT_TRUE(RunUntil([&] { return ended.IsCompleted(); }, 120));
            ended.Result();
        }
    }
    void OpenFrontEnd() {
        session.dataModel->Ops().SkipToFinishMetaFTUE();
        frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
        ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
        DrawnFrames(20);
        // The matches' own rewards come first: the rewards screen, collected with the keyboard.
        for (int presses = 0; presses < 20 && TopScreen() != "UIHomeScreen"; ++presses) {
            Tap(SDL_SCANCODE_RETURN);
            DrawnFrames(15);
        }
        ASSERT_EQ(TopScreen(), "UIHomeScreen");
        DrawnFrames(30);
    }
    void DrawnFrames(int count) {
        for (int i = 0; i < count; ++i)
            Frame(nullptr, true);  // drawn, so that every canvas is laid out where the pointer lands
    }
    /// The centre of an object in window pixels.
    glm::vec2 At(const SceneObject& object) {
        Canvas* canvas = nullptr;
        for (const SceneObject* up = &object; up != nullptr; up = up->Parent())
            if (auto* found = up->GetComponent<Canvas>())
                canvas = found;
        EXPECT_NE(canvas, nullptr) << object.Path();
        const UiRect rect = UiGeometry::CanvasRect(*object.GetComponent<RectTransform>());
        return canvas->CanvasToScreen(rect.position + rect.size * 0.5f);
    }
    void Click(const SceneObject& object) {
        for (const SDL_Event& event : orvo::testing::MouseClickEvents(window->Id(), At(object))) {
            PushSdlEvent(event);
            Frame(nullptr, true);
        }
        DrawnFrames(3);
    }
    void Wheel(const SceneObject& over, int notches) {
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.windowID = window->Id();
        move.motion.x = static_cast<int>(At(over).x);
        move.motion.y = static_cast<int>(At(over).y);
        PushSdlEvent(move);
        Frame(nullptr, true);
        for (int i = 0; i < std::abs(notches); ++i) {
            SDL_Event wheel{};
            wheel.type = SDL_MOUSEWHEEL;
            wheel.wheel.windowID = window->Id();
            wheel.wheel.y = notches > 0 ? 1 : -1;
            wheel.wheel.preciseY = static_cast<float>(wheel.wheel.y);
            PushSdlEvent(wheel);
            Frame(nullptr, true);
        }
        DrawnFrames(10);
    }
    HomeScreenPanel* Home() { return Panel<HomeScreenPanel>("UIHomeScreen"); }
};

TEST_F(SeasonFromHome, ASeasonPassStepClaimedFromHomeShowsOnTheRewardsScreen) {
    WinMatches(2);
    const std::string season = session.dataModel->Current()->GetCurrentSeasonPassConfig()->Id;
    ASSERT_GE(session.dataModel->Current()->GetUserPBPData(season).CurrentPointsCount, 50);
    OpenFrontEnd();
    ASSERT_EQ(TopScreen(), "UIHomeScreen");
    const int coins = Coins();
    Click(*Home()->_btnSeasonPass);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UISeasonPass"; }, 60));
    auto* pass = Panel<UISeasonPassPanel>("UISeasonPass");
    ASSERT_NE(pass, nullptr);
    DrawnFrames(75);  // the points count up to the track's marker
    Frame("season-1-pass.png", true);
    const std::vector<std::string> claimable = pass->GetClaimableRewardIds();
    ASSERT_FALSE(claimable.empty());
    ASSERT_TRUE(pass->_claimAllBtn->IsActiveSelf());

    Click(*pass->_claimAllBtn);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIRewards"; }, 90));
    const UserPBPData record = session.dataModel->Current()->GetUserPBPData(season);
    for (const std::string& id : claimable)
        EXPECT_NE(std::find(record.AcquiredRewardIds.begin(), record.AcquiredRewardIds.end(), id),
                  record.AcquiredRewardIds.end())
            << id;
    EXPECT_FALSE(pass->_claimAllBtn->IsActiveSelf()) << "the pass was redrawn before the rewards showed";
    auto* rewards = Panel<UIRewardsScreenPanel>("UIRewards");
    ASSERT_NE(rewards, nullptr);
    for (int reveals = 0; rewards->CurrentStage() == UIRewardsScreenPanel::Stage::Reveal && reveals < 10; ++reveals)
        Tap(SDL_SCANCODE_RETURN);
    ASSERT_EQ(rewards->CurrentStage(), UIRewardsScreenPanel::Stage::Summary);
    int shownCoins = 0;
    for (const Item& item : rewards->SummaryItems())
        shownCoins += item.Id == "Coin" ? item.Amount : 0;
    EXPECT_GE(shownCoins, 120) << "the first step's free coins are among what the summary shows";
    DrawnFrames(60);
    Frame("season-2-rewards.png", true);
    EXPECT_GT(Coins(), coins);

    // The pass's second tab: this week's challenges, the matches' progress on them.
    Tap(SDL_SCANCODE_RETURN);  // collect
    ASSERT_TRUE(RunUntil([&] { return TopScreen() != "UIRewards"; }, 90));
    frontEnd->Manager()->OpenUIPanel("UISeasonPassChallenges");
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UISeasonPassChallenges"; }, 60));
    auto* challenges = Panel<UISeasonPassChallengesPanel>("UISeasonPassChallenges");
    ASSERT_NE(challenges, nullptr);
    DrawnFrames(20);
    const MetaModelSnapshot model = session.dataModel->Current();
    EXPECT_EQ(challenges->List()->Challenges().size(), model->GetSeasonChallengeSet(challenges->CurrentTab()).size());
    Frame("season-3-challenges.png", true);
}

/// The global board of the hosted back end as the services answer it: the player far down the board.
class ServedBoard final : public ILeaderboardGlobal, public ILeaderboardLeagues {
public:
    explicit ServedBoard(int playerRank) {
        for (int rank = 1; rank <= 300; ++rank)
            _rows.push_back(LeaderboardRow{rank,
                                           {rank == playerRank ? "Player" : "Rival " + std::to_string(rank),
                                            "avatar_fox", 400 - rank, 5000 - rank * 10},
                                           rank == playerRank});
    }
    Task<LeaderboardResponse> GetBetweenRanks(int startRank, int endRank) override {
        LeaderboardResponse board;
        for (const LeaderboardRow& row : _rows)
            if (row.Rank >= startRank && row.Rank <= endRank)
                board.Rows.push_back(row);
        co_return board;
    }
    Task<LeaderboardResponse> GetAroundPlayer(int entries) override {
        LeaderboardResponse board;
        auto self = std::find_if(_rows.begin(), _rows.end(), [](const LeaderboardRow& row) { return row.IsPlayerSelf; });
        for (const LeaderboardRow& row : _rows)
            if (std::abs(row.Rank - self->Rank) <= entries)
                board.Rows.push_back(row);
        co_return board;
    }
    Task<LeaderboardResponse> GetLeagueForPlayer() override { co_return LeaderboardResponse{_rows}; }

private:
    std::vector<LeaderboardRow> _rows;
};

TEST_F(SeasonFromHome, TheTrophyRoadAndTheLeaderboardOpenFromHomeWithThePlayersRowPinned) {
    WinMatches(1);
    OpenFrontEnd();
    Click(*Home()->_btnLeague);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UITrophyRoad"; }, 60));
    DrawnFrames(75);
    Frame("league-1-trophy-road.png", true);
    SceneObject* toLeaderboard = frontEnd->Manager()->FindCachedPanel("UITrophyRoad")->GetSceneObject().FindChild(
        "Header/Leaderboard");
    ASSERT_NE(toLeaderboard, nullptr);
    Click(*toLeaderboard);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UILeaderboard"; }, 60));
    auto* panel = Panel<UILeagueLeaderboardPanel>("UILeaderboard");
    ASSERT_NE(panel, nullptr);
    DrawnFrames(10);

    // Offline: the generated board of the player's league, opened on the player's row.
    auto* league = dynamic_cast<UILeagueLeaderboardLeagueRank*>(panel->Board(LeaderboardCategory::LeagueRank));
    ASSERT_NE(league, nullptr);
    UILeagueLeaderboardLoopScrollViewer* list = league->_loopScrollViewer.Get();
    ASSERT_EQ(list->Rows().size(), static_cast<std::size_t>(LeaderboardFacadeOffline::kMockPlayers + 1));
    const int self = list->PlayerIndex();
    ASSERT_TRUE(list->Rows()[static_cast<std::size_t>(self)].IsPlayerSelf);
    EXPECT_FALSE(list->IsTopStickyShown());
    EXPECT_FALSE(list->IsBottomStickyShown());
    Frame("league-2-leaderboard.png", true);
    // The wheel scrolls the player's row out of view: its copy is pinned at the edge it left by.
    const bool far = self > 8;
    Wheel(list->GetSceneObject(), far ? 40 : -40);
    EXPECT_TRUE(far ? list->IsBottomStickyShown() : list->IsTopStickyShown());
    EXPECT_EQ((far ? list->_bottomStickyPlayerItem : list->_topStickyPlayerItem)->Rank(), self + 1);
    Frame("league-3-leaderboard-pinned.png", true);

    // The boards by the keyboard's tab keys (E on, Q back): club, then the top hundred.
    Tap(SDL_SCANCODE_E);
    EXPECT_EQ(panel->CurrentPageIndex(), 1);
    // Online: the hosted board ranks the player 250th, so the top hundred pins the true rank below.
    session.dataModel->Services().leaderboards = std::make_shared<LeaderboardFacadeOnline>(
        std::make_shared<ServedBoard>(250), std::make_shared<ServedBoard>(250));
    Tap(SDL_SCANCODE_E);
    ASSERT_EQ(panel->CurrentPageIndex(), 2);
    auto* top = dynamic_cast<UILeagueLeaderboardLeagueTopPlayers*>(panel->Board(LeaderboardCategory::TopPlayers));
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(RunUntil([&] { return top->_loopScrollViewer->Rows().size() == 100u; }, 60));
    EXPECT_TRUE(top->_loopScrollViewer->IsBottomStickyShown());
    EXPECT_EQ(top->_loopScrollViewer->_bottomStickyPlayerItem->Rank(), 250);
    DrawnFrames(10);
    Frame("league-4-top-hundred-online.png", true);
    Tap(SDL_SCANCODE_Q);
    EXPECT_EQ(panel->CurrentPageIndex(), 1);
    // A finger back to the trophy road, and the back key home from there.
    TouchTap(*panel->_btnTrophyRoad);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UITrophyRoad"; }, 60));
    Tap(SDL_SCANCODE_ESCAPE);
    DrawnFrames(10);
    EXPECT_EQ(TopScreen(), "UIHomeScreen") << "the back key leaves the trophy road";
}

}  // namespace
}  // namespace orvo::test
