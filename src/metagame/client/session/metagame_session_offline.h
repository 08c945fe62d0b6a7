// The composition root of an offline session: the whole meta game on the device, over the built-in
// configuration and the local save, with local stand-ins for every remote service.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/task.h"
#include "foundation/lifetime/disposable_container_base.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/client/save/offline_save_game.h"

namespace orvo {

class Content;
class IAppFlowObservable;
class IPlatformSession;

/// What the build-info overlay shows of the session.
struct OfflineSessionOverlay {
    std::string ConfigHash;
    std::string UserIdSource;
    std::string MetaServerTag;
};

class IIapProvider;
class IReceiptValidator;

struct OfflineSessionOptions {
    /// The content holding "Configs"; the game's own when null.
    Content* content = nullptr;
    /// The save file; the player data folder's when empty.
    std::string savePath;
    /// The device clock; the system's when empty.
    std::function<DateTime()> deviceClock;
    /// The application's pause and resume streams; the application's own when null.
    std::shared_ptr<IAppFlowObservable> appFlow;
    /// The store; a mock store with transaction ids of its own when null.
    std::shared_ptr<IIapProvider> iapProvider;
    /// The configuration to run on; the content's "Configs" when null.
    std::shared_ptr<const IConfigSource> configs;
    /// Checks the store's receipts instead of the server emulation when set (the claims still go to it).
    std::shared_ptr<IReceiptValidator> receiptValidator;
};

struct OfflineSession {
    std::shared_ptr<DisposableContainerBase> handle;
    std::shared_ptr<GameDataModel> dataModel;
    OfflineSessionOverlay overlay;
    /// The emulated server, when the session runs one.
    std::shared_ptr<ModelCommandExecutorServerEmulation> emulation;
    /// The pause and resume streams the inactivity tracker listens to.
    std::shared_ptr<IAppFlowObservable> appFlow;
};

namespace MetagameSessionOffline {

inline constexpr const char* kOfflineUserId = "someLocalOfflineUserId";
inline constexpr const char* kEnvironmentName = "Offline";

/// Builds the session in its documented order; on any failure disposes what it had built, last first, and
/// throws on. An unreadable save is no failure: the session starts a new player.
Task<OfflineSession> Create(bool isNewSaveGame, std::function<void(const std::string&)> statusTracker,
                            bool withServerEmulation, IPlatformSession* platformSession,
                            std::function<void()> rebootAction, OfflineSessionOptions options = {});

}  // namespace MetagameSessionOffline

}  // namespace orvo
