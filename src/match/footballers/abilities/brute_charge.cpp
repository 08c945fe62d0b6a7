/*
 * Runs the charge on two networked end times, one for the whole charge and one for the part that
 * knocks opponents down. Ending the input enters the charge state and sets both to the same
 * moment. AbilityFixedUpdate then tackles opponents in reach, stops early for an incoming pass,
 * and closes the charge once so the cooldown can begin. Gaining the ball ends the tackling part
 * and leaves at most a short dash.
 */
#include "match/footballers/abilities/brute_charge.h"

#include "engine/scene/scene_object.h"
#include "match/footballers/abilities/ability_effects.h"
#include "match/footballers/abilities/ability_match.h"
#include "match/footballers/action_states/action_state_data.h"
#include "match/footballers/audio/soccer_audio_behaviour.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(BruteCharge) {
    type.Field("_bruteChargeData", &BruteCharge::_bruteChargeData)
        .Field("_bruteChargeEndTime", &BruteCharge::_bruteChargeEndTime)
        .Field("_tackleModeEndTime", &BruteCharge::_tackleModeEndTime);
}

// Without assigned data the shared defaults are used, so callers always get a valid reference.
const BruteChargeData& BruteCharge::Data() const {
    static const BruteChargeData kDefaults;
    return _bruteChargeData != nullptr ? *_bruteChargeData : kDefaults;
}

BruteChargeFX* BruteCharge::FX() const {
    return GetSceneObject().GetComponent<BruteChargeFX>();
}

bool BruteCharge::CanUseAbility() const {
    return BaseCanUseAbility() && !Player().HasPossession() && !Player().IsReceivingBall();
}

// Held at 0 during the charge because _cooldownProgress is reset only when the charge ends.
float BruteCharge::GetCooldownRatio() const {
    return IsBruteChargeActive() ? 0 : BaseCooldownRatio();
}

void BruteCharge::Initialize() {
    AbilityBase::Initialize();
    // Cached for the distance test in TackleOpponents. Data set after this call leaves the old
    // square in use.
    _sqrStunDistance = Data().StunDistance() * Data().StunDistance();
}

void BruteCharge::StartBruteCharge() {
    MPSoccerPlayer& player = Player();
    BruteChargeActionStateData data(player.CurrentState(), Data().BruteChargeDuration(),
                                    Data().MovementSpeed());
    if (!player.SetState(ActionStateKey::BruteCharge, &data, false))
        return;  // refused: no event, no timers, no effect, the cooldown as it was
    NotifyTriggered();
    // Both ends start out equal: a charge of 3 seconds begun at 10 sets both to 13. Only
    // OnGainedPossession makes them differ.
    _tackleModeEndTime = Now() + Data().BruteChargeDuration();
    _bruteChargeEndTime = _tackleModeEndTime.Get();
    if (BruteChargeFX* fx = FX())
        fx->OnBruteChargeStart();
    // Remembers that the end of this charge still has to be handled in AbilityFixedUpdate.
    _isActive = true;
}

void BruteCharge::OnAbilityInputCancel() {
    AbilityBase::OnAbilityInputCancel();
    if (BruteChargeFX* fx = FX())
        fx->OnActionCancelled();
}

// Shows the activation effect on the input itself, without waiting for the host's trigger.
void BruteCharge::OnClientInput(const PlayerInputData& input) {
    if (input.ActionState == InputActionState::Execute)
        if (BruteChargeFX* fx = FX())
            fx->PlayAbilityActivatedFX();
}

void BruteCharge::AbilityFixedUpdate() {
    MPSoccerPlayer& player = Player();
    const bool active = IsBruteChargeActive();
    if (active) {
        if (player.IsReceivingBall()) {
            // A pass on its way stops the charge at once.
            _tackleModeEndTime = Now();
            // The activity checks use a strict less-than, so an end time equal to Now() already
            // counts as over within this same tick.
            _bruteChargeEndTime = Now();
            ActionStateData data(player.CurrentState());
            player.SetState(ActionStateKey::Move, &data, false);
        } else if (IsTackleModeActive()) {
            TackleOpponents();
        }
    }
    // Asked again only when the charge was running: the branch above may have ended it.
    if (_isActive && !(active && IsBruteChargeActive())) {
        // Reached both when the time runs out and when a pass stops the charge. Clearing _isActive
        // below makes it happen once per charge.
        if (BruteChargeFX* fx = FX())
            fx->OnBruteChargeComplete();
        _isActive = false;
        _cooldownProgress = 0;  // the cooldown starts only once the charge has ended
    }
}

