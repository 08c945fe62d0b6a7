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
#include "metagame/online/batching_executor.h"
#include "metagame/online/hosted_back_end.h"
#include "metagame/online/iap_facade.h"
#include "metagame/online/matchmaking_online.h"
#include "metagame/online/recording_analytics.h"

namespace orvo {

class IAppFlowObservable;
class IPlatformSession;

struct OnlineSessionOverlay {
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
    /// Where analytics events go; a new recording sink when null.
    std::shared_ptr<IAnalyticsSink> analyticsSink;
    /// The analytics id, never the back-end id; a new random id when empty.
    std::string analyticsId;
    std::shared_ptr<IAppFlowObservable> appFlow;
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
    std::shared_ptr<RecordingAnalytics> analytics;
    std::shared_ptr<MatchmakingFacadeOnline> matchmaking;
    std::shared_ptr<IapFacade> iap;
    std::shared_ptr<IAppFlowObservable> appFlow;
};

namespace MetagameSessionOnline {

/// Pushes "Boot/FindingUser", "Boot/PlayfabLogin", "Boot/LoggingIn", maybe "Boot/UpdateConfigs", then
/// "Boot/StartingSession". On any failure disposes what it built, last first, and throws on
/// (SaveUpgradeRequiredException when the server no longer takes this build).
Task<OnlineSession> Create(std::function<void(const std::string&)> statusTracker,
                           IPlatformSession& platformSession, std::function<void()> rebootAction,
                           OnlineSessionOptions options);

}  // namespace MetagameSessionOnline

}  // namespace orvo
