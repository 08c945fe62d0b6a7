/*
 * Caches the animator, bones, hashes and target heights in Setup, then adjusts the figure once a
 * frame in AfterAnimation. There the animator's movement goes up to the root first, the head is
 * then turned using the root's new axes, and two timers last choose the look's rate and target for
 * the next frame. A missing animator, bone or figure skips just the work that needs it. Setup must
 * come before the play and look methods, which use its hashes.
 */
#include "ui/screens/home/ui_front_end_footballer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/render/components/skinned_mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(UIFrontEndFootballer) {
    type.Field("propBoneTag", &UIFrontEndFootballer::_propBoneTag)
        .Field("headBoneTag", &UIFrontEndFootballer::_headBoneTag)
        .Field("headJointName", &UIFrontEndFootballer::_headJointName);
}

namespace {

constexpr float kBlendDuration = 0.1f;    // normalised: a tenth of the state faded into
constexpr float kHeadScale = 1.4f;        // the head's height above the feet to the height a header is aimed at
constexpr float kLookRate = 3;            // per second, while following
constexpr float kLookHoldRate = 0.1f;     // per second, during the slow phase
constexpr float kLookHoldSwitch = 1.5f;   // seconds between following and the slow phase
constexpr float kLookBackToBall = 1;      // seconds before the eyes go back to the ball
constexpr float kMaxLookSide = 75, kMaxLookUp = 35;  // degrees the neck turns at most

Transform* FindTagged(SceneObject& root, const std::string& tag) {
    Transform* found = nullptr;
    root.ForEachInTree([&](SceneObject& object) {
        if (found == nullptr && object.Tag() == tag)
            found = &object.GetTransform();
    });
    return found;
}

/// The angle (degrees) from `from` to `to` about `axis`, both seen in the plane square to the axis.
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
    // Needs an axis of length 1. The sign follows the right-hand rule: from +z to +x about +y is
    // 90. A vector lying almost along the axis has no direction in the plane and gives 0.
    const glm::vec3 a = from - axis * glm::dot(from, axis), b = to - axis * glm::dot(to, axis);
    if (glm::length(a) < 1e-5f || glm::length(b) < 1e-5f)
        return 0;
    return glm::degrees(std::atan2(glm::dot(glm::cross(a, b), axis), glm::dot(a, b)));
}

}  // namespace

Transform* UIFrontEndFootballer::PropBone() const { return _propBone.Get(); }
Transform* UIFrontEndFootballer::HeadBone() const { return _headBone.Get(); }
Animator* UIFrontEndFootballer::GetAnimator() const { return _animator.Get(); }
Transform* UIFrontEndFootballer::LookAtTransform() const { return _lookAtTransform.Get(); }
void UIFrontEndFootballer::SetBallTransform(Transform* ball) { _ballTransform = Ref<Transform>(ball); }

void UIFrontEndFootballer::Setup() {
    SceneObject& root = GetSceneObject();
    _animator = Ref<Animator>(root.GetComponentInChildren<Animator>(true));
    _figure = Ref<SkinnedMeshRenderer>(root.GetComponentInChildren<SkinnedMeshRenderer>(true));
    _propBone = Ref<Transform>(FindTagged(root, _propBoneTag));
    _headBone = Ref<Transform>(FindTagged(root, _headBoneTag));
    _frontEndAnimation = Animator::StringToHash("KU_Stand");
    _lookSideAnimation = Animator::StringToHash("LookSide");
    _lookUpAnimation = Animator::StringToHash("LookUp");
    _headTargetHeight = _kneeTargetHeight = _feetTargetHeight = 0;
    if (Transform* head = _headBone.Get()) {
        // Taken from the pose at the time of the call. A head 1.5 above the root gives s = 2.1, so
        // the default factors make the heights 2.1 for the head, 0.63 for the knee and 0.21 for
        // the feet.
        const float s = (head->Position().y - GetTransform().Position().y) * kHeadScale;
        _headTargetHeight = _headDefaultTargetHeight * s;
        _kneeTargetHeight = _kneeDefaultTargetHeight * s;
        _feetTargetHeight = _feetDefaultTargetHeight * s;
    }
    _fEPlayerStandPosition = FEPlayerStandPosition::Mid;
    if (Animator* animator = _animator.Get())
        animator->SetApplyRootMotion(true);
}

void UIFrontEndFootballer::PlayIdleAnimation() {
    if (Animator* animator = _animator.Get())
        animator->Play(_frontEndAnimation, 0, 0.0f);
    // Recorded as the last state too, so a blended PlayAnimation of the idle right after this
    // restarts it instead of fading.
    _previousKickAnim = _frontEndAnimation;
}

void UIFrontEndFootballer::PlayAnimation(int animationHash, bool isBlend) {
    if (Animator* animator = _animator.Get()) {
        if (animationHash != _previousKickAnim && isBlend)
            animator->CrossFade(animationHash, kBlendDuration, 0);
        else
            animator->Play(animationHash, 0, 0.0f);
    }
    _previousKickAnim = animationHash;
}

