/*
 * Passes a team's spawn data and match events on to the behaviours carried by each player's
 * network object. Calls for one role demand that role's behaviour, while kick-off and goal events
 * try the goalkeeper first and otherwise require a footballer.
 */
#include "match/session/host/footballer_team_members.h"

#include <stdexcept>

#include "match/core/match/team.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

namespace {
// Turns a missing behaviour into a logic_error naming the role and the type, so callers get a
// reference and need no null check.
template <typename T>
T& Member(NetworkObject& object, const char* what) {
    auto* member = object.GetBehaviour<T>();
    if (member == nullptr)
        throw std::logic_error(std::string("The ") + what + "'s template carries no " + TypeInfoOf<T>().Name());
    return *member;
}
}  // namespace

void FootballerTeamMembers::InitializeFootballer(NetworkObject& footballer, MPTeam& team, std::int32_t playerIndex,
                                                 const GameSoccerPlayerData& data) {
    MPSoccerPlayerStats stats;
    stats.ShotBase = data.Stats.ShotBase;
    stats.SpeedBase = data.Stats.SpeedBase;
    stats.DefenceBase = data.Stats.DefenceBase;
    stats.PassBase = data.Stats.PassBase;
    stats.SkillBase = data.Stats.SkillBase;
    // A plain cast with no range check here; the number has to be a valid GameplayPlayerType
    // before it arrives.
    stats.PlayerType = static_cast<GameplayPlayerType>(data.Stats.PlayerType);
    Member<MPSoccerPlayer>(footballer, "footballer").Initialize(&team, playerIndex, stats, data.Character.CharacterId);
}

void FootballerTeamMembers::InitializeGoalkeeper(NetworkObject& goalkeeper, MPTeam& team, const GameGoalkeeperData& data) {
    Member<MPGoalkeeper>(goalkeeper, "goalkeeper").Initialize(&team, data);
}

// The goalkeeper lookup may come back null, which is the normal case for an outfield player; only
// an object with neither behaviour throws.
void FootballerTeamMembers::OnKickOff(NetworkObject& player) {
    if (auto* keeper = player.GetBehaviour<MPGoalkeeper>())
        keeper->OnKickOff();
    else
        Member<MPSoccerPlayer>(player, "footballer").OnKickOff();
}

void FootballerTeamMembers::OnGoalScored(NetworkObject& player, TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) {
    if (auto* keeper = player.GetBehaviour<MPGoalkeeper>())
        keeper->OnGoalScored(scoringSide, scorer);
    else
        Member<MPSoccerPlayer>(player, "footballer").NotifyGoalScored(scoringSide, scorer);
}

// Asks for MPBasePlayer, so this call needs no branch by role.
void FootballerTeamMembers::TakePossession(NetworkObject& player, IPossessableBall& ball) {
    Member<MPBasePlayer>(player, "player").TakePossession(ball);
}

}  // namespace orvo
