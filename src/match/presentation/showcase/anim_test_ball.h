// The animation test bench's ball: kicked at the goal, it enters the net's trigger and the net pushes it
// back with a quadratic spring measured from where it came in, damping it while it stretches the net. The
// engine's bodies are kinematic, so the ball integrates its own flight (velocity, gravity, dampings) each
// frame; the bench's scene control kicks and resets it.
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/physics/contact_listener.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Rigidbody;

class AnimTestBall : public Behaviour, public ContactListener {
public:
    /// The net's trigger: the spring runs from here along the trigger's forward axis.
    void OnTriggerEnter(Collider& other) override;
    std::uint8_t ContactCalls() const override { return TriggerEnterCall; }

    /// Back to the start, plus `offset`, at rest and out of the net.
    void ResetPos(glm::vec3 offset);
    /// A kick: the velocity changes by `impulse` / `mass`.
    void AddImpulse(glm::vec3 impulse);
    /// One step of `seconds`: the net's spring and the dampings, gravity, then the move.
    void Step(float seconds);

    glm::vec3 Velocity() const { return velocity; }
    float LinearDamping() const { return linearDamping; }
    float AngularDamping() const { return angularDamping; }
    bool IsInNet() const { return isInNet; }

    Ref<Rigidbody> rb;
    float netSpringForce = 2;
    float netDragValue = 1;
    float mass = 0.45f;               // kilograms
    glm::vec3 gravity{0, -9.81f, 0};  // metres per second squared
    glm::vec3 angularVelocity{0};     // radians per second

protected:
    void Start() override;
    void Update() override;

private:
    bool isInNet = false;
    glm::vec3 startPos{0};
    glm::vec3 netCollidePoint{0};
    glm::vec3 netSpringDir{0, 0, 1};
    float springStretch = 0;
    glm::vec3 velocity{0};
    float linearDamping = 0, angularDamping = 0;

    ORVO_TYPE(AnimTestBall, Behaviour);
};

}  // namespace orvo
