// The leaderboards: which copy of the player's own row is pinned for where the list has scrolled, the boards'
// queries (ranks 1 to 100 with the player's true rank pinned below, answers that arrive after the board was
// hidden), and the shipped leaderboard screen over a generated board.
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/lists/loop_scroll_rect.h"
#include "ui/screens/season/leaderboard_boards.h"
#include "ui/screens/season/leaderboard_list.h"
#include "ui/screens/season/league_panels.h"
#include "ui/screens/squad/squad_world.h"

namespace orvo::test {
namespace {

using squadtest::ShippedDataModel;

/// A list that draws no cells and reports the laid-out range it is given.
class ReportingList final : public ILoopScrollRect {
public:
    void SetSources(ILoopScrollPrefabSource*, ILoopScrollDataSource*, const Object&) override {}
    int TotalCount() const override { return count; }
    void SetTotalCount(int value) override { count = value; }
    void RefillCells() override {}
    void RefreshCells() override {}
    void ClearCells() override { count = 0; }
    // Only records the target. The laid-out range does not follow, so a test that needs the list
    // scrolled sets shown itself.
    void ScrollToCellWithinTime(int index, float) override { scrolledTo = index; }
    SceneObject* Content() const override { return nullptr; }
    bool IsHorizontal() const override { return false; }
    bool IsVertical() const override { return true; }
    std::optional<LaidOutCells> LaidOut() const override { return shown; }
    int count = 0;
    // -1 stands for no scroll asked yet, as 0 is a valid row.
    int scrolledTo = -1;
    // Empty until a test fills it, which is the state a list is in before it has laid out any
    // cells.
    std::optional<LaidOutCells> shown;
};

UILeaderboardData Row(const std::string& name, int trophies, bool self = false) {
    UILeaderboardData row;
    row.PlayerName = name;
    row.NumTrophies = trophies;
    row.IsPlayerSelf = self;
    return row;
}

/// A list of rows with its two pinned rows, as the board template has it.
struct PinnedList {
    // The viewer keeps a pointer to this struct's own list, so the struct must stay where it was
    // built for as long as the viewer is used.
    explicit PinnedList(SceneManager& scenes) {
        Ref<SceneObject> object = scenes.CreateObject("Board");
        viewer = &object->AddComponent<UILeagueLeaderboardLoopScrollViewer>();
        viewer->list = &list;
        // Each pair holds the addresses of a holder field and its row field, so the top and bottom
        // pins are built alike.
        for (auto [parent, item] : {std::pair{&viewer->_topStickyPlayerItemParent, &viewer->_topStickyPlayerItem},
                                    std::pair{&viewer->_bottomStickyPlayerItemParent, &viewer->_bottomStickyPlayerItem}}) {
            Ref<SceneObject> holder = scenes.CreateObject("Sticky");
            // Holders start hidden, so a pin seen by a test was switched on by the viewer.
            holder->SetActive(false);
            Ref<SceneObject> row = scenes.CreateObject("Row");
            row->SetParent(holder.Get(), false);
            *parent = holder;
            *item = Ref<UILeagueLeaderboardLoopScrollItem>(&row->AddComponent<UILeagueLeaderboardLoopScrollItem>());
        }
    }
    ReportingList list;
    UILeagueLeaderboardLoopScrollViewer* viewer = nullptr;
};

// Trophies fall from 100 to 91, so sorting leaves the rows where they are and selfAt is also the
// player's index. With -1 no row matches, which gives a board without the player.
std::vector<UILeaderboardData> TenRows(int selfAt) {
    std::vector<UILeaderboardData> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(Row("P" + std::to_string(i), 100 - i, i == selfAt));
    return rows;
}

TEST(LeaderboardList, PinsThePlayersOwnRowOnlyWhileItIsOutOfView) {
    SceneManager scenes;
    ShippedDataModel model;
    PinnedList board(scenes);
    // The last three arguments say whether the player is among the rows and, if not, the rank and
    // row to pin instead. Here the player is listed, so -1 and an empty row fill those places.
    board.viewer->Initialize(&model, TenRows(5), true, -1, UILeaderboardData());
    EXPECT_EQ(board.viewer->PlayerIndex(), 5);
    EXPECT_EQ(board.list.scrolledTo, 5) << "the list opens on the player's row";
    EXPECT_FALSE(board.viewer->IsTopStickyShown());
    EXPECT_FALSE(board.viewer->IsBottomStickyShown());

    struct Case {
        const char* what;
        // Holds the first cell's index and offset, then the last cell's. With the player at index
        // 5, {5, -20, 9, 0} means the row is first and cut by 20, past the bound of 15, so it is
        // pinned on top; a cut of 10 is tolerated. A row one index outside the range (first cell
        // 6) is not pinned either, but two outside (first cell 7, or last cell 3) is.
        LaidOutCells shown;
        bool top, bottom;
    };
    // Offsets beyond the spacing bounds (-15 above, 15 below) count as cut off.
    const Case cases[] = {
        {"inside the view", {2, 0, 8, 0}, false, false},
        {"first, cut off at the top", {5, -20, 9, 0}, true, false},
        {"first, hardly cut", {5, -10, 9, 0}, false, false},
        {"last, cut off at the bottom", {1, 0, 5, 20}, false, true},
        {"scrolled out above", {7, 0, 9, 0}, true, false},
        {"scrolled out below", {0, 0, 3, 0}, false, true},
        {"just next to the range", {6, 0, 9, 0}, false, false},
    };
    for (const Case& c : cases) {
        // Clears the pins of the previous case so that each one is judged alone. The player's
        // index survives, as later cases still pin the row.
        board.viewer->Reset();
        board.list.shown = c.shown;
        board.viewer->OnScrollRectValueChanged();
        EXPECT_EQ(board.viewer->IsTopStickyShown(), c.top) << c.what;
        EXPECT_EQ(board.viewer->IsBottomStickyShown(), c.bottom) << c.what;
    }
    // The pinned copy is the player's row with its place in the list.
    board.list.shown = LaidOutCells{7, 0, 9, 0};
    board.viewer->OnScrollRectValueChanged();
    // Ranks count from 1, so index 5 shows as rank 6.
    EXPECT_EQ(board.viewer->_topStickyPlayerItem->Rank(), 6);
    EXPECT_TRUE(board.viewer->_topStickyPlayerItem->Data().IsPlayerSelf);

    // A board without the player's row pins nobody, wherever it scrolls.
    board.viewer->Initialize(&model, TenRows(-1), true, -1, UILeaderboardData());
    for (const Case& c : cases) {
        board.list.shown = c.shown;
        board.viewer->OnScrollRectValueChanged();
        EXPECT_FALSE(board.viewer->IsTopStickyShown()) << c.what;
        EXPECT_FALSE(board.viewer->IsBottomStickyShown()) << c.what;
    }

    // Ranked outside the list: pinned below with the true rank, and scrolling changes nothing.
    board.viewer->Initialize(&model, TenRows(-1), false, 101, Row("Me", 3, true));
    // Initialize alone has pinned the row; no scroll was reported in between.
    EXPECT_TRUE(board.viewer->IsBottomStickyShown());
    EXPECT_EQ(board.viewer->_bottomStickyPlayerItem->Rank(), 101);
    EXPECT_EQ(board.viewer->_bottomStickyPlayerItem->Data().PlayerName, "Me");
    // The same range shape that would decide a pin for a listed player. Here it must neither clear
    // the bottom pin nor raise the top one.
    board.list.shown = LaidOutCells{0, 0, 3, 0};
    board.viewer->OnScrollRectValueChanged();
    EXPECT_TRUE(board.viewer->IsBottomStickyShown());
    EXPECT_FALSE(board.viewer->IsTopStickyShown());
}

TEST(LeaderboardList, RowsAreSortedByTrophiesKeepingTheBoardsOrderForEqualCounts) {
    LeaderboardResponse response;
    // Every row has rank 0, so the order can come only from trophies and arrival. B and D tie at
    // 30 and A and C at 10, and each pair must keep its order, which an unstable sort would not
    // guarantee.
    for (auto [name, trophies] : std::vector<std::pair<std::string, int>>{{"A", 10}, {"B", 30}, {"C", 10}, {"D", 30}})
        response.Rows.push_back(LeaderboardRow{0, {name, "", 0, trophies}, false});
    std::vector<std::string> order;
    for (const UILeaderboardData& row : SortedLeaderboardRows(response))
        order.push_back(row.PlayerName);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "D", "A", "C"}));
}

