// One footballer of the squad on the home pitch: plays his animator's states (straight away or with a short
// cross-fade), carries what his animator moves onto his model's root, turns his head towards the ball or
// whoever he is about to pass to, and knows where he holds the ball and the three heights a pass aims at
// (feet, knee and head), worked out from where his head is.
#pragma once
#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Animator;
class SkinnedMeshRenderer;
class Transform;

class UIFrontEndFootballer : public Behaviour {
public:
    enum class FEPlayerStandPosition : std::int32_t { Back = 0, Mid = 1, Forward = 2 };

    Transform* PropBone() const;
    Transform* HeadBone() const;
    float HeadTargetHeight() const { return _headTargetHeight; }
    float KneeTargetHeight() const { return _kneeTargetHeight; }
    float FeetTargetHeight() const { return _feetTargetHeight; }
    FEPlayerStandPosition StandPosition() const { return _fEPlayerStandPosition; }
    Animator* GetAnimator() const;
    /// The state last asked for through PlayAnimation (0 before any).
    int PreviousKickAnim() const { return _previousKickAnim; }
    Transform* LookAtTransform() const;
    float LookSide() const { return _lookSide; }
    float LookUp() const { return _lookUp; }

    /// Finds the animator, the two bones and the target heights; called when added (and again if the model
    /// changes under it).
    void Setup();
    void PlayIdleAnimation();
    /// Cross-fades (a tenth of the state) to a state other than the last one asked for when `isBlend`, else
    /// plays it from its start.
    void PlayAnimation(int animationHash, bool isBlend);
    /// Moves the head's side and up angles (degrees) towards these by the look's rate.
    void SetLookDirection(float x, float y);
    void LookAtTarget();
    void SetLookAtTransform(Transform* target);
    void SetBallTransform(Transform* ball);
    /// True when the animator carries the figure's steps itself (its clips move the root).
    bool HasRootMotion() const;
    void UpdateStandPosition();
    /// One frame of the look: after the animator, before drawing. Public for a frame-exact caller.
    void AfterAnimation(float seconds);

    std::string _propBoneTag = "ControlBallBone";
    std::string _headBoneTag = "HeadBone";
    std::string _headJointName = "Head";  // the model's joint the look turns
    float _headDefaultTargetHeight = 1, _kneeDefaultTargetHeight = 0.3f, _feetDefaultTargetHeight = 0.1f;

protected:
    void Awake() override { Setup(); }
    void LateUpdate() override;

private:
    Ref<Animator> _animator;
    Ref<SkinnedMeshRenderer> _figure;
    Ref<Transform> _propBone, _headBone;
    float _headTargetHeight = 0, _kneeTargetHeight = 0, _feetTargetHeight = 0;
    int _frontEndAnimation = 0;  // the idle state's hash
    int _lookSideAnimation = 0, _lookUpAnimation = 0;
    FEPlayerStandPosition _fEPlayerStandPosition = FEPlayerStandPosition::Mid;
    int _previousKickAnim = 0;
    float _lookAtPlayerTimer = 0, _lookHoldTimer = 0;
    bool _lookHold = false;
    float _lookLerpSpeed = 0;
    float _lookSide = 0, _lookUp = 0;
    bool _carriedMotion = false;
    Ref<Transform> _lookAtTransform, _ballTransform;

    ORVO_TYPE(UIFrontEndFootballer, Behaviour);
};

}  // namespace orvo
