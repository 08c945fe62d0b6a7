#include "engine/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <stdexcept>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene_manager.h"

namespace orvo {

namespace {

// Worlds outlive every collider that entered them: a collider leaves its world when it is switched off
// or destroyed, so a world never holds a collider that is gone.
std::map<const SceneManager*, std::unique_ptr<PhysicsWorld>>& Worlds() {
    // Never destroyed: colliders a static scene manager owns may leave their worlds during exit() after it.
    static auto* worlds = new std::map<const SceneManager*, std::unique_ptr<PhysicsWorld>>();
    return *worlds;
}

bool PairBefore(int slotA, int slotB, int otherA, int otherB) {
    return slotA != otherA ? slotA < otherA : slotB < otherB;
}

}  // namespace

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
    for (Entry& entry : _entries) {
        if (entry.collider != nullptr) {
            entry.collider->_world = nullptr;
            entry.collider->_slot = -1;
        }
    }
}

PhysicsWorld& PhysicsWorld::Of(SceneManager& scenes) {
    auto& worlds = Worlds();
    auto found = worlds.find(&scenes);
    if (found == worlds.end()) {
        found = worlds.emplace(&scenes, std::make_unique<PhysicsWorld>()).first;
    }
    return *found->second;
}

PhysicsWorld& PhysicsWorld::Main() { return Of(SceneManager::Main()); }

void PhysicsWorld::Release(SceneManager& scenes) {
    auto& worlds = Worlds();
    auto found = worlds.find(&scenes);
    if (found != worlds.end()) {
        if (found->second->_stepping) {
            throw std::logic_error("PhysicsWorld::Release was called while the world steps.");
        }
        worlds.erase(found);
    }
}

Disposable PhysicsWorld::StepEachFrameUnlessManual(EngineLoop& loop, SceneManager& scenes) {
    return loop.AddFrameStartHook([&scenes] {
        PhysicsWorld& world = Of(scenes);
        if (!world.ManualStepping()) {
            world.Step(Clock::Main().DeltaTime());
        }
    });
}

void PhysicsWorld::ApplySettings(const PhysicsSettings& settings) {
    _matrix = settings.BuildMatrix();
    _manualStepping = settings.manualStepping;
}

void PhysicsWorld::LoadSettings(Content& content) {
    if (auto settings = content.LoadSettings<PhysicsSettings>("Singleton/PhysicsSettings")) {
        ApplySettings(*settings);
    }
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider._world == this) {
        return;
    }
    if (collider._world != nullptr) {
        collider._world->Remove(collider);
    }
    collider.ResolveBody();
    collider._world = this;
    collider._slot = static_cast<int>(_entries.size());
    Entry entry;
    entry.collider = &collider;
    entry.id = collider.GetInstanceId();
    _entries.push_back(entry);
    ++_liveCount;
}

void PhysicsWorld::Remove(Collider& collider) {
    if (collider._world != this) {
        return;
    }
    int slot = collider._slot;
    if (slot >= 0 && slot < static_cast<int>(_entries.size()) && _entries[slot].collider == &collider) {
        _entries[slot].collider = nullptr;
        _hasGaps = true;
        --_liveCount;
    }
    collider._world = nullptr;
    collider._slot = -1;
}

void PhysicsWorld::ForgetBody(const Rigidbody& body) {
    for (Entry& entry : _entries) {
        if (entry.collider != nullptr && entry.collider->_body == &body) {
            entry.collider->ResolveBody();
        }
    }
    _bodiesChanged = true;
}

const WorldShape* PhysicsWorld::PlacedShape(const Collider& collider) const {
    if (collider._world != this || collider._slot < 0 ||
        collider._slot >= static_cast<int>(_entries.size())) {
        return nullptr;
    }
    return &_entries[static_cast<std::size_t>(collider._slot)].shape;
}

void PhysicsWorld::Step(float deltaTime) {
    if (_stepping) {
        throw std::logic_error("PhysicsWorld::Step was called from inside one of its own contact callbacks.");
    }
    _stepping = true;
    struct Done {
        bool& flag;
        ~Done() { flag = false; }
    } done{_stepping};
    _time += deltaTime;
    _lastDelta = deltaTime;
    ++_steps;
    Compact();
    PlaceColliders();
    FindPairs();
    CompareWithLastStep();
    _pairs.swap(_found);
    Dispatch();
}

