// The host's side of a match: created when the runner has started on the peer that simulates, it ticks
// the server match state machine and wires the connection monitors to its end events.
#pragma once
#include <functional>
#include <memory>

#include "match/core/match/collision_manager.h"
#include "match/session/connection/connection_status_manager.h"
#include "match/session/server/server_match_state_machine.h"

namespace orvo {

class Server : public SimulationBehaviour, public IUserQueries {
public:
    static constexpr std::uint8_t MaxClientNumber = 2;

    // The server template's references (designer data).
    float _reconnectionTime = 1;
    NetworkPrefabRef _userPrefab, _soccerBallPrefab, _stateCommandSystemPrefab;
    NetworkPrefabRef _mpClassicGameModePrefab, _mpFtueGameModePrefab;
    /// Closes the session to further joins once every user of the match has joined (the runner's manager).
    std::function<void()> closeSession;

    /// Builds and runs the match. An unknown game-mode name throws std::out_of_range.
    void Initialize(NetworkRunner& runner, const GameplayData& gameplayData, const PitchBehaviour* pitch,
                    std::shared_ptr<IGameplaySessionHandle> sessionHandle,
                    std::shared_ptr<TaskCompletionSource<GameplayCompleteData>> setupHandle,
                    std::shared_ptr<IFTUEProgressionTracking> ftueTracking,
                    std::shared_ptr<IGameServerWorkerDelegate> workerDelegate,
                    ConnectionStatusManager& connectionStatusManager);

    void FixedUpdateNetwork() override;
    void ForceQuit();
    void OnPrematureShutdown();
    void OnSinglePlayerSuspendTimeout();
    void OnShutdown(ShutdownReason reason);
    bool IsMatchComplete() const;
    void GetUsers(std::map<PlayerRef, IBaseUser*>& users) const override;
    ServerMatchStateMachine* StateMachine() const { return _matchStateMachine.get(); }
    ServerGameplayEventManager& EventManager() { return _eventManager; }
    CollisionManager* Collisions() const { return _collisionManager.get(); }
    void Deinitialize();

    void OnDestroy() override { Deinitialize(); }

private:
    std::unique_ptr<ServerMatchStateMachine> _matchStateMachine;
    ServerGameplayEventManager _eventManager;
    std::shared_ptr<CollisionManager> _collisionManager;
    NetworkRunner* _runner = nullptr;
    /// What the runner ticks: the runner holds registered behaviours weakly, and this one forwards here.
    class Ticker : public SimulationBehaviour {
    public:
        explicit Ticker(Server& server) : _server(server) {}
        void FixedUpdateNetwork() override { _server.FixedUpdateNetwork(); }

    private:
        Server& _server;
    };
    std::shared_ptr<Ticker> _self;
    std::vector<Disposable> _subscriptions;

    ORVO_TYPE(Server, SimulationBehaviour);
};

}  // namespace orvo
