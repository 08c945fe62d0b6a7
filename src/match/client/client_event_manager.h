// The client side's one source of what happens in play and in the match flow: once per network tick it
// compares the replicated ball and the local team's statistics with the previous tick and raises typed
// events on each change; the client match states raise the match-flow events through it. Also the relay
// that carries the connection quality to the HUD.
#pragma once
#include <array>
#include <map>

#include "engine/net/network_behaviour.h"
#include "match/control/shared/client_match_systems.h"
#include "engine/net/runner_types.h"

namespace orvo {

class LocalClientManager;

class IMatchQualityRelay {
public:
    virtual ~IMatchQualityRelay() = default;
    Event<float> OnReceiveCurrentLatency;  // seconds
    Event<ConnectionType> OnReceiveCurrentConnectionType;
    virtual void SendCurrentLatencyUpdate(float latency) = 0;
    virtual void SendCurrentConnectionType(ConnectionType type) = 0;
};

class MatchQualityRelay : public IMatchQualityRelay {
public:
    void SendCurrentLatencyUpdate(float latency) override {
        if (OnReceiveCurrentLatency.ListenerCount() > 0)
            OnReceiveCurrentLatency.Invoke(latency);
    }
    void SendCurrentConnectionType(ConnectionType type) override {
        if (OnReceiveCurrentConnectionType.ListenerCount() > 0)
            OnReceiveCurrentConnectionType.Invoke(type);
    }
};

/// The client's event hub as the match flow drives it: started on the match's runner, then told of each
/// step of the match flow, which it raises as the matching event.
class IClientEventManager : public IClientGameplayEvents {
public:
    /// Starts the per-tick comparisons on `runner`; `manager` gives the local user.
    virtual void Initialize(NetworkRunner& runner, LocalClientManager& manager) = 0;
    virtual void NotifyMatchComplete() = 0;
    virtual void NotifyGoalScoredMatchStateChanged(TeamSide scoringTeam, NetworkBehaviourID scorer) = 0;
    virtual void NotifyGoalCelebrate(TeamSide scoringTeam, NetworkBehaviourID scorer) = 0;
    virtual void NotifyEnteredWaitForKickoff(TeamSide kickOffSide) = 0;
    virtual void NotifyReadyForKickoff(TeamSide kickOffSide) = 0;
    virtual void NotifyKickOff(bool isFirstKickOff, TeamSide kickOffSide) = 0;
    virtual void NotifyMatchSetupComplete(TeamSide firstKickOffSide, bool isTutorial) = 0;
};

class MPClientEventManager : public SimulationBehaviour, public IClientEventManager {
public:
    /// The last seen counts of the local team and each footballer's cooldowns and charging action.
    struct BaseUserStats {
        std::int32_t SuccessfulTackles = 0, SuccessfulPasses = 0, SkillMoves = 0, AbilitiesUsed = 0,
                     TacklesReceived = 0, KnockOuts = 0;
        /// Per footballer index: a flat table for the indexes a team uses, a map for any other.
        struct PerFootballer {
            std::array<bool, 3> cooldowns{};  // ability, skill, slide tackle cooling down
            InputActionName actionName = InputActionName::None;
        };
        static constexpr int kFlatFootballers = 8;
        std::array<PerFootballer, kFlatFootballers> Footballers{};
        std::map<int, PerFootballer> OtherFootballers;
        PerFootballer& Of(int playerIndex) {
            if (playerIndex >= 0 && playerIndex < kFlatFootballers)
                return Footballers[static_cast<std::size_t>(playerIndex)];
            return OtherFootballers[playerIndex];
        }
        void Reset();
        void Update(const IMPTeamMatchStats::TeamFigures& figures);
    };

    MPClientEventManager();
    ~MPClientEventManager() override;
    static MPClientEventManager* Instance() { return _instance; }

    void FixedUpdateNetwork() override;

    // IClientEventManager
    void Initialize(NetworkRunner& runner, LocalClientManager& manager) override;
    void NotifyMatchComplete() override;
    void NotifyGoalScoredMatchStateChanged(TeamSide scoringTeam, NetworkBehaviourID scorer) override;
    void NotifyGoalCelebrate(TeamSide scoringTeam, NetworkBehaviourID scorer) override;
    void NotifyEnteredWaitForKickoff(TeamSide kickOffSide) override;
    void NotifyReadyForKickoff(TeamSide kickOffSide) override;
    void NotifyKickOff(bool isFirstKickOff, TeamSide kickOffSide) override;
    void NotifyMatchSetupComplete(TeamSide firstKickOffSide, bool isTutorial) override;

private:
    void BallEvents();
    void UserEvents();
    const IReadOnlyBasePlayer* TryGetPlayerFromID(NetworkBehaviourID id) const;

    static inline MPClientEventManager* _instance = nullptr;
    NetworkRunner* _runner = nullptr;
    LocalClientManager* _manager = nullptr;
    const IReadOnlySoccerBall* _soccerBall = nullptr;
    const IReadOnlyBasePlayer* _soccerBallOwner = nullptr;
    BallState _soccerBallState = BallState::Idle;
    bool _isBallInGoalBoundaries = false;
    BaseUserStats _baseUserStats;

    ORVO_TYPE(MPClientEventManager, SimulationBehaviour);
};

}  // namespace orvo