// Drops the slots of removed colliders and the pairs that named them, keeping the order of the rest.
void PhysicsWorld::Compact() {
    if (!_hasGaps) {
        return;
    }
    // The pairs are renumbered in place: a slot's new number is the count of live slots before it.
    std::size_t live = 0;
    for (std::size_t slot = 0; slot < _entries.size(); ++slot) {
        if (_entries[slot].collider != nullptr) {
            _entries[slot].layer = static_cast<int>(live++);  // the new slot, for the renumbering below
        } else {
            _entries[slot].layer = -1;
        }
    }
    std::size_t kept = 0;
    for (const Pair& pair : _pairs) {
        int a = _entries[pair.slotA].layer;
        int b = _entries[pair.slotB].layer;
        if (a >= 0 && b >= 0) {
            Pair moved = pair;
            moved.slotA = a;
            moved.slotB = b;
            _pairs[kept++] = moved;
        }
    }
    _pairs.resize(kept);
    std::size_t next = 0;
    for (std::size_t slot = 0; slot < _entries.size(); ++slot) {
        if (_entries[slot].collider != nullptr) {
            _entries[next] = _entries[slot];
            _entries[next].collider->_slot = static_cast<int>(next);
            ++next;
        }
    }
    _entries.resize(next);
    _hasGaps = false;
}

// A sphere or capsule at the root of its scene (the common case) keeps what its shape was made from and
// redoes only what changed; any other collider is placed anew at every step.
void PhysicsWorld::PlaceColliders() {
    for (Entry& entry : _entries) {
        Collider& collider = *entry.collider;
        if (_bodiesChanged) {
            collider.ResolveBody();
        }
        if (!entry.placement.Place(collider, collider.GetTransform(), entry.shape)) {
            entry.shape = collider.ComputeWorldShape();
        }
        entry.layer = collider.GetSceneObject().Layer();
        entry.body = collider._body != nullptr ? static_cast<const void*>(collider._body)
                                               : static_cast<const void*>(&collider.GetSceneObject());
    }
    _bodiesChanged = false;
}

// Sweep and prune along the axis where the bounds' centres spread most (a crowd lined up across x does not
// make every pair a candidate): the slots ordered by the low end of their bounds, an order kept from the
// step before (nearly right already, so the insertion sort is about linear, and a general sort takes over
// when it is not); a slot meets only those whose low end comes before its high end. A low end that is not a
// number sorts last and meets nobody, as in BoundsOverlap. The pairs found are then put in (slotA, slotB)
// order, the one the comparison needs. The search stops at kMaxContactsPerStep contacts or
// kMaxPairTestsPerStep tests.
void PhysicsWorld::FindPairs() {
    _found.clear();
    const std::size_t count = _entries.size();
    glm::dvec3 sum(0.0), squares(0.0);
    std::size_t finite = 0;
    for (const Entry& entry : _entries) {
        const glm::dvec3 centre =
            (glm::dvec3(entry.shape.boundsMin) + glm::dvec3(entry.shape.boundsMax)) * 0.5;
        if (std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(centre.z)) {
            sum += centre;
            squares += centre * centre;
            ++finite;
        }
    }
    int axis = _axis;
    if (finite > 1) {
        const glm::dvec3 spread = squares - sum * sum / static_cast<double>(finite);
        // A clear lead only: an axis that wins by a hair each other step would resort every time.
        const double current = spread[_axis];
        for (int candidate = 0; candidate < 3; ++candidate) {
            if (spread[candidate] > current * 1.5 + 1e-9 && spread[candidate] > spread[axis]) {
                axis = candidate;
            }
        }
    }
    const bool resort = axis != _axis || _sweep.size() != count;
    _axis = axis;
    if (_sweep.size() != count) {
        _sweep.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            _sweep[i].slot = static_cast<int>(i);
        }
    }
    for (SweepItem& item : _sweep) {
        const float low = _entries[static_cast<std::size_t>(item.slot)].shape.boundsMin[axis];
        item.low = std::isnan(low) ? std::numeric_limits<float>::infinity() : low;
    }
    const auto byLow = [](const SweepItem& a, const SweepItem& b) {
        return a.low != b.low ? a.low < b.low : a.slot < b.slot;
    };
    if (resort) {
        std::sort(_sweep.begin(), _sweep.end(), byLow);
    } else {
        // Moves past a few per slot mean the order is far off: a general sort is then cheaper.
        std::size_t moves = 0;
        const std::size_t budget = 8 * count + 64;
        for (std::size_t i = 1; i < count && moves <= budget; ++i) {
            const SweepItem item = _sweep[i];
            std::size_t j = i;
            for (; j > 0 && byLow(item, _sweep[j - 1]); --j) {
                _sweep[j] = _sweep[j - 1];
                ++moves;
            }
            _sweep[j] = item;
        }
        if (moves > budget) {
            std::sort(_sweep.begin(), _sweep.end(), byLow);
        }
    }
    std::size_t tests = 0;
    bool stopped = false;
    for (std::size_t i = 0; i < count && !stopped; ++i) {
        const int one = _sweep[i].slot;
        const float high = _entries[static_cast<std::size_t>(one)].shape.boundsMax[axis];
        for (std::size_t j = i + 1; j < count && !(_sweep[j].low > high); ++j) {
            if (_found.size() == kMaxContactsPerStep || tests == kMaxPairTestsPerStep) {
                stopped = true;
                break;
            }
            ++tests;
            const int other = _sweep[j].slot;
            const int a = std::min(one, other);
            const int b = std::max(one, other);
            const Entry& first = _entries[static_cast<std::size_t>(a)];
            const Entry& second = _entries[static_cast<std::size_t>(b)];
            if (first.body == second.body || !_matrix.Collides(first.layer, second.layer) ||
                !BoundsOverlap(first.shape, second.shape)) {
                continue;
            }
            Pair pair;
            if (!ShapesOverlap(first.shape, second.shape, pair.contact)) {
                continue;
            }
            pair.idA = first.id;
            pair.idB = second.id;
            pair.slotA = a;
            pair.slotB = b;
            pair.trigger = first.collider->IsTrigger() || second.collider->IsTrigger();
            _found.push_back(pair);
        }
    }
    // Warned once when a crowd forms, not at every step it lasts.
    if (stopped && !_cut) {
        Log::Warning(
            "physics",
            "{} colliders meet in one place: a step reports at most {} contacts and tests at most {} "
            "pairs; the rest go unreported until they spread out.",
            _liveCount, kMaxContactsPerStep, kMaxPairTestsPerStep);
    }
    _cut = stopped;
    std::sort(_found.begin(), _found.end(),
              [](const Pair& x, const Pair& y) { return PairBefore(x.slotA, x.slotB, y.slotA, y.slotB); });
}