/// Boards whose answers the test gives: the top ranks at once, the rows around the player when released.
class HeldBoards final : public ILeaderboardFacade {
public:
    Task<LeaderboardResponse> GetBetweenRanks(int startRank, int endRank) override {
        // Applies the argument check for ranks, so a board asking for a range it refuses fails
        // here too.
        LeaderboardArguments::CheckRanks(startRank, endRank);
        co_return top;
    }
    // Hands out the task of a single source, so the caller stays waiting until the test sets a
    // result on around.
    Task<LeaderboardResponse> GetAroundPlayer(int) override { return around.GetTask(); }
    Task<LeaderboardResponse> GetLeagueForPlayer() override { co_return top; }
    LeaderboardResponse top;
    TaskCompletionSource<LeaderboardResponse> around;
};

// Trophies are 10000 - rank, from 9999 at rank 1 down to 9900 at rank 100, so sorting by trophies
// keeps rank order. A selfRank outside 1..count, such as 101 or -1, marks nobody as the player.
LeaderboardResponse Ranks(int count, int selfRank) {
    LeaderboardResponse board;
    for (int rank = 1; rank <= count; ++rank)
        board.Rows.push_back(LeaderboardRow{rank, {"Player " + std::to_string(rank), "", 0, 10000 - rank},
                                            rank == selfRank});
    return board;
}

