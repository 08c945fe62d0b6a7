// A particle system: emits camera-facing sprites from a shape, moves them under gravity and drag, and fades
// their colour and size over their life. Simulated on the main thread in Update by the scaled frame time,
// or ahead of time with Simulate. Plain data without a GL context: the quads are built when drawn.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "engine/core/random.h"
#include "engine/render/components/renderer.h"

namespace orvo {

enum class ParticleShape { Sphere, Hemisphere, Cone, Circle, Point };
ORVO_ENUM(ParticleShape, Sphere, Hemisphere, Cone, Circle, Point)

/// What the system does once it has stopped and its last particle is gone.
enum class ParticleStopAction { None, Disable, Destroy, Callback };
ORVO_ENUM(ParticleStopAction, None, Disable, Destroy, Callback)

/// Soft: a round glow. Ring: a hollow circle. Spark: a bright core stretched along the motion. Square: flat
/// confetti.
enum class ParticleSprite { Soft, Ring, Spark, Square };
ORVO_ENUM(ParticleSprite, Soft, Ring, Spark, Square)

/// View: quads face the camera. Ground: quads lie flat in the world's xz plane (markers, shock rings).
enum class ParticleAlignment { View, Ground };
ORVO_ENUM(ParticleAlignment, View, Ground)

enum class ParticleSpace { Local, World };
ORVO_ENUM(ParticleSpace, Local, World)

struct ParticleBurst {
    float time = 0;  // seconds after the start delay
    int count = 10;

    ORVO_STRUCT(ParticleBurst)
};

/// One live particle, in the system's simulation space.
struct Particle {
    glm::vec3 position{0};
    glm::vec3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float spin = 0;  // random 0..1, picks a tint between the two start colours
};

class ParticleSystem : public Renderer {
public:
    static constexpr float kFixedStep = 1.0f / 60.0f;

