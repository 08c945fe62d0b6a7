/*
 * Simulates particles and turns the live ones into one mesh of quads when draw items are
 * collected. Update passes the frame time to Advance, which calls Step; Step emits through Emit,
 * Spawn and ShapePoint, moves and ages the particles, removes the expired ones and lets
 * FinishIfDone run the stop action. Play, Stop and Simulate steer this through the shared flags.
 * The stop action waits until nothing is playing and no particle is left, so Stop only leaves a
 * request for a later step.
 */
#include "engine/render/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include "engine/core/clock.h"
#include "engine/render/particles/particle_drawing.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(ParticleBurst) {
    type.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

ORVO_REGISTER(ParticleSystem) {
    type.Field("duration", &ParticleSystem::_duration)
        .Field("looping", &ParticleSystem::_looping)
        .Field("playOnAwake", &ParticleSystem::_playOnAwake)
        .Field("startDelay", &ParticleSystem::_startDelay)
        .Field("startLifetime", &ParticleSystem::_startLifetime)
        .Field("lifetimeVariation", &ParticleSystem::_lifetimeVariation)
        .Field("startSpeed", &ParticleSystem::_startSpeed)
        .Field("speedVariation", &ParticleSystem::_speedVariation)
        .Field("startSize", &ParticleSystem::_startSize)
        .Field("sizeVariation", &ParticleSystem::_sizeVariation)
        .Field("endSize", &ParticleSystem::_endSize)
        .Field("startColor", &ParticleSystem::_startColor)
        .Field("startColor2", &ParticleSystem::_startColor2)
        .Field("endColor", &ParticleSystem::_endColor)
        .Field("gravityModifier", &ParticleSystem::_gravityModifier)
        .Field("drag", &ParticleSystem::_drag)
        .Field("emissionRate", &ParticleSystem::_emissionRate)
        .Field("bursts", &ParticleSystem::_bursts)
        .Field("shape", &ParticleSystem::_shape)
        .Field("shapeRadius", &ParticleSystem::_shapeRadius)
        .Field("shapeAngle", &ParticleSystem::_shapeAngle)
        .Field("sprite", &ParticleSystem::_sprite)
        .Field("alignment", &ParticleSystem::_alignment)
        .Field("stretch", &ParticleSystem::_stretch)
        .Field("blend", &ParticleSystem::_blend)
        .Field("brightness", &ParticleSystem::_brightness)
        .Field("maxParticles", &ParticleSystem::_maxParticles)
        .Field("simulationSpace", &ParticleSystem::_space)
        .Field("stopAction", &ParticleSystem::_stopAction)
        .Field("randomSeed", &ParticleSystem::_seed);
}

namespace {
constexpr float kGravity = 9.81f;  // metres per second squared, downwards

Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
}  // namespace

template <typename F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : GetSceneObject().GetComponentsInChildren<ParticleSystem>(true))
        action(*system);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren)
        return _playing || _paused || !_particles.empty();
    for (const ParticleSystem* system : GetSceneObject().GetComponentsInChildren<ParticleSystem>(true)) {
        // Passing false limits each system to its own state; the list already holds the
        // descendants, so true would walk them again.
        if (system->IsAlive(false))
            return true;
    }
    return false;
}

void ParticleSystem::SetDuration(float seconds) {
    _duration = std::max(0.05f, seconds);
}

void ParticleSystem::SetStartColor(Color color) {
    _startColor = color;
    _startColor2 = color;
}

void ParticleSystem::SetRandomSeed(std::uint32_t seed) {
    _seed = seed;
    _random.SetSeed(seed);
}