void BruteCharge::TackleOpponents() {
    IAbilityMatch* match = Match();
    if (match == nullptr)
        return;
    MPSoccerPlayer& charger = Player();
    const TeamSide opponents = charger.TeamSide() == TeamSide::Home ? TeamSide::Away : TeamSide::Home;
    const std::int32_t count = match->PlayerCount(opponents);
    for (std::int32_t i = 0; i < count; ++i) {
        MPSoccerPlayer* opponent = match->Footballer(opponents, i);
        if (opponent == nullptr)
            continue;
        const glm::vec3 offset = opponent->Position() - charger.Position();
        // Compares squares to avoid a root for opponents out of reach. With a stun distance of 2
        // the limit is 4: an offset of (1, 0, 1.5) gives 3.25 and is tackled, while one of exactly
        // 2 is not.
        if (!(glm::dot(offset, offset) < _sqrStunDistance))
            continue;
        const float length = glm::length(offset);
        // An opponent on the very same spot gets a zero direction instead of a division by zero.
        const glm::vec3 direction = length > 0.00001f ? offset / length : glm::vec3(0);
        TackleStunData stun(Data().StunDuration(), direction, Data().StunSpeed(), true,
                            TackleType::BruteCharge, 0, SoccerPlayerAudioName::None);
        // The result is not needed here, as a success comes back through OnSuccessfulTackle. The
        // loop goes on, so several opponents can be tackled in one tick.
        match->PerformTackle(charger, *opponent, stun);
    }
}

void BruteCharge::OnSuccessfulTackle() {
    if (!HasStateAuthority() || !IsTackleModeActive())
        return;
    MPSoccerPlayer& player = Player();
    if (auto* audio = player.GetSceneObject().GetComponent<MPSoccerPlayerAudioBehaviour>())
        audio->PlayAudio(SoccerPlayerAudioName::TackleImpact);
    BruteChargeHitActionStateData data(player.CurrentState(), Data().MovementSpeed());
    player.SetState(ActionStateKey::BruteChargeHit, &data, false);  // only from BruteCharge: once per tick
}

void BruteCharge::OnGainedPossession() {
    if (!HasStateAuthority())
        return;
    const float now = Now();
    // The dash never outlasts the original charge. With a charge end of 13 and a dash of 0.8,
    // gaining the ball at 11 ends it at 11.8, but gaining it at 12.5 still ends it at 13. This
    // must come before the next line, which overwrites the tackle end it reads. If the tackle end
    // has already passed, the result lies in the past too, so no dash starts.
    _bruteChargeEndTime = now + std::min(_tackleModeEndTime.Get() - now, Data().DashModeDuration());
    _tackleModeEndTime = now;
    MPSoccerPlayer& player = Player();
    // Enters the state again so that it takes over the shortened time. A player in another state,
    // such as BruteChargeHit, is left in it.
    if (player.GetCurrentActionStateKey() == ActionStateKey::BruteCharge) {
        BruteChargeActionStateData data = DetermineBruteChargeActionStateData();
        player.SetState(ActionStateKey::BruteCharge, &data, false);
    }
}

BruteChargeActionStateData BruteCharge::DetermineBruteChargeActionStateData() const {
    // An end time already passed gives 0 rather than a negative duration.
    const float left = std::clamp(_bruteChargeEndTime.Get() - Now(), 0.0f, Data().BruteChargeDuration());
    return BruteChargeActionStateData(Player().CurrentState(), left, Data().MovementSpeed());
}

}  // namespace orvo
