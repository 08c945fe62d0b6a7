// One peer of a match with no window or sound: the runner's start, the host's server (on a peer that
// simulates), the headless client (on a peer with a player) and a match script. The caller owns the
// clock and scheduler and calls Frame once per frame.
#pragma once
#include <memory>
#include <optional>

#include "match/core/match/pitch_behaviour.h"
#include "match/session/host/match_scene.h"
#include "match/session/host/headless_client.h"
#include "match/session/host/match_script.h"
#include "match/session/launcher/gameplay_session_handle.h"
#include "match/session/runner/fusion_manager.h"
#include "match/session/server/server.h"

namespace orvo {

class Scene;
class SceneManager;

struct HeadlessMatchOptions {
    GameplayData gameplayData;
    MatchScript script;
    /// Where peers meet: an in-process network, or an address and UDP port.
    StartGameArgs transport;
    std::shared_ptr<IGameServerWorkerDelegate> statusSink;
    /// The player's tutorial progress, handed to a tutorial match's game mode (host).
    std::shared_ptr<IFTUEProgressionTracking> ftueTracking;
    /// A host's seat-ticket key for this match (SeatTicket::SessionKey of the server secret and the room
    /// code): a join is then admitted only with its user's ticket. Empty: a participant's user id suffices.
    std::string seatKey;
    /// False when another client (the game's own) follows the commands, writes the input and ends the
    /// match on this peer.
    bool runHeadlessClient = true;
    /// The scene a hosting peer spawns its match into, updated by the caller's own frame loop (the game's
    /// window). Without one the host makes a scene of its own and runs its behaviours in `Frame`, so the
    /// footballers' colliders meet in a physics world and their animators raise their events.
    Scene* spawnScene = nullptr;
};

class HeadlessMatch {
public:
    explicit HeadlessMatch(HeadlessMatchOptions options);
    ~HeadlessMatch();
    HeadlessMatch(const HeadlessMatch&) = delete;
    HeadlessMatch& operator=(const HeadlessMatch&) = delete;

    /// Begins the runner's start (attempts go on over the following frames).
    void Start();
    /// Ends the peer: a start in progress stops at the next frame start, a running runner shuts down.
    void Stop();
    /// After the caller advanced the clock and ran the scheduler's frame start.
    void Frame(float deltaSeconds);
    /// The match's record once it ended (the set-up's failure, or the server's or client's end).
    const std::optional<GameplayCompleteData>& Result() const { return _result; }
    bool IsDone() const { return _result.has_value(); }

    NetworkRunner* Runner() const { return _fusion.Runner(); }
    Server* GetServer() const { return _server; }
    HeadlessClient& Client() { return _client; }
    FusionManager& Fusion() { return _fusion; }
    const PitchBehaviour& Pitch() const { return _scene.Pitch(); }
    /// The pitch's goal at `side`'s end on this peer.
    const MPGoal* Goal(TeamSide side) const { return _scene.Goal(side); }
    /// The score as this peer's match status shows it (the last it showed, once the match has gone).
    MatchScore Score() const;
    /// This peer's player while it took part (kept after it left).
    PlayerRef LocalPlayer() const { return _localPlayer; }
    /// The user id this peer presents (the record's local user, none on a dedicated server).
    const std::string& UserId() const { return _options.gameplayData.LocalUserId; }

private:
    void OnStarted(NetworkRunner& runner);
    /// The runner shuts down (its objects despawn at once), then the host's own scene goes.
    void ShutDownRunner();
    void UpdateOwnScene();
    void RunScript();
    void CollectResult();

    HeadlessMatchOptions _options;
    std::unique_ptr<SceneManager> _ownScenes;  // the host's own scene, when the caller gave none
    FusionManager _fusion;
    HeadlessClient _client;
    MatchScene _scene;
    Server* _server = nullptr;
    std::shared_ptr<GameplaySessionHandle> _sessionHandle;
    std::shared_ptr<TaskCompletionSource<GameplayCompleteData>> _setupHandle;
    bool _setupSucceeded = false;  // the set-up completed without an error: a completed task never changes
    Task<NetworkRunner*> _startTask;
    std::optional<GameplayCompleteData> _result;
    Disposable _shutdownListener;
    mutable MatchScore _seenScore;
    PlayerRef _localPlayer;
    std::size_t _nextEvent = 0;
    float _kickOffSeenAt = -1;
};

/// Runs `match` at 60 frames a second on the main clock and scheduler (real time) until it is done or
/// `maxSeconds` have passed; `eachFrame` runs after every frame. Whether it is done.
bool RunInRealTime(HeadlessMatch& match, double maxSeconds, const std::function<void()>& eachFrame = {});

/// A record for a demonstration match between "home-user" and "away-user", four footballers a side.
GameplayData MakeDemoGameplayData(GameMode mode, const std::string& localUserId);
/// The pitch's ball spot and spawn points for both sides (home at negative x).
void FillDemoPitch(PitchBehaviour& pitch);
/// The record as text: validity, error code, score, outcome and both sides' figures.
std::string FormatGameplayResult(const GameplayCompleteData& data);

}  // namespace orvo
