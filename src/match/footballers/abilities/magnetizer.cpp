/*
 * Runs the magnet in two phases: waiting for the ball, marked by _isActive and limited by
 * _activationEndTime, then pulling it, marked by _isBallMagnetized. AbilityFixedUpdate drives
 * both, trying TryMagnetizeBall each tick while waiting and then watching for the ball to leave
 * its magnet pass. The cooldown restarts when the wait runs out or the pull ends, not at
 * activation.
 */
#include "match/footballers/abilities/magnetizer.h"

#include "engine/scene/scene_object.h"
#include "match/footballers/abilities/ability_effects.h"
#include "match/footballers/abilities/ability_match.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(Magnetizer) {
    type.Field("_magnetizerData", &Magnetizer::_magnetizerData).Field("_isActive", &Magnetizer::_isActive);
}

const MagnetizerData& Magnetizer::Data() const {
    static const MagnetizerData kDefaults;
    return _magnetizerData != nullptr ? *_magnetizerData : kDefaults;
}

MagnetizerFX* Magnetizer::FX() const {
    return GetSceneObject().GetComponent<MagnetizerFX>();
}

bool Magnetizer::CanUseAbility() const {
    return BaseCanUseAbility() && !Player().HasPossession() && !Player().IsReceivingBall() &&
           !_isActive.Get();
}

float Magnetizer::GetCooldownRatio() const {
    // The conditional applies to the whole `||`, so the ratio is 0 in both the waiting and the
    // pulling phase.
    return _isBallMagnetized || _isActive.Get() ? 0 : BaseCooldownRatio();
}

InputActionData Magnetizer::CalculateInputActionData(glm::vec2 direction) const {
    InputActionData data;
    data.RawInput = direction;
    return data;
}

void Magnetizer::ActivateMagnetizer() {
    _isActive = true;
    _isBallMagnetized = false;
    // Activated at 10 with a duration of 4, the magnet waits until 14. The tick at exactly 14
    // still tries, because the expiry check is a strict greater-than.
    _activationEndTime = Now() + Data().ActivationDuration();
    if (MagnetizerFX* fx = FX())
        fx->OnAbilityActivated(Data().MagneticRadius());
    NotifyTriggered();
}

void Magnetizer::OnAbilityInputCancel() {
    AbilityBase::OnAbilityInputCancel();
    if (MagnetizerFX* fx = FX())
        fx->OnActionCancelled();
}

void Magnetizer::OnClientInput(const PlayerInputData& input) {
    if (MagnetizerFX* fx = FX())
        fx->OnClientInput(input);
}

void Magnetizer::AbilityFixedUpdate() {
    if (_isActive) {
        if (Now() > _activationEndTime) {
            _isActive = false;
            _cooldownProgress = 0;
            if (MagnetizerFX* fx = FX())
                fx->OnAbilityDeactived();
            return;
        }
        if (!_isBallMagnetized)
            TryMagnetizeBall();
    }
    IAbilityBall* ball = Ball();
    // Also runs in the tick that starts the pull; it does not end it there because
    // TryActivateMagnet has already put the ball in MagnetPass. Any other state, or a missing
    // ball, ends the pull.
    if (_isBallMagnetized && (ball == nullptr || ball->GetState() != BallState::MagnetPass)) {
        _isBallMagnetized = false;
        if (MagnetizerFX* fx = FX())
            fx->OnMagnetCompleted();
        _cooldownProgress = 0;
    }
}

void Magnetizer::TryMagnetizeBall() {
    IAbilityBall* ball = Ball();
    if (ball == nullptr)
        return;
    MPSoccerPlayer& player = Player();
    // A full 3D distance, so a ball high above the footballer can be out of reach.
    const float distance = glm::length(ball->Position() - player.Position());
    if (distance > Data().MagneticRadius())
        return;
    // Remembered before the pull takes it: only an outfield holder (of either side) is stunned.
    auto* owner = dynamic_cast<MPSoccerPlayer*>(ball->Owner());
    const float radius = Data().MagneticRadius();
    // Position within the radius from 0 to 1, used to look up the pull time: a ball 2 away with a
    // radius of 5 gives 0.4. A radius of 0 gives 0 instead of dividing by it.
    const float ratio = radius > 0 ? std::clamp(distance / radius, 0.0f, 1.0f) : 0.0f;
    const float magnetTime = Data().DistanceRatioToMagnetTime().Evaluate(ratio);
    if (!ball->TryActivateMagnet(player, magnetTime))
        return;  // a goalkeeper holds it: the magnet keeps waiting
    _isBallMagnetized = true;
    if (MagnetizerFX* fx = FX())
        fx->OnMagnetStarted();
    // Ends the waiting phase only after the pull has been accepted, so the timeout and its
    // deactivation effect no longer apply.
    _isActive = false;
    // The holder may be null or a goalkeeper, for whom the cast gives null, and the footballer
    // never stuns himself.
    if (owner != nullptr && owner != &player && Data().StunDispossessed()) {
        // Direction and speed are zero where the charge passes its knock direction and stun speed,
        // so this stun carries no push.
        TackleStunData stun(Data().StunDuration(), glm::vec3(0), 0, false, TackleType::Magnetizer, 0,
                            SoccerPlayerAudioName::None);
        owner->ReceiveStun(stun);
    }
}

}  // namespace orvo
