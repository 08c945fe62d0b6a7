/*
 * Turns a released aim into a shot rated by distance, then watches the ball to learn what became
 * of it. Input end requests the shot and raises _hasAttemptedShot; the fixed update resolves that
 * flag from the ball's state. Once the ball is seen in its Shot state the cooldown restarts, the
 * trigger goes out and _isShotActive holds until the ball leaves that state.
 */
#include "match/footballers/abilities/meteor_shot.h"

#include "engine/scene/scene_object.h"
#include "match/core/shared/match_records.h"
#include "match/footballers/abilities/ability_effects.h"
#include "match/footballers/abilities/ability_match.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(MeteorShot) {
    type.Field("_meteorShotData", &MeteorShot::_meteorShotData)
        .Field("_hasAttemptedShot", &MeteorShot::_hasAttemptedShot);
}

const MeteorShotData& MeteorShot::Data() const {
    static const MeteorShotData kDefaults;
    return _meteorShotData != nullptr ? *_meteorShotData : kDefaults;
}

MeteorShotFX* MeteorShot::FX() const {
    return GetSceneObject().GetComponent<MeteorShotFX>();
}

bool MeteorShot::CanUseAbility() const {
    // The pending flag blocks a second use between the release and the ball leaving the foot,
    // while the player still has possession.
    return BaseCanUseAbility() && Player().HasPossession() && !_hasAttemptedShot.Get();
}

InputActionData MeteorShot::CalculateInputActionData(glm::vec2 direction) const {
    InputActionData data;
    data.RawInput = direction;
    if (IAbilityMatch* match = Match()) {
        const MPSoccerPlayer& player = Player();
        // The charge is the midpoint of the two timings, not a measured hold: 0.8 and 0.4 give
        // 0.6. Without a match the action vector keeps its default.
        const float charge =
            (match->AwesomeShotMaxTiming(player) + match->CommonShotMaxTiming(player)) * 0.5f;
        data.ActionVector = match->CalculateShotTarget(player, direction, charge);
    }
    return data;
}

ShotTimingQuality MeteorShot::DetermineShotTimingQuality() const {
    IAbilityMatch* match = Match();
    if (match == nullptr)
        return ShotTimingQuality::Weak;
    const MPSoccerPlayer& player = Player();
    const float distance = glm::length(player.Position() - match->OpposingGoalPosition(player.TeamSide()));
    // With limits of 10 and 20, a distance of 9.9 is Awesome, exactly 10 is Common and exactly 20
    // is Weak. The awesome test comes first because a close shot would pass both.
    if (distance < Data().AwesomeShotMaxDistance())
        return ShotTimingQuality::Awesome;
    if (distance < Data().CommonShotMaxDistance())
        return ShotTimingQuality::Common;
    return ShotTimingQuality::Weak;
}

void MeteorShot::OnAbilityInputEnd(const InputActionData& actionData) {
    IAbilityMatch* match = Match();
    if (match == nullptr)
        return;
    MPSoccerPlayer& player = Player();
    ShotData shot;
    shot.Player = &player;
    shot.shotDestination = actionData.ActionVector;
    shot.ShotQuality = DetermineShotTimingQuality();
    shot.UseDefaultShotFX = false;
    shot.PlayerForward = player.Forward();
    shot.NormalizedCharge = match->AwesomeShotMaxTiming(player);
    shot.Damage = 0;
    match->StartShot(player, shot, Data().ShotType());
    _hasAttemptedShot = true;
    _isShotActive = false;
    // Kept for the start effect, which plays later, when the fixed update sees the ball in flight.
    _shotDestination = actionData.ActionVector;
    if (MeteorShotFX* fx = FX())
        fx->OnAbilityActivated();
}

void MeteorShot::OnAbilityInputCancel() {
    AbilityBase::OnAbilityInputCancel();
    if (MeteorShotFX* fx = FX())
        fx->OnAbilityCancelled();
}

void MeteorShot::OnClientInput(const PlayerInputData& input) {
    if (MeteorShotFX* fx = FX())
        fx->OnClientInput(input);
}

void MeteorShot::AbilityFixedUpdate() {
    IAbilityBall* ball = Ball();
    // A missing ball reads as Idle, so it drops a pending attempt and ends an active shot through
    // the ordinary branches.
    const BallState state = ball != nullptr ? ball->GetState() : BallState::Idle;
    if (_hasAttemptedShot) {
        if (state == BallState::Possessed) {
            if (!Player().HasPossession())
                _hasAttemptedShot = false;  // lost before it left: the ability stays ready
        } else if (state == BallState::Shot) {
            // The ball has left the foot: now the use counts and the cooldown restarts.
            _cooldownProgress = 0;
            NotifyTriggered();
            if (MeteorShotFX* fx = FX())
                fx->OnMeteorShotStart(_shotDestination);
            _hasAttemptedShot = false;
            _isShotActive = true;
        } else {
            _hasAttemptedShot = false;
        }
    }
    if (_isShotActive && state != BallState::Shot) {
        if (MeteorShotFX* fx = FX())
            fx->OnMeteorShotComplete();
        _isShotActive = false;
    }
}

}  // namespace orvo
