// The hosted back end the game signs in to beside the meta-game server. It has no wire protocol of its own in
// this system: the session talks to it through this interface, and local runs and tests use the in-process
// fake.
#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <vector>

#include "engine/core/task.h"
#include "metagame/client/online/qos_sampler.h"
#include "metagame/client/online/recording_analytics.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

class IHostedBackEnd {
public:
    virtual ~IHostedBackEnd() = default;
    /// Signs in with the back-end id as the custom id, creating the account when missing. One sign-in at a
    /// time: a second while one runs fails.
    virtual Task<PlayFabCreds> LoginToPlayfabAsync(std::string backEndId) = 0;
    /// The ping server of each region, for the latency measurement.
    virtual std::vector<QosServer> QosServers() const = 0;
    /// Rows `startRank` to `endRank` (1-based, both included) of the global board named `board`.
    virtual Task<std::vector<LeaderboardRow>> GetLeaderboard(std::string board, PlayFabCreds creds, int startRank,
                                                             int endRank) = 0;
    /// The signed-in player's row with up to `maxSurrounding` rows on either side; none when the player has
    /// no row.
    virtual Task<std::vector<LeaderboardRow>> GetLeaderboardAroundPlayer(std::string board, PlayFabCreds creds,
                                                                         int maxSurrounding) = 0;
    /// One telemetry event under `eventNamespace`, sent on by the back end in its own time.
    virtual void WriteTelemetryEvent(const std::string& eventNamespace, const PlayFabCreds& creds,
                                     RecordedAnalyticsEvent event) = 0;
};

/// The analytics service "BackEndTelemetry": events go to the hosted back end under "custom.orvo".
class BackEndTelemetrySink final : public IAnalyticsSink {
public:
    static constexpr const char* kNamespace = "custom.orvo";
    BackEndTelemetrySink(std::shared_ptr<IHostedBackEnd> backEnd, PlayFabCreds creds)
        : _backEnd(std::move(backEnd)), _creds(std::move(creds)) {}
    void Push(RecordedAnalyticsEvent event) override {
        _backEnd->WriteTelemetryEvent(kNamespace, _creds, std::move(event));
    }

private:
    std::shared_ptr<IHostedBackEnd> _backEnd;
    PlayFabCreds _creds;
};

/// Accounts and boards in memory; every sign-in gives fresh random tickets. Main thread only.
class HostedBackEndFake final : public IHostedBackEnd {
public:
    /// By default one region whose ping server is this machine (the local server's echo).
    explicit HostedBackEndFake(std::vector<QosServer> qosServers = {{"local", "127.0.0.1"}})
        : _qosServers(std::move(qosServers)) {}
    Task<PlayFabCreds> LoginToPlayfabAsync(std::string backEndId) override;
    std::vector<QosServer> QosServers() const override { return _qosServers; }
    /// Ranked by trophies, then matches won, then back-end id. A request whose ticket no sign-in gave fails.
    Task<std::vector<LeaderboardRow>> GetLeaderboard(std::string board, PlayFabCreds creds, int startRank,
                                                     int endRank) override;
    Task<std::vector<LeaderboardRow>> GetLeaderboardAroundPlayer(std::string board, PlayFabCreds creds,
                                                                 int maxSurrounding) override;

    /// Keeps the last 4096 events of signed-in sessions; others are dropped.
    void WriteTelemetryEvent(const std::string& eventNamespace, const PlayFabCreds& creds,
                             RecordedAnalyticsEvent event) override;
    const std::vector<std::pair<std::string, RecordedAnalyticsEvent>>& TelemetryEvents() const {
        return _telemetry;
    }

    /// Puts (or replaces) an account's entry on a board.
    void SetLeaderboardEntry(const std::string& board, const std::string& backEndId,
                             LeaderboardGlobalMetadata entry);
    std::size_t AccountCount() const { return _entityIds.size(); }
    int SignInCount() const { return _signIns; }
    /// The back-end id of the last sign-in.
    const std::string& LastBackEndId() const { return _lastBackEndId; }

private:
    /// The board's rows in rank order, the signed-in player's marked; throws when the ticket is unknown.
    std::vector<LeaderboardRow> Ranked(const std::string& board, const PlayFabCreds& creds) const;

    std::vector<QosServer> _qosServers;
    std::string _lastBackEndId;
    std::map<std::string, std::string> _entityIds;
    std::map<std::string, std::string> _tickets;  // session ticket -> back-end id
    std::map<std::string, std::map<std::string, LeaderboardGlobalMetadata>> _boards;
    std::vector<std::pair<std::string, RecordedAnalyticsEvent>> _telemetry;
    bool _signingIn = false;
    int _signIns = 0;
};

}  // namespace orvo