void ParticleSystem::Awake() {
    // Step walks the bursts with one forward-moving index and stops at the first that is not yet
    // due, so an early burst placed after a late one would have to wait for it.
    std::sort(_bursts.begin(), _bursts.end(),
              [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (_playOnAwake) {
        // Play restarts only a system that is not playing, so the flag is dropped first.
        _playing = false;
        _particles.clear();
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    _particles.clear();
    // Dropping _finishPending means that a stop requested before the disabling no longer runs its
    // action.
    _playing = _paused = _emitting = _finishPending = false;
}

void ParticleSystem::Update() {
    // Advance does not look at _paused, so the pause is enforced here; a direct call to Advance
    // moves a paused system on.
    if (!_paused)
        Advance(Clock::Main().DeltaTime());
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        if (system._paused) {
            system._paused = false;
            return;
        }
        if (!system._playing)
            system.Restart();
    });
}

void ParticleSystem::Restart() {
    // A fixed seed replays the same particles at every restart; without one each play differs.
    if (_seed != 0) {
        _random.SetSeed(_seed);
    } else if (!_seeded) {
        // From a source of the effects' own: what the particles draw never shifts the numbers a match's rules
        // draw from the process's source, so a seeded match plays the same whatever effects it shows.
        static Random effects;
        _random.SetSeed(effects.NextUInt());
        _seeded = true;
    }
    // Live particles are not touched, so playing again after Stop lets the old ones finish beside
    // the new. Callers that want an empty start clear them first.
    _time = 0;
    _emitDebt = 0;
    _nextBurst = 0;
    _playing = _emitting = true;
    _paused = false;
    _finishPending = false;
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        // Only a system that was running asks for the stop action; stopping an idle one requests
        // nothing.
        if (system._playing || system._paused) {
            system._finishPending = true;
        }
        system._playing = system._emitting = system._paused = false;
    });
}

void ParticleSystem::StopAndClear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        if (system._playing || system._paused || !system._particles.empty()) {
            system._finishPending = true;
        }
        system._playing = system._emitting = system._paused = false;
        system._particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) { system._particles.clear(); });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart, bool fixedTimeStep) {
    ForSelfAndChildren(withChildren, [&](ParticleSystem& system) {
        if (restart || !system._playing) {
            system._particles.clear();
            system.Restart();
        }
        float left = std::max(0.0f, seconds);
        if (fixedTimeStep) {
            // 0.04 s runs as two steps of 1/60 s and one of about 0.0067 s. The small threshold
            // ends the loop when rounding leaves a sliver.
            while (left > 1e-6f) {
                float step = std::min(kFixedStep, left);
                system.Step(step);
                left -= step;
            }
        } else if (left > 0) {
            system.Step(left);
        }
        // A system that reached its end during the simulation is not paused, so a later Play
        // restarts it instead of resuming.
        system._paused = system._playing;
    });
}

void ParticleSystem::Advance(float seconds) {
    if (seconds < 0 || !std::isfinite(seconds))
        return;
    // _finishPending counts because after StopAndClear nothing plays and nothing lives, yet one
    // more step is needed to run the stop action.
    if (_playing || !_particles.empty() || _finishPending)
        Step(seconds);
}

