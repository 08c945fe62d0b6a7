/*
 * Turns match events into camera shakes for the two teams. The event handlers pick authored shake
 * values and write them, with the tick and simulation time, into the networked record of the side
 * concerned. CheckForShake is the reading end: it finds the local player's side, notices a new
 * tick in that side's record and hands listeners what is left of the shake. A record holds one
 * shake, so a later write replaces an earlier one, and a peer that reads late gets a shortened
 * shake or none.
 */
#include "match/presentation/camera/camera_shake_controller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "match/ball/rules/gameplay_utils_tackling.h"

namespace orvo {

ORVO_REGISTER(MPTeamCameraShakeData) {
    type.Field("Frequency", &MPTeamCameraShakeData::Frequency)
        .Field("Amplitude", &MPTeamCameraShakeData::Amplitude)
        .Field("Duration", &MPTeamCameraShakeData::Duration)
        .Field("StartTime", &MPTeamCameraShakeData::StartTime)
        .Field("LastChangedTick", &MPTeamCameraShakeData::LastChangedTick);
}

ORVO_REGISTER(CameraShakeLimits) {
    type.Field("maxAmplitude", &CameraShakeLimits::maxAmplitude)
        .Field("maxFrequency", &CameraShakeLimits::maxFrequency)
        .Field("maxDuration", &CameraShakeLimits::maxDuration);
}

ORVO_REGISTER(MPCameraShakeController) {
    type.Field("_playerTackled", &MPCameraShakeController::_playerTackled)
        .Field("_opponentPlayerTackled", &MPCameraShakeController::_opponentPlayerTackled)
        .Field("_playerKnockedOut", &MPCameraShakeController::_playerKnockedOut)
        .Field("_playerAwesomeShot", &MPCameraShakeController::_playerAwesomeShot)
        .Field("_opponentAwesomeShot", &MPCameraShakeController::_opponentAwesomeShot)
        .Field("_playerScoredGoal", &MPCameraShakeController::_playerScoredGoal)
        .Field("_opponentScoredGoal", &MPCameraShakeController::_opponentScoredGoal)
        .Field("_playerUsedSkill", &MPCameraShakeController::_playerUsedSkill)
        .Field("_opponentUsedSkill", &MPCameraShakeController::_opponentUsedSkill)
        .Field("_playerUsedAbility", &MPCameraShakeController::_playerUsedAbility)
        .Field("_opponentUsedAbility", &MPCameraShakeController::_opponentUsedAbility)
        .Field("_playerWellTimedSkill", &MPCameraShakeController::_playerWellTimedSkill)
        .Field("_opponentWellTimedSkill", &MPCameraShakeController::_opponentWellTimedSkill)
        .Field("_ballBouncedOffWall", &MPCameraShakeController::_ballBouncedOffWall)
        .Field("_limits", &MPCameraShakeController::_limits)
        .Field("_homeTeamCameraShakeData", &MPCameraShakeController::_homeTeamCameraShakeData)
        .Field("_awayTeamCameraShakeData", &MPCameraShakeController::_awayTeamCameraShakeData);
}

void MPTeamCameraShakeData::SetCameraShakeData(const NetworkRunner& runner, const MPCameraShakeData& shakeData) {
    // Readers compare this tick to spot a new shake, so it is stamped even when the shake values
    // repeat. Without a running runner both stamps are 0.
    LastChangedTick = runner.IsRunning() ? runner.Tick() : 0;
    StartTime = runner.IsRunning() ? runner.SimulationTime() : 0;
    Duration = shakeData.Duration;
    Amplitude = shakeData.Amplitude;
    Frequency = shakeData.Frequency;
}

namespace {

/// NaN and negative values become 0; the rest is capped at `limit`.
float Bounded(float value, float limit) { return value > 0 ? std::min(value, limit) : 0.0f; }

/// The target's own rule: a punch always lands; nothing else lands during a skill move or a brute charge.
bool TargetRuleGivesSuccess(const IReadOnlySoccerPlayer& target, TackleType type) {
    if (type == TackleType::Punch) {
        return true;
    }
    ActionStateKey key = target.GetCurrentActionStateKey();
    return key != ActionStateKey::Skill && key != ActionStateKey::BruteCharge;
}

}  // namespace

bool TryGetRemainingShake(const MPTeamCameraShakeData& record, float simulationTime, const CameraShakeLimits& limits,
                          MPCameraShakeData& remaining) {
    float duration = Bounded(record.Duration, limits.maxDuration);
    float elapsed = simulationTime - record.StartTime;
    if (!(elapsed < duration)) {
        return false;  // run out already (or a NaN start)
    }
    remaining.Amplitude = Bounded(record.Amplitude, limits.maxAmplitude);
    remaining.Frequency = Bounded(record.Frequency, limits.maxFrequency);
    // A start ahead of the given time makes elapsed negative. Counting that as 0 keeps the result
    // within the duration: 0.5 s with an elapsed time of -0.1 gives 0.5, not 0.6.
    remaining.Duration = std::min(duration - std::max(elapsed, 0.0f), duration);
    return true;
}

// Both writes the same values to the two records, None writes neither, and without a runner
// nothing happens.
void MPCameraShakeController::SetTeamCameraShakeData(TeamSide side, const MPCameraShakeData& data) {
    if (Runner() == nullptr) {
        return;
    }
    auto write = [&](Networked<MPTeamCameraShakeData>& record) {
        record.Modify([&](MPTeamCameraShakeData& value) { value.SetCameraShakeData(*Runner(), data); });
    };
    if (side == TeamSide::Home || side == TeamSide::Both) {
        write(_homeTeamCameraShakeData);
    }
    if (side == TeamSide::Away || side == TeamSide::Both) {
        write(_awayTeamCameraShakeData);
    }
}

// Callers should pass Home or Away: any value other than Home, Both and None included, writes the
// home record.
void MPCameraShakeController::SetOppositeTeamCameraShakeData(TeamSide side, const MPCameraShakeData& data) {
    SetTeamCameraShakeData(side == TeamSide::Home ? TeamSide::Away : TeamSide::Home, data);
}

void MPCameraShakeController::OnPlayerTackled(const TacklePerformedData& tackleData) {
    if (tackleData.Tackler == nullptr || tackleData.Target == nullptr) {
        return;
    }
    TeamSide tacklerSide = tackleData.Tackler->TeamSide();
    TeamSide targetSide = tackleData.Target->TeamSide();
    if (tackleData.IsSuccess) {
        // A successful tackle shakes the camera only if the tackler has the ball at this moment,
        // so possession has to change hands before this handler is called.
        if (!tackleData.Tackler->HasPossession()) {
            return;
        }
        bool byKeeper = dynamic_cast<const IReadOnlyGoalKeeper*>(tackleData.Tackler) != nullptr;
        // Slides and an outfield player's punch give the target's side the tackled shake. A
        // keeper's punch, like the remaining types, gives the knocked-out one.
        bool tackled = tackleData.TackleType == TackleType::Slide ||
                       tackleData.TackleType == TackleType::SplashSlide ||
                       (tackleData.TackleType == TackleType::Punch && !byKeeper);
        SetTeamCameraShakeData(targetSide, tackled ? _playerTackled : _playerKnockedOut);
        SetTeamCameraShakeData(tacklerSide, _opponentPlayerTackled);
        return;
    }
    // A failed tackle shakes only when the target's own state rules it out. A failed slide against
    // a player in Skill gives both sides their well-timed values; a failed punch gives nothing,
    // because the rule lets punches through.
    if (!TargetRuleGivesSuccess(*tackleData.Target, tackleData.TackleType)) {
        SetTeamCameraShakeData(targetSide, _playerWellTimedSkill);
        SetOppositeTeamCameraShakeData(targetSide, _opponentWellTimedSkill);
    }
}

void MPCameraShakeController::OnShotTaken(const ShotData& shotData) {
    // Any other timing quality leaves both records as they were.
    if (shotData.Player == nullptr || shotData.ShotQuality != ShotTimingQuality::Awesome) {
        return;
    }
    SetTeamCameraShakeData(shotData.Player->TeamSide(), _playerAwesomeShot);
    SetOppositeTeamCameraShakeData(shotData.Player->TeamSide(), _opponentAwesomeShot);
}

void MPCameraShakeController::OnGoalScored(TeamSide scoringSide) {
    SetTeamCameraShakeData(scoringSide, _playerScoredGoal);
    SetOppositeTeamCameraShakeData(scoringSide, _opponentScoredGoal);
}

void MPCameraShakeController::OnSkillTriggered(const IReadOnlySoccerPlayer& soccerPlayer) {
    SetTeamCameraShakeData(soccerPlayer.TeamSide(), _playerUsedSkill);
    SetOppositeTeamCameraShakeData(soccerPlayer.TeamSide(), _opponentUsedSkill);
}

void MPCameraShakeController::OnAbilityTriggered(const IReadOnlySoccerPlayer& soccerPlayer) {
    SetTeamCameraShakeData(soccerPlayer.TeamSide(), _playerUsedAbility);
    SetOppositeTeamCameraShakeData(soccerPlayer.TeamSide(), _opponentUsedAbility);
}

void MPCameraShakeController::OnBallWallBounce(const IReadOnlySoccerBall&) {
    SetTeamCameraShakeData(TeamSide::Both, _ballBouncedOffWall);
}

int MPCameraShakeController::AddCameraShakeRequested(std::function<void(const MPCameraShakeData&)> listener) {
    // The id is the key the listener is stored under, and Raise uses it to tell whether the
    // listener is still registered.
    int id = _nextListener++;
    _listeners.emplace(id, std::move(listener));
    return id;
}

TeamSide MPCameraShakeController::LocalPlayerTeamSide() {
    // Once a side is known it is kept and the lookup is skipped, so a later change of side goes
    // unnoticed here. While the player object or its user is missing, None is returned and the
    // next call tries again.
    if (_cachedLocalPlayerTeamSide != TeamSide::None) {
        return _cachedLocalPlayerTeamSide;
    }
    NetworkRunner* runner = Runner();
    NetworkObject* object = runner != nullptr ? runner->GetPlayerObject(runner->LocalPlayer()) : nullptr;
    const IBaseUser* user = object != nullptr ? object->GetBehaviour<IBaseUser>() : nullptr;
    if (user == nullptr) {
        return TeamSide::None;
    }
    _cachedLocalPlayerTeamSide = user->LocalTeamSide();
    return _cachedLocalPlayerTeamSide;
}

MPTeamCameraShakeData MPCameraShakeController::TeamRecord(TeamSide side) const {
    return side == TeamSide::Away ? _awayTeamCameraShakeData.Get() : _homeTeamCameraShakeData.Get();
}

MPTeamCameraShakeData MPCameraShakeController::LocalPlayerTeamCameraShakeData() const {
    // Relies on LocalPlayerTeamSide having filled the cache, which is why CheckForShake calls that
    // first.
    if (_cachedLocalPlayerTeamSide != TeamSide::Home && _cachedLocalPlayerTeamSide != TeamSide::Away) {
        throw std::logic_error("Tried to read MPTeamCameraShakeData for local player's team before team is known");
    }
    return TeamRecord(_cachedLocalPlayerTeamSide);
}

void MPCameraShakeController::CheckForShake() {
    NetworkRunner* runner = Runner();
    if (runner == nullptr || !runner->IsPlayer() || !IsSpawned()) {
        return;
    }
    TeamSide side = LocalPlayerTeamSide();
    if (side != TeamSide::Home && side != TeamSide::Away) {
        return;
    }
    MPTeamCameraShakeData record = LocalPlayerTeamCameraShakeData();
    // The tick alone marks a record as new, so repeated calls do not raise the same shake twice.
    if (record.LastChangedTick == _cachedLastChangedTick) {
        return;
    }
    // Stored before the time check, so a shake that is already over is marked as seen and not
    // examined again on the next call.
    _cachedLastChangedTick = record.LastChangedTick;
    MPCameraShakeData remaining;
    if (TryGetRemainingShake(record, runner->SimulationTime(), _limits, remaining)) {
        Raise(remaining);
    }
}

void MPCameraShakeController::Raise(const MPCameraShakeData& data) {
    // A listener may remove itself or others while it runs: call a copy.
    auto listeners = _listeners;
    for (auto& [id, listener] : listeners) {
        // Looking in the live map skips a listener that an earlier one removed during this loop.
        // One added meanwhile is not in the copy and waits for the next shake.
        if (_listeners.count(id) != 0) {
            listener(data);
        }
    }
}

}  // namespace orvo
