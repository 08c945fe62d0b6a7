// The composition root of an online session: the account behind the login id, the hosted back end's
// sign-in, the meta-game server's session and configuration, the command batching, the session services and
// the data model, built in that order. The handle owns every disposable part and stops them last first.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "foundation/lifetime/disposable_container_base.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/online/batching_executor.h"
#include "metagame/client/online/hosted_back_end.h"
#include "metagame/client/online/iap_facade.h"
#include "metagame/client/online/matchmaking_online.h"
#include "metagame/client/online/analytics_client.h"
#include "metagame/client/online/online_services.h"

namespace orvo {

class IAppFlowObservable;
class IPlatformSession;

struct OnlineSessionOverlay {
    /// An id cut for the overlay: its first `head` and last `tail` characters around "...", or the whole of
    /// it when it is no longer than both together (short and empty ids included).
    static std::string Shortened(const std::string& text, std::size_t head, std::size_t tail);

    std::string UserId;
    std::string MetaServerTag;
    std::string ConfigHash;
};

struct OnlineSessionOptions {
    /// The meta-game server, e.g. "http://127.0.0.1:7480".
    std::string baseUrl;
    /// The environment the data model is told it runs in.
    std::string environmentName = "Local";
    std::string buildTag = "local";
    std::string platformName = "Linux";
    /// The server configurations by hash; "<player data folder>/Config" when empty.
    std::filesystem::path configCacheFolder;
    /// The hosted back end; the in-process fake when null.
    std::shared_ptr<IHostedBackEnd> backEnd;
    /// The game's own analytics service; a new recording sink when null.
    std::shared_ptr<IAnalyticsSink> analyticsSink;
    /// The analytics id, never the back-end id; a new random id when empty.
    std::string analyticsId;
    /// The application's version, as analytics reports it.
    std::string clientVersion = "local";
    /// Asks the player for consent when the saved data holds no answers yet. When null, nothing is asked:
    /// the session runs as "no consent given", and the question stays open for a later session.
    std::function<Task<DataCollectionPopupResults>()> consentPopup;
    /// The UDP port of the regions' ping servers.
    int qosPort = QosSamplerPlayFab::kServerPort;
    std::shared_ptr<IAppFlowObservable> appFlow;
    /// The clock the inactivity tracker measures pauses with, in seconds; the steady clock when empty.
    std::function<double()> inactivityClock;
    /// The store; the mock store when null.
    std::shared_ptr<IIapProvider> iapProvider;
    SessionProtocolOptions sessionProtocol;
    BatchingOptions batching;
    MatchmakingTiming matchmaking;
};

struct OnlineSession {
    std::shared_ptr<DisposableContainerBase> handle;
    std::shared_ptr<GameDataModel> dataModel;
    OnlineSessionOverlay overlay;
    std::shared_ptr<MetagameServerSessionProtocol> sessionProtocol;
    std::shared_ptr<ModelCommandExecutorOnlineWithBatching> executor;
    std::shared_ptr<AnalyticsClient> analytics;
    std::shared_ptr<ILeaderboardFacade> leaderboards;
    std::shared_ptr<MatchmakingFacadeOnline> matchmaking;
    std::shared_ptr<IapFacade> iap;
    std::shared_ptr<IAppFlowObservable> appFlow;
};

namespace MetagameSessionOnline {

/// Pushes "Boot/FindingUser", "Boot/PlayfabLogin", "Boot/LoggingIn", maybe "Boot/UpdateConfigs", then
/// "Boot/StartingSession". On any failure disposes what it built, last first, and throws on
/// (SaveUpgradeRequiredException when the server no longer takes this build). Stopped as a routine (the
/// application quits while it waits for the server), it disposes what it built too.
Task<OnlineSession> Create(std::function<void(const std::string&)> statusTracker,
                           IPlatformSession& platformSession, std::function<void()> rebootAction,
                           OnlineSessionOptions options);

}  // namespace MetagameSessionOnline

}  // namespace orvo