// Both lists are in (slotA, slotB) order: one walk finds what entered, stayed and left.
void PhysicsWorld::CompareWithLastStep() {
    _events.clear();
    std::size_t last = 0;
    std::size_t now = 0;
    while (last < _pairs.size() || now < _found.size()) {
        if (now == _found.size() || (last < _pairs.size() && PairBefore(_pairs[last].slotA, _pairs[last].slotB,
                                                                         _found[now].slotA, _found[now].slotB))) {
            _events.push_back({Phase::Exit, _pairs[last++]});
        } else if (last == _pairs.size() || PairBefore(_found[now].slotA, _found[now].slotB, _pairs[last].slotA,
                                                       _pairs[last].slotB)) {
            _events.push_back({Phase::Enter, _found[now++]});
        } else {
            // A pair that turned from solid to trigger (or back) leaves as what it was and enters anew.
            if (_pairs[last].trigger != _found[now].trigger) {
                _events.push_back({Phase::Exit, _pairs[last]});
                _events.push_back({Phase::Enter, _found[now]});
            } else {
                _events.push_back({Phase::Stay, _found[now]});
            }
            ++last;
            ++now;
        }
    }
}

void PhysicsWorld::Dispatch() {
    // Callbacks may switch colliders off (their slots empty, nothing moves) or on (appended): index walks.
    for (std::size_t i = 0; i < _events.size(); ++i) {
        const Event& event = _events[i];
        auto live = [&](int slot, std::uint64_t id) -> Collider* {
            const Entry& entry = _entries[slot];
            return entry.collider != nullptr && entry.id == id ? entry.collider : nullptr;
        };
        Collider* a = live(event.pair.slotA, event.pair.idA);
        Collider* b = live(event.pair.slotB, event.pair.idB);
        if (a == nullptr || b == nullptr) {
            continue;
        }
        // A callback may destroy either side or unload every scene: both stay until the pair is told.
        const Component::Held keepA = a->Hold();
        const Component::Held keepB = b->Hold();
        Deliver(event, *a, *b, true);
        a = live(event.pair.slotA, event.pair.idA);
        b = live(event.pair.slotB, event.pair.idB);
        if (a == nullptr || b == nullptr) {
            continue;
        }
        Deliver(event, *b, *a, false);
    }
}

