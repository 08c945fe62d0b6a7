// What boot, the session and the match report to the development build's build-info overlay. The overlay
// lives in the debug tools, which a release build leaves out: reporters ask for it and skip it when absent.
//
//   if (IDebugBuildInfoPresenter* info = DebugBuildInfo::Presenter())
//       info->SetStatus("Boot/LoadingConfig");
#pragma once
#include <optional>
#include <string>

namespace orvo {

class IDebugBuildInfoPresenter {
public:
    virtual ~IDebugBuildInfoPresenter() = default;
    virtual void Toggle(bool shown) = 0;
    virtual void SetEnvinronmentInfo(const std::string& info) = 0;
    virtual void SetMetaServerTag(const std::string& serverTag) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    /// Refreshes only on a change.
    virtual void SetMMR(int mmr) = 0;
    virtual void SetConfigHash(const std::string& configHash) = 0;
    /// Refreshes only on a change.
    virtual void SetStatus(const std::string& status) = 0;
    virtual void SetGameMode(const std::string& gameMode) = 0;
    /// Refreshes only on a change.
    virtual void SetGameTimeOverride(const std::string& gameTimeOverride) = 0;
    virtual void GameSessionShow(const std::string& roomCode, const std::string& opponentInfo) = 0;
    /// Forgets the network statistics and clears the room code, opponent and game server.
    virtual void GameSessionHide() = 0;
    /// Refreshes only on a change.
    virtual void GameSessionSetServerInfo(const std::string& info) = 0;
    /// The round trip of the running match's last snapshot, or none without one.
    virtual void SetNetworkRoundTrip(std::optional<double> seconds) = 0;
    /// Empties the environment, server tag, user id and status.
    virtual void Clear() = 0;
};

namespace DebugBuildInfo {
/// The live overlay, or null (always null in a release build).
IDebugBuildInfoPresenter* Presenter();
/// For the overlay itself: registers it, or unregisters it with null.
void SetPresenter(IDebugBuildInfoPresenter* presenter);
}  // namespace DebugBuildInfo

}  // namespace orvo
