/*
 * Small helpers for animated figures that work independently and share no state with each other.
 * The footstep tracker runs in Update and draws a dash per foot from the last position to the
 * current one, coloured by whether the foot is planted. The others start a random idle, pass named
 * animation events to hooks, clear a trigger while a state updates, and adjust a local transform
 * in LateUpdate.
 */
#include "match/presentation/frontend/anim_helpers.h"

#include <glm/geometric.hpp>

#include "engine/core/random.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(AnimFootstepTracker) {
    type.Field("trackFeet", &AnimFootstepTracker::trackFeet)
        .Field("onFloorCheckHeight", &AnimFootstepTracker::onFloorCheckHeight)
        .Field("footL", &AnimFootstepTracker::footL)
        .Field("footR", &AnimFootstepTracker::footR)
        .Field("dashLineProportion", &AnimFootstepTracker::dashLineProportion);
}
ORVO_REGISTER(AnimRandomIdle) {
    type.Field("idleCount", &AnimRandomIdle::idleCount)
        .Field("animBaseName", &AnimRandomIdle::animBaseName)
        .Field("anim", &AnimRandomIdle::anim);
}
ORVO_REGISTER(AnimEventHelper) {}
ORVO_REGISTER(AnimatorBehaviourVictoryTrigger) {}
ORVO_REGISTER(TransformLateUpdate) {
    type.Field("positionMult", &TransformLateUpdate::positionMult)
        .Field("positionOffset", &TransformLateUpdate::positionOffset)
        .Field("scaleMult", &TransformLateUpdate::scaleMult);
}

namespace {
constexpr float kPlantedUpDot = 0.8f;  // a planted foot's up axis against the world's
constexpr float kTrailSeconds = 3;
}  // namespace

bool AnimFootstepTracker::IsOnFloor(const Transform& foot) const {
    // The height is the world y, so the test assumes a floor at about y = 0. Both comparisons are
    // strict: a foot exactly at the limit is not planted.
    return foot.Position().y < onFloorCheckHeight && glm::dot(foot.Up(), glm::vec3(0, 1, 0)) > kPlantedUpDot;
}

// The debug drawing keeps a line for one scene pass: a trail lasts while the feet keep moving.
void AnimFootstepTracker::DrawFootLine(Color color, glm::vec3 from, glm::vec3 to, float dashLineProportion, float) {
    // Skipping the first part of each step leaves the gaps between dashes. With 0.5, a step from x
    // = 0 to x = 1 is drawn from 0.5 to 1.
    DebugDraw::Line(from + (to - from) * dashLineProportion, to, color);
}

void AnimFootstepTracker::Track(const Transform& foot, glm::vec3& previous, bool left) {
    // The value serves as both colour and alpha, so a lifted foot's trail is darker and more
    // transparent. Left is green, right is blue.
    const float c = IsOnFloor(foot) ? 1.0f : 0.5f;
    const glm::vec3 now = foot.Position();
    DrawFootLine(left ? Color(0, c, 0, c) : Color(0, 0, c, c), previous, now, dashLineProportion, kTrailSeconds);
    previous = now;
}

void AnimFootstepTracker::Update() {
    if (!trackFeet)
        return;
    if (const Transform* foot = footL.Get())
        Track(*foot, footPosPreviousL, true);
    if (const Transform* foot = footR.Get())
        Track(*foot, footPosPreviousR, false);
}

void AnimRandomIdle::RandomIdle() {
    // The upper bound is exclusive, hence the + 1: an idleCount of 3 gives Range(1, 4) and so
    // Idle1, Idle2 or Idle3.
    if (Animator* animator = anim.Get())
        animator->Play(animBaseName + std::to_string(Random::Main().Range(1, idleCount + 1)));
}

void AnimEventHelper::TriggerEvent(const std::string& eventName) {
    // A lookup with find, unlike the operator[] in Hook, adds no entry for names that nobody
    // listens to.
    auto hook = m_AnimEvent.find(eventName);
    if (hook != m_AnimEvent.end())
        hook->second.Invoke();
}

void AnimatorBehaviourVictoryTrigger::OnStateUpdate(Animator& animator, const AnimatorStateInfo&, int) {
    animator.ResetTrigger(kTrigger);
}

void TransformLateUpdate::LateUpdate() {
    Transform& transform = GetTransform();
    // The offset is added after the multiplication and is not scaled by it: x = 2 with a factor of
    // 0.5 and an offset of 1 gives 2.
    transform.SetLocalPosition(transform.LocalPosition() * positionMult + positionOffset);
    transform.SetLocalScale(transform.LocalScale() * scaleMult);
}

}  // namespace orvo
