/*
 * Runs the cooldown and the held input that abilities share. Input arrives through ProcessInput
 * and becomes start, update, end or cancel calls, which the state authority alone acts on.
 * FixedUpdateNetwork advances the cooldown, drops an input the player can no longer hold and then
 * runs the ability's own tick. Cooldown, input flag and last control state are networked fields;
 * Render serves the local player's presses.
 */
#include "match/footballers/abilities/ability_base.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/sprite.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/abilities/ability_match.h"
#include "match/footballers/abilities/match_ability_bridge.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(AbilityBase) {
    type.Field("_cooldownProgress", &AbilityBase::_cooldownProgress)
        .Field("_isInputActive", &AbilityBase::_isInputActive)
        .Field("_controlState", &AbilityBase::_controlState)
        .Field("_cooldownDuration", &AbilityBase::_cooldownDuration);
}

ORVO_REGISTER(NoAbility) {
    type.Field("_abilityData", &NoAbility::_abilityData);
}

// The result is stored in _player as well as returned; a missing footballer throws, so the
// reference is never null.
MPSoccerPlayer& AbilityBase::FindPlayer() const {
    _player = GetSceneObject().GetComponent<MPSoccerPlayer>();
    if (_player == nullptr)
        throw InvalidOperationError("An ability belongs on an outfield footballer's object.");
    return *_player;
}

std::string AbilityBase::AbilityLocalizedId() const {
    return AbilityData().AbilityNameLocalizedTextId();
}
const std::string& AbilityBase::ButtonIconName() const {
    return AbilityData().ButtonIcon();
}

Sprite* AbilityBase::ButtonIcon() const {
    if (!_buttonIconTried && !ButtonIconName().empty()) {
        // Set before loading, so a failed load is not repeated on each call. An empty name does
        // not use up the attempt.
        _buttonIconTried = true;
        Task<std::shared_ptr<const Sprite>> load = ISpriteSource::Main().LoadSprite(ButtonIconName());
        if (load.IsCompletedSuccessfully()) {
            _buttonIcon = load.Result();
        } else if (load.IsCompleted()) {
            try {
                // Called for its exception alone: Result rethrows the load's error, which is
                // logged while the icon stays null.
                load.Result();
            } catch (const std::exception& error) {
                Log::Warning("AbilityBase", "button icon \"{}\": {}", ButtonIconName(), error.what());
            }
        }
    }
    return const_cast<Sprite*>(_buttonIcon.get());  // the views hand sprites around as mutable pointers
}

AbilityBase::AbilityBase() = default;
AbilityBase::~AbilityBase() {
    if (_buttonIcon)
        ISpriteSource::Main().UnloadSprite(_buttonIcon->Name());
}

// An installed match takes precedence. Otherwise a bridge is built on first need from the current
// runner and kept for later calls.
IAbilityMatch* AbilityBase::Match() const {
    if (AbilityMatchSystems::Match != nullptr)
        return AbilityMatchSystems::Match;
    if (_bridge == nullptr)
        _bridge = std::make_unique<MatchAbilityBridge>(Runner());
    return _bridge.get();
}

IAbilityBall* AbilityBase::Ball() const {
    IAbilityMatch* match = Match();
    return match != nullptr ? match->Ball() : nullptr;
}

float AbilityBase::Now() const {
    return Runner() != nullptr ? Runner()->SimulationTime() : 0.0f;
}

void AbilityBase::NotifyTriggered() {
    if (IAbilityMatch* match = Match())
        match->NotifyAbilityTriggered(Player(), AbilityType());
}

// A higher skill shortens the cooldown when the maximum reduction exceeds the minimum. With base
// 20, reductions 2 to 10, scaling factor 2 and skill 0.5, `scaled` is 0.25 and the result is 20 -
// 2 - 8 * 0.25 = 16. A negative skill counts as 0, since pow of a negative base with a fractional
// exponent is NaN.
float AbilityBase::CalculateCooldownDuration() const {
    const MPAbilityData& data = AbilityData();
    const float skill = Player().Stats().Skill();
    const float scaled = std::pow(std::max(skill, 0.0f), data.CooldownScalingFactor());
    return data.CooldownBase() - data.CooldownReductionMin() -
           (data.CooldownReductionMax() - data.CooldownReductionMin()) * scaled;
}

void AbilityBase::Initialize() {
    // Progress counts up from 0, so a positive cooldown must run once before the first use.
    _cooldownProgress = 0;
    _cooldownDuration = CalculateCooldownDuration();
}

void AbilityBase::UpdateCooldown() {
    const float progress = _cooldownProgress.Get();
    const float full = std::max(_cooldownDuration.Get(), 0.0f);
    if (progress == full)
        return;  // a cooldown that is over stays over (most ticks): the sum below would give it back
    IAbilityMatch* match = Match();
    // Only Running time counts: kick-offs, goals, results and the tutorial's own state do not.
    if (match == nullptr || match->MatchState() != MatchStateName::Running || Runner() == nullptr)
        return;
    // The clamp returns `full` itself at the end, which is what makes the exact comparison above
    // reliable.
    _cooldownProgress = std::clamp(progress + Runner()->DeltaTime(), 0.0f, full);
}

