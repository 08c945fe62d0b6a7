/*
 * Tests the component that keeps a pool of instances for each template object. Each pool has a
 * container object in the scene named after its template, where inactive instances are parked
 * until a spawn activates one and places it. Releasing an instance deactivates it and brings it
 * back under the container. The tests follow instances through that cycle, including objects no
 * pool handed out and instances destroyed while parked.
 */
#include "assets/pool/pool_manager.h"

#include <gtest/gtest.h>

#include "assets/support/frame_fixture.h"
#include "engine/core/log.h"

namespace orvo {
namespace {

/// Counts how often its object is switched on.
class EnableCounter : public Behaviour {
public:
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }

    ORVO_TYPE(EnableCounter, Behaviour);
};

}  // namespace

ORVO_REGISTER(EnableCounter) {}

namespace {

class PoolManagerTest : public testing::FrameFixture {
protected:
    // The template is made detached, outside the scene, so the objects seen under the containers
    // are the pool's own instances.
    PoolManagerTest() {
        SceneObject& host = MakeObject("Pools");
        _manager = &host.AddComponent<PoolManager>();
        _spark = SceneObject::MakeDetached("Spark");
        _spark->AddComponent<EnableCounter>();
    }

    PoolManager* _manager;
    std::shared_ptr<SceneObject> _spark;
};

TEST_F(PoolManagerTest, PoolNamesDropEveryCloneSuffix) {
    auto named = [](const std::string& name) {
        return PoolManager::GetPoolName(*SceneObject::MakeDetached(name));
    };
    EXPECT_EQ(named("Spark"), "Pool_Spark");
    EXPECT_EQ(named("Spark(Clone)"), "Pool_Spark");
    EXPECT_EQ(named("Spark(Clone)(Clone)"), "Pool_Spark");
    // The suffix is removed wherever it occurs, at the front as well, so an instance and a copy of
    // an instance lead to the same pool as their template.
    EXPECT_EQ(named("(Clone)Spark(Clone)"), "Pool_Spark");
}

TEST_F(PoolManagerTest, WarmPoolMakesParkedInactiveInstancesAndOnlyGrows) {
    _manager->WarmPool(_spark, 3);
    Transform* container = _manager->FindPoolContainer("Pool_Spark");
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->ChildCount(), 3u);
    EXPECT_EQ(container->GetChild(0).GetSceneObject().GetName(), "Spark(Clone)");
    EXPECT_FALSE(container->GetChild(0).GetSceneObject().IsActiveSelf());

    // The number is a target size: 5 adds two instances to the three there, and 2 below leaves the
    // five alone.
    _manager->WarmPool(_spark, 5);
    EXPECT_EQ(_manager->FindPool(_spark)->Count(), 5);
    _manager->WarmPool(_spark, 2);
    EXPECT_EQ(_manager->FindPool(_spark)->Count(), 5);
}

TEST_F(PoolManagerTest, AnEmptyWarmPoolGetsItsContainerAndTheFirstSpawnMakesOne) {
    _manager->WarmPool(_spark, 0);
    EXPECT_NE(_manager->FindPoolContainer("Pool_Spark"), nullptr);
    EXPECT_EQ(_manager->FindPool(_spark)->Count(), 0);
    SceneObject& spawned = _manager->SpawnObject(_spark);
    EXPECT_TRUE(spawned.IsActiveSelf());
    EXPECT_EQ(_manager->FindPool(_spark)->Count(), 1);
}

