#include "metagame/client/session/metagame_session_offline.h"

#include "assets/performance/performance_monitor.h"
#include "engine/core/log.h"
#include "foundation/lifetime/app_flow_observable.h"
#include "foundation/platform/platform_session.h"
#include "metagame/client/online/iap_facade.h"
#include "metagame/client/services/leaderboards.h"
#include "metagame/client/session/client_config_source_repository.h"
#include "metagame/client/session/time_context_client_offline.h"
#include "metagame/client/trackers/trackers.h"
#include "metagame/model/helpers/meta_helpers.h"

namespace orvo {
namespace {

/// Keeps a session service alive as long as the handle holds it, and disposes it with the handle.
template <typename T>
std::shared_ptr<IDisposable> Held(std::shared_ptr<T> service) {
    // The upcast moves the shared pointer along, so the handle's entry owns the same object and
    // not a copy.
    return std::static_pointer_cast<IDisposable>(std::move(service));
}

/// The emulated server's copy of the player's data.
class EmulationUserDataSync final : public IUserDataSyncProtocol {
public:
    explicit EmulationUserDataSync(std::shared_ptr<const IServerEmulation> emulation)
        : _emulation(std::move(emulation)) {}
    // Asks the emulation anew on each call instead of keeping the data the session began with.
    Task<std::optional<UserData>> SyncUserData() override { co_return _emulation->GetUserData(); }

private:
    std::shared_ptr<const IServerEmulation> _emulation;
};

}  // namespace

Task<OfflineSession> MetagameSessionOffline::Create(
    bool isNewSaveGame, std::function<void(const std::string&)> statusTracker, bool withServerEmulation,
    IPlatformSession* platformSession, std::function<void()> rebootAction, OfflineSessionOptions options) {
    OfflineSession session;
    // Made before the try block so that the handler at the end can dispose it however early a step
    // fails.
    session.handle = std::make_shared<DisposableContainerBase>();  // 1
    try {
        if (statusTracker) {
            statusTracker("Boot/BootOffline");  // 2
        }
        std::shared_ptr<const ISerializationFacade> serializer = SerializationFacade::Create();  // 3
        // The built-in records are loaded only when the options bring no configuration.
        std::shared_ptr<const IConfigSource> configs =
            options.configs ? options.configs : ClientConfigSourceRepository(serializer).LoadLocal(options.content);
        session.overlay.ConfigHash = "local";                                                   // 4
        auto storage = std::make_shared<OfflineSaveGameStorage>(serializer, options.savePath);  // 5
        auto timeContext = std::make_shared<TimeContextClientOffline>(options.deviceClock);
        UserData userData;  // 6
        const InitialUserDataFactory factory(configs);
        if (isNewSaveGame) {
            // The creation time comes from the session's clock, so a device clock given in the
            // options dates the new player too.
            userData = factory.CreateInitial(kOfflineUserId, timeContext->UtcNow());
            session.overlay.UserIdSource = "new save requested";
        } else {
            // Set only once the load has returned, so a throw from LoadAsync leaves it false and
            // the branch below starts a new player.
            bool loaded = false;
            try {
                userData = co_await storage->LoadAsync();
                loaded = true;
                session.overlay.UserIdSource = "from local file";
            } catch (const std::exception& error) {
                // Only errors derived from std::exception count as having no save; anything else
                // reaches the outer handler and ends the build.
                Log::Info("metagame", "No offline save to continue ({}); a new player starts.", error.what());
            }
            if (!loaded) {
                userData = factory.CreateInitial(kOfflineUserId, timeContext->UtcNow());
                session.overlay.UserIdSource = "new save game";
            }
        }
        // 7: the clock above. 8: the remote executor.
        std::shared_ptr<IRemoteCommandExecutor> remote;
        // Stays null without the emulation; the sync service and the receipt validator are chosen
        // by it further down.
        std::shared_ptr<InternalServerEmulation> server;
        if (withServerEmulation) {
            server = std::make_shared<InternalServerEmulation>(userData, configs, serializer);
            // The session keeps the concrete type for its callers, while the model gets the same
            // object as a plain remote executor.
            session.emulation =
                std::make_shared<ModelCommandExecutorServerEmulation>(userData, timeContext, serializer, server);
            remote = session.emulation;
            session.overlay.MetaServerTag = "emulation";
        } else {
            remote = std::make_shared<ModelCommandExecutorDummy>();
            session.overlay.MetaServerTag = "none";
        }
        GameDataModelServices services;  // 9, 10
        services.analytics = std::make_shared<AnalyticsDummy>();
        // With 2000 ms a match request is refused after two seconds.
        services.matchmaking = std::make_shared<MatchmakingFacadeOffline>(2000, "OfflineUser", "");
        services.leaderboards = std::make_shared<LeaderboardFacadeOffline>(*configs, userData);
        services.profanityFilter = std::make_shared<ProfanityFilterFacadeDummy>();
        services.leaderboardReporter = std::make_shared<LeaderboardReporterDummy>();
        services.platform = platformSession;
        // With the emulation its copy is the one that counts, as the server's does online.
        services.userDataSync = server ? std::static_pointer_cast<IUserDataSyncProtocol>(
                                             std::make_shared<EmulationUserDataSync>(server))
                                       : std::make_shared<UserDataSyncProtocolDummy>();
        services.performanceMonitor = std::make_shared<PerformanceMonitorDummy>();
        services.adProvider = std::make_shared<AdProviderMock>();
        // Receipts are checked by the server emulation; without one nothing validates them and every store
        // purchase waits with the store. The facade is not held by the handle.
        std::shared_ptr<IIapProvider> store =
            options.iapProvider ? options.iapProvider : IapProvider_Mock::WithUniqueTransactions();
        // Casting a null server gives a null validator, which is what the purchase facade receives
        // when the options bring none and no emulation runs.
        std::shared_ptr<IReceiptValidator> validator =
            options.receiptValidator ? options.receiptValidator : std::static_pointer_cast<IReceiptValidator>(server);
        // The purchase facade needs the finished model, which does not exist yet, so a factory is
        // handed over instead. It captures its shared pointers by value because it can outlive
        // this coroutine's locals, and it copies the analytics here, before the services are moved
        // away.
        services.iapFacadeFactory = [serializer, analytics = services.analytics, validator, store](IDataModel& model) {
            return std::static_pointer_cast<IIapFacade>(
                std::make_shared<IapFacade>(model, store, serializer, analytics, validator));
        };
        session.appFlow =
            options.appFlow != nullptr ? options.appFlow : std::make_shared<AppFlowObservable>();
        // The user data and the services are given up to the model here and must not be read
        // afterwards.
        session.dataModel = co_await GameDataModel::Create(kEnvironmentName, configs, std::move(userData),
                                                           remote, timeContext, std::move(services));  // 11
        // The model goes in first because the handle disposes last first: the watchers added below
        // refer to it and have to be gone before it is.
        session.handle->Add(Held(session.dataModel));
        // Without a platform session the manager gets a null platform and reports nothing.
        session.handle->Add(Held(std::make_shared<MetagameAchievementManager>(  // 12
            *session.dataModel, platformSession != nullptr ? &platformSession->Achievements() : nullptr)));
        session.handle->Add(
            Held(std::make_shared<InactivityTracker>(*session.appFlow, *configs, rebootAction)));  // 13
        session.handle->Add(
            Held(std::make_shared<OfflineSaveGameController>(storage, *session.dataModel)));  // 14
    } catch (...) {
        // The caller never receives the session on this path, so nobody else would dispose what
        // the handle already holds.
        session.handle->Dispose();
        throw;
    }
    co_return session;  // 15
}

}  // namespace orvo
