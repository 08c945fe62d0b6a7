// Builds a meta-game session for boot: the offline one over the built-in configuration and the local save,
// or the online one against the environment's meta-game server. Both are the metagame client's own
// compositions; this only hands them boot's values and keeps what they built behind one handle.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "boot/environment_config.h"
#include "engine/core/task.h"
#include "foundation/lifetime/disposable_interface.h"
#include "metagame/client/online/metagame_session_online.h"
#include "metagame/client/session/metagame_session_offline.h"

namespace orvo {

class IDataModel;
class IPlatformSession;
class IUIUserDataConsentCollection;

struct BootSessionResult {
    /// Disposing it stops every service of the session, last built first.
    std::shared_ptr<IDisposable> handle;
    std::shared_ptr<IDataModel> dataModel;
};

class IMetagameSessionFactory {
public:
    virtual ~IMetagameSessionFactory() = default;
    virtual Task<BootSessionResult> CreateOffline(bool isNewSaveGame, std::function<void(const std::string&)> status,
                                                  bool withServerEmulation, IPlatformSession* platformSession,
                                                  std::function<void()> rebootAction) = 0;
    virtual Task<BootSessionResult> CreateOnline(std::function<void(const std::string&)> status,
                                                 const EnvSettings& environment, IPlatformSession& platformSession,
                                                 IUIUserDataConsentCollection* consent,
                                                 std::function<void()> rebootAction) = 0;
};

class MetagameSessionFactory final : public IMetagameSessionFactory {
public:
    /// `offline` and `online` are the compositions' options; the online one's address, environment name and
    /// consent question come from boot.
    explicit MetagameSessionFactory(OfflineSessionOptions offline = {}, OnlineSessionOptions online = {});

    Task<BootSessionResult> CreateOffline(bool isNewSaveGame, std::function<void(const std::string&)> status,
                                          bool withServerEmulation, IPlatformSession* platformSession,
                                          std::function<void()> rebootAction) override;
    Task<BootSessionResult> CreateOnline(std::function<void(const std::string&)> status,
                                         const EnvSettings& environment, IPlatformSession& platformSession,
                                         IUIUserDataConsentCollection* consent,
                                         std::function<void()> rebootAction) override;

    /// What the last session's build-info overlay shows (user id, server tag, configuration hash).
    const OnlineSessionOverlay& LastOverlay() const { return _overlay; }

private:
    OfflineSessionOptions _offline;
    OnlineSessionOptions _online;
    OnlineSessionOverlay _overlay;
};

}  // namespace orvo
