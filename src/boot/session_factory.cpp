/*
 * Turns boot's values into a running meta-game session and returns its data model with one
 * disposable handle. Both paths await the metagame client's own Create, copy the overlay values
 * into _overlay, report them to the debug build-info presenter, and then move the whole session
 * into a SessionHolder. The online path first checks the server address and fills a copy of the
 * stored options.
 */
#include "boot/session_factory.h"

#include "boot/address_policy.h"
#include "boot/boot_front_end.h"
#include "foundation/logging/build_info.h"
#include "foundation/logging/debug_build_info.h"

namespace orvo {
namespace {

/// Keeps a whole session (its handle and the services it lends by reference) until disposed.
template <typename Session>
class SessionHolder final : public IDisposable {
public:
    explicit SessionHolder(Session session) : _session(std::move(session)) {}
    ~SessionHolder() override { Dispose(); }
    void Dispose() override {
        // Only the handle is disposed here; the session's other members stay in place until the
        // holder itself is destroyed.
        if (_session.handle) {
            _session.handle->Dispose();
        }
    }

private:
    Session _session;
};

/// What a development build's build-info strip shows of the session just built.
void ReportToBuildInfo(const OnlineSessionOverlay& overlay) {
    if (IDebugBuildInfoPresenter* info = DebugBuildInfo::Presenter()) {
        info->SetUserId(overlay.UserId);
        info->SetMetaServerTag(overlay.MetaServerTag);
        info->SetConfigHash(overlay.ConfigHash);
    }
}

}  // namespace

MetagameSessionFactory::MetagameSessionFactory(OfflineSessionOptions offline, OnlineSessionOptions online)
    : _offline(std::move(offline)), _online(std::move(online)) {}

Task<BootSessionResult> MetagameSessionFactory::CreateOffline(bool isNewSaveGame,
                                                              std::function<void(const std::string&)> status,
                                                              bool withServerEmulation,
                                                              IPlatformSession* platformSession,
                                                              std::function<void()> rebootAction) {
    OfflineSession session =
        co_await MetagameSessionOffline::Create(isNewSaveGame, std::move(status), withServerEmulation,
                                                platformSession, std::move(rebootAction), _offline);
    // The offline overlay carries UserIdSource where the online one has UserId, so it is converted
    // here and LastOverlay() serves both kinds of session.
    _overlay = OnlineSessionOverlay{session.overlay.UserIdSource, session.overlay.MetaServerTag,
                                    session.overlay.ConfigHash};
    ReportToBuildInfo(_overlay);
    // Taken before the session is moved into the holder, since a moved-from session may no longer
    // have its model.
    std::shared_ptr<IDataModel> model = session.dataModel;
    co_return BootSessionResult{std::make_shared<SessionHolder<OfflineSession>>(std::move(session)), model};
}

Task<BootSessionResult> MetagameSessionFactory::CreateOnline(std::function<void(const std::string&)> status,
                                                             const EnvSettings& environment,
                                                             IPlatformSession& platformSession,
                                                             IUIUserDataConsentCollection* consent,
                                                             std::function<void()> rebootAction) {
    AddressPolicy::CheckServerAddress(environment.BaseUrl, "meta-game server");
    // A copy, so that this environment's address, tag and consent callback do not carry over into
    // the next session.
    OnlineSessionOptions options = _online;
    options.baseUrl = environment.BaseUrl;
    // "host/api//" becomes "host/api". The empty() test must come first, because back() on an
    // empty string is undefined.
    while (!options.baseUrl.empty() && options.baseUrl.back() == '/') {
        options.baseUrl.pop_back();
    }
    options.environmentName = environment.Name;
    if (options.buildTag.empty() || options.buildTag == "local") {
        options.buildTag = BuildInfo::GetBuildInfo();
    }
    if (consent != nullptr) {
        // The popup is captured as a bare pointer and must stay alive for as long as the session
        // may ask for consent.
        options.consentPopup = [consent] { return consent->Show(); };
    }
    OnlineSession session = co_await MetagameSessionOnline::Create(
        std::move(status), platformSession, std::move(rebootAction), std::move(options));
    // Reached only when Create did not throw; a failed attempt leaves the previous session's
    // overlay in place.
    _overlay = session.overlay;
    ReportToBuildInfo(_overlay);
    std::shared_ptr<IDataModel> model = session.dataModel;
    co_return BootSessionResult{std::make_shared<SessionHolder<OnlineSession>>(std::move(session)), model};
}

}  // namespace orvo
