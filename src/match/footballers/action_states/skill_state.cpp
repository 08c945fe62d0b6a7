/*
 * Moves the footballer at a set speed along the facing he had on entry, while one of four tricks
 * plays. The flick direction picks the trick animation, and that animation in turn picks the sound
 * when the client effects start, so the two switches must agree. Sound emitters are configured by
 * name and sorted into a map by trigger during Initialize, which has to run before any sound can
 * be found.
 */
#include "match/footballers/action_states/skill_state.h"

#include <boost/describe/enum_from_string.hpp>
#include "assets/vfx/fx_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/studio_event_emitter_extensions.h"
#include "foundation/logging/debug_switches.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shared/footballer_layers.h"
#include "match/footballers/visuals/player_visuals.h"

namespace orvo {

// The registered name _skillAudioEmittersKeyedByTrigger is bound to _skillAudio, the emitters
// listed by name. The member that really bears that name is filled from it in Initialize.
ORVO_REGISTER(MPActionState_Skill) {
    type.Field("_movementDirection", &MPActionState_Skill::_movementDirection)
        .Field("_isDodgeFromSlide", &MPActionState_Skill::_isDodgeFromSlide)
        .Field("_skillAudioEmittersKeyedByTrigger", &MPActionState_Skill::_skillAudio);
}

namespace {

// Falls back to the footballer's own transform when the model has no child at that path, so an
// effect still has a parent.
Transform* Anchor(MPSoccerPlayer& player, const char* path) {
    SceneObject* point = player.GetSceneObject().FindChild(path);
    return point != nullptr ? &point->GetTransform() : &player.GetTransform();
}

// An effect that is not loaded, or a missing manager, means no effect and no message.
void PlayEffect(FXKey key, Transform* parent) {
    if (Ref<FXManager> effects = FXManager::Instance(); effects && effects->IsLoaded(key))
        effects->PlayVfx(key, parent);  // not kept: it ends by itself
}

}  // namespace

void MPActionState_Skill::Initialize() {
    MPSoccerPlayerActionStateBehaviour::Initialize();
    SetLayer(Layers::Skill());
    // Defaults from the global stats; a SkillActionStateData replaces both on entry.
    SetDuration(Player().GlobalStats().SkillDuration);
    SetCooldown(Player().GlobalStats().SkillMinCooldown);
    for (const auto& [name, emitter] : _skillAudio) {
        SkillAudioTriggerType trigger = SkillAudioTriggerType::None;
        // The name must match an enumerator, as "DribbleTrickLeft" does. None parses too but
        // stands for no sound, so it is turned away with the unknown names.
        if (!boost::describe::enum_from_string(name.c_str(), trigger) ||
            trigger == SkillAudioTriggerType::None)
            Log::Warning("Skill", "No skill sound trigger is called \"{}\"; its emitter is left out", name);
        else
            _skillAudioEmittersKeyedByTrigger[trigger] = emitter;
    }
}

bool MPActionState_Skill::CanEnter(orvo::ActionStateKey fromState) {
    // A skill cannot lead straight into another one, even when the base rule would allow it.
    return MPSoccerPlayerActionStateBehaviour::CanEnter(fromState) && fromState != ActionStateKey::Skill;
}

void MPActionState_Skill::OnPreEnterState(const ActionStateData& actionStateData) {
    // With any other record the duration, cooldown, dodge mark and trick stay as they were; only
    // the direction below is taken afresh.
    if (const auto* data = As<SkillActionStateData>(actionStateData)) {
        SetDuration(data->Duration);
        SetCooldown(data->Cooldown);
        _isDodgeFromSlide = data->IsDodgeFromSlide;
        // The trick numbers do not follow the order of the flicks. OnStartClientFX maps them back
        // to sounds, so a change here needs the same change there.
        switch (data->FlickDirection) {
            case FlickDirection::Backward:
                SetEnterStateAnim(PlayerAnimationStates::DribbleTrick4);
                break;
            case FlickDirection::Forward:
                SetEnterStateAnim(PlayerAnimationStates::DribbleTrick1);
                break;
            case FlickDirection::Left:
                SetEnterStateAnim(PlayerAnimationStates::DribbleTrick3);
                break;
            case FlickDirection::Right:
                SetEnterStateAnim(PlayerAnimationStates::DribbleTrick2);
                break;
            default:
                break;  // any other value keeps the previous trick
        }
    }
    // Fixed for the whole move: later turning does not bend the path.
    _movementDirection = Player().Forward();
}

bool MPActionState_Skill::TryGetOverrideVelocity(float, glm::vec3, glm::vec3& velocity) {
    const glm::vec3 direction = _movementDirection;
    const float length = glm::length(direction);
    // Input is ignored. A stored (0, 0, 2) is scaled to (0, 0, 1) before the speed is applied, and
    // a zero direction gives zero velocity instead of a division by zero.
    velocity =
        (length > 0.00001f ? direction / length : glm::vec3(0)) * Player().GlobalStats().SkillMovementSpeed;
    return true;
}

void MPActionState_Skill::OnEnterStateRender() {
    MPSoccerPlayerActionStateBehaviour::OnEnterStateRender();
    // The debug menu's "Force Skill Dodge VFX" shows the dodge's effect on every skill move.
    const IDebugEffectSwitches* debug = DebugSwitches::Effects();
    // Without debug switches only a real dodge out of a slide gets past this line.
    if (!_isDodgeFromSlide.Get() && (debug == nullptr || !debug->ForceSkillDodgeVFX()))
        return;
    MPSoccerPlayer& player = Player();
    // Counts requests, so it rises even when PlayEffect finds the effect not loaded.
    ++_dodgeEffectsShown;
    PlayEffect(player.IsOnLocalHumanTeam() ? FXKey::SlideTackle_Dodge_Blue : FXKey::SlideTackle_Dodge_Red,
               Anchor(player, "BottomVFXContainer"));
}

// Looked up on each call and possibly null, which is why both callers test it.
MPSoccerPlayerVisuals* MPActionState_Skill::Visuals() const {
    return Player().GetSceneObject().GetComponent<MPSoccerPlayerVisuals>();
}

void MPActionState_Skill::OnStartClientFX() {
    MPSoccerPlayer& player = Player();
    PlayEffect(FXKey::ShotDamage_Strong, Anchor(player, "Model/ControlMedium"));
    if (MPSoccerPlayerVisuals* visuals = Visuals())
        visuals->SetPlayerVisualState(PlayerVisualState::Skill);
    // Reads the flick back from the animation: a left flick was stored as DribbleTrick3 and sounds
    // as DribbleTrickLeft.
    switch (StateEnterAnimation()) {
        case PlayerAnimationStates::DribbleTrick1:
            _lastAudioTrigger = SkillAudioTriggerType::DribbleTrickForward;
            break;
        case PlayerAnimationStates::DribbleTrick2:
            _lastAudioTrigger = SkillAudioTriggerType::DribbleTrickRight;
            break;
        case PlayerAnimationStates::DribbleTrick3:
            _lastAudioTrigger = SkillAudioTriggerType::DribbleTrickLeft;
            break;
        case PlayerAnimationStates::DribbleTrick4:
            _lastAudioTrigger = SkillAudioTriggerType::DribbleTrickBackward;
            break;
        default:
            _lastAudioTrigger = static_cast<SkillAudioTriggerType>(Random::Main().Range(1, 4));  // 1 to 3
            break;
    }
    // A trigger without a configured emitter stays silent.
    if (auto found = _skillAudioEmittersKeyedByTrigger.find(_lastAudioTrigger);
        found != _skillAudioEmittersKeyedByTrigger.end())
        StudioEventEmitterExtensions::TryPlay(found->second);
}

void MPActionState_Skill::OnStopClientFX() {
    if (MPSoccerPlayerVisuals* visuals = Visuals())
        visuals->SetPlayerVisualState(PlayerVisualState::Default);
    // Stops every emitter, not just that of _lastAudioTrigger, so a sound left from an earlier
    // trick ends as well.
    for (auto& [trigger, emitter] : _skillAudioEmittersKeyedByTrigger)
        StudioEventEmitterExtensions::TryStop(emitter);
}

}  // namespace orvo
