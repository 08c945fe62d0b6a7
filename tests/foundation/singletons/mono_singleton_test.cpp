/*
 * Tests two kinds of global instance: a component that fills a static slot when it awakes, and a
 * plain object created on first access. The component tests show that the newest object takes the
 * slot and that destroying any object of the type empties it, even one that no longer holds it.
 * The order of creation and destruction during a scene change therefore decides whether an
 * instance remains. Destruction is deferred, so the tests flush it before checking the slot.
 */
#include "foundation/singletons/mono_singleton.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/content.h"
#include "engine/scene/scene_manager.h"
#include "foundation/singletons/singleton.h"

namespace orvo {

class MatchHub : public MonoSingleton<MatchHub> {
public:
    int awakenings = 0;

protected:
    void Awake() override {
        // An override replaces the base version, so it has to call it for the slot to be filled.
        MonoSingleton::Awake();
        ++awakenings;
    }

    ORVO_TYPE(MatchHub, MonoSingleton<MatchHub>);
};

// No fields, but the registration lets the template test create the component by its type name.
ORVO_REGISTER(MatchHub) {}

namespace {

class MonoSingletonTest : public ::testing::Test {
protected:
    MatchHub* MakeHub(const std::string& name) {
        return &_scenes.CreateObject(name)->AddComponent<MatchHub>();
    }

    void DestroyNow(MatchHub* hub) {
        _scenes.Destroy(hub->GetSceneObject());
        _scenes.FlushDestroyed();
    }

    SceneManager _scenes;
};

TEST_F(MonoSingletonTest, EmptyUntilAnObjectAwakesAndEmptyAgainOnceItIsDestroyed) {
    EXPECT_TRUE(MatchHub::Instance() == nullptr);
    // Reading an empty slot is allowed; going through it with the arrow throws instead of touching
    // a null pointer.
    EXPECT_THROW(MatchHub::Instance()->awakenings++, NullReferenceError);

    MatchHub* hub = MakeHub("Hub");
    EXPECT_EQ(hub->awakenings, 1);
    EXPECT_TRUE(MatchHub::Instance() == hub);

    DestroyNow(hub);
    EXPECT_TRUE(MatchHub::Instance() == nullptr);
}

TEST_F(MonoSingletonTest, NewestObjectTakesTheSlotAndDestroyingAnyObjectEmptiesIt) {
    MatchHub* older = MakeHub("Older");
    MatchHub* newer = MakeHub("Newer");
    EXPECT_TRUE(MatchHub::Instance() == newer);

    DestroyNow(older);  // not the one in the slot
    // The slot is emptied though the newer hub is alive, and it is not handed back to that hub.
    EXPECT_TRUE(MatchHub::Instance() == nullptr);
    EXPECT_FALSE(newer->IsDestroyed());

    MatchHub* third = MakeHub("Third");
    EXPECT_TRUE(MatchHub::Instance() == third);
    // The slot is static and outlives the fixture, so both remaining hubs are destroyed to leave
    // it empty for the next test.
    DestroyNow(newer);
    DestroyNow(third);
}

class HubScenes : public MonoSingletonTest {
protected:
    void SetUp() override {
        // Supplies scenes without files: loading Home yields one root named HomeHub that carries a
        // hub.
        _scenes.SetSceneSource([](const std::string& name) {
            auto root = SceneObject::MakeDetached(name + "Hub");
            root->AddComponent<MatchHub>();
            return std::vector<std::shared_ptr<SceneObject>>{root};
        });
    }

    MatchHub* HubOf(const std::string& scene) {
        return _scenes.Find(scene + "Hub")->GetComponent<MatchHub>();
    }
};

TEST_F(HubScenes, SceneChangeThatCreatesBeforeDestroyingLeavesNoInstance) {
    _scenes.LoadScene("Home");
    EXPECT_TRUE(MatchHub::Instance() == HubOf("Home"));

    _scenes.LoadScene("Match");  // single: the old scene goes at the end of the frame
    EXPECT_TRUE(MatchHub::Instance() == HubOf("Match"));
    // Match's hub took the slot while Home's was still waiting for destruction. Flushing now
    // destroys Home's hub, which empties the slot although Match's hub lives on.
    _scenes.FlushDestroyed();
    EXPECT_TRUE(MatchHub::Instance() == nullptr);
    EXPECT_NE(HubOf("Match"), nullptr);
}

TEST_F(HubScenes, SceneChangeThatDestroysFirstKeepsTheNewInstance) {
    Scene& home = _scenes.LoadScene("Home");
    _scenes.UnloadScene(home);
    // The old hub is gone before the new one awakes, so no later destruction clears the slot.
    _scenes.FlushDestroyed();
    EXPECT_TRUE(MatchHub::Instance() == nullptr);

    _scenes.LoadScene("Match", LoadSceneMode::Additive);
    EXPECT_TRUE(MatchHub::Instance() == HubOf("Match"));
}

TEST_F(MonoSingletonTest, ObjectMadeFromATemplateTakesTheSlot) {
    // The process id keeps test processes running at the same time out of each other's folders.
    auto root =
        std::filesystem::temp_directory_path() / ("orvo-mono-singleton-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "templates");
    std::ofstream(root / "templates" / "Hub.yaml") << "components:\n  - type: MatchHub\n";
    Content content(root);
    Ref<SceneObject> made = content.Instantiate("templates/Hub", nullptr, &_scenes);
    // Removed before the assertions, since a failed ASSERT returns at once and would leave the
    // folder behind.
    std::filesystem::remove_all(root);

    ASSERT_TRUE(made);
    EXPECT_TRUE(MatchHub::Instance() == made->GetComponent<MatchHub>());
    EXPECT_TRUE(MatchHub::StaticType().DerivesFrom(MonoSingleton<MatchHub>::StaticType()));
    _scenes.Destroy(*made);
    _scenes.FlushDestroyed();
    EXPECT_TRUE(MatchHub::Instance() == nullptr);
}

class CommandQueue : public Singleton<CommandQueue> {
public:
    int pushes = 0;
};

TEST(SingletonTest, MadeOnFirstReadAndKept) {
    CommandQueue& first = CommandQueue::Instance();
    // Assigned rather than incremented: the object lives on between tests, and a repeated run in
    // the same process must see 3 again.
    first.pushes = 3;
    EXPECT_EQ(&CommandQueue::Instance(), &first);
    EXPECT_EQ(CommandQueue::Instance().pushes, 3);
}

}  // namespace
}  // namespace orvo
