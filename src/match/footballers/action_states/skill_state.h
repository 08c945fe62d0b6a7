// The dribbling trick (a flick): it carries the footballer straight ahead quickly on a physics layer of its
// own, and is also his dodge of a slide tackle. The flick's direction picks only the animation and sound.
#pragma once
#include <map>
#include <string>

#include "engine/core/ref.h"
#include "match/footballers/action_states/action_state_behaviour.h"

namespace orvo {

class MPSoccerPlayerVisuals;
class StudioEventEmitter;

enum class FlickDirection : std::int32_t { Backward = 0, Forward = 1, Left = 2, Right = 3 };
ORVO_ENUM(FlickDirection, Backward, Forward, Left, Right)

/// The stick's direction on the screen when a skill move starts; `None` for an idle stick.
enum class FlickInputDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };
ORVO_ENUM(FlickInputDirection, Up, Down, Left, Right, None)

class SkillActionStateData : public ActionStateData {
public:
    SkillActionStateData(const IActionState* fromState, orvo::FlickDirection flick,
                         glm::vec3 movementDirection, float duration, float cooldown, bool isDodgeFromSlide)
        : ActionStateData(fromState),
          FlickDirection(flick),
          MovementDirection(movementDirection),
          Duration(duration),
          Cooldown(cooldown),
          IsDodgeFromSlide(isDodgeFromSlide) {}
    orvo::FlickDirection FlickDirection = orvo::FlickDirection::Forward;
    glm::vec3 MovementDirection{0};
    float Duration = 0;
    float Cooldown = 0;
    bool IsDodgeFromSlide = false;
};

class MPActionState_Skill : public MPSoccerPlayerActionStateBehaviour {
public:
    enum class SkillAudioTriggerType : std::int32_t {
        None = 0,
        DribbleTrickForward = 1,
        DribbleTrickLeft = 2,
        DribbleTrickRight = 3,
        DribbleTrickBackward = 4
    };
    ORVO_NESTED_ENUM(SkillAudioTriggerType, None, DribbleTrickForward, DribbleTrickLeft, DribbleTrickRight,
                     DribbleTrickBackward)

    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Skill; }
    void Initialize() override;
    /// The cooldown rule (the previous entry's cooldown), and never straight after a skill.
    bool CanEnter(orvo::ActionStateKey fromState) override;
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    /// Along the facing at the entry, whatever the flick.
    bool TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection, glm::vec3& velocity) override;
    void OnEnterStateRender() override;

    bool IsDodgeFromSlide() const { return _isDodgeFromSlide; }
    /// The sound trigger of the last start of the client effects, and how often the dodge effect showed.
    SkillAudioTriggerType LastAudioTrigger() const { return _lastAudioTrigger; }
    int DodgeEffectsShown() const { return _dodgeEffectsShown; }

protected:
    void OnStartClientFX() override;
    void OnStopClientFX() override;

private:
    MPSoccerPlayerVisuals* Visuals() const;

    Networked<glm::vec3> _movementDirection;
    Networked<bool> _isDodgeFromSlide;
    std::map<SkillAudioTriggerType, Ref<StudioEventEmitter>> _skillAudioEmittersKeyedByTrigger;
    /// The sound map as content writes it: trigger name ("DribbleTrickLeft") to the emitter on the
    /// footballer.
    std::map<std::string, Ref<StudioEventEmitter>> _skillAudio;
    SkillAudioTriggerType _lastAudioTrigger = SkillAudioTriggerType::None;
    int _dodgeEffectsShown = 0;

    ORVO_TYPE(MPActionState_Skill, MPSoccerPlayerActionStateBehaviour);
};

}  // namespace orvo
