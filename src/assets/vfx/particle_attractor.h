// Points a particle system at a target and speeds its particles up with the distance, so that they fly to
// the target.
#pragma once
#include "engine/scene/behaviour.h"

namespace orvo {

class ParticleSystem;

class ParticleAttractor : public Behaviour {
public:
    Transform* Target() const { return target.Get(); }
    void SetTarget(Transform* transform) {
        target = transform ? Ref<Transform>(transform) : Ref<Transform>();
    }
    void SetParticleSystem(ParticleSystem* system);
    /// The start speed for a target `distance` away: minSpeed to maxSpeed over 0 to maxDistance.
    float SpeedAt(float distance) const;

    /// One frame's work, also called by Update.
    void Attract();

protected:
    void Update() override { Attract(); }

private:
    Ref<Transform> target;
    Ref<ParticleSystem> ps;
    float minSpeed = 1;
    float maxSpeed = 10;
    float maxDistance = 10;

    ORVO_TYPE(ParticleAttractor, Behaviour);
};

}  // namespace orvo
