// The session services the data model hands on, with the stand-ins an offline session uses: analytics that
// sends nothing, matchmaking that refuses, and dummies for sync, profanity, score reporting and adverts.
#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "assets/performance/metric_tracker.h"
#include "engine/core/cancellation.h"
#include "engine/core/reactive.h"
#include "engine/core/task.h"
#include "metagame/model/data/user_data.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

/// How long the boot took, from its start to the first screen.
struct SessionStartEventInfo {
    std::chrono::milliseconds BootTime{0};
};

/// A match has started: how long the search and the way into the match took.
struct MatchStartEventInfo {
    MatchInformation MatchInfo;
    std::string GameMode;
    std::chrono::milliseconds MatchmakingTime{0};
    std::chrono::milliseconds IntoGameTime{0};
};

/// One side's footballers at a match's end, in squad order.
struct MatchEndEventTeamInfo {
    std::vector<std::string> CharacterIds;
    std::vector<int> CharacterLevels;
    /// Each footballer's statistics, as the match tracker reports them.
    std::vector<std::string> CharacterMatchStats;
};

/// A match has ended (also early): its score, sides and how the client ran it.
struct MatchEndEventInfo {
    MatchInformation MatchInfo;
    std::string GameMode;
    float MatchLength = 0.0f;
    int HomeGoals = 0;
    int AwayGoals = 0;
    /// "Undefined", "Draw", "HomeWin" or "AwayWin".
    std::string MatchOutcome;
    MatchEndEventTeamInfo HomeTeamInfo;
    MatchEndEventTeamInfo AwayTeamInfo;
    bool IsLocalTeamHome = false;
    /// The performance monitor's counts by metric name.
    std::map<std::string, MetricData> PerformanceData;
    /// "None", "Relayed" or "Direct".
    std::string ConnectionType;
    std::string ErrorCode;
};

/// The analytics every subsystem reports through. Each typed event has its own parameters; an analytics
/// that sends nothing (offline) needs to override none of them.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    /// One event with its parameters, as the model's commands ask for them.
    virtual void SendEvent(const std::string& name, const std::map<std::string, std::string>& parameters) = 0;
    virtual std::string GetAnalyticsId() = 0;

    /// "UserRegistration" on the first login, else "UserLogin", with "LoginsCount".
    virtual void SendUserLoginEvent() {}
    /// "SessionStart" with "PlayerLevel", "HardCurrencyBalance", "SoftCurrencyBalance", "CurrentLeague",
    /// "CurrentLeagueTrophies", "BootTime".
    virtual void SendSessionStartEvent(const SessionStartEventInfo&) {}
    /// "ScreenTransition" with "PanelType", "ScreenFrom", "ScreenTo"; nothing when the names are equal.
    virtual void SendScreenTransitionEvent(const std::string&, const std::string&, const std::string&) {}
    /// "SelectedSquadChanged" with "OldSquadIndex", "NewSquadIndex"; nothing when equal.
    virtual void SendSelectedSquadChangedEvent(int, int) {}
    /// "TeamEdit" with "SquadIndex", "OldTeam", "TeamDefinition"; nothing when the teams are equal.
    virtual void SendTeamEditEvent(int, const std::vector<std::string>&, const std::vector<std::string>&) {}
    /// "CurrencySpend" with "GoldBalance", "GemBalance", "GoldCost", "GemCost", "ItemID", "TransactionType".
    virtual void SendCurrencySpendEvent(const std::vector<Item>&, const std::string&, const std::string&) {}
    /// "PurchaseInitiated" with "ProductId".
    virtual void IapPurchaseInitiated(const std::string&) {}
    /// "PurchaseProcessed" with "ProductId", "TransactionId", "Price", "Currency", "Success",
    /// "PurchaseStatus".
    virtual void IapPurchaseProcessed(const std::string&, const std::string&, const std::string&,
                                      const std::string&, bool, int) {}
    virtual void SendEffectsVolSettingChangedEvent(float) {}
    virtual void SendMusicVolSettingChangedEvent(float) {}
    virtual void SendPitchBackgroundMusicSourceSettingChangedEvent(const std::string&) {}
    virtual void SendHapticsSettingChangedEvent(bool) {}
    virtual void SendGraphicsQualSettingChangedEvent(float) {}
    virtual void SendLanguageSettingChangedEvent(const std::string&) {}
    virtual void SendSettingsButtonClickedEvent(const std::string&) {}
    /// "MatchStart" with "MatchId", "Region", "Authority", "GameMode", "MatchmakingTime", "IntoGameTime"
    /// (milliseconds).
    virtual void SendMatchStartEvent(const MatchStartEventInfo&) {}
    /// "MatchEnd" with "MatchId", "Region", "Authority", "GameMode", "MatchLength", "HomeGoals", "AwayGoals",
    /// "MatchOutcome", "HomeTeamInfo", "AwayTeamInfo", "IsLocalTeamHome", "PerformanceData" (JSON by metric),
    /// "ConnectionType", "ErrorCode".
    virtual void SendMatchEndEvent(const MatchEndEventInfo&) {}
    /// "TotalMatchesPlayed" with "TotalMatches", for a positive count.
    virtual void TrySendTotalMatchesPlayedEvent(int) {}
};