struct TopPlayersBoard {
    TopPlayersBoard(SceneManager& scenes, ShippedDataModel& model) : list(scenes) {
        // The board sits on the same object as its list viewer. The list member is declared first
        // and so is fully built before the board is wired to it.
        board = &list.viewer->GetSceneObject().AddComponent<UILeagueLeaderboardLeagueTopPlayers>();
        board->_loopScrollViewer = Ref<UILeagueLeaderboardLoopScrollViewer>(list.viewer);
        board->Initialize(&model);
    }
    PinnedList list;
    UILeagueLeaderboardLeagueTopPlayers* board = nullptr;
};

TEST(LeaderboardBoards, TheTopHundredHoldsRankOneHundredAndPinsRankOneHundredAndOneBelow) {
    SceneManager scenes;
    ShippedDataModel model;
    auto boards = std::make_shared<HeldBoards>();
    model.leaderboards = boards;
    struct Case {
        int rank;
        bool pinnedBelow;
    };
    // At rank 100 the player is already in the top rows and needs no pin. At 101 Ranks marks
    // nobody, so the player is known only from the answer around them.
    for (const Case c : {Case{100, false}, Case{101, true}}) {
        boards->top = Ranks(100, c.rank);
        // A completed source cannot take a second result, so each case gets a new one. It must be
        // in place before ShowUIAsync asks for its task.
        boards->around = {};
        TopPlayersBoard top(scenes, model);
        Task<> showing = top.board->ShowUIAsync();
        LeaderboardResponse around;
        around.Rows = {{c.rank - 1, {"Above", "", 0, 5}, false}, {c.rank, {"Me", "", 0, 4}, true}};
        boards->around.TrySetResult(around);
        // No frames run here, so the wait has to finish inside TrySetResult itself.
        ASSERT_TRUE(showing.IsCompleted()) << c.rank;
        // The count stays 100 in both cases: rows from the answer around the player are not added
        // to the list.
        EXPECT_EQ(top.list.viewer->Rows().size(), 100u);
        EXPECT_EQ(top.list.viewer->IsBottomStickyShown(), c.pinnedBelow) << c.rank;
        if (c.pinnedBelow) {
            EXPECT_EQ(top.list.viewer->_bottomStickyPlayerItem->Rank(), 101);
            EXPECT_TRUE(top.list.viewer->_bottomStickyPlayerItem->Data().IsPlayerSelf);
        }
    }
}

TEST(LeaderboardBoards, AnAnswerArrivingAfterTheBoardWasHiddenChangesNothing) {
    SceneManager scenes;
    ShippedDataModel model;
    auto boards = std::make_shared<HeldBoards>();
    boards->top = Ranks(100, -1);
    model.leaderboards = boards;
    TopPlayersBoard top(scenes, model);
    Task<> showing = top.board->ShowUIAsync();
    // Hides the board while the answer around the player is still outstanding.
    top.board->HideUI();
    ASSERT_TRUE(showing.IsCompleted()) << "hiding abandons the wait at once";
    LeaderboardResponse around;
    // Rank 150 lies outside the top hundred, so this row would be pinned below if the late answer
    // were still used. That makes the checks on the pin and the rows meaningful.
    around.Rows = {{150, {"Me", "", 0, 4}, true}};
    boards->around.TrySetResult(around);
    EXPECT_TRUE(top.list.viewer->Rows().empty());
    EXPECT_FALSE(top.list.viewer->IsBottomStickyShown());
    EXPECT_FALSE(top.board->IsShown());
}

