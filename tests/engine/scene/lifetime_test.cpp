// Objects and components made, moved or used while something around them is being destroyed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "engine/core/async_fixture.h"
#include "engine/scene/recorder.h"

namespace orvo::test {
namespace {

using Journal = std::vector<std::string>;
using ::testing::HasSubstr;

/// Every behaviour that woke up was also told of its destruction, once.
void ExpectWholeLifecycles(const Journal& journal) {
    // Both maps gain an entry for each label seen, because operator[] starts a missing count at 0.
    // The comparison is therefore between counts, not keys: "a:Awake" followed by "a:OnDestroy"
    // gives 1 and 1, while a missing OnDestroy gives 1 against 0.
    std::map<std::string, int> awake;
    std::map<std::string, int> destroyed;
    for (const std::string& entry : journal) {
        const std::string label = entry.substr(0, entry.find(':'));
        awake[label] += entry.ends_with(":Awake");
        destroyed[label] += entry.ends_with(":OnDestroy");
    }
    EXPECT_EQ(awake, destroyed);
}

// The manager sits behind a pointer so that a test can destroy it midway and then read what the
// callbacks wrote.
class Lifetime : public orvo::testing::AsyncTest {
protected:
    void SetUp() override {
        AsyncTest::SetUp();
        // The journal is static and outlives each test, so entries left by an earlier one are
        // dropped here.
        TakeJournal();
        SceneManager::SetMain(manager.get());
    }
    void TearDown() override {
        // Callbacks may run during this reset, so it comes while the manager is still the main one
        // and the async fixture is still up. After a test that has already reset the pointer it
        // does nothing.
        manager.reset();
        SceneManager::SetMain(nullptr);
        AsyncTest::TearDown();
    }

    Recorder& Add(SceneObject& object, std::string label) {
        auto recorder = std::make_shared<Recorder>();
        recorder->label = std::move(label);  // before Awake runs
        return static_cast<Recorder&>(object.AddComponent(recorder));
    }

    std::unique_ptr<SceneManager> manager = std::make_unique<SceneManager>();
    // Declared after manager because its initialiser uses it. The reference dangles once the
    // manager is reset.
    Scene& scene = manager->CreateScene("Test");
};

TEST_F(Lifetime, WhatOnDestroyAddsToADyingTreeIsRefusedAndWhatItAddsElsewhereLivesFully) {
    auto elsewhere = scene.CreateObject("Elsewhere");
    auto dying = scene.CreateObject("Dying");
    auto child = scene.CreateObject("Child", dying.Get());
    std::vector<std::string> refused;
    auto attempt = [&](const std::function<void()>& action) {
        try {
            action();
        } catch (const std::logic_error& error) {
            refused.push_back(error.what());
        }
    };
    Add(*child, "child").onDestroy = [&](Recorder& self) {
        // Children get OnDestroy before their parent, which is why this refusal is expected at
        // index 0.
        attempt([&] { self.GetSceneObject().SetParent(elsewhere.Get()); });  // escaping its parent's fate
    };
    Add(*dying, "dying").onDestroy = [&](Recorder& self) {
        SceneObject& object = self.GetSceneObject();
        attempt([&] { Add(object, "component"); });
        attempt([&] { scene.CreateObject("grandchild", &object); });
        attempt([&] { manager->Instantiate(*elsewhere, &object); });
        Add(*scene.CreateObject("spawned"), "spawned");  // a live place: the whole lifecycle
    };
    Frame(*manager);
    manager->Destroy(*dying);
    // Destroy only queued the tree; the flush at the end of this frame runs the callbacks.
    // "spawned" is made during that flush, too late for this frame's starts, so its Start waits
    // for the next Frame.
    Frame(*manager);
    // One refusal from the child plus three from its parent: component, new child and instantiated
    // copy.
    ASSERT_EQ(refused.size(), 4u) << ::testing::PrintToString(refused);
    EXPECT_EQ(refused[0], "Child cannot move: it is being destroyed.");
    EXPECT_EQ(refused[1], "Dying cannot take a component: it is being destroyed.");
    EXPECT_EQ(elsewhere->Children().size(), 0u);
    Frame(*manager);
    EXPECT_EQ(manager->StartedBehaviourCount(), 1u);  // the spawned one
    manager.reset();
    ExpectWholeLifecycles(TakeJournal());
}

TEST_F(Lifetime, NothingIsMadeWhileTheSceneOrTheManagerIsTornDown) {
    // unique_ptr::reset clears the pointer before it deletes the manager, so manager is already
    // null inside the callbacks. They need this raw copy.
    SceneManager* dying = manager.get();
    for (std::string name : {"a", "b"}) {
        Add(*scene.CreateObject(name), name).onDestroy = [this, dying, name](Recorder&) {
            // A root in the scene being unloaded would be dropped unseen.
            Add(*dying->CreateObject("late-" + name), "late-" + name);
        };
    }
    Add(*manager->PersistentScene().CreateObject("keeper"), "keeper").onDestroy = [&, dying](Recorder&) {
        // After every scene went: a new one would never be unloaded.
        Add(*dying->CreateObject("orphan"), "orphan");
    };
    Frame(*manager);
    manager.reset();
    ExpectWholeLifecycles(TakeJournal());
    // One refused creation each from a, b and keeper.
    EXPECT_EQ(errors.size(), 3u);
    EXPECT_THAT(errors[0], HasSubstr("being"));
}

class Courier : public Behaviour {
public:
    // The name is held by reference across the await, so the caller's string must outlive the
    // coroutine.
    Task<> ReportNextFrame(std::string& name) {
        co_await Scheduler::NextFrame();
        name = GetSceneObject().GetName();
    }
    ORVO_TYPE(Courier, Behaviour);
};
ORVO_REGISTER(Courier) {}

TEST_F(Lifetime, MemberCoroutineKeepsItsObjectAndAComponentWithoutOneIsRefused) {
    std::string name;
    {
        auto object = scene.CreateObject("Carrier");
        object->AddComponent<Courier>().ReportNextFrame(name).Forget();
        manager->Destroy(*object);
        manager->FlushDestroyed();  // the scene lets go of the object; the coroutine holds it
    }
    RunFrame();
    EXPECT_EQ(name, "Carrier");

    std::shared_ptr<Component> orphan;
    {
        auto detached = SceneObject::MakeDetached("Gone");
        detached->AddComponent<Courier>();
        // Only the component is kept; its object is freed when detached leaves the block.
        orphan = detached->Components().back();
    }
    EXPECT_THROW(orphan->GetSceneObject(), NullReferenceError);
}

}  // namespace
}  // namespace orvo::test