bool ContactListenerList::IsCurrentFor(const SceneObject& target) const {
    return object == &target && stamp == target.ComponentsStamp();
}

void ContactListenerList::Refresh(const SceneObject& target) {
    if (IsCurrentFor(target)) {
        return;
    }
    object = &target;
    stamp = target.ComponentsStamp();
    entries.clear();
    const auto& components = target.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* component = components[i].get();
        Behaviour* behaviour = component->AsBehaviour();
        if (behaviour == nullptr) {
            continue;
        }
        if (auto* listener = dynamic_cast<ContactListener*>(component)) {
            entries.push_back({i, behaviour, listener, listener->ContactCalls()});
        }
    }
}

void PhysicsWorld::Deliver(const Event& event, Collider& self, Collider& other, bool selfIsA) {
    Collision collision;
    if (!event.pair.trigger) {
        collision.collider = &other;
        collision.gameObject = &other.GetSceneObject();
        collision.rigidbody = other.AttachedRigidbody();
        collision.thisCollider = &self;
        collision.point = event.pair.contact.point;
        collision.normal = selfIsA ? event.pair.contact.normal : -event.pair.contact.normal;
        collision.separation = -event.pair.contact.depth;
    }
    static constexpr std::uint8_t kTriggerCalls[] = {ContactListener::TriggerEnterCall,
                                                     ContactListener::TriggerStayCall,
                                                     ContactListener::TriggerExitCall};
    static constexpr std::uint8_t kCollisionCalls[] = {ContactListener::CollisionEnterCall,
                                                       ContactListener::CollisionStayCall,
                                                       ContactListener::CollisionExitCall};
    const std::uint8_t wanted =
        (event.pair.trigger ? kTriggerCalls : kCollisionCalls)[static_cast<int>(event.phase)];
    // False once a callback switched one side off: the contact is over for the rest.
    auto call = [&](SceneObject& object, Behaviour& behaviour, ContactListener& listener) {
        try {
            if (event.pair.trigger) {
                switch (event.phase) {
                    case Phase::Enter: listener.OnTriggerEnter(other); break;
                    case Phase::Stay: listener.OnTriggerStay(other); break;
                    case Phase::Exit: listener.OnTriggerExit(other); break;
                }
            } else {
                switch (event.phase) {
                    case Phase::Enter: listener.OnCollisionEnter(collision); break;
                    case Phase::Stay: listener.OnCollisionStay(collision); break;
                    case Phase::Exit: listener.OnCollisionExit(collision); break;
                }
            }
        } catch (const std::exception& error) {
            Log::Error("physics", "{} contact callback on {} failed: {}: {}", behaviour.GetType().Name(),
                       object.Path(), DemangledName(typeid(error)), error.what());
        }
        return other.World() == this && self.World() == this;
    };
    auto notify = [&](SceneObject& object, ContactListenerList& listeners) {
        listeners.Refresh(object);
        std::size_t resume = 0;
        bool changed = false;
        for (std::size_t i = 0; i < listeners.entries.size() && !changed; ++i) {
            const ContactListenerList::Entry entry = listeners.entries[i];
            if ((entry.calls & wanted) == 0 || !entry.behaviour->IsActiveAndEnabled()) {
                continue;
            }
            if (!call(object, *entry.behaviour, *entry.listener)) {
                return;
            }
            changed = !listeners.IsCurrentFor(object);
            resume = entry.index + 1;
        }
        if (!changed) {
            return;
        }
        // A callback added or removed components: the rest are taken as they stand now.
        const auto& components = object.Components();
        for (std::size_t i = resume; i < components.size(); ++i) {
            Component* component = components[i].get();
            Behaviour* behaviour = component->AsBehaviour();
            if (behaviour == nullptr || !behaviour->IsActiveAndEnabled()) {
                continue;
            }
            auto* listener = dynamic_cast<ContactListener*>(component);
            if (listener != nullptr && (listener->ContactCalls() & wanted) != 0 &&
                !call(object, *behaviour, *listener)) {
                return;
            }
        }
    };
    SceneObject& own = self.GetSceneObject();
    notify(own, self._ownListeners);
    Rigidbody* body = self.AttachedRigidbody();
    if (body != nullptr && &body->GetSceneObject() != &own && other.World() == this && self.World() == this) {
        notify(body->GetSceneObject(), self._bodyListeners);
    }
}

}  // namespace orvo
