// The collision world of one SceneManager: which enabled colliders touch, found once per Step.
//
// There is no solver: bodies go where their transforms put them, and the world only reports contacts. A
// Step places every collider by its transform, tests the pairs whose bounds meet along the axis where the
// colliders spread most and whose layers collide (the pair's two colliders on different bodies), and calls
// the ContactListener callbacks of the pairs that entered, stayed or left, in a fixed order: by pair, in the
// order the colliders were switched on. A Step allocates nothing once its buffers have grown to the largest
// number of colliders and pairs seen.
//
// On the host the network runner calls `PhysicsWorld::Of(scenes).Step(frameDelta)` once per update,
// before that update's ticks, while `ManualStepping()` is set.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/physics/root_placement.h"
#include "engine/physics/collision_matrix.h"
#include "engine/physics/shape_geometry.h"

namespace orvo {

class Collider;
class Content;
class Rigidbody;
class EngineLoop;
class SceneManager;

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// The world the colliders of `scenes` enter; made on first use and kept for the process.
    static PhysicsWorld& Of(SceneManager& scenes);
    /// The world of SceneManager::Main().
    static PhysicsWorld& Main();
    /// Drops the world of `scenes` (its colliders leave it): for the owner of a manager that ends, so that
    /// a later manager at the same address starts with a fresh world.
    static void Release(SceneManager& scenes);

    /// Finds every contact of the colliders as their transforms now place them and reports what changed
    /// since the last step. `deltaTime` (seconds, the frame's) advances Time(). Throws std::logic_error
    /// when called from inside a contact callback of this world.
    void Step(float deltaTime);

    /// Steps the world of `scenes` at the start of each frame of `loop`, by the frame's delta, while its
    /// ManualStepping() is off: the engine's own stepping. Disposing the handle removes the hook.
    static Disposable StepEachFrameUnlessManual(EngineLoop& loop, SceneManager& scenes);

    /// Seconds stepped so far, and the last step's delta.
    double Time() const { return _time; }
    float LastDeltaTime() const { return _lastDelta; }
    std::int64_t StepCount() const { return _steps; }
    bool IsStepping() const { return _stepping; }

    const CollisionMatrix& Matrix() const { return _matrix; }
    void SetMatrix(const CollisionMatrix& matrix) { _matrix = matrix; }
    bool ManualStepping() const { return _manualStepping; }
    void SetManualStepping(bool manual) { _manualStepping = manual; }
    /// Takes the matrix and stepping mode of the asset; throws std::invalid_argument as BuildMatrix does.
    void ApplySettings(const PhysicsSettings& settings);
    /// Applies settings/Singleton/PhysicsSettings when the content has it (layers must be loaded first).
    void LoadSettings(Content& content);

    /// Colliders entered now (active and enabled).
    std::size_t ColliderCount() const { return _liveCount; }
    /// Pairs touching as of the last step.
    std::size_t ContactCount() const { return _pairs.size(); }
    /// The most contacts one step reports: past it, and past a bound on the pairs it tests, the step keeps
    /// what it found, warns and leaves the rest unreported, so that many colliders in one place cost a
    /// bounded time and memory.
    static constexpr std::size_t kMaxContactsPerStep = 4096;
    static constexpr std::size_t kMaxPairTestsPerStep = 1u << 20;
    /// Whether the last step stopped at one of the limits above.
    bool LastStepWasCut() const { return _cut; }
    /// Where the last step placed `collider`; null when it is not entered in this world. A collider entered
    /// since that step has a default shape here until the next.
    const WorldShape* PlacedShape(const Collider& collider) const;

private:
    friend class Collider;
    friend class Rigidbody;

    struct Entry {
        Collider* collider = nullptr;  // null once removed
        std::uint64_t id = 0;          // the collider's instance id, for pair order
        WorldShape shape;
        int layer = 0;
        const void* body = nullptr;    // colliders of one body never pair
        RootPlacement placement;       // what `shape` was placed from, for a sphere or capsule at the root
    };
    struct Pair {
        std::uint64_t idA = 0;  // idA < idB
        std::uint64_t idB = 0;
        int slotA = -1;
        int slotB = -1;
        bool trigger = false;
        ShapeContact contact;
    };
    enum class Phase : std::uint8_t { Enter, Stay, Exit };
    struct Event {
        Phase phase;
        Pair pair;
    };

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkBodiesChanged() { _bodiesChanged = true; }
    /// The colliders of a body that goes look for another at once, so that none points at it after.
    void ForgetBody(const Rigidbody& body);
    void PlaceColliders();
    void FindPairs();
    void CompareWithLastStep();
    void Dispatch();
    void Deliver(const Event& event, Collider& self, Collider& other, bool selfIsA);
    void Compact();

    std::vector<Entry> _entries;
    std::vector<Pair> _pairs;     // touching after the last step, sorted by (idA, idB)
    std::vector<Pair> _found;     // this step's
    struct SweepItem {
        float low = 0.0f;  // the low end of the slot's bounds on the sweep axis (not a number: infinity)
        int slot = 0;
    };
    std::vector<SweepItem> _sweep;  // every slot, by the low end of its bounds as of the last step
    int _axis = 0;                  // the sweep's axis: the one along which the colliders spread most
    bool _cut = false;
    std::vector<Event> _events;
    std::size_t _liveCount = 0;
    bool _hasGaps = false;
    bool _bodiesChanged = false;
    bool _stepping = false;
    bool _manualStepping = true;
    CollisionMatrix _matrix;
    double _time = 0.0;
    float _lastDelta = 0.0f;
    std::int64_t _steps = 0;
};

}  // namespace orvo
