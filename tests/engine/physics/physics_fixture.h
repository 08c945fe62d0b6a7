// A scene with a physics world of its own, and a behaviour that writes down the contacts it hears.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/scene_manager.h"

namespace orvo::test {

// Writes lines of the form receiver:call:other into one journal shared by every instance, so lines
// from different objects stand in the order the calls were made.
class ContactLog : public Behaviour, public ContactListener {
public:
    static std::vector<std::string>& Journal() {
        static std::vector<std::string> journal;
        return journal;
    }
    // Swapping with an empty vector hands over the lines and leaves the journal empty, so each
    // take starts a fresh stretch.
    static std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(Journal());
        return taken;
    }

    void OnTriggerEnter(Collider& other) override { Write("TriggerEnter", other); }
    void OnTriggerStay(Collider& other) override { Write("TriggerStay", other); }
    void OnTriggerExit(Collider& other) override { Write("TriggerExit", other); }
    void OnCollisionEnter(const Collision& collision) override {
        // Kept on enter only; stays and exits do not refresh it.
        last = collision;
        Write("CollisionEnter", *collision.collider);
    }
    void OnCollisionStay(const Collision& collision) override { Write("CollisionStay", *collision.collider); }
    void OnCollisionExit(const Collision& collision) override { Write("CollisionExit", *collision.collider); }

    std::uint8_t ContactCalls() const override { return calls; }

    std::function<void(Collider& other)> onContact;
    std::uint8_t calls = EveryCall;  // set before the world first meets it
    Collision last;
    bool quiet = false;  // count the callbacks only, writing (and allocating) nothing
    long heard = 0;

private:
    // `heard` counts even when quiet, but a quiet log returns before `onContact`, so its hook does
    // not run. The line is written before the hook, and so survives a hook that throws.
    void Write(const char* what, Collider& other) {
        ++heard;
        if (quiet) {
            return;
        }
        Journal().push_back(GetSceneObject().GetName() + ":" + what + ":" + other.GetSceneObject().GetName());
        if (onContact) {
            onContact(other);
        }
    }

    ORVO_TYPE(ContactLog, Behaviour);
};

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The journal is static, so lines an earlier test left untaken are dropped here.
        ContactLog::Take();
        SceneManager::SetMain(&manager);
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, while the manager that the world
        // belongs to still exists.
        PhysicsWorld::Release(manager);
        SceneManager::SetMain(nullptr);
    }

    SceneObject& Make(const std::string& name, const glm::vec3& position) {
        SceneObject& object = *scene.CreateObject(name).Get();
        object.GetTransform().SetPosition(position);
        object.AddComponent<ContactLog>();
        return object;
    }
    SphereCollider& Sphere(const std::string& name, const glm::vec3& position, float radius, bool trigger = false) {
        // Make attaches the ContactLog before the collider exists, so a listener is in place for
        // the first contact.
        auto& sphere = Make(name, position).AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetTrigger(trigger);
        return sphere;
    }

    // Must stay first: members are initialised in declaration order, and the two references below
    // are obtained from it.
    SceneManager manager;
    Scene& scene = manager.CreateScene("Physics");
    PhysicsWorld& world = PhysicsWorld::Of(manager);
};

}  // namespace orvo::test
