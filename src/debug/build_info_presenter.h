// The build-info overlay of a development build: the build, environment, server and user on a small line,
// the boot status or the running match on a larger one, in a corner over every screen.
#pragma once
#include <optional>
#include <string>

#include "foundation/logging/debug_build_info.h"
#include "foundation/singletons/mono_singleton.h"

namespace orvo {

class Label;

class DebugBuildInfoPresenter : public MonoSingleton<DebugBuildInfoPresenter>,
                                public IDebugBuildInfoPresenter {
public:
    Ref<Label> textL1;
    Ref<Label> textL2;
    Ref<SceneObject> presenterUI;
    int SmallTextSize = 16;
    int LargeTextSize = 22;

    void Toggle(bool shown) override;
    void SetEnvinronmentInfo(const std::string& info) override;
    void SetMetaServerTag(const std::string& serverTag) override;
    void SetUserId(const std::string& userId) override;
    void SetMMR(int mmr) override;
    void SetConfigHash(const std::string& configHash) override;
    void SetStatus(const std::string& status) override;
    void SetGameMode(const std::string& gameMode) override;
    void SetGameTimeOverride(const std::string& gameTimeOverride) override;
    void GameSessionShow(const std::string& roomCode, const std::string& opponentInfo) override;
    void GameSessionHide() override;
    void GameSessionSetServerInfo(const std::string& info) override;
    void SetNetworkRoundTrip(std::optional<double> seconds) override;
    void Clear() override;

    /// The two lines as the overlay shows them.
    const std::string& LineOne() const { return _lineOne; }
    const std::string& LineTwo() const { return _lineTwo; }
    /// How many times the lines were rebuilt.
    int Refreshes() const { return _refreshes; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateLabel();
    /// The strip grows with its longer line, up to the screen's width less its margins; a line still too
    /// long for that is set smaller until it fits, so no text runs past the strip's background.
    void FitStripToText();

    std::string _buildInfo;
    std::string _environmentInfo, _serverTag, _userId;
    int _mmr = -1;
    std::string _configHash, _status;
    std::string _gameMode, _roomCode, _gameServerInfo, _gameTimeOverride, _opponentInfo, _netStats;
    std::string _lineOne, _lineTwo;
    int _refreshes = 0;
    float _authoredWidth = -1;  // the strip's width as authored: the least it shrinks back to

    ORVO_TYPE(DebugBuildInfoPresenter, MonoSingleton<DebugBuildInfoPresenter>);
};

}  // namespace orvo
