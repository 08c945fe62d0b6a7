/*
 * Turns a shot target and held time into a shot, holds it as a networked record, and releases it
 * when the ball can be struck. StartShot grades the charge and picks a kind; Shoot enters a player
 * state and stores the record. An ordinary shot then waits for OnBallKicked, a first-time shot for
 * OnPerformQueuedReceiveBallAction, and both rebuild the shot from the record before reaching
 * CompleteShot. Charge grading reads the four networked windows, so they must be set beforehand by
 * one of the two timing methods or keep their defaults.
 */
#include "match/footballers/shooting/soccer_player_shoot.h"

#include <fmt/format.h>

#include "engine/core/random.h"
#include "engine/net/network_runner.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/action_states/action_state_data.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/archetype_stats.h"
#include "match/footballers/shooting/match_ball.h"
#include "match/footballers/shooting/save_rules.h"

namespace orvo {

// The Player field carries the shooter's network behaviour id, not a pointer, so a record must
// pass through TryRebuild before it is a usable ShotData.
ORVO_REGISTER(MPReceivedBallActionShotData) {
    type.Field("IsCreated", &MPReceivedBallActionShotData::IsCreated)
        .Field("ShotType", &MPReceivedBallActionShotData::ShotType)
        .Field("Player", &MPReceivedBallActionShotData::Player)
        .Field("Target", &MPReceivedBallActionShotData::Target)
        .Field("ShotQuality", &MPReceivedBallActionShotData::ShotQuality)
        .Field("Damage", &MPReceivedBallActionShotData::Damage)
        .Field("PlayerForward", &MPReceivedBallActionShotData::PlayerForward)
        .Field("NormalizedCharge", &MPReceivedBallActionShotData::NormalizedCharge);
}

// The archetype override and the cached player pointer are not registered here; they belong to the
// local instance alone.
ORVO_REGISTER(MPSoccerPlayerShoot) {
    type.Field("_weakShotMaxTiming", &MPSoccerPlayerShoot::_weakShotMaxTiming)
        .Field("_commonShotMaxTiming", &MPSoccerPlayerShoot::_commonShotMaxTiming)
        .Field("_awesomeShotMaxTiming", &MPSoccerPlayerShoot::_awesomeShotMaxTiming)
        .Field("_autoShotTiming", &MPSoccerPlayerShoot::_autoShotTiming)
        .Field("_queuedReceiveBallActionData", &MPSoccerPlayerShoot::_queuedReceiveBallActionData)
        .Field("_queuedShotData", &MPSoccerPlayerShoot::_queuedShotData);
}

namespace {

// Null when the player's concrete type does not implement the read-only view; Archetype then falls
// back to its defaults.
const IReadOnlySoccerPlayer* ViewOf(const MPSoccerPlayer& player) {
    return dynamic_cast<const IReadOnlySoccerPlayer*>(&player);
}

// With zero or one candidate the answer is 0 and no random number is drawn. For an empty list that
// 0 is not a usable index.
std::size_t PickIndex(std::size_t count) {
    return count <= 1 ? 0 : static_cast<std::size_t>(Random::Main().Range(static_cast<int>(count)));
}

}  // namespace

// Looked up on first use and cached in a mutable pointer, so const methods can call it. A missing
// component throws, so callers never test for null.
MPSoccerPlayer& MPSoccerPlayerShoot::Player() const {
    if (_player == nullptr) {
        _player = GetSceneObject().GetComponent<MPSoccerPlayer>();
        if (_player == nullptr)
            throw InvalidOperationError("MPSoccerPlayerShoot needs an MPSoccerPlayer on its object.");
    }
    return *_player;
}

// Precedence: the archetype set through SetArchetypeStats, then the footballer's own, then
// defaults.
const ArchetypeStats& MPSoccerPlayerShoot::Archetype() const {
    if (_archetype)
        return *_archetype;
    if (const IReadOnlySoccerPlayer* view = ViewOf(Player()))
        return view->ArchetypeStats();
    // Static because a reference is returned and has to outlive the call.
    static const ArchetypeStats defaults;
    return defaults;
}

// A plain copy: changes to it reach the networked fields only through SetWindows. The braces fill
// by position, so the order must match the members of ShotTimingWindows.
ShotTimingWindows MPSoccerPlayerShoot::Windows() const {
    return {_weakShotMaxTiming, _commonShotMaxTiming, _awesomeShotMaxTiming, _autoShotTiming};
}

void MPSoccerPlayerShoot::SetWindows(const ShotTimingWindows& windows) {
    _weakShotMaxTiming = windows.WeakShotMaxTiming;
    _commonShotMaxTiming = windows.CommonShotMaxTiming;
    _awesomeShotMaxTiming = windows.AwesomeShotMaxTiming;
    _autoShotTiming = windows.AutoShotTiming;
}

void MPSoccerPlayerShoot::DetermineShotTimings() {
    ShotTimingWindows windows = Windows();
    windows.DetermineShotTimings(Archetype(), Player().Stats().Shot(), Player().HasPossession());
    SetWindows(windows);
}

// Writes the same four windows as DetermineShotTimings, so whichever ran last governs the next
// grading.
void MPSoccerPlayerShoot::DetermineFirstTimeShotTimings() {
    ShotTimingWindows windows = Windows();
    windows.DetermineFirstTimeShotTimings(Player().GlobalStats(), Player().IsReceivingBall());
    SetWindows(windows);
}

float MPSoccerPlayerShoot::CalculateShotCharge(float accumulatedTime, bool isFirstTimeShot) const {
    // For a first-time shot accumulatedTime is ignored: the charge comes from the pass's remaining
    // and total time, and is 0 without a ball or a runner.
    if (!isFirstTimeShot)
        return orvo::CalculateShotCharge(Archetype(), accumulatedTime);
    const IMatchBall* ball = IMatchBall::Current();
    if (ball == nullptr || Runner() == nullptr)
        return 0;
    const float remaining = ball->View().GetRemainingKickTime(Runner()->SimulationTime());
    return CalculateFirstTimeShotCharge(remaining, ball->GetTotalPassTime());
}

// The first-time flag is unused, since the difference already lies in the windows currently
// stored.
ShotTimingQuality MPSoccerPlayerShoot::DetermineShotQuality(float charge, bool) const {
    return Windows().DetermineShotQuality(charge);
}

std::vector<AssignableShots*> MPSoccerPlayerShoot::DetermineValidShotTypes(const ShotData& shot) const {
    return orvo::DetermineValidShotTypes(Archetype(), ShotSituation::Of(shot), shot, false);
}

AssignableShots* MPSoccerPlayerShoot::FirstValidShotType(const ShotData& shot) const {
    return orvo::FirstValidShotType(Archetype(), ShotSituation::Of(shot), shot);
}

std::vector<AssignableShots*> MPSoccerPlayerShoot::DetermineValidQueuedShotTypes(const ShotData& shot) const {
    return orvo::DetermineValidShotTypes(Archetype(), ShotSituation::Of(shot), shot, true);
}

ShotData MPSoccerPlayerShoot::MakeShot(glm::vec3 target, ShotTimingQuality quality, float charge) const {
    ShotData shot;
    shot.Player = ViewOf(Player());
    shot.shotDestination = target;
    shot.ShotQuality = quality;
    shot.Damage = 0;
    shot.UseDefaultShotFX = true;
    // The facing is captured now and travels in the record, so turning before the kick does not
    // alter it.
    shot.PlayerForward = Player().Forward();
    shot.NormalizedCharge = charge;
    return shot;
}

bool MPSoccerPlayerShoot::StartShot(glm::vec3 shotTarget, float time) {
    const bool isFirstTimeShot = Player().IsReceivingBall();
    const float charge = CalculateShotCharge(time, isFirstTimeShot);
    // Miss stands unless the target lies within the opposition goal's bounds. A well-timed charge
    // aimed wide is still a Miss, as is any shot when no locator or goal is found.
    ShotTimingQuality quality = ShotTimingQuality::Miss;
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    const IReadOnlyGoal* goal =
        locator != nullptr ? locator->GetOppositionGoal(Player().TeamSide()) : nullptr;
    if (goal != nullptr && goal->IsPositionInGoalBounds(shotTarget))
        quality = DetermineShotQuality(charge, false);
    ShotData shot = MakeShot(shotTarget, quality, charge);
    // A shot no kind can take is refused here, in the host's tick, rather than raising there.
    AssignableShots* kind =
        ChooseShotType(Archetype(), ShotSituation::Of(shot), shot, isFirstTimeShot, PickIndex);
    // Nothing has been stored and no state entered yet, so refusing here leaves earlier records
    // untouched.
    if (kind == nullptr)
        return false;
    shot.Description += fmt::format("shotType: {}\n", kind->KindName());
    return Shoot(shot, kind, isFirstTimeShot);
}

// Charge, quality and kind are taken as given. While the footballer is receiving, the kind must
// also implement IQueuedShot or Shoot throws.
bool MPSoccerPlayerShoot::StartShot(const ShotData& shot, AssignableShots* shotType) {
    return Shoot(shot, shotType, Player().IsReceivingBall());
}

bool MPSoccerPlayerShoot::Shoot(const ShotData& shot, AssignableShots* shotType, bool isFirstTimeShot) {
    if (shotType == nullptr)
        return false;
    MPSoccerPlayer& player = Player();
    const MPReceivedBallActionShotData record(Archetype(), shotType, shot, player.NetworkBehaviourID());
    if (isFirstTimeShot) {
        // A cast across to a sibling base: FirstTimeShot derives from both AssignableShots and
        // IQueuedShot and passes, while a BasicShot gives null and throws.
        auto* queued = dynamic_cast<IQueuedShot*>(shotType);
        if (queued == nullptr)
            throw InvalidOperationError("trying to queue invalid shot");
        const FirstTimeShotBuildUpActionStateData data(player.CurrentState(), queued, shot);
        // The records change only after the state accepts, so a refusal keeps whatever was queued
        // before.
        if (!player.SetState(ActionStateKey::FirstTimeShotBuildUp, &data))
            return false;
        // Storing one record clears the other, so at most one shot is pending after Shoot
        // succeeds.
        _queuedShotData = MPReceivedBallActionShotData{};
        _queuedReceiveBallActionData = record;
        player.QueueReceiveBallHandler(this);  // the footballer lets it go when the ball arrives
        return true;
    }
    const ShotActionStateData data(player.CurrentState(), shot, shotType);
    if (!player.SetState(ActionStateKey::Shot, &data))
        return false;
    _queuedReceiveBallActionData = MPReceivedBallActionShotData{};
    _queuedShotData = record;
    return true;
}

bool MPSoccerPlayerShoot::TryRebuild(const MPReceivedBallActionShotData& record, ShotData& shot) const {
    NetworkRunner* runner = Runner();
    MPSoccerPlayer* shooter = nullptr;
    // The null test must come first, as the lookup goes through the runner.
    if (runner == nullptr || !runner->TryFindBehaviour(record.Player, shooter)) {
        shot = ShotData{};
        return false;  // the shooter has gone: the shot is dropped
    }
    shot = record.ToShotData(ViewOf(*shooter));
    return true;
}

void MPSoccerPlayerShoot::OnBallKicked() {
    if (!HasStateAuthority())
        return;
    const MPReceivedBallActionShotData record = _queuedShotData;
    // Cleared first: a kick event raised again from inside the shot finds nothing queued.
    _queuedShotData = MPReceivedBallActionShotData{};
    if (!record.IsCreated)
        return;
    ShotData shot;
    if (!TryRebuild(record, shot))
        return;
    // The kind is resolved against the archetype in force at the kick; if that yields none, the
    // shot is dropped.
    if (AssignableShots* kind = record.GetShotType(Archetype()))
        CompleteShot(shot, *kind);
}

void MPSoccerPlayerShoot::OnPerformQueuedReceiveBallAction() {
    const MPReceivedBallActionShotData record = _queuedReceiveBallActionData;
    _queuedReceiveBallActionData = MPReceivedBallActionShotData{};
    if (!record.IsCreated)
        return;
    ShotData shot;
    if (!TryRebuild(record, shot))
        return;
    AssignableShots* kind = record.GetShotType(Archetype());
    if (kind == nullptr)
        return;
    MPSoccerPlayer& player = Player();
    const ShotActionStateData data(player.CurrentState(), shot, kind);
    // The ball is already here, so the shot completes at once without waiting for a kick event. If
    // the state refuses, the shot is lost, as its record was cleared above.
    if (player.SetState(ActionStateKey::Shot, &data))
        CompleteShot(shot, *kind);
}

// Leaves _queuedShotData alone, so an ordinary shot already under way still fires at its kick.
void MPSoccerPlayerShoot::OnQueuedReceiveBallActionCancelled() {
    _queuedReceiveBallActionData = MPReceivedBallActionShotData{};
}

// With both records cleared, a kick event arriving later finds IsCreated false and does nothing.
void MPSoccerPlayerShoot::OnLosePossession() {
    _queuedReceiveBallActionData = MPReceivedBallActionShotData{};
    _queuedShotData = MPReceivedBallActionShotData{};
}

void MPSoccerPlayerShoot::CompleteShot(const ShotData& shot, AssignableShots& shotType) {
    MatchUtils::PerformShot(Player(), shot, shotType);
}

}  // namespace orvo
