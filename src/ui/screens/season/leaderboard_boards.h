// The boards of the leaderboard screen, one per category tab: the player's league, the top hundred with the
// player pinned, and the club and friends boards that have no content yet. Every showing asks the
// leaderboards again; a board hidden or destroyed before its answer arrives leaves its list untouched.
#pragma once
#include <optional>

#include "engine/core/cancellation.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

class IDataModel;
class UILeagueLeaderboardLoopScrollViewer;

class UIBaseLeaderboard : public Behaviour {
public:
    virtual void ShowUI();
    virtual void HideUI();
    virtual void Initialize(IDataModel* dataModel) { _dataModel = dataModel; }
    bool IsShown() const;

protected:
    void OnDestroy() override;
    /// Cancels the answer being waited for; the next wait gets a fresh token.
    CancellationToken RenewWait();

    IDataModel* _dataModel = nullptr;
    CancellationSource _cancellationTokenSource;
    ORVO_TYPE(UIBaseLeaderboard, Behaviour);
};

/// The board of the player's own league.
class UILeagueLeaderboardLeagueRank : public UIBaseLeaderboard {
public:
    void ShowUI() override;
    void HideUI() override;
    /// Completes when the answer is shown (or dropped); fails as the query fails.
    Task<> ShowUIAsync();
    std::vector<struct UILeaderboardData> GetSortedList() const;
    const std::optional<LeaderboardResponse>& Response() const { return _leaderboardData; }

    Ref<UILeagueLeaderboardLoopScrollViewer> _loopScrollViewer;

private:
    std::optional<LeaderboardResponse> _leaderboardData;
    ORVO_TYPE(UILeagueLeaderboardLeagueRank, UIBaseLeaderboard);
};

/// Global ranks 1 to 100, with the player pinned below when ranked further down.
class UILeagueLeaderboardLeagueTopPlayers : public UIBaseLeaderboard {
public:
    void ShowUI() override;
    void HideUI() override;
    Task<> ShowUIAsync();
    Task<> InitializeScrollViewer();
    std::vector<struct UILeaderboardData> GetSortedList() const;

    Ref<UILeagueLeaderboardLoopScrollViewer> _loopScrollViewer;
    int _startRank = 1;
    int _endRank = 100;

private:
    std::optional<LeaderboardResponse> _leaderboardData;
    ORVO_TYPE(UILeagueLeaderboardLeagueTopPlayers, UIBaseLeaderboard);
};

class UILeagueLeaderboardLeagueClub : public UIBaseLeaderboard {
    ORVO_TYPE(UILeagueLeaderboardLeagueClub, UIBaseLeaderboard);
};

class UILeagueLeaderboardLeagueFriends : public UIBaseLeaderboard {
    ORVO_TYPE(UILeagueLeaderboardLeagueFriends, UIBaseLeaderboard);
};

}  // namespace orvo
