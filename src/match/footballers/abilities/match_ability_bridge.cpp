/*
 * Answers the abilities' questions from live match objects: a thin adapter forwards ball queries
 * and moves to the networked ball, while the bridge looks up teams, goals and the game mode on
 * demand. Lookups start from the runner or the shared playing-field locator, and a missing link
 * ends in a neutral answer such as null, zero or None. Two things are remembered between calls,
 * the ball adapter and the footballer casts, and both are checked again on use because spawning
 * and despawning can make them stale.
 */
#include "match/footballers/abilities/match_ability_bridge.h"

#include "engine/net/network_runner.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/gameplay_server_events.h"
#include "match/core/match/match_status.h"
#include "match/core/match/soccer_ball.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/soccer_player_shoot.h"

namespace orvo {

namespace {

// Teams hand out read-only views while abilities need the mutable footballer, hence the
// const_cast. The dynamic_cast yields null both for a null view and for one that is no
// MPSoccerPlayer, so callers need no check beforehand.
MPSoccerPlayer* AsFootballer(const IReadOnlyBasePlayer* player) {
    return const_cast<MPSoccerPlayer*>(dynamic_cast<const MPSoccerPlayer*>(player));
}

const IReadOnlyTeam* TeamOf(TeamSide side) {
    ISharedPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    return locator != nullptr ? locator->GetTeam(side) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------- ball

BallState SoccerBallAbilityMoves::GetState() const {
    return _ball.GetState();
}
glm::vec3 SoccerBallAbilityMoves::Position() const {
    return _ball.Position();
}
Transform* SoccerBallAbilityMoves::BallTransform() const {
    return &_ball.GetTransform();
}

MPBasePlayer* SoccerBallAbilityMoves::Owner() const {
    return const_cast<MPBasePlayer*>(dynamic_cast<const MPBasePlayer*>(_ball.Owner()));
}

const MPBasePlayer* SoccerBallAbilityMoves::PassTarget() const {
    return dynamic_cast<const MPBasePlayer*>(_ball.GetPassingTarget());
}

bool SoccerBallAbilityMoves::TryActivateMagnet(MPSoccerPlayer& footballer, float magnetTime) {
    return _ball.TryActivateMagnet(footballer, magnetTime);
}

void SoccerBallAbilityMoves::StartThroughBall(MPSoccerPlayer& passer, MPSoccerPlayer& receiver,
                                              glm::vec3 destination, float passTime) {
    _ball.StartThroughBall(passer, receiver, destination, passTime);
}

void SoccerBallAbilityMoves::StartTornadoCollect(MPSoccerPlayer& summoner, glm::vec3 centre,
                                                 float collectTime, glm::vec3 flingDirection,
                                                 float flingSpeed, float radius, float duration,
                                                 float height) {
    // Filled field by field because several arguments are plain floats in a row, and swapping two
    // of them in a positional list would still compile.
    TornadoPull pull;
    pull.Center = centre;
    pull.CollectTime = collectTime;
    pull.PassDirection = flingDirection;
    pull.PassSpeed = flingSpeed;
    pull.Radius = radius;
    pull.Duration = duration;
    pull.MaximumHeight = height;
    _ball.StartTornadoCollect(summoner, pull);
}

// ---------------------------------------------------------------------------------------------- match

IAbilityBall* MatchAbilityBridge::Ball() const {
    // The bridge owns the adapter and reuses it until the runner gives a different ball. Callers
    // should ask again rather than keep the pointer, since replacing _moves destroys the adapter
    // handed out before.
    MPSoccerBall* ball = MPSoccerBall::Of(_runner);
    if (ball == nullptr)
        return nullptr;
    if (_movesOf != ball) {  // a respawned ball is another object
        _moves = std::make_unique<SoccerBallAbilityMoves>(*ball);
        _movesOf = ball;
    }
    return _moves.get();
}

MatchStateName MatchAbilityBridge::MatchState() const {
    MPGameMode* mode = MPGameMode::Of(_runner);
    return mode != nullptr && mode->Status() != nullptr ? mode->Status()->MatchState() : MatchStateName::None;
}

std::int32_t MatchAbilityBridge::PlayerCount(TeamSide side) const {
    const IReadOnlyTeam* team = TeamOf(side);
    return team != nullptr ? team->PlayerCount() : 0;
}

MPSoccerPlayer* MatchAbilityBridge::Footballer(TeamSide side, std::int32_t index) const {
    const IReadOnlyTeam* team = TeamOf(side);
    const IReadOnlySoccerPlayer* player = nullptr;
    if (team == nullptr || !team->TryGetSoccerPlayer(index, player))
        return nullptr;
    // The cache has room for indices 0 to 3 of Home and Away and needs a runner to supply the
    // version. A request outside that still gets an answer, through a fresh cast.
    const bool slotted = player != nullptr && _runner != nullptr && index >= 0 && index < 4 &&
                         (side == TeamSide::Home || side == TeamSide::Away);
    if (!slotted)
        return AsFootballer(player);
    // Home takes entries 0 to 3 and Away 4 to 7, so Away index 2 lands on entry 6.
    TypedView& known = _typed[static_cast<std::size_t>(index) + (side == TeamSide::Away ? 4 : 0)];
    const std::uint64_t objects = _runner->ObjectsVersion();
    // Both the view and the version have to match. The pointer alone is not enough, because a new
    // object can be made at a freed one's address. A cast that came out null is remembered too.
    if (known.view != player || known.objects != objects)
        known = {player, objects, AsFootballer(player)};
    return known.footballer;
}

MPSoccerPlayer* MatchAbilityBridge::ClosestTeamMateToDirection(const MPSoccerPlayer& passer,
                                                               glm::vec3 aim) const {
    const IReadOnlyTeam* team = TeamOf(passer.TeamSide());
    if (team == nullptr)
        return nullptr;
    // The call needs this variable, but its value is not used afterwards.
    float angle = 0;
    return AsFootballer(team->GetPlayerClosestToDirection(passer.Position(), aim, angle, &passer));
}

glm::vec3 MatchAbilityBridge::OpposingGoalPosition(TeamSide side) const {
    ISharedPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    const IReadOnlyGoal* goal = locator != nullptr ? locator->GetOppositionGoal(side) : nullptr;
    // Without a goal the answer is the origin, which the tornado's fling treats as having no
    // attack direction.
    return goal != nullptr ? goal->Position() : glm::vec3(0);
}

// The enum argument is ignored: the event carries the ability the footballer himself reports.
void MatchAbilityBridge::NotifyAbilityTriggered(MPSoccerPlayer& footballer, AbilityEnum) {
    MPGameMode* mode = MPGameMode::Of(_runner);
    if (mode != nullptr && mode->GameplayServerEvents() != nullptr)
        mode->GameplayServerEvents()->NotifyAbilityTriggered(footballer, footballer.Ability());
}

bool MatchAbilityBridge::PerformTackle(MPSoccerPlayer& tackler, MPSoccerPlayer& target,
                                       const TackleStunData& stun) {
    tackler.PerformTackle(target, stun);
    // The outcome is read from the target's state right after the tackle, so true means he is
    // stunned now.
    return target.GetCurrentActionStateKey() == ActionStateKey::Stunned;
}

void MatchAbilityBridge::MarkPassingTarget(MPSoccerPlayer& passer, MPSoccerPlayer* receiver) {
    // A null receiver goes out as the None id, which the through ball uses to drop its mark after
    // a kick or a cancel.
    passer.MarkPassingTarget(
        receiver != nullptr ? receiver->NetworkBehaviourID() : NetworkBehaviourID::None(), false);
}

bool MatchAbilityBridge::StartShot(MPSoccerPlayer& shooter, const ShotData& shot, AssignableShots* shotType) {
    auto* shoot = shooter.GetSceneObject().GetComponent<MPSoccerPlayerShoot>();
    return shoot != nullptr && shotType != nullptr && shoot->StartShot(shot, shotType);
}

glm::vec3 MatchAbilityBridge::CalculateShotTarget(const MPSoccerPlayer& shooter, glm::vec2 direction,
                                                  float charge) const {
    return shooter.CalculateShotTarget(direction, charge);
}

float MatchAbilityBridge::AwesomeShotMaxTiming(const MPSoccerPlayer& shooter) const {
    return shooter.GetAwesomeShotMaxTiming();
}

float MatchAbilityBridge::CommonShotMaxTiming(const MPSoccerPlayer& shooter) const {
    return shooter.GetCommonShotMaxTiming();
}

}  // namespace orvo
