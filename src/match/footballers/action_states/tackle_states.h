// The sliding tackle's states: the sprinting charge while Tackle is held (TackleBuildUp) and the slide
// itself (key Tackle), which carries a ball it wins a little further, once.
#pragma once
#include "engine/core/ref.h"
#include "match/footballers/action_states/action_state_behaviour.h"

namespace orvo {

class VFXComponent;

class MPActionState_TackleBuildUp : public MPSoccerPlayerActionStateBehaviour {
public:
    MPActionState_TackleBuildUp();
    ~MPActionState_TackleBuildUp() override;
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::TackleBuildUp; }
    void Initialize() override;
    /// Not while the slide cools down, while receiving a pass or with the ball; from Move or ControlBall.
    bool CanEnter(orvo::ActionStateKey fromState) override;
    /// Off-ball pace scaled by the build-up curve over TackleTotalChargeTime.
    bool TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection, glm::vec3& velocity) override;
    bool HasSprintEffect() const;
    int SprintEffectsStarted() const { return _sprintEffectsStarted; }

    Ref<StudioEventEmitter> _tacklePressAudio, _tackleHoldAudio;
    float _holdAudioMovementThreshold = 1;  // m/s

protected:
    void OnStartClientFX() override;
    void OnStopClientFX() override;
    /// The hold sound runs only while the footballer moves faster than the threshold.
    void OnClientAfterRender() override;

private:
    Ref<VFXComponent> _sprintVFX;
    int _sprintEffectsStarted = 0;

    ORVO_TYPE(MPActionState_TackleBuildUp, MPSoccerPlayerActionStateBehaviour);
};

class MPActionState_SlideTackle : public MPSoccerPlayerActionStateBehaviour {
public:
    MPActionState_SlideTackle();
    ~MPActionState_SlideTackle() override;
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Tackle; }
    void Initialize() override;
    /// Without the ball, the cooldown rule, from TackleBuildUp only.
    bool CanEnter(orvo::ActionStateKey fromState) override;
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    void OnEnterState() override;
    /// Along the slide's direction at its speed.
    bool TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection, glm::vec3& velocity) override;
    /// The first tick it holds the ball the slide is extended to carry it a further distance.
    void OnFixedUpdate() override;
    bool PossessionGained() const { return _possessionGained; }
    bool HasSlideEffect() const;

    Ref<StudioEventEmitter> _slideTackleAudio;

protected:
    void OnStartClientFX() override;
    void OnStopClientFX() override;

private:
    Ref<VFXComponent> _slideTackleVFX;
    Networked<bool> _possessionGained;
    Networked<float> _slideTackleSpeed;
    Networked<glm::vec3> _slideTackleDir;

    ORVO_TYPE(MPActionState_SlideTackle, MPSoccerPlayerActionStateBehaviour);
};

}  // namespace orvo
