// The goalkeeper's seven action states on his own action-state machine: Move (positioning under his
// movement), Pass (the throw) and KickClear (the clearance), Tackle (the punch), Dive (the save), Recover
// (getting up after a dive or punch) and GoalScored (standing until the kick-off).
#pragma once
#include "match/footballers/action_states/action_state_machine.h"
#include "match/footballers/animation/animation_vocabulary.h"
#include "match/footballers/goalkeeper/goalkeeper_dive.h"
#include "match/footballers/shooting/save_rules.h"

namespace orvo {

class MPGoalkeeper;

class GKDiveActionStateData : public ActionStateData {
public:
    GKDiveActionStateData(const IActionState* fromState, const orvo::GoalkeeperSaveData& save)
        : ActionStateData(fromState), GoalkeeperSaveData(save) {}
    orvo::GoalkeeperSaveData GoalkeeperSaveData;
};

class MPGoalkeeperActionStateBehaviour : public MPActionStateBehaviour {
public:
    MPGoalkeeper& Player() const;
    void PlayAnimation(GoalkeeperAnimationState animation) {
        PlayAnimation(static_cast<std::int32_t>(animation));
    }

protected:
    void PlayAnimation(std::int32_t animation) override;
    void SetEnterStateAnim(GoalkeeperAnimationState animation) {
        MPActionStateBehaviour::SetEnterStateAnim(static_cast<std::int32_t>(animation));
    }

    ORVO_TYPE(MPGoalkeeperActionStateBehaviour, MPActionStateBehaviour);
};

class MPGoalkeeperActionStateMachine : public MPActionStateMachine {
public:
    MPGoalkeeperActionStateBehaviour* CurrentState() const {
        return static_cast<MPGoalkeeperActionStateBehaviour*>(MPActionStateMachine::CurrentState());
    }

protected:
    bool Accepts(const MPActionStateBehaviour& state) const override {
        return dynamic_cast<const MPGoalkeeperActionStateBehaviour*>(&state) != nullptr;
    }

    ORVO_TYPE(MPGoalkeeperActionStateMachine, MPActionStateMachine);
};

class GKActionState_Move : public MPGoalkeeperActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Move; }
    ORVO_TYPE(GKActionState_Move, MPGoalkeeperActionStateBehaviour);
};

/// The throw: no moving while the ball leaves the hand at the throw event.
class GKActionState_Pass : public MPGoalkeeperActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Pass; }
    void Initialize() override;
    /// The cooldown rule, and only out of Move.
    bool CanEnter(orvo::ActionStateKey fromState) override;
    bool CanMove() const override { return false; }
    /// The throw or kick animation, and its sound on a peer with a local player.
    void OnEnterStateRender() override;

    Ref<StudioEventEmitter> _passAudio;

protected:
    virtual const Ref<StudioEventEmitter>& EnterSound() const { return _passAudio; }

    ORVO_TYPE(GKActionState_Pass, MPGoalkeeperActionStateBehaviour);
};

/// The clearance: the ball leaves the foot at the kick event.
class GKActionState_Clear : public GKActionState_Pass {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::KickClear; }
    void Initialize() override;

    Ref<StudioEventEmitter> _kickClearAudio;

protected:
    const Ref<StudioEventEmitter>& EnterSound() const override { return _kickClearAudio; }

    ORVO_TYPE(GKActionState_Clear, GKActionState_Pass);
};

/// The punch: he reaches the target's position at the end of the punch, then stands.
class GKActionState_Tackle : public MPGoalkeeperActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Tackle; }
    void Initialize() override;
    bool CanEnter(orvo::ActionStateKey fromState) override;
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    bool CanRotate() const override { return false; }
    bool TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection, glm::vec3& velocity) override;

private:
    glm::vec3 _velocity{0};
    float _recoverStartTime = 0;

    ORVO_TYPE(GKActionState_Tackle, MPGoalkeeperActionStateBehaviour);
};

/// The save: he slides to the save point in exactly the dive time; the animation starts so that it ends
/// with the state, lasting at most MaximumDiveTime.
class GKActionState_Dive : public MPGoalkeeperActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Dive; }
    /// The cooldown rule, and only while the goalkeeper may dive (in Move).
    bool CanEnter(orvo::ActionStateKey fromState) override;
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    bool CanRotate() const override { return false; }
    bool TryGetOverrideVelocity(float inputMult, glm::vec3 inputDirection, glm::vec3& velocity) override;
    void OnEnterStateRender() override;
    void OnRender() override;

    static glm::vec3 GetFlooredPosition(glm::vec3 position) { return {position.x, 0, position.z}; }
    GoalkeeperAnimationState DiveAnimation() const { return _diveAnim; }
    float AnimDiveTime() const { return _animDiveTime; }
    bool HasPlayedDiveAnim() const { return _hasPlayedDiveAnim; }
    /// Played as the dive starts on a peer with a local player, when the dive is a catch.
    Ref<StudioEventEmitter> _catchAudio;

private:
    Networked<glm::vec3> _diveVelocity;
    Networked<float> _animDiveTime;
    Networked<GoalkeeperAnimationState> _diveAnim;
    Networked<bool> _playCatchAudio;
    float _diveStartTime = 0;
    bool _hasPlayedDiveAnim = false;

    ORVO_TYPE(GKActionState_Dive, MPGoalkeeperActionStateBehaviour);
};

class GKActionState_Recover : public MPGoalkeeperActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::Recover; }
    /// The cooldown rule, and only out of Move, Tackle or Dive.
    bool CanEnter(orvo::ActionStateKey fromState) override;
    void OnPreEnterState(const ActionStateData& actionStateData) override;
    bool CanMove() const override { return false; }

    ORVO_TYPE(GKActionState_Recover, MPGoalkeeperActionStateBehaviour);
};

/// No goalkeeper celebrates: he stands until the kick-off or a reset puts him back in Move.
class GKActionState_GoalScored : public MPGoalkeeperActionStateBehaviour {
public:
    orvo::ActionStateKey ActionStateKey() const override { return ActionStateKey::GoalScored; }
    bool CanMove() const override { return false; }
    bool CanRotate() const override { return false; }

    ORVO_TYPE(GKActionState_GoalScored, MPGoalkeeperActionStateBehaviour);
};

}  // namespace orvo