class LeaderboardScreenTest : public ::testing::Test, public squadtest::SquadWorld {
protected:
    std::string TopScreen() {
        Ref<UIPanel> top;
        if (auto* stack = manager->GetUIStackOrQueueByType(PanelType::Screen))
            stack->TryPeek(top);
        // With no screen stack, or nothing on it, top stays null and the name comes back empty.
        return top ? top->GetPanelName() : "";
    }
};

TEST_F(LeaderboardScreenTest, OpensOnTheLeagueBoardAndPinsThePlayersRowScrolledOutOfView) {
    auto* panel = Open<UILeagueLeaderboardPanel>("UILeaderboard");
    ASSERT_NE(panel, nullptr);
    auto* league = dynamic_cast<UILeagueLeaderboardLeagueRank*>(panel->Board(LeaderboardCategory::LeagueRank));
    ASSERT_NE(league, nullptr);
    EXPECT_TRUE(league->IsShown());
    EXPECT_FALSE(panel->Board(LeaderboardCategory::TopPlayers)->IsShown());
    UILeagueLeaderboardLoopScrollViewer* list = league->_loopScrollViewer.Get();
    // The offline board holds its mock players plus the player's own row.
    ASSERT_EQ(list->Rows().size(), static_cast<std::size_t>(LeaderboardFacadeOffline::kMockPlayers + 1));
    const int self = list->PlayerIndex();
    ASSERT_TRUE(list->Rows()[static_cast<std::size_t>(self)].IsPlayerSelf);
    EXPECT_FALSE(list->IsTopStickyShown());
    EXPECT_FALSE(list->IsBottomStickyShown()) << "the list opens on the player's row";

    // Scrolled to the top, the player's row (a new player's, far down) is pinned below the list.
    LoopScrollRect* rect = list->_loopScrollRect.Get();
    ASSERT_NE(rect, nullptr);
    // Guards the next step: if the player ranked near the top, scrolling to row 0 would leave the
    // row in view and no pin could be expected.
    ASSERT_GT(self, 10);
    // A duration of 0 jumps to the row, and the frames after it let the layout and the pins catch
    // up.
    rect->ScrollToCellWithinTime(0, 0);
    Frames(2);
    EXPECT_TRUE(list->IsBottomStickyShown());
    EXPECT_EQ(list->_bottomStickyPlayerItem->Rank(), self + 1);
    rect->ScrollToCellWithinTime(self, 0);
    Frames(2);
    EXPECT_FALSE(list->IsBottomStickyShown());
    EXPECT_FALSE(list->IsTopStickyShown());

    // Tabs by the shoulder inputs, clamped at both ends; an index past the categories takes the last.
    panel->OnTabNavigate(-1);
    EXPECT_EQ(panel->CurrentPageIndex(), 0);
    panel->OnTabNavigate(1);
    EXPECT_EQ(panel->CurrentPageIndex(), 1);
    EXPECT_FALSE(league->IsShown());
    // Index 9 ends up as page 3, the Friends board.
    panel->OnLeaderboardToggleValueChanged(9, true);
    EXPECT_EQ(panel->CurrentPageIndex(), 3);
    EXPECT_TRUE(panel->Board(LeaderboardCategory::Friends)->IsShown());

    panel->OnBtnTrophyRoadClicked();
    Frames(4);
    EXPECT_EQ(TopScreen(), "UITrophyRoad");
}

TEST_F(LeaderboardScreenTest, TheHighestRankShowsNoTrophiesLabel) {
    struct Case {
        int trophies;
        bool label;
    };
    for (const Case c : {Case{120, true}, Case{5000, false}}) {
        // The count changes while the panel is closed, so the opening that follows works from the
        // new value.
        model.Edit([&](UserData& data) { data.LeagueData.CurrentTrophyCount = c.trophies; });
        auto* panel = Open<UILeagueLeaderboardPanel>("UILeaderboard");
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->_objTrophiesLabel->IsActiveSelf(), c.label) << c.trophies;
        // Closed before the next case so that the panel opens anew with the other trophy count.
        manager->CloseUIPanel("UILeaderboard");
        Frames(2);
    }
}

}  // namespace
}  // namespace orvo::test
