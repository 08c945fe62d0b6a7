/*
 * Drives the static singleton slot with real scene components: two instances compete for it, and
 * the tests read which one holds it after creation, a serialisation call or a destruction. The
 * slot belongs to the type, not to the fixture, so it outlives the scene manager; both tests
 * therefore destroy what they created and leave the slot null.
 */
#include "foundation/singletons/network_singleton.h"

#include <gtest/gtest.h>

#include "engine/scene/scene_manager.h"

namespace orvo {

class MatchClock : public NetworkSingleton<MatchClock> {
    ORVO_TYPE(MatchClock, NetworkSingleton<MatchClock>);
};

ORVO_REGISTER(MatchClock) {}

namespace {

class NetworkSingletonTest : public ::testing::Test {
protected:
    MatchClock* Make(const std::string& name) { return &_scenes.CreateObject(name)->AddComponent<MatchClock>(); }

    void DestroyNow(MatchClock* clock) {
        _scenes.Destroy(clock->GetSceneObject());
        // Completes the destruction here instead of at a frame's end, so the slot can be read
        // straight after the call.
        _scenes.FlushDestroyed();
    }

    SceneManager _scenes;
};

TEST_F(NetworkSingletonTest, NewestTakesTheSlotAndDestroyingAnyEmptiesIt) {
    EXPECT_TRUE(MatchClock::Instance() == nullptr);
    MatchClock* older = Make("Older");
    MatchClock* newer = Make("Newer");
    EXPECT_TRUE(MatchClock::Instance() == newer);
    DestroyNow(older);
    EXPECT_TRUE(MatchClock::Instance() == nullptr) << "the older object's destruction empties the slot";
    DestroyNow(newer);
}

TEST_F(NetworkSingletonTest, SerialisationHandlersTakeOnlyAnEmptySlot) {
    MatchClock* first = Make("First");
    MatchClock* second = Make("Second");
    first->OnAfterDeserialize();
    EXPECT_TRUE(MatchClock::Instance() == second) << "a held slot stays";
    DestroyNow(second);
    EXPECT_TRUE(MatchClock::Instance() == nullptr);
    first->OnBeforeSerialize();
    EXPECT_TRUE(MatchClock::Instance() == first);
    DestroyNow(first);
    EXPECT_TRUE(MatchClock::Instance() == nullptr);
}

}  // namespace
}  // namespace orvo
