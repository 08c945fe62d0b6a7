/*
 * Each update turns the object towards its target and sets the particle system's start speed from
 * the remaining distance; without a target or a system it does nothing.
 */
#include "assets/vfx/particle_attractor.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(ParticleAttractor) {
    type.Field("target", &ParticleAttractor::target)
        .Field("ps", &ParticleAttractor::ps)
        .Field("minSpeed", &ParticleAttractor::minSpeed)
        .Field("maxSpeed", &ParticleAttractor::maxSpeed)
        .Field("maxDistance", &ParticleAttractor::maxDistance);
}

void ParticleAttractor::SetParticleSystem(ParticleSystem* system) {
    ps = system ? Ref<ParticleSystem>(system) : Ref<ParticleSystem>();
}

float ParticleAttractor::SpeedAt(float distance) const {
    // With the defaults, distance 5 gives t = 0.5 and speed 5.5, and 25 is clamped to 10. A
    // maxDistance of zero or less gives maxSpeed without dividing.
    float t = maxDistance > 0 ? std::clamp(distance / maxDistance, 0.0f, 1.0f) : 1.0f;
    return minSpeed + (maxSpeed - minSpeed) * t;
}

void ParticleAttractor::Attract() {
    Transform* goal = target.Get();
    ParticleSystem* system = ps.Get();
    if (goal == nullptr || system == nullptr)
        return;
    Transform& own = GetTransform();
    glm::vec3 to = goal->Position();
    // A target at the object's own position gives no direction, so the old rotation stays.
    if (glm::distance(to, own.Position()) > 1e-5f)
        own.LookAt(to);
    system->SetStartSpeed(SpeedAt(glm::distance(own.Position(), to)));
}

}  // namespace orvo
