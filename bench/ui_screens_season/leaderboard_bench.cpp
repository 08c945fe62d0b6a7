// Frame times of the leaderboard screen scrolling a board of 10,000 players in a 1280 x 720 window on the
// software rasteriser (SDL_VIDEODRIVER=offscreen, LP_NUM_THREADS=4), over an offline session whose league
// board is replaced by the large one: every frame moves the list by a row and a half, so cells are recycled
// and filled every frame, the player's pinned row follows, and the screen's canvas is drawn. Reports the
// median and the 99th percentile (16.7 ms holds 60 frames a second) with the draw calls and triangles of an
// average frame.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/tween/tween.h"
#include "engine/ui/lists/loop_scroll_rect.h"
#include "metagame/client/services/leaderboards.h"
#include "metagame/client/session/metagame_session_offline.h"
#include "support/bench_window.h"
#include "support/offline_bench_session.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/match/front_end.h"
#include "ui/screens/season/leaderboard_boards.h"
#include "ui/screens/season/leaderboard_list.h"
#include "ui/screens/season/league_panels.h"

namespace orvo {
namespace {

constexpr int kRows = 10000;

/// One board of 10,000 players with the player in the middle.
class LargeBoard final : public ILeaderboardFacade {
public:
    LargeBoard() {
        const char* avatars[] = {"avatar_default", "avatar_fox", "avatar_owl", "avatar_comet", "avatar_crown"};
        for (int rank = 1; rank <= kRows; ++rank)
            _board.Rows.push_back(LeaderboardRow{
                rank, {"Player " + std::to_string(rank), avatars[rank % 5], (kRows - rank) / 10, kRows * 2 - rank},
                rank == kRows / 2});
    }
    Task<LeaderboardResponse> GetBetweenRanks(int, int) override { co_return _board; }
    Task<LeaderboardResponse> GetAroundPlayer(int) override { co_return _board; }
    Task<LeaderboardResponse> GetLeagueForPlayer() override { co_return _board; }

private:
    LeaderboardResponse _board;
};

void BM_LeaderboardScrollFrame(benchmark::State& state) {
    bench::BenchWindow bench({.input = true, .scenes = true});
    Disposable tweens = TweenRunner::Main().AttachTo(bench.scheduler);
    OfflineSession session = bench::StartOfflineSession(bench, "orvo-leaderboard-bench");
    session.dataModel->Ops().SkipToFinishMetaFTUE();
    session.dataModel->Services().leaderboards = std::make_shared<LargeBoard>();
    {
        auto frontEnd = std::make_unique<FrontEnd>(bench.scenes, *session.dataModel);
        bench.FramesUntil([&] { return frontEnd->IsReady(); }, 600);
        UIManager& manager = *frontEnd->Manager();
        manager.OpenUIPanel("UILeaderboard");
        UILeagueLeaderboardLoopScrollViewer* list = nullptr;
        bench.FramesUntil(
            [&] {
                auto* panel = dynamic_cast<UILeagueLeaderboardPanel*>(manager.FindCachedPanel("UILeaderboard"));
                auto* board = panel ? dynamic_cast<UILeagueLeaderboardLeagueRank*>(
                                          panel->Board(LeaderboardCategory::LeagueRank))
                                    : nullptr;
                list = board ? board->_loopScrollViewer.Get() : nullptr;
                return list != nullptr && list->Rows().size() == static_cast<std::size_t>(kRows);
            },
            600);
        LoopScrollRect* rect = list ? list->_loopScrollRect.Get() : nullptr;
        if (rect == nullptr) {
            state.SkipWithError("the leaderboard did not show the large board");
        } else {
            for (int i = 0; i < 60; ++i)  // warm, not measured
                bench.Frame(true);
            bench::FrameTimes times(*bench.device);
            int row = 0;
            for (auto _ : state) {
                row = (row + 1) % (kRows - 20);
                times.Time([&] {
                    rect->ScrollToCellWithinTime(row * 3 / 2, 0);
                    bench.Frame(true);
                });
            }
            times.Report(state, "leaderboard");
        }
        frontEnd.reset();
        bench.Frame(false);
    }
    session.handle->Dispose();
    bench.Frame(false);
    tweens.Dispose();
}
BENCHMARK(BM_LeaderboardScrollFrame)->Iterations(60 * 10)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace orvo