float AbilityBase::BaseCooldownRatio() const {
    const float duration = _cooldownDuration;
    if (!(duration > 0))
        return 1;  // a cooldown of zero or less is always over (never 0/0)
    return std::clamp(_cooldownProgress.Get() / duration, 0.0f, 1.0f);
}

float AbilityBase::GetCooldownRatio() const {
    return BaseCooldownRatio();
}

float AbilityBase::GetCooldownRemainingDuration() const {
    return _cooldownDuration.Get() - _cooldownProgress.Get();
}

// The states are checked last, after open play and the cooldown, so the player is not asked while
// either already rules the ability out.
bool AbilityBase::BaseCanUseAbility() const {
    IGameplayPlayingField* field = GameplayMatchSystems::PlayingField;
    if (field == nullptr || !field->IsInOpenPlay())
        return false;
    if (GetCooldownRatio() < 1)
        return false;
    const ActionStateKey key = Player().GetCurrentActionStateKey();
    return key != ActionStateKey::Stunned && key != ActionStateKey::TackleBuildUp &&
           key != ActionStateKey::Tackle && key != ActionStateKey::ShotBuildUp;
}

bool AbilityBase::CanUseAbility() const {
    return BaseCanUseAbility();
}

void AbilityBase::FixedUpdateNetwork() {
    if (!HasStateAuthority())
        return;
    UpdateCooldown();
    MPSoccerPlayer& player = Player();
    const orvo::ControlState now = player.ControlState();
    bool active = _isInputActive;
    if (_controlState.Get() != now) {
        _controlState = now;
        if (active) {
            OnAbilityInputCancel();  // a change of controller drops a held input
            // Read again because the cancel may have cleared the flag; the stun check below would
            // otherwise cancel the same input twice.
            active = _isInputActive;
        }
    }
    if (active && player.GetCurrentActionStateKey() == ActionStateKey::Stunned)
        OnAbilityInputCancel();
    AbilityFixedUpdate();
}

void AbilityBase::Render() {
    MPSoccerPlayer& player = Player();
    // Read before the costlier team lookup: most frames hold no ability press.
    const PlayerInputData* input = player.ReadableInputData();
    if (input != nullptr && input->ActionName == InputActionName::Ability && player.IsOnLocalHumanTeam())
        OnClientInput(PlayerInputData(*input));  // a copy: the handler may fetch a new input
}

void AbilityBase::ProcessInput(const PlayerInputData& input) {
    if (input.ActionName != InputActionName::Ability)
        return;
    switch (input.ActionState) {
        case InputActionState::StartCharge:
            OnAbilityInputStart(input);
            break;
        case InputActionState::Charging:
            OnAbilityInputUpdate(input);
            break;
        case InputActionState::Execute:
            OnAbilityInputEnd(input);
            break;
        default:
            break;
    }
}

// The flag is set before the ability's own handler runs, so the handler sees the input as active
// and may still end it.
void AbilityBase::OnAbilityInputStart(const PlayerInputData& input) {
    if (!HasStateAuthority() || !CanUseAbility())
        return;
    _isInputActive = true;
    OnAbilityInputStart(input.ActionData);
}

// Each charging tick settles one of three cases: cancel a held input that became unusable, start
// one that became usable, or pass the update on.
void AbilityBase::OnAbilityInputUpdate(const PlayerInputData& input) {
    if (!HasStateAuthority())
        return;
    const bool usable = CanUseAbility();
    if (!usable && _isInputActive) {
        OnAbilityInputCancel();
    } else if (!_isInputActive && usable) {
        OnAbilityInputStart(input);  // late start: it became usable while the input was already charging
    } else if (_isInputActive) {
        OnAbilityInputUpdate(input.ActionData);
    }
}

void AbilityBase::OnAbilityInputEnd(const PlayerInputData& input) {
    if (!HasStateAuthority())
        return;
    if (!CanUseAbility()) {
        // Runs even when no input was held, so a cancel handler must cope with having nothing to
        // undo.
        OnAbilityInputCancel();
        return;
    }
    OnAbilityInputEnd(input.ActionData);  // a tap needs no start
    // Cleared after the handler, which can therefore still tell a held input from a tap.
    _isInputActive = false;
}

void AbilityBase::CancelAbility() {
    if (HasStateAuthority() && _isInputActive)
        OnAbilityInputCancel();
}

const MPAbilityData& NoAbility::AbilityData() const {
    // One shared default stands in when no data is assigned, so the returned reference stays valid
    // after the call.
    static const NoAbilityData kNone;
    return _abilityData != nullptr ? *_abilityData : kNone;
}

}  // namespace orvo
