// One peer of a match shown by the local client: the runner's start, the host's server on a peer that
// simulates, and the local client manager with its input manager, client match states and team
// controllers on a peer with a player. The caller owns the clock and scheduler and calls Frame once
// per frame; the game's window puts the client's scene objects into its scene.
#pragma once
#include <memory>
#include <optional>

#include "match/client/local_client_manager.h"
#include "match/core/match/pitch_behaviour.h"
#include "match/session/host/match_script.h"
#include "match/session/launcher/gameplay_session_handle.h"
#include "match/session/runner/fusion_manager.h"
#include "match/session/server/server.h"

namespace orvo {

class GameplayInputManager;
class GameplayPlayerInput;

struct LocalMatchOptions {
    GameplayData gameplayData;
    /// The length and the kick-offs nobody takes (the host forces them); no scripted goals are made.
    MatchScript script;
    StartGameArgs transport;
    std::shared_ptr<IGameServerWorkerDelegate> statusSink;
};

class LocalMatch {
public:
    explicit LocalMatch(LocalMatchOptions options);
    ~LocalMatch();
    LocalMatch(const LocalMatch&) = delete;
    LocalMatch& operator=(const LocalMatch&) = delete;

    void Start();
    /// Ends the peer: a start in progress stops, a running runner shuts down.
    void Stop();
    /// After the caller advanced the clock and ran the scheduler's frame start. `driveControllers` runs
    /// the team controllers' per-frame work here (a peer whose client objects are in no scene).
    void Frame(float deltaSeconds, bool driveControllers = true);
    const std::optional<GameplayCompleteData>& Result() const { return _result; }
    bool IsDone() const { return _result.has_value(); }

    NetworkRunner* Runner() const { return _fusion.Runner(); }
    Server* GetServer() const { return _server; }
    LocalClientManager* Client() const { return _client; }
    GameplayInputManager& Input() const { return *_input; }
    /// The object that carries the client (manager, input manager); the window adds it to its scene.
    const std::shared_ptr<SceneObject>& ClientObject() const { return _clientObject; }
    const PitchBehaviour& Pitch() const { return *_pitch; }
    /// Asks the server to end the match for this peer's user.
    bool RequestQuit();
    /// Every input this peer sent, as bytes, while recording (tests read the wire format).
    std::vector<std::vector<std::uint8_t>> sentInputs;
    bool recordInputs = false;

private:
    void OnStarted(NetworkRunner& runner);
    void CollectResult();
    void RunKickOffScript();

    LocalMatchOptions _options;
    FusionManager _fusion;
    std::shared_ptr<SceneObject> _pitchObject, _serverObject, _clientObject;
    PitchBehaviour* _pitch = nullptr;
    Server* _server = nullptr;
    LocalClientManager* _client = nullptr;
    GameplayInputManager* _input = nullptr;
    std::shared_ptr<GameplaySessionHandle> _sessionHandle;
    std::shared_ptr<TaskCompletionSource<GameplayCompleteData>> _setupHandle, _clientSetupHandle;
    Task<NetworkRunner*> _startTask;
    std::optional<GameplayCompleteData> _result;
    Disposable _shutdownListener, _disconnectListener;
    float _kickOffSeenAt = -1;
    bool _disconnected = false;
};

}  // namespace orvo
