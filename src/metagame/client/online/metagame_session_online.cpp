/*
 * Builds an online session step by step inside one coroutine, each step feeding the next: login
 * id, account, back-end credentials, server session, then the services and the data model that run
 * on them. Objects that need the data model before it exists reach it through a shared slot,
 * filled once the model is created. Parts to be stopped go into one handle in order of dependence,
 * so that stopping in reverse ends the users before what they use. A failure or a destroyed frame
 * disposes that handle; on success it passes to the caller with the session.
 */
#include "metagame/client/online/metagame_session_online.h"

#include <chrono>

#include "assets/performance/performance_monitor.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "foundation/lifetime/app_flow_observable.h"
#include "foundation/platform/platform_session.h"
#include "metagame/client/session/time_context_client_offline.h"
#include "metagame/client/trackers/trackers.h"
#include "metagame/model/configs/general_configs.h"
#include "metagame/client/online/metagame_server_protocol.h"
#include "metagame/client/online/online_errors.h"
#include "metagame/client/online/online_services.h"
#include "metagame/client/online/server_address.h"
#include "metagame/client/online/random_id.h"

namespace orvo {
namespace {

// Upcasts a service to the type the handle stores. The result shares ownership with the argument,
// so a service also kept in the session stays one object with one count.
template <typename T>
std::shared_ptr<IDisposable> Held(std::shared_ptr<T> service) {
    return std::static_pointer_cast<IDisposable>(std::move(service));
}

// DateTime counts in ticks of 100 ns, hence ten per microsecond: one second after the Unix epoch
// is 1,000,000 microseconds, or 10,000,000 ticks on top of the epoch's own.
DateTime SystemUtcNow() {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(since).count();
    return DateTime{DateTime::FromUnixSeconds(0).ticks + micros * 10, DateTimeKind::Utc};
}

/// Disposes the handle when the composition does not get to the end: it threw, or its routine was stopped
/// while it waited (the frame is then destroyed, and only destructors run).
struct DisposeUnlessComplete {
    // A share of its own, so the container is still there when the guard runs during unwinding.
    std::shared_ptr<DisposableContainerBase> handle;
    bool complete = false;
    ~DisposeUnlessComplete() {
        if (complete) {
            return;
        }
        // An exception leaving a destructor would end the process, so it is logged here instead.
        // After a caught failure, Create has already disposed the handle and this is a second
        // call, which Dispose has to tolerate.
        try {
            handle->Dispose();
        } catch (const std::exception& error) {
            Log::Error("metagame", "Stopping a half-built online session failed: {}", error.what());
        }
    }
};

}  // namespace

// With head 4 and tail 4, a 64-digit hash becomes 11 characters, such as "ab12...9f0e"; with head
// 6 and tail 0, "player123" becomes "player...".
std::string OnlineSessionOverlay::Shortened(const std::string& text, std::size_t head, std::size_t tail) {
    if (text.size() <= head + tail) {
        return text;
    }
    return text.substr(0, head) + "..." + (tail > 0 ? text.substr(text.size() - tail) : "");
}

// `platformSession` is taken by reference and its address goes into the services and the
// achievement manager, so it must outlive the returned session as well as this coroutine.
Task<OnlineSession> MetagameSessionOnline::Create(std::function<void(const std::string&)> statusTracker,
                                                  IPlatformSession& platformSession,
                                                  std::function<void()> rebootAction, OnlineSessionOptions options) {
    OnlineSession session;
    session.handle = std::make_shared<DisposableContainerBase>();  // 1
    DisposeUnlessComplete guard{session.handle};
    // Declared outside the try so that the last catch block can still read it. It stays empty
    // until step 5, and Redact skips empty secrets.
    std::string loginId;
    try {
        // Wraps the tracker so that an empty one may be passed; the protocol gets the same wrapper
        // for its own status texts.
        auto status = [statusTracker](const std::string& text) {
            if (statusTracker) {
                statusTracker(text);
            }
        };
        std::shared_ptr<const ISerializationFacade> serializer = SerializationFacade::Create();  // 2
        auto client = WebRequestClient::CreateWebRequestClient();                                 // 3
        const std::filesystem::path cacheFolder =
            options.configCacheFolder.empty() ? Paths::DataFolder() / "Config" : options.configCacheFolder;
        const std::string baseUrl =
            co_await MetagameServerBaseUrlResolver::SelectBaseUrl(options.baseUrl, options.buildTag);
        MetagameServerProtocol protocol(baseUrl, options.buildTag, client, serializer, ConfigCache(cacheFolder), status,
                                        options.sessionProtocol);  // 4
        loginId = platformSession.OnlineIdentity().GetUniqueOnlineId();  // 5
        ResolveUserResponse resolved = co_await protocol.ResolveConfigurationAndId(loginId);  // 6, 7
        status("Boot/PlayfabLogin");  // 8
        std::shared_ptr<IHostedBackEnd> backEnd =
            options.backEnd ? options.backEnd : std::make_shared<HostedBackEndFake>();
        PlayFabCreds creds = co_await backEnd->LoginToPlayfabAsync(resolved.BackEndId);  // 9
        ClientRuntimeData runtime;  // 10
        runtime.BuildTag = options.buildTag;
        runtime.Platform = options.platformName;
        runtime.IsDebugBuild = false;
        OnlineLogin login = co_await protocol.LoginAsync(loginId, creds, runtime);  // 11
        session.sessionProtocol = login.session;
        // The gap between the server's clock and this machine's, added to each later reading. A
        // server 5 s ahead gives 50,000,000 ticks, and the game's time then runs 5 s ahead of the
        // local clock.
        const std::int64_t offsetTicks = login.serverTime.ticks - SystemUtcNow().ticks;
        auto timeContext = std::make_shared<TimeContextClientOffline>(
            [offsetTicks] { return DateTime{SystemUtcNow().ticks + offsetTicks, DateTimeKind::Utc}; });

        // 12: the data model is made later; a refused batch re-syncs it from the server's data.
        auto modelSlot = std::make_shared<std::weak_ptr<GameDataModel>>();
        auto commands = std::make_shared<MetagameCommandsProtocol>(login.session, serializer, options.buildTag);
        session.executor = std::make_shared<ModelCommandExecutorOnlineWithBatching>(
            commands,
            [modelSlot](const std::string&) {
                if (auto model = modelSlot->lock()) {
                    model->SyncUserData().Forget();
                }
            },
            [] { Log::Error("metagame", "The server no longer takes this build: the game must be updated."); },
            options.batching);
        // Added first, so it is stopped last, after the data model that sends its commands through
        // it.
        session.handle->Add(Held(session.executor));

        session.overlay.UserId = OnlineSessionOverlay::Shortened(login.userId, 6, 0);  // 13
        session.overlay.MetaServerTag = login.serverBuildTag;
        session.overlay.ConfigHash = OnlineSessionOverlay::Shortened(login.configHash, 4, 4);

        GameDataModelServices services;
        // 14, 15: matchmaking and the league board over the session.
        int hardTimeoutMS = GameplayConfig{}.MMHardTimeoutMS;
        // The first GameplayConfig decides; without one, the default of a freshly made
        // GameplayConfig stays.
        if (auto gameplay = login.configs->GetAll<GameplayConfig>(); !gameplay.empty()) {
            hardTimeoutMS = gameplay.front()->MMHardTimeoutMS;
        }
        session.matchmaking = std::make_shared<MatchmakingFacadeOnline>(
            std::make_shared<MatchmakingServerProtocol>(
                login.session, serializer,
                std::make_shared<QosSamplerPlayFab>(backEnd->QosServers(), options.qosPort)),
            hardTimeoutMS, creds, options.matchmaking);
        services.matchmaking = session.matchmaking;
        session.leaderboards = std::make_shared<LeaderboardFacadeOnline>(
            std::make_shared<LeaderboardPlayFab>(options.environmentName, backEnd, creds),
            std::make_shared<LeaderboardMetagameServer>(login.session, serializer));
        services.leaderboards = session.leaderboards;
        services.leaderboardReporter = std::make_shared<LeaderboardReporterDummy>();
        status("Boot/StartingSession");  // 16

        // 17: the saved answers, or the player's (recorded once the data model exists).
        DataCollectionData consent;
        std::optional<DataCollectionPopupResults> asked;
        // Three cases: saved answers are used as they are; otherwise the popup is awaited; with
        // neither, `consent` keeps its defaults and `asked` stays empty, so nothing is saved
        // below.
        if (login.userData.DataCollectionData && login.userData.DataCollectionData->HasReceivedConsentPopup) {
            consent = *login.userData.DataCollectionData;
        } else if (options.consentPopup) {
            asked = co_await options.consentPopup();
            // Set whatever the popup returned, because this flag is what the test above looks for
            // in saved data.
            asked->HasReceivedConsentPopup = true;
            consent = DataCollectionData{true, asked->IsUserSubjectToGDPR, asked->ConsentForDataAdvertisingUsage,
                                         asked->ConsentForDataAdPersonalization, asked->ConsentForAdStorage};
        }
        // 18-21: analytics under their own id, never the back-end sign-in id.
        const AnalyticsSettings settings{true, consent.IsUserSubjectToGDPR, consent.ConsentForDataAdvertisingUsage,
                                         consent.ConsentForDataAdPersonalization, consent.ConsentForAdStorage};
        // One id for both the manager and the client. A random one is made anew for each session,
        // so a caller who wants a lasting id must pass it in.
        const std::string analyticsId = options.analyticsId.empty() ? RandomHexId(16) : options.analyticsId;
        auto manager = std::make_shared<AnalyticsManager>(
            AnalyticsData::FromConfigs(*login.configs), analyticsId, settings,
            std::map<std::string, std::shared_ptr<IAnalyticsSink>>{
                {AnalyticsManager::kGameAnalytics,
                 options.analyticsSink ? options.analyticsSink : std::make_shared<RecordingAnalyticsSink>()},
                {AnalyticsManager::kBackEndTelemetry, std::make_shared<BackEndTelemetrySink>(backEnd, creds)}});
        auto performance = std::make_shared<PerformanceMonitorDummy>();  // 20
        // Analytics and the inactivity tracker receive the object itself, not a share in it, so
        // the session's pointer has to be kept as long as they run.
        session.appFlow = options.appFlow ? options.appFlow : std::make_shared<AppFlowObservable>();
        session.analytics = std::make_shared<AnalyticsClient>(
            manager,
            [modelSlot]() -> MetaModelSnapshot {
                // Until the slot is filled there is no snapshot, and the callback answers null.
                auto model = modelSlot->lock();
                return model ? model->Current() : nullptr;
            },
            *session.appFlow, options.clientVersion, analyticsId);
        session.handle->Add(Held(session.analytics));
        services.analytics = session.analytics;

        services.userDataSync = std::make_shared<UserDataSyncProtocol>(login.session, serializer);  // 22
        services.profanityFilter = std::make_shared<ProfanityFilterFacadeOnline>(login.session);
        services.adProvider = std::make_shared<AdProviderMock>();
        // The session has no field for the tracker; the handle alone keeps it.
        session.handle->Add(
            Held(std::make_shared<InactivityTracker>(*session.appFlow, *login.configs, rebootAction,
                                                     options.inactivityClock)));  // 23
        std::shared_ptr<IIapProvider> store =
            options.iapProvider ? options.iapProvider : IapProvider_Mock::WithUniqueTransactions();
        // The facade needs a reference to the model, so the model's creation gets a factory
        // instead of a finished facade. The factory returns only the interface; this slot carries
        // the concrete pointer out to `session.iap`.
        auto iapSlot = std::make_shared<std::shared_ptr<IapFacade>>();
        services.iapFacadeFactory = [handle = session.handle, store, serializer, analytics = session.analytics,
                                     protocol = login.session, iapSlot](IDataModel& model) {
            auto facade = std::make_shared<IapFacade>(model, store, serializer, analytics, protocol);
            handle->Add(Held(facade));
            *iapSlot = facade;
            return std::static_pointer_cast<IIapFacade>(facade);
        };
        services.platform = &platformSession;
        services.performanceMonitor = performance;
        // Held weakly, so this check does not prolong the server session. Once that is gone, the
        // answer is "not changed".
        std::weak_ptr<MetagameServerSessionProtocol> weakSession = login.session;
        services.hasConfigChanged = [weakSession] {
            auto alive = weakSession.lock();
            return alive && alive->CurrentConfigHash() != alive->RequiredConfigHash();
        };
        // Moves the user data and the services away, so neither may be read after this; the
        // consent answers were copied out earlier for that reason.
        session.dataModel = co_await GameDataModel::Create(options.environmentName, login.configs,
                                                           std::move(login.userData), session.executor,
                                                           timeContext, std::move(services));  // 24
        *modelSlot = session.dataModel;
        // Null unless the factory ran during the creation above.
        session.iap = *iapSlot;
        session.handle->Add(Held(session.dataModel));
        // Only fresh answers are written. They had to wait for the model, while analytics has been
        // using them since it was built.
        if (asked) {
            session.dataModel->SetDataCollectionData(*asked).Forget();  // 25
        }
        // Comes after the slot is filled, so the snapshot callback can already find the model.
        session.dataModel->Analytics().SendUserLoginEvent();  // 26
        // Watches the model, so it is added after it and stopped before it.
        session.handle->Add(Held(std::make_shared<MetagameAchievementManager>(  // 27
            *session.dataModel, &platformSession.Achievements())));
    } catch (const SaveUpgradeRequiredException&) {
        // This type derives from std::exception, so its handler must stand first; here it passes
        // on without going through the redaction.
        session.handle->Dispose();
        throw;
    } catch (const std::exception& error) {
        session.handle->Dispose();
        // The login id is the account's only credential: it never reaches a log or a message.
        const std::string text = Redact(error.what(), {loginId});
        // Only a message that held the login id is replaced, by a MetagameServerError with status
        // 0. Any other exception is rethrown with its own type and data.
        if (text != error.what()) {
            throw MetagameServerError(0, text);
        }
        throw;
    }
    // From here on the guard leaves the handle alone, and disposing it is up to the caller.
    guard.complete = true;
    co_return session;  // 28
}

}  // namespace orvo
