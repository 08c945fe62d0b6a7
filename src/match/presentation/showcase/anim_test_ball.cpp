/*
 * Simulates a ball that flies freely until a trigger contact switches on the net's spring.
 * OnTriggerEnter records the entry point and push direction, Step turns them into force and
 * damping on every later frame, and ResetPos switches the net off again.
 */
#include "match/presentation/showcase/anim_test_ball.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/clock.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace orvo {

ORVO_REGISTER(AnimTestBall) {
    type.Field("rb", &AnimTestBall::rb)
        .Field("netSpringForce", &AnimTestBall::netSpringForce)
        .Field("netDragValue", &AnimTestBall::netDragValue)
        .Field("mass", &AnimTestBall::mass)
        .Field("gravity", &AnimTestBall::gravity);
}

void AnimTestBall::Start() {
    startPos = GetTransform().Position();
}

void AnimTestBall::OnTriggerEnter(Collider& other) {
    isInNet = true;
    netCollidePoint = GetTransform().Position();
    const glm::vec3 forward = other.GetTransform().Forward();
    const float length = glm::length(forward);
    // A near-zero forward axis falls back to +z, so the direction always has length one and the
    // stretch is a true distance.
    netSpringDir = length > 1e-6f ? forward / length : glm::vec3(0, 0, 1);
    linearDamping = netDragValue;
}

void AnimTestBall::ResetPos(glm::vec3 offset) {
    GetTransform().SetPosition(startPos + offset);
    velocity = angularVelocity = glm::vec3(0);
    linearDamping = angularDamping = 0;
    isInNet = false;
}

void AnimTestBall::AddImpulse(glm::vec3 impulse) {
    // A mass of zero or less is treated as one, here and in Step, to avoid dividing by zero.
    velocity += mass > 0 ? impulse / mass : impulse;
}

void AnimTestBall::Step(float seconds) {
    if (!(seconds > 0))
        return;
    Transform& transform = GetTransform();
    glm::vec3 force(0);
    if (isInNet) {
        // How far the ball has pushed the net in from where it entered: a quadratic spring pushes it back;
        // past its entry point again it feels no spring but keeps half the damping.
        springStretch = -glm::dot(transform.Position() - netCollidePoint, netSpringDir);
        linearDamping = springStretch > 0 ? netDragValue : netDragValue / 2;
        angularDamping = springStretch > 0 ? netDragValue : 0;
        // Squaring would lose the sign, so a ball past its entry point must be clamped to zero or
        // it would be pushed on. With a force of 2, a stretch of 0.5 gives 0.25 * 2 = 0.5.
        springStretch = std::max(springStretch, 0.0f);
        force = springStretch * springStretch * netSpringForce * netSpringDir;
    }
    velocity += (gravity + (mass > 0 ? force / mass : force)) * seconds;
    // Dividing by 1 + seconds * damping slows the ball without ever reversing it, even on a long
    // frame. Damping 1 over 0.02 seconds keeps about 98% of the speed.
    velocity *= 1 / (1 + seconds * linearDamping);
    angularVelocity *= 1 / (1 + seconds * angularDamping);
    transform.SetPosition(transform.Position() + velocity * seconds);
    const float spin = glm::length(angularVelocity);
    if (spin > 1e-6f)
        transform.SetRotation(glm::angleAxis(spin * seconds, angularVelocity / spin) * transform.Rotation());
}

void AnimTestBall::Update() {
    Step(Clock::Main().DeltaTime());
}

}  // namespace orvo