/// Sends nothing.
class AnalyticsDummy final : public IAnalytics {
public:
    void SendEvent(const std::string&, const std::map<std::string, std::string>&) override {}
    std::string GetAnalyticsId() override { return {}; }
};

/// Matchmaking is not available: a request fails with this.
class MatchmakingUnavailableError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a match search gives: the match's id and who hosts it (the rest of the match's description belongs to
/// the matchmaking records).
struct MatchTicketResult {
    std::string MatchId;
    bool IsDedicatedServer = false;
};

class IMatchmakingFacade {
public:
    virtual ~IMatchmakingFacade() = default;
    virtual Task<MatchTicketResult> RunMatchmaking(std::string queueId, CancellationToken token) = 0;
};

/// Offline every request fails, after the emulated search time.
class MatchmakingFacadeOffline final : public IMatchmakingFacade {
public:
    MatchmakingFacadeOffline(int emulationDurationMS, std::string entityId, std::string entityType)
        : _emulationDurationMS(emulationDurationMS),
          _entityId(std::move(entityId)),
          _entityType(std::move(entityType)) {}
    Task<MatchTicketResult> RunMatchmaking(std::string queueId, CancellationToken token) override;

    int EmulationDurationMS() const { return _emulationDurationMS; }
    const std::string& EntityId() const { return _entityId; }

private:
    int _emulationDurationMS;
    std::string _entityId;
    std::string _entityType;
};

class ILeaderboardReporter {
public:
    virtual ~ILeaderboardReporter() = default;
    virtual void ReportScore(const std::string& board, std::int64_t score) = 0;
};
class LeaderboardReporterDummy final : public ILeaderboardReporter {
public:
    void ReportScore(const std::string&, std::int64_t) override {}
};

class IUserDataSyncProtocol {
public:
    virtual ~IUserDataSyncProtocol() = default;
    /// The server's copy of the player's data; none when there is no server.
    virtual Task<std::optional<UserData>> SyncUserData() = 0;
};
class UserDataSyncProtocolDummy final : public IUserDataSyncProtocol {
public:
    Task<std::optional<UserData>> SyncUserData() override { co_return std::nullopt; }
};

class IProfanityFilterFacade {
public:
    virtual ~IProfanityFilterFacade() = default;
    virtual Task<bool> IsTextValid(std::string text, CancellationToken token) = 0;
};
class ProfanityFilterFacadeDummy final : public IProfanityFilterFacade {
public:
    Task<bool> IsTextValid(std::string, CancellationToken) override { co_return true; }
};

enum class AdShowResult : std::int32_t { Rewarded = 0, Cancelled = 1, Failed = 2 };

/// The only rewarded-advert provider: every advert is shown at once and rewarded.
class AdProviderMock {
public:
    Subject<std::string>& TryShowAdObservable() { return _tryShow; }
    Subject<std::string>& StartShowAdObservable() { return _startShow; }
    Subject<std::pair<std::string, AdShowResult>>& FinishShowAdObservable() { return _finishShow; }
    void ShowAd(const std::string& placementId);

private:
    Subject<std::string> _tryShow;
    Subject<std::string> _startShow;
    Subject<std::pair<std::string, AdShowResult>> _finishShow;
};

}  // namespace orvo