    // Control. `withChildren` also reaches the systems on descendant objects, inactive ones included.
    /// Starts (or resumes after Simulate) playing; a stopped system starts again from time 0.
    void Play(bool withChildren = true);
    /// Stops emitting; live particles finish their lives, then the stop action runs (at an advance, never
    /// inside Stop itself).
    void Stop(bool withChildren = true);
    /// Stops emitting and removes every particle at once; the stop action runs at the next advance.
    void StopAndClear(bool withChildren = true);
    /// Removes every live particle; the system keeps its state otherwise.
    void Clear(bool withChildren = true);
    /// Runs `seconds` of simulation now, from time 0 when `restart`, in steps of kFixedStep when
    /// `fixedTimeStep`, and leaves the system paused there; Play continues from it.
    void Simulate(float seconds, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    /// Advances the simulation by `seconds` as a frame would (also while paused by nothing).
    void Advance(float seconds);

    bool IsPlaying() const { return _playing && !_paused; }
    bool IsPaused() const { return _paused; }
    bool IsEmitting() const { return _emitting; }
    bool IsStopped() const { return !_playing; }
    /// Playing or holding live particles, this system or (withChildren) any descendant.
    bool IsAlive(bool withChildren = true) const;
    std::size_t ParticleCount() const { return _particles.size(); }
    const std::vector<Particle>& Particles() const { return _particles; }
    /// Seconds since the system started, the start delay included.
    float Time() const { return _time; }

    // Main module.
    float Duration() const { return _duration; }
    /// Clamped to at least 0.05 s.
    void SetDuration(float seconds);
    bool Looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    float StartDelay() const { return _startDelay; }
    void SetStartDelay(float seconds) { _startDelay = std::max(0.0f, seconds); }
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) { _startLifetime = std::max(0.01f, seconds); }
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = std::max(0.0f, size); }
    Color StartColor() const { return _startColor; }
    /// One constant colour: the random second tint is set to it too.
    void SetStartColor(Color color);
    Color EndColor() const { return _endColor; }
    void SetEndColor(Color color) { _endColor = color; }
    float GravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float modifier) { _gravityModifier = modifier; }
    float EmissionRate() const { return _emissionRate; }
    void SetEmissionRate(float perSecond) { _emissionRate = std::max(0.0f, perSecond); }
    const std::vector<ParticleBurst>& Bursts() const { return _bursts; }
    void SetBursts(std::vector<ParticleBurst> bursts) { _bursts = std::move(bursts); }
    ParticleShape Shape() const { return _shape; }
    void SetShape(ParticleShape shape) { _shape = shape; }
    ParticleSprite Sprite() const { return _sprite; }
    void SetSprite(ParticleSprite sprite) { _sprite = sprite; }
    float ShapeRadius() const { return _shapeRadius; }
    void SetShapeRadius(float radius) { _shapeRadius = std::max(0.0f, radius); }
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count) { _maxParticles = std::max(0, count); }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    ParticleSpace SimulationSpace() const { return _space; }
    void SetSimulationSpace(ParticleSpace space) { _space = space; }
    ParticleStopAction StopAction() const { return _stopAction; }
    void SetStopAction(ParticleStopAction action) { _stopAction = action; }
    void SetRandomSeed(std::uint32_t seed);

    /// Raised once each time the system has stopped and its last particle is gone, when the stop action
    /// is Callback.
    Event<>& Stopped() { return _stopped; }

    void CollectDrawItems(std::vector<DrawItem>& items) override;
    /// The material the particles draw with, shared by every system of the same sprite and blend.
    const std::shared_ptr<Material>& SharedMaterial();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    template <typename F>
    void ForSelfAndChildren(bool withChildren, F&& action);
    void Restart();
    void Step(float dt);
    void Emit(int count);
    Particle Spawn();
    glm::vec3 ShapePoint(glm::vec3& direction);
    void FinishIfDone();
    void BuildMesh();

    // Authored.
    float _duration = 1;
    bool _looping = false;
    bool _playOnAwake = true;
    float _startDelay = 0;
    float _startLifetime = 1;
    float _lifetimeVariation = 0.3f;  // fraction of the lifetime, random each particle
    float _startSpeed = 4;
    float _speedVariation = 0.3f;
    float _startSize = 0.4f;
    float _sizeVariation = 0.3f;
    float _endSize = 0.2f;  // multiplier of the start size at the end of life
    Color _startColor = Color::White();
    Color _startColor2 = Color::White();  // each particle is tinted between the two
    Color _endColor = Color(1, 1, 1, 0);
    float _gravityModifier = 0;
    float _drag = 0;  // fraction of speed lost per second
    float _emissionRate = 10;
    std::vector<ParticleBurst> _bursts;
    ParticleShape _shape = ParticleShape::Sphere;
    float _shapeRadius = 0.2f;
    float _shapeAngle = 25;  // cone half angle, degrees
    ParticleSprite _sprite = ParticleSprite::Soft;
    ParticleAlignment _alignment = ParticleAlignment::View;
    float _stretch = 0.08f;  // spark length per unit of speed
    BlendMode _blend = BlendMode::Additive;
    float _brightness = 1;  // colour multiplier, above 1 for glowing cores
    int _maxParticles = 400;
    ParticleSpace _space = ParticleSpace::World;
    ParticleStopAction _stopAction = ParticleStopAction::None;
    std::uint32_t _seed = 0;  // 0: from the main random source

    // Run time.
    std::vector<Particle> _particles;
    Random _random;
    bool _seeded = false;
    bool _playing = false;
    bool _paused = false;
    bool _emitting = false;
    bool _finishPending = false;
    float _time = 0;
    float _emitDebt = 0;
    std::size_t _nextBurst = 0;
    Event<> _stopped;

    std::shared_ptr<Mesh> _mesh;
    std::shared_ptr<Material> _material;

    ORVO_TYPE(ParticleSystem, Renderer);
};

}  // namespace orvo