TEST_F(PoolManagerTest, SpawnReusesParkedInstancesAndReleaseParksThem) {
    SceneObject& parent = MakeObject("Player");
    parent.GetTransform().SetPosition({4, 0, 2});
    // The vector is the local scale. The position is not given, so the instance sits at its
    // parent's origin.
    SceneObject& first = _manager->SpawnObject(_spark, &parent.GetTransform(), glm::vec3(2));
    EXPECT_EQ(first.Parent(), &parent);
    EXPECT_EQ(first.GetTransform().LocalPosition(), glm::vec3(0));
    EXPECT_EQ(first.GetTransform().LocalScale(), glm::vec3(2));
    // Exactly one: making the instance for the pool must not switch it on, or OnEnable would run
    // once more than there are spawns.
    EXPECT_EQ(first.GetComponent<EnableCounter>()->enables, 1);

    _manager->ReleaseObject(first);
    EXPECT_FALSE(first.IsActiveSelf());
    EXPECT_EQ(first.Parent(), &_manager->FindPoolContainer("Pool_Spark")->GetSceneObject());
    // The world position is kept while the parent changes from Player to the container.
    EXPECT_EQ(first.GetTransform().Position(), glm::vec3(4, 0, 2));  // parked where it was

    // glm::quat takes w first, so this is the identity rotation.
    SceneObject& again = _manager->SpawnObject(_spark, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(&again, &first);  // a pool of one: no new instance
    EXPECT_EQ(_manager->FindPool(_spark)->Count(), 1);
    EXPECT_EQ(again.GetComponent<EnableCounter>()->enables, 2);
    // Without a parent the values are in the pool container's space, where it is parked.
    EXPECT_EQ(again.Parent(), &_manager->FindPoolContainer("Pool_Spark")->GetSceneObject());
    EXPECT_EQ(again.GetTransform().LocalPosition(), glm::vec3(1, 2, 3));
    // The first spawn left a scale of 2, so a spawn without a scale must set it back to 1 and not
    // keep what the last user had.
    EXPECT_EQ(again.GetTransform().LocalScale(), glm::vec3(1));
}

TEST_F(PoolManagerTest, ContainersGoUnderTheRootWhenOneIsSet) {
    SceneObject& root = MakeObject("PoolRoot");
    // Set before the pool exists, because the container is placed when WarmPool creates it.
    _manager->SetRoot(&root.GetTransform());
    _manager->WarmPool(_spark, 1);
    EXPECT_EQ(_manager->FindPoolContainer("Pool_Spark")->Parent(), &root.GetTransform());
}

TEST_F(PoolManagerTest, ReleasingAnObjectNoPoolHandedOutOnlyDeactivatesIt) {
    SceneObject& parent = MakeObject("Stand");
    SceneObject& stranger = MakeObject("Stranger", &parent);
    _manager->ReleaseObject(stranger);
    EXPECT_FALSE(stranger.IsActiveSelf());
    // No pool knows this object, so there is no container to move it to and it keeps its parent.
    EXPECT_EQ(stranger.Parent(), &parent);

    SceneObject& spawned = _manager->SpawnObject(_spark);
    _manager->ReleaseObject(spawned);
    // The second release must not lower the count of used items again.
    _manager->ReleaseObject(spawned);  // twice: ignored
    EXPECT_EQ(_manager->FindPool(_spark)->CountUsedItems(), 0);
}

TEST_F(PoolManagerTest, AnInstanceDestroyedOutsideItsPoolIsReplacedWhenItsTurnComes) {
    std::vector<std::string> warnings;
    Log::SetListener([&](LogLevel level, std::string_view, std::string_view message) {
        if (level == LogLevel::Warning) {
            warnings.emplace_back(message);
        }
    });
    _manager->WarmPool(_spark, 2);
    SceneObject& first = _manager->SpawnObject(_spark);
    _manager->ReleaseObject(first);
    Destroy(first);  // parked, and destroyed by someone else than its pool
    // Gives the destruction a frame to take effect before the pool is used again.
    RunFrames(1);
    // Four spawns over two slots go round the pool twice. Each instance is released at once, so
    // the destroyed slot must come up, and the second lap shows that its replacement is reused
    // like any other instance.
    SceneObject* spawned[4];
    for (SceneObject*& each : spawned) {
        each = &_manager->SpawnObject(_spark);
        EXPECT_FALSE(each->IsDestroyed());
        EXPECT_TRUE(each->IsActiveSelf());
        _manager->ReleaseObject(*each);
    }
    // The listener refers to a local vector. It is removed ahead of the ASSERT below, which may
    // leave the function early.
    Log::SetListener(nullptr);
    EXPECT_EQ(_manager->FindPool(_spark)->Count(), 2) << "the slot was refilled, not added to";
    // A single warning means that the slot was refilled once and the second lap found a live
    // instance there.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Spark"), std::string::npos) << warnings[0];
}

}  // namespace
}  // namespace orvo
