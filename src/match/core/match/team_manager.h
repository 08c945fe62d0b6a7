// Both sides of a match: spawns each team for its owner, knows which side kicks off and sets up the
// kick-off. A component of the game mode's object.
#pragma once
#include "engine/core/task.h"
#include "match/core/match/team.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

class GameplayServerEvents;

class TeamManager : public NetworkBehaviour, public ITeamManager {
public:
    /// The networked template each team is spawned from.
    static const NetworkPrefabRef& TeamPrefab();

    TeamSide KickOffSide() const override { return _kickOffSide.Get(); }
    const IReadOnlyTeam* GetITeam(TeamSide side) const override { return Team(side); }
    bool TryGetITeam(TeamSide side, const IReadOnlyTeam*& team) const override {
        team = GetITeam(side);
        return team != nullptr;
    }
    /// Both teams exist and have all their players.
    bool AreTeamsInitialized() const override;
    /// Every peer: registers with the playing-field locator.
    void Spawned() override;

    // Host only
    /// Spawns the side's team owned by `owner`, its footballers and goalkeeper, and places them for a home
    /// kick-off; completes once all are live. A side that already has a team fails the task, and so does
    /// any spawn that fails.
    Task<void> InitializeTeam(TeamSide side, GameTeamData data, PlayerRef owner, const PitchBehaviour* pitch,
                              bool isHumanTeam);
    MPTeam* Team(TeamSide side) const;
    void SetKickOffSide(TeamSide side) { _kickOffSide = side; }
    /// Players to their kick-off positions for `KickOffSide` and into Move, the ball to its spot, the
    /// kick-off taker given the ball.
    void SetupForKickOff();
    /// Each side's footballers, then its goalkeeper, hear of the goal.
    void NotifyGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer);
    /// The kick-off taker passes with its current input (the kick-off that nobody took).
    void ForceKickOff(GameplayServerEvents& events);

private:
    Networked<TeamSide> _kickOffSide{TeamSide::Home};
    Networked<NetworkBehaviourID> _homeTeam;
    Networked<NetworkBehaviourID> _awayTeam;
    Ref<MPTeam> _home, _away;
    // Where a peer without its own reference finds the teams; see remembered_lookup.h for what renews them.
    RememberedBehaviour<MPTeam> _homeLookup, _awayLookup;

    ORVO_TYPE(TeamManager, NetworkBehaviour);
};

}  // namespace orvo