void ParticleSystem::Step(float dt) {
    if (_playing) {
        float before = _time - _startDelay;
        _time += dt;
        float now = _time - _startDelay;
        if (now > 0 && _emitting) {
            // Only the part of the step inside the emission window counts: with a delay of 0.5 s,
            // a step from 0.45 to 0.55 emits for 0.05 s.
            float from = std::max(before, 0.0f);
            float to = std::min(now, _duration);
            if (to > from) {
                // The fraction is carried over so that low rates still emit: at 10 a second, steps
                // of 0.25 s owe 2.5 particles each and release 2, then 3.
                _emitDebt += _emissionRate * (to - from);
                int count = static_cast<int>(_emitDebt);
                _emitDebt -= static_cast<float>(count);
                Emit(count);
            }
            // One long step can pass several bursts. Since `to` stops at the duration, a burst
            // timed after it never fires.
            while (_nextBurst < _bursts.size() && _bursts[_nextBurst].time <= to) {
                Emit(_bursts[_nextBurst].count);
                ++_nextBurst;
            }
        }
        if (now >= _duration) {
            if (_looping) {
                // Whole durations are removed, so a long step may pass several loops: with
                // duration 1 and now 2.25, 2 is subtracted. The start delay stays in _time and is
                // therefore not waited for again.
                _time -= _duration * std::floor(now / _duration);
                _nextBurst = 0;
            } else {
                _playing = _emitting = false;
                _finishPending = true;
            }
        }
    }
    glm::vec3 gravity(0, -kGravity * _gravityModifier, 0);
    // Local particles are turned by the object's transform when drawn, so gravity is turned the
    // other way to still point down in the world.
    if (_space == ParticleSpace::Local)
        gravity = GetTransform().InverseTransformDirection(gravity);
    // Drag 2 over 0.1 s keeps 0.8 of the velocity; the floor of 0 stops a large step from
    // reversing it.
    float keep = std::max(0.0f, 1.0f - _drag * dt);
    // Particles emitted in this step are moved and aged by the full dt too.
    for (Particle& particle : _particles) {
        particle.age += dt;
        particle.velocity = (particle.velocity + gravity * dt) * keep;
        particle.position += particle.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    // Comes last, because the stop action may disable or destroy this object.
    FinishIfDone();
}

void ParticleSystem::Emit(int count) {
    // What does not fit is dropped and not owed: with 395 of 400 alive, a burst of 10 adds 5.
    int room = _maxParticles - static_cast<int>(_particles.size());
    for (int i = 0; i < std::min(count, room); ++i)
        _particles.push_back(Spawn());
}

// A fixed seed repeats the same particles only while the number and order of the random draws stay
// the same.
glm::vec3 ParticleSystem::ShapePoint(glm::vec3& direction) {
    const float angle = _random.Value() * glm::two_pi<float>();
    switch (_shape) {
        case ParticleShape::Circle:
            direction = {std::cos(angle), 0, std::sin(angle)};
            return direction * _shapeRadius;
        case ParticleShape::Cone: {
            // The square root spreads the draws evenly over area: a quarter of them fall within
            // half the angle, and likewise for the radius below.
            float theta = glm::radians(_shapeAngle) * std::sqrt(_random.Value());
            direction = {std::sin(theta) * std::cos(angle), std::cos(theta),
                         std::sin(theta) * std::sin(angle)};
            float radius = _shapeRadius * std::sqrt(_random.Value());
            return {std::cos(angle) * radius, 0, std::sin(angle) * radius};
        }
        case ParticleShape::Point:
        case ParticleShape::Sphere:
        case ParticleShape::Hemisphere: {
            float y = _random.Range(-1.0f, 1.0f);
            float ring = std::sqrt(std::max(0.0f, 1 - y * y));
            direction = {ring * std::cos(angle), y, ring * std::sin(angle)};
            if (_shape == ParticleShape::Hemisphere)
                direction.y = std::abs(direction.y);
            return _shape == ParticleShape::Point ? glm::vec3(0)
                                                  : direction * (_shapeRadius * _random.Value());
        }
    }
    return glm::vec3(0);
}

Particle ParticleSystem::Spawn() {
    Particle particle;
    glm::vec3 direction(0, 1, 0);
    glm::vec3 point = ShapePoint(direction);
    // A variation of 0.3 on a value of 4 gives 2.8 to 5.2.
    auto vary = [this](float value, float variation) {
        return value * (1 + variation * _random.Range(-1.0f, 1.0f));
    };
    float speed = vary(_startSpeed, _speedVariation);
    // World particles take the object's transform once, at birth, and do not follow it later;
    // local ones get it in BuildMesh at each draw.
    if (_space == ParticleSpace::World) {
        const Transform& transform = GetTransform();
        particle.position = transform.TransformPoint(point);
        particle.velocity = transform.TransformDirection(direction) * speed;
    } else {
        particle.position = point;
        particle.velocity = direction * speed;
    }
    // BuildMesh divides by the lifetime, so it must stay above zero.
    particle.lifetime = std::max(0.01f, vary(_startLifetime, _lifetimeVariation));
    particle.size = std::max(0.0f, vary(_startSize, _sizeVariation));
    particle.spin = _random.Value();
    return particle;
}

void ParticleSystem::FinishIfDone() {
    if (_playing || !_particles.empty() || !_finishPending)
        return;
    // Cleared before the action, so that a Stopped handler which plays and stops the system again
    // can set it anew.
    _finishPending = false;
    switch (_stopAction) {
        case ParticleStopAction::None:
            break;
        case ParticleStopAction::Disable:
            GetSceneObject().SetActive(false);
            break;
        case ParticleStopAction::Destroy:
            if (SceneManager* manager = Manager())
                manager->Destroy(GetSceneObject());
            break;
        case ParticleStopAction::Callback:
            _stopped.Invoke();
            break;
    }
}

void ParticleSystem::BuildMesh() {
    if (!_mesh)
        _mesh = std::make_shared<Mesh>("Particles");
    const ViewBasis view = ViewBasis::OfMainCamera();
    const Transform& transform = GetTransform();
    const glm::vec3 lossy = transform.LossyScale();
    const float scale = std::max({std::abs(lossy.x), std::abs(lossy.y), std::abs(lossy.z)});
    const bool local = _space == ParticleSpace::Local;
    const glm::mat4 toWorld = transform.LocalToWorldMatrix();

    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    positions.reserve(_particles.size() * 4);
    uvs.reserve(_particles.size() * 4);
    colors.reserve(_particles.size() * 4);
    indices.reserve(_particles.size() * 6);
    for (const Particle& particle : _particles) {
        float t = std::clamp(particle.age / particle.lifetime, 0.0f, 1.0f);
        // With size 0.4, end size 0.2 and scale 1, halfway through life gives 0.4 * (1 - 0.8 *
        // 0.5) = 0.24.
        float size = particle.size * (1 + (_endSize - 1) * t) * scale;
        if (size <= 0)
            continue;
        glm::vec3 centre = local ? glm::vec3(toWorld * glm::vec4(particle.position, 1)) : particle.position;
        const bool flat = _alignment == ParticleAlignment::Ground;
        glm::vec3 axisA = (flat ? glm::vec3(1, 0, 0) : view.right) * (size * 0.5f);
        glm::vec3 axisB = (flat ? glm::vec3(0, 0, 1) : view.up) * (size * 0.5f);
        if (_sprite == ParticleSprite::Spark && !flat) {
            glm::vec3 velocity =
                local ? glm::vec3(toWorld * glm::vec4(particle.velocity, 0)) : particle.velocity;
            glm::vec3 flat = velocity - view.forward * glm::dot(velocity, view.forward);
            float speed = glm::length(flat);
            // Motion straight along the view has no direction on screen to stretch in, and its
            // length cannot be divided by; the plain quad set above stays.
            if (speed > 1e-4f) {
                glm::vec3 along = flat / speed;
                // These are half-lengths: size 0.4 and speed 4 with stretch 0.08 and scale 1 give
                // 0.2 + 0.32 = 0.52 along and 0.1 across.
                axisA = along * (size * 0.5f + speed * _stretch * scale);
                axisB = glm::normalize(glm::cross(along, view.forward)) * (size * 0.25f);
            }
        }
        Color tint = Lerp(_startColor, _startColor2, particle.spin);
        Color color = Lerp(tint, _endColor, t);
        color.r *= _brightness;
        color.g *= _brightness;
        color.b *= _brightness;
        // Counted from the vertices written so far, since skipped particles add none; the second
        // quad starts at 4.
        auto base = static_cast<std::uint32_t>(positions.size());
        positions.insert(positions.end(), {centre - axisA - axisB, centre + axisA - axisB,
                                           centre + axisA + axisB, centre - axisA + axisB});
        uvs.insert(uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        colors.insert(colors.end(), {color, color, color, color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // Clearing first removes the last build's lists, and the positions go in before the uvs,
    // colours and indices that have to match their count.
    _mesh->Clear();
    _mesh->SetPositions(std::move(positions));
    _mesh->SetUvs(std::move(uvs));
    _mesh->SetColors(std::move(colors));
    _mesh->SetIndices(std::move(indices));
}

const std::shared_ptr<Material>& ParticleSystem::SharedMaterial() {
    if (!_material)
        _material = ParticleMaterial(static_cast<int>(_sprite), _blend);
    return _material;
}

void ParticleSystem::CollectDrawItems(std::vector<DrawItem>& items) {
    if (_particles.empty())
        return;
    BuildMesh();
    // Particles may be alive yet all have shrunk to size 0.
    if (_mesh->Indices().empty())
        return;
    SharedMaterial();
    // The vertices are already in world space, hence the identity matrix. The item holds bare
    // pointers, so this system must keep the mesh and material alive while it is in use.
    items.push_back(
        {_mesh.get(), _material.get(), BlockOrNull(), glm::mat4(1), GetSceneObject().Layer(), _sortingOrder});
}

}  // namespace orvo
