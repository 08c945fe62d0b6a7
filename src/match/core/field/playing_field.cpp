/*
 * Connects the match's objects to the code that asks about them: each behaviour puts itself in a
 * static slot on Awake, and the ball, team manager, goals and tuning are handed to it afterwards
 * as they appear. Queries read those pointers at the moment of the call. The playing field answers
 * false or empty statistics while something is absent, whereas the locator throws std::logic_error
 * when asked for tuning, teams, or the ball's position or owner too early. The registered ball,
 * teams and goals are not owned and must be registered again when replaced.
 */
#include "match/core/field/playing_field.h"

#include <stdexcept>

#include "match/core/bridge/gameplay_result.h"
#include "match/core/field/field_boundaries.h"
#include "match/core/field/goal.h"
#include "match/core/match/team.h"

namespace orvo {

ORVO_REGISTER(MPPlayingField) {}
ORVO_REGISTER(MPPlayingFieldLocator) {}

namespace {
// Has no state of its own, so one static object serves whichever locator is published and outlives
// them all.
FieldPlayerBoundaries s_playerBoundaries;
}

// ------------------------------------------------------------------------------------------ playing field

void MPPlayingField::Publish() {
    s_instance = this;
    GameplayMatchSystems::PlayingField = this;
}

void MPPlayingField::Withdraw() {
    // Only the current instance clears the slot: if a second field was published before the first
    // is destroyed, the second stays in place.
    if (s_instance == this) {
        s_instance = nullptr;
        GameplayMatchSystems::PlayingField = nullptr;
    }
}

const IMatchStatus* MPPlayingField::Status() const {
    // Chosen anew on each call, so a status that arrives later takes effect without publishing
    // again.
    return _status != nullptr ? _status : GameplayMatchSystems::MatchStatus;
}

bool MPPlayingField::IsInOpenPlay() const {
    const IMatchStatus* status = Status();
    if (status == nullptr)
        return false;
    MatchStateName state = status->MatchState();
    return state == MatchStateName::Running || state == MatchStateName::FTUE;
}

bool MPPlayingField::IsWaitingForKickOffPass() const {
    const IMatchStatus* status = Status();
    return status != nullptr && status->MatchState() == MatchStateName::Kickoff;
}

bool MPPlayingField::IsDefending(const IReadOnlyBasePlayer& footballer) const {
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    // Uses GetSoccerBall, which returns null before the ball is spawned, where
    // GetPlayerInPossession would throw. A loose ball has no owner, so neither side is defending
    // then.
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    const IReadOnlyBasePlayer* owner = ball != nullptr ? ball->Owner() : nullptr;
    return owner != nullptr && owner->TeamSide() != footballer.TeamSide();
}

const PlayerMatchStats& MPPlayingField::GetMatchStats(TeamSide teamSide) const {
    // Static because the method returns a reference, which must stay valid after the call.
    static const PlayerMatchStats empty;
    return _tracker != nullptr ? _tracker->GetMatchStats(teamSide) : empty;
}

// ---------------------------------------------------------------------------------------------- locator

void MPPlayingFieldLocator::Publish() {
    s_instance = this;
    GameplayMatchSystems::PlayingFieldLocator = this;
    GameplayMatchSystems::PlayerBoundaries = &s_playerBoundaries;
}

void MPPlayingFieldLocator::Withdraw() {
    // As with the playing field, a locator that has been replaced leaves its successor's slots
    // alone, the boundaries included.
    if (s_instance == this) {
        s_instance = nullptr;
        GameplayMatchSystems::PlayingFieldLocator = nullptr;
        GameplayMatchSystems::PlayerBoundaries = nullptr;
    }
}

void MPPlayingFieldLocator::SetPitch(const PitchBehaviour* pitch, const MPGoal* homeGoal, const MPGoal* awayGoal) {
    _pitchBehaviour = pitch;
    _homeGoal = homeGoal;
    _awayGoal = awayGoal;
}

const orvo::SoccerPlayerGlobalStats& MPPlayingFieldLocator::SoccerPlayerGlobalStats() const {
    if (_soccerPlayerGlobalStats == nullptr)
        throw std::logic_error("MPPlayingFieldLocator: the match scene has no footballer tuning");
    return *_soccerPlayerGlobalStats;
}

const ITeamManager& MPPlayingFieldLocator::Teams() const {
    if (_teamManager == nullptr)
        throw std::logic_error("MPPlayingFieldLocator: the team manager has not been spawned yet");
    return *_teamManager;
}

// The pointer is borrowed from the shared pointers held here; it is only sure to last until
// SetArchetypeStats replaces them.
const ArchetypeStats* MPPlayingFieldLocator::GetArchetypeStats(GameplayPlayerType playerType) const {
    switch (playerType) {
        case GameplayPlayerType::Freestyler:
        case GameplayPlayerType::Interceptor:
        case GameplayPlayerType::Playmaker:
        case GameplayPlayerType::Captain:
            return _balancedArchetype.get();
        case GameplayPlayerType::Finisher:
            return _fastArchetype.get();
        case GameplayPlayerType::Protector:
            return _heavyArchetype.get();
        default:
            return nullptr;  // a goalkeeper has no shooting archetype
    }
}

glm::vec3 MPPlayingFieldLocator::GetBallPosition() const {
    if (_soccerBall == nullptr)
        throw std::logic_error("MPPlayingFieldLocator: the ball has not been spawned yet");
    return _soccerBall->Position();
}

const IReadOnlyBasePlayer* MPPlayingFieldLocator::GetPlayerInPossession() const {
    if (_soccerBall == nullptr)
        throw std::logic_error("MPPlayingFieldLocator: the ball has not been spawned yet");
    return _soccerBall->Owner();
}

const IReadOnlyGoal* MPPlayingFieldLocator::GetFriendlyGoal(TeamSide teamSide) const {
    // Any side but Home, None included, gets the away goal; GetOppositionGoal mirrors this.
    return teamSide == TeamSide::Home ? _homeGoal : _awayGoal;
}

const IReadOnlyGoal* MPPlayingFieldLocator::GetOppositionGoal(TeamSide teamSide) const {
    return teamSide == TeamSide::Home ? _awayGoal : _homeGoal;
}

const IReadOnlyTeam* MPPlayingFieldLocator::GetTeam(TeamSide teamSide) const {
    return Teams().GetITeam(teamSide);
}

const IReadOnlyTeam* MPPlayingFieldLocator::GetOppositionTeam(TeamSide teamSide) const {
    return Teams().GetITeam(teamSide == TeamSide::Home ? TeamSide::Away : TeamSide::Home);
}

bool MPPlayingFieldLocator::IsWithinGoal(glm::vec3 position, const IReadOnlyGoal*& goal) const {
    goal = nullptr;
    if (_homeGoal != nullptr && _homeGoal->IsPositionInGoalBounds(position))
        goal = _homeGoal;
    else if (_awayGoal != nullptr && _awayGoal->IsPositionInGoalBounds(position))
        goal = _awayGoal;
    return goal != nullptr;
}

bool MPPlayingFieldLocator::IsGoalSide(const IReadOnlyBasePlayer& footballer) const {
    const IReadOnlyGoal* goal = GetFriendlyGoal(footballer.TeamSide());
    // Tested before the ball is read, so a side without a goal gets false even when
    // GetBallPosition would throw.
    if (goal == nullptr)
        return false;
    const float ballX = GetBallPosition().x;
    // The sign of the goal's x tells which end it stands at. With the goal at -50 and the ball at
    // 10, a footballer at 0 is goal side and one at 20 is not; level with the ball counts as not.
    return goal->Position().x < 0 ? footballer.Position().x < ballX : footballer.Position().x > ballX;
}

const IReadOnlySoccerPlayer* FindDeepestPlayer(const IReadOnlyTeam* home, const IReadOnlyTeam* away, TeamSide teamSide) {
    const IReadOnlySoccerPlayer* deepest = nullptr;
    float lowest = 0;
    for (const IReadOnlyTeam* team : {home, away}) {
        if (team == nullptr)
            continue;
        const std::int32_t count = team->PlayerCount();  // asked once: the loop only reads the team
        for (std::int32_t i = 0; i < count; ++i) {
            const IReadOnlySoccerPlayer* player = nullptr;
            if (!team->TryGetSoccerPlayer(i, player))
                continue;
            // Away sees the pitch mirrored, so its x is negated. For footballers at -30 and 20,
            // Home scores -30 and 20 and picks the first; Away scores 30 and -20 and picks the
            // second.
            float score = teamSide == TeamSide::Home ? player->Position().x : -player->Position().x;
            // The null test admits the first footballer whatever his score; comparing with the
            // initial 0 alone would pass over positive ones. The strict comparison keeps the
            // earlier one on a tie, home team first.
            if (deepest == nullptr || score < lowest) {
                deepest = player;
                lowest = score;
            }
        }
    }
    return deepest;
}

const IReadOnlySoccerPlayer* MPPlayingFieldLocator::GetDeepestPlayer(TeamSide teamSide) const {
    return FindDeepestPlayer(Teams().GetITeam(TeamSide::Home), Teams().GetITeam(TeamSide::Away), teamSide);
}

const PlayerSpawnPoint* MPPlayingFieldLocator::GetGoalkeeperSpawnPoint(TeamSide side) const {
    // The spawn point belongs to MPTeam and not to the read-only interface, hence the cast; a null
    // team or another implementation ends as null.
    const auto* team = dynamic_cast<const MPTeam*>(Teams().GetITeam(side));
    return team != nullptr ? &team->GoalKeeperSpawnPoint() : nullptr;
}

// ------------------------------------------------------------------------------------- player boundaries

bool FieldPlayerBoundaries::IsWithinPlayerBoundaries(glm::vec3 position) const {
    // The settings are fetched on each call and not kept, so this object holds nothing that could
    // go stale.
    return FieldBoundaries::Get().IsWithinPlayerBoundaries(position);
}

glm::vec3 FieldPlayerBoundaries::GetPositionWithinPlayerBoundaries(glm::vec3 position) const {
    return FieldBoundaries::Get().GetPositionWithinPlayerBoundaries(position);
}

}  // namespace orvo