void UIFrontEndFootballer::SetLookDirection(float x, float y) {
    // Covers a share of the remaining angle, at most all of it, so the look does not overshoot:
    // 0.02 s at rate 3 is 0.06, or 1.8 of 30 degrees. The time is the main clock's, not the
    // seconds given to AfterAnimation.
    const float step = std::clamp(Clock::Main().DeltaTime() * _lookLerpSpeed, 0.0f, 1.0f);
    _lookSide += (x - _lookSide) * step;
    _lookUp += (y - _lookUp) * step;
    if (Animator* animator = _animator.Get()) {
        if (animator->HasParameter(_lookSideAnimation))
            animator->SetFloat(_lookSideAnimation, _lookSide);
        if (animator->HasParameter(_lookUpAnimation))
            animator->SetFloat(_lookUpAnimation, _lookUp);
    }
    if (SkinnedMeshRenderer* figure = _figure.Get()) {
        // Only the neck is limited; the stored angles and the animator's parameters keep the full
        // value.
        const float side = std::clamp(_lookSide, -kMaxLookSide, kMaxLookSide);
        const float up = std::clamp(_lookUp, -kMaxLookUp, kMaxLookUp);
        // The up turn is applied first, then the side turn. A positive turn about x takes +z
        // towards -y, so up is negated.
        figure->SetJointTurn(_headJointName, glm::angleAxis(glm::radians(side), glm::vec3(0, 1, 0)) *
                                                 glm::angleAxis(glm::radians(-up), glm::vec3(1, 0, 0)));
    }
}

void UIFrontEndFootballer::LookAtTarget() {
    Transform* target = _lookAtTransform.Get();
    Transform* head = _headBone.Get();
    if (target == nullptr || head == nullptr)
        return;
    glm::vec3 dir = target->Position() - head->Position();
    // Normalizing would divide by zero when target and head coincide; a zero direction makes both
    // angles 0, and the head eases to straight ahead.
    dir = glm::length(dir) < 1e-5f ? glm::vec3(0) : glm::normalize(dir);
    const Transform& self = GetTransform();
    // Measured from the target to the forward axis, so yaw is the reverse of the turn needed and
    // is negated below: forward +z, up +y and a target towards +x give -90, hence a side of 90.
    const float yaw = SignedAngle(dir, self.Forward(), self.Up());
    const float pitch = SignedAngle(dir, self.Forward(), self.Right());
    SetLookDirection(-yaw, pitch);
}

void UIFrontEndFootballer::SetLookAtTransform(Transform* target) {
    _lookAtTransform = Ref<Transform>(target);
    _lookAtPlayerTimer = 0;
    // The rate is 0 until this call or the first switch in AfterAnimation; before that the head
    // does not turn.
    _lookLerpSpeed = kLookRate;
    _lookHold = false;
}

bool UIFrontEndFootballer::HasRootMotion() const {
    const Animator* animator = _animator.Get();
    return animator != nullptr && animator->ApplyRootMotion() && _carriedMotion;
}

void UIFrontEndFootballer::UpdateStandPosition() {
    const float z = GetTransform().LocalPosition().z;
    _fEPlayerStandPosition = z <= -0.6f ? FEPlayerStandPosition::Back
                             : z >= 0   ? FEPlayerStandPosition::Forward
                                        : FEPlayerStandPosition::Mid;
}

void UIFrontEndFootballer::LateUpdate() { AfterAnimation(Clock::Main().DeltaTime()); }

void UIFrontEndFootballer::AfterAnimation(float seconds) {
    // What the animator moved its own object by belongs to the model's root.
    if (Animator* animator = _animator.Get(); animator != nullptr && &animator->GetSceneObject() != &GetSceneObject()) {
        Transform& moved = animator->GetTransform();
        const bool offset = glm::length(moved.LocalPosition()) > 1e-6f ||
                            std::fabs(moved.LocalRotation().w) < 1 - 1e-6f;
        if (offset) {
            // The root takes the moved object's world pose before that object's local pose is
            // cleared; the other way round the step would be lost.
            GetTransform().SetPositionAndRotation(moved.Position(), moved.Rotation());
            moved.SetLocalPosition(glm::vec3(0));
            moved.SetLocalRotation(glm::quat(1, 0, 0, 0));
        }
        _carriedMotion = offset;
    }
    LookAtTarget();
    _lookAtPlayerTimer += seconds;
    _lookHoldTimer += seconds;
    if (_lookHoldTimer > kLookHoldSwitch) {
        _lookHoldTimer = 0;
        _lookHold = !_lookHold;
        _lookLerpSpeed = _lookHold ? kLookHoldRate : kLookRate;
    }
    // Comes round about once a second while there is a ball, even if the ball is already the
    // target, and puts the fast rate back. With both timers started together, a slow phase begun
    // at 1.5 s ends at about 2 s.
    if (_lookAtPlayerTimer > kLookBackToBall && _ballTransform)
        SetLookAtTransform(_ballTransform.Get());
}

}  // namespace orvo
