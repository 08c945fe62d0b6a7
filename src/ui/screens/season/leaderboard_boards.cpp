/*
 * Fills and hides the leaderboard boards. ShowUI starts an asynchronous query and does not wait
 * for it; the answer is stored, sorted and handed to the scroll viewer with the facts needed to
 * pin the player's row. The league board asks once, the top board twice in a row: first the rank
 * range, then the rows around the player. Both share the base's cancellation source, which is
 * cancelled when they are hidden or destroyed, so the code after an await checks its token before
 * it touches the board.
 */
#include "ui/screens/season/leaderboard_boards.h"

#include "engine/scene/scene_object.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/services/leaderboards.h"
#include "ui/screens/season/leaderboard_list.h"

namespace orvo {

ORVO_REGISTER(UIBaseLeaderboard) {}
ORVO_REGISTER(UILeagueLeaderboardLeagueRank) {
    type.Field("loopScrollViewer", &UILeagueLeaderboardLeagueRank::_loopScrollViewer);
}
ORVO_REGISTER(UILeagueLeaderboardLeagueTopPlayers) {
    type.Field("loopScrollViewer", &UILeagueLeaderboardLeagueTopPlayers::_loopScrollViewer)
        .Field("startRank", &UILeagueLeaderboardLeagueTopPlayers::_startRank)
        .Field("endRank", &UILeagueLeaderboardLeagueTopPlayers::_endRank);
}
ORVO_REGISTER(UILeagueLeaderboardLeagueClub) {}
ORVO_REGISTER(UILeagueLeaderboardLeagueFriends) {}

namespace {
void LogFailure(Task<> task) { task.Forget(); }  // a failed query is logged; the board keeps its rows
}  // namespace

// --- base ---------------------------------------------------------------------------------------------------

void UIBaseLeaderboard::ShowUI() { GetSceneObject().SetActive(true); }
void UIBaseLeaderboard::HideUI() { GetSceneObject().SetActive(false); }
bool UIBaseLeaderboard::IsShown() const { return GetSceneObject().IsActiveSelf(); }

// The old source is cancelled before it is replaced: tokens already handed out stay cancelled for
// good, while the returned one belongs to the new source and starts clean.
CancellationToken UIBaseLeaderboard::RenewWait() {
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource = CancellationSource();
    return _cancellationTokenSource.Token();
}

// No new source is made here, so a query that answers after destruction sees a cancelled token and
// leaves without using the members.
void UIBaseLeaderboard::OnDestroy() {
    _cancellationTokenSource.Cancel();
    Behaviour::OnDestroy();
}

// --- league -------------------------------------------------------------------------------------------------

void UILeagueLeaderboardLeagueRank::ShowUI() { LogFailure(ShowUIAsync()); }

Task<> UILeagueLeaderboardLeagueRank::ShowUIAsync() {
    UIBaseLeaderboard::ShowUI();
    if (_dataModel == nullptr || !_dataModel->Leaderboards())
        co_return;
    // Renewing also drops an earlier showing's query, so of two quick showings only the later one
    // fills the list.
    const CancellationToken token = RenewWait();
    LeaderboardResponse response = co_await _dataModel->Leaderboards()->GetLeagueForPlayer();
    if (token.IsCancellationRequested())
        co_return;  // hidden or gone meanwhile
    _leaderboardData = std::move(response);
    if (!_loopScrollViewer)
        co_return;
    // Range flag true with rank -1 means that nothing is pinned at first; pinning is then left to
    // the scroll position.
    std::vector<UILeaderboardData> rows = GetSortedList();
    // The league board holds the player's own row when there is one; the list pins only that row.
    _loopScrollViewer->Initialize(_dataModel, std::move(rows), true, -1, UILeaderboardData());
}

void UILeagueLeaderboardLeagueRank::HideUI() {
    RenewWait();
    UIBaseLeaderboard::HideUI();
    if (_loopScrollViewer)
        _loopScrollViewer->Reset();
}

std::vector<UILeaderboardData> UILeagueLeaderboardLeagueRank::GetSortedList() const {
    return _leaderboardData ? SortedLeaderboardRows(*_leaderboardData) : std::vector<UILeaderboardData>{};
}

// --- top players --------------------------------------------------------------------------------------------

void UILeagueLeaderboardLeagueTopPlayers::ShowUI() { LogFailure(ShowUIAsync()); }

Task<> UILeagueLeaderboardLeagueTopPlayers::ShowUIAsync() {
    UIBaseLeaderboard::ShowUI();
    if (_dataModel == nullptr || !_dataModel->Leaderboards())
        co_return;
    // This wait takes the current token without renewing it; InitializeScrollViewer renews once
    // the range has arrived.
    const CancellationToken token = _cancellationTokenSource.Token();
    LeaderboardResponse response = co_await _dataModel->Leaderboards()->GetBetweenRanks(_startRank, _endRank);
    if (token.IsCancellationRequested())
        co_return;
    // Stored before the second query, because InitializeScrollViewer builds its rows from it.
    _leaderboardData = std::move(response);
    co_await InitializeScrollViewer();
}

Task<> UILeagueLeaderboardLeagueTopPlayers::InitializeScrollViewer() {
    if (_dataModel == nullptr || !_dataModel->Leaderboards())
        co_return;
    const CancellationToken token = RenewWait();
    // Whichever comes first: the rows around the player, or this board hidden or destroyed.
    TaskCompletionSource<std::optional<LeaderboardResponse>> answer;
    // The callback holds its own copy of the completion source, and whichever side sets the answer
    // first wins. An empty optional stands for abandoned.
    CancellationRegistration abandon =
        token.Register([answer]() mutable { answer.TrySetResult(std::optional<LeaderboardResponse>()); });
    // The query and the answer are parameters, not captures: a coroutine keeps its parameters in
    // its frame, while captures would die with this temporary lambda at the first suspension.
    [](Task<LeaderboardResponse> query, TaskCompletionSource<std::optional<LeaderboardResponse>> answer) -> Task<> {
        try {
            answer.TrySetResult(std::optional<LeaderboardResponse>(co_await std::move(query)));
        } catch (...) {
            // Passes a failed query on to the await below, so that it surfaces through
            // ShowUIAsync.
            answer.TrySetException(std::current_exception());
        }
    }(_dataModel->Leaderboards()->GetAroundPlayer(1), answer)
        .Forget();
    const std::optional<LeaderboardResponse> around = co_await answer.GetTask();
    // The token is checked as well, since the board may be hidden after the rows were delivered
    // but before this coroutine resumes.
    if (!around || token.IsCancellationRequested())
        co_return;  // the list stays as it was
    abandon.Reset();
    if (!_loopScrollViewer)
        co_return;
    for (const LeaderboardRow& row : around->Rows) {
        if (!row.IsPlayerSelf)
            continue;
        UILeaderboardData player(row);
        player.IsPlayerSelf = true;
        // With _endRank 100, a player at rank 57 counts as in range and is pinned only by
        // scrolling; at rank 250 the flag is false and the row is pinned at the bottom as 250.
        _loopScrollViewer->Initialize(_dataModel, GetSortedList(), _endRank >= row.Rank, row.Rank, player);
        co_return;
    }
    // No row is marked as the player's, so rank -1 keeps the list from pinning anyone.
    _loopScrollViewer->Initialize(_dataModel, GetSortedList(), false, -1, UILeaderboardData());
}

void UILeagueLeaderboardLeagueTopPlayers::HideUI() {
    UIBaseLeaderboard::HideUI();
    if (_loopScrollViewer)
        _loopScrollViewer->Reset();
    RenewWait();
}

// Empty until a first answer has been stored.
std::vector<UILeaderboardData> UILeagueLeaderboardLeagueTopPlayers::GetSortedList() const {
    return _leaderboardData ? SortedLeaderboardRows(*_leaderboardData) : std::vector<UILeaderboardData>{};
}

}  // namespace orvo
