// A behaviour found by its networked id and remembered: what it answers after a despawn, a changed id and
// a runner that stopped; and a networked value read through its words.
#include <gtest/gtest.h>

#include "engine/net/loopback_transport.h"
#include "match/core/shared/remembered_lookup.h"

namespace orvo {
namespace {

class Marker : public NetworkBehaviour {
public:
    Networked<std::int32_t> count;
    Networked<NetworkBehaviourID> target;
    Networked<PlayerRef> owner;
    ORVO_TYPE(Marker, NetworkBehaviour);
};
ORVO_REGISTER(Marker) {
    type.Field("count", &Marker::count).Field("target", &Marker::target).Field("owner", &Marker::owner);
}

class Other : public NetworkBehaviour {
    ORVO_TYPE(Other, NetworkBehaviour);
};
ORVO_REGISTER(Other) {}

const NetworkPrefabRef kMarked = NetworkPrefabRef::FromKey("Test/Remembered/Marked");
const NetworkPrefabRef kOther = NetworkPrefabRef::FromKey("Test/Remembered/Other");

struct RememberedFixture : ::testing::Test {
    template <typename B>
    static void RegisterHolderOf(const NetworkPrefabRef& prefab) {
        NetworkPrefabTable::Global().Register(prefab, [] {
            auto object = NetworkObject::MakeDetached("Holder");
            object->GetComponent<NetworkObject>()->AddBehaviour<B>();
            return object;
        });
    }

    RememberedFixture() {
        RegisterHolderOf<Marker>(kMarked);
        RegisterHolderOf<Other>(kOther);
        StartGameArgs args;
        args.gameMode = GameMode::Single;
        args.sessionName = "remembered";
        args.loopback = network;
        runner->StartGame(args);
    }

    NetworkBehaviourID SpawnOne(const NetworkPrefabRef& prefab) {
        return runner->Spawn(prefab)->Behaviours().front()->Id();
    }

    std::shared_ptr<LoopbackNetwork> network = LoopbackNetwork::Create();
    std::shared_ptr<NetworkRunner> runner = std::make_shared<NetworkRunner>();
    RememberedBehaviour<Marker> lookup;
};

TEST_F(RememberedFixture, FindsAgainWhenTheIdChangesOrItsObjectIsDespawned) {
    NetworkBehaviourID first = SpawnOne(kMarked);
    NetworkBehaviourID second = SpawnOne(kMarked);
    NetworkBehaviourID other = SpawnOne(kOther);
    Marker* found = lookup.Find(runner.get(), first);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Id(), first);
    EXPECT_EQ(lookup.Find(runner.get(), first), found);

    struct Case {
        const char* what;
        NetworkBehaviourID id;
        bool found;
    };
    for (const Case& c :
         {Case{"another object", second, true}, Case{"a behaviour of another type", other, false},
          Case{"no id", NetworkBehaviourID::None(), false},
          Case{"an index the object does not have", {first._objectId, 3}, false},
          Case{"a negative index", {first._objectId, -1}, false}, Case{"back to the first", first, true}}) {
        Marker* result = lookup.Find(runner.get(), c.id);
        EXPECT_EQ(result != nullptr, c.found) << c.what;
        if (result != nullptr)
            EXPECT_EQ(result->Id(), c.id) << c.what;
    }

    // An id nothing holds yet is found once its object is spawned (ids are handed out in turn).
    const NetworkBehaviourID next{other._objectId + 1, 0};
    EXPECT_EQ(lookup.Find(runner.get(), next), nullptr);
    EXPECT_EQ(lookup.Find(runner.get(), next), nullptr);
    ASSERT_EQ(SpawnOne(kMarked), next);
    EXPECT_NE(lookup.Find(runner.get(), next), nullptr);
    ASSERT_EQ(lookup.Find(runner.get(), first), found);

    // Despawned, it is gone at once (its object lives on until the frame ends).
    runner->Despawn(*found->Object());
    EXPECT_EQ(lookup.Find(runner.get(), first), nullptr);
    EXPECT_EQ(lookup.Find(nullptr, second), nullptr);
    ASSERT_NE(lookup.Find(runner.get(), second), nullptr);

    // A stopped runner despawns everything: nothing remembered is handed out afterwards.
    runner->Shutdown();
    EXPECT_EQ(lookup.Find(runner.get(), second), nullptr);
}

}  // namespace
}  // namespace orvo
