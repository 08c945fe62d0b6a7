// What a behaviour implements to hear of contacts. The physics world calls these during its Step, on every
// active and enabled behaviour of the collider's object (and of its body's object when that is another).
#pragma once
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace orvo {

class Behaviour;
class Collider;
class Rigidbody;
class SceneObject;

/// A contact between two solid colliders, as the receiving side sees it.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    SceneObject* gameObject = nullptr;   // the other collider's object
    Rigidbody* rigidbody = nullptr;      // the other side's body, or null
    Collider* thisCollider = nullptr;    // the receiver's own collider of the pair
    glm::vec3 point{0.0f};               // world space, between the two
    glm::vec3 normal{0.0f, 1.0f, 0.0f};  // unit, from the other collider towards this one
    float separation = 0.0f;             // negative: how deep they overlap (metres)
};

/// Enter on the first step a pair touches, Stay on each later step it still does, Exit on the first step
/// it no longer does. A pair with a trigger on either side reports the trigger calls, else the collision
/// calls. A collider switched off or destroyed ends its pairs without Exit; switched on again it enters anew.
class ContactListener {
public:
    /// The calls of a contact, as bits of ContactCalls.
    enum Call : std::uint8_t {
        TriggerEnterCall = 1 << 0,
        TriggerStayCall = 1 << 1,
        TriggerExitCall = 1 << 2,
        CollisionEnterCall = 1 << 3,
        CollisionStayCall = 1 << 4,
        CollisionExitCall = 1 << 5,
        EveryCall = (1 << 6) - 1,
    };

    virtual ~ContactListener() = default;

    /// The calls this listener overrides: the world makes only these (the others do nothing). Read when the
    /// world first meets the listener on its object, so it must not change over the listener's life.
    virtual std::uint8_t ContactCalls() const { return EveryCall; }

    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerStay(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnCollisionStay(const Collision& collision) {}
    virtual void OnCollisionExit(const Collision& collision) {}
};

/// The behaviours of one object that are contact listeners, in component order: what the physics world
/// hands a contact to, found once instead of by a cross-cast of every component at every contact. Current
/// while the object and its ComponentsStamp are the ones it was built for; Refresh builds it anew otherwise.
struct ContactListenerList {
    struct Entry {
        std::size_t index = 0;  // the component's place in the object's list
        Behaviour* behaviour = nullptr;
        ContactListener* listener = nullptr;
        std::uint8_t calls = ContactListener::EveryCall;  // its ContactCalls
    };

    /// Rebuilds the list when `object`'s components are not those it was built from.
    void Refresh(const SceneObject& object);
    bool IsCurrentFor(const SceneObject& object) const;

    const SceneObject* object = nullptr;
    std::uint64_t stamp = 0;
    std::vector<Entry> entries;
};

}  // namespace orvo
