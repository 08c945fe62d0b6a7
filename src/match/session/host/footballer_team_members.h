// The footballers' side of a team's spawn on the host: identity, stats and action states of each
// outfield footballer and of the goalkeeper.
#pragma once
#include "match/core/match/team_members.h"

namespace orvo {

class FootballerTeamMembers : public ITeamMembers {
public:
    void InitializeFootballer(NetworkObject& footballer, MPTeam& team, std::int32_t playerIndex,
                              const GameSoccerPlayerData& data) override;
    void InitializeGoalkeeper(NetworkObject& goalkeeper, MPTeam& team, const GameGoalkeeperData& data) override;
    void OnKickOff(NetworkObject& player) override;
    void OnGoalScored(NetworkObject& player, TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) override;
    void TakePossession(NetworkObject& player, IPossessableBall& ball) override;
};

/// Installs `members` as the running match's for its lifetime (the previous ones come back after).
class ScopedTeamMembers {
public:
    explicit ScopedTeamMembers(ITeamMembers& members) : _previous(ITeamMembers::Installed) {
        ITeamMembers::Installed = &members;
    }
    ~ScopedTeamMembers() { ITeamMembers::Installed = _previous; }
    ScopedTeamMembers(const ScopedTeamMembers&) = delete;
    ScopedTeamMembers& operator=(const ScopedTeamMembers&) = delete;

private:
    ITeamMembers* _previous;
};

}  // namespace orvo
