// One peer of a match shown by the local client: the headless peer (runner start, the host's server on a
// peer that simulates, the match systems) with the local client manager, its input manager, client match
// states and team controllers writing this peer's input. The caller owns the clock and scheduler and
// calls Frame once per frame; the game's window puts the client's object into its scene.
#pragma once
#include <memory>
#include <optional>

#include "match/client/local_client_manager.h"
#include "match/session/host/headless_match.h"

namespace orvo {

class GameplayInputManager;

class LocalMatch {
public:
    explicit LocalMatch(HeadlessMatchOptions options);
    ~LocalMatch();
    LocalMatch(const LocalMatch&) = delete;
    LocalMatch& operator=(const LocalMatch&) = delete;

    void Start();
    void Stop() { _match.Stop(); }
    /// After the caller advanced the clock and ran the scheduler's frame start. `driveControllers` runs
    /// the team controllers' late per-frame step here (for a client object in no scene).
    void Frame(float deltaSeconds, bool driveControllers = true);
    /// The host's record on a peer that simulates; the client match states' record elsewhere.
    const std::optional<GameplayCompleteData>& Result() const;
    bool IsDone() const { return Result().has_value(); }

    HeadlessMatch& Peer() { return _match; }
    NetworkRunner* Runner() const { return _match.Runner(); }
    LocalClientManager* Client() const { return _client; }
    GameplayInputManager& Input() const { return *_input; }
    /// The object that carries the client (manager, input manager); the window adds it to its scene.
    const std::shared_ptr<SceneObject>& ClientObject() const { return _clientObject; }
    /// Asks the server to end the match for this peer's user.
    bool RequestQuit();
    /// Every input this peer wrote, as bytes, while recording (the tests read the wire format).
    std::vector<std::vector<std::uint8_t>> sentInputs;
    bool recordInputs = false;

private:
    bool IsServerPeer() const;
    void CollectClientResult();

    GameplayData _data;
    MatchQualityRelay _matchQuality;  // the runner's latency and connection type, for the HUD; outlives the match
    HeadlessMatch _match;
    GameMode _mode;
    std::shared_ptr<SceneObject> _clientObject;
    LocalClientManager* _client = nullptr;
    GameplayInputManager* _input = nullptr;
    std::shared_ptr<GameplaySessionHandle> _clientSession;
    std::shared_ptr<TaskCompletionSource<GameplayCompleteData>> _clientSetupHandle;
    std::optional<GameplayCompleteData> _clientResult;
    Disposable _shutdownListener, _disconnectListener;
    bool _gameModeKnown = false;
    bool _disconnected = false;
    bool _clientSetupRead = false;  // the set-up handle's result was read (it completed)
};

}  // namespace orvo
