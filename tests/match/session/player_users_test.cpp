// The connection monitors' remembered user of each player: it follows the player's object through a
// reassignment, a despawn and a new object that may take the freed one's address.
#include <gtest/gtest.h>

#include "engine/net/network_runner.h"
#include "match/session/connection/status_monitors.h"
#include "match/session/users/base_user.h"

namespace orvo {
namespace {

const NetworkPrefabRef kUserPrefab = NetworkPrefabRef::FromKey("Test/Monitors/User");

TEST(PlayerUsers, FollowThePlayersObjectThroughAReassignmentADespawnAndARespawn) {
    NetworkPrefabTable::Global().Register(kUserPrefab, [] {
        auto root = NetworkObject::MakeDetached("User");
        root->GetComponent<NetworkObject>()->AddBehaviour<BaseUser>();
        return root;
    });
    auto runner = std::make_shared<NetworkRunner>();
    StartGameArgs args;
    args.gameMode = GameMode::Single;
    runner->StartGame(args);
    const PlayerRef player = runner->LocalPlayer();
    PlayerUsers users;
    EXPECT_EQ(users.Find(runner.get(), player), nullptr);  // no object yet
    EXPECT_EQ(users.Find(nullptr, player), nullptr);

    NetworkObject* first = runner->Spawn(kUserPrefab);
    runner->SetPlayerObject(player, first);
    EXPECT_EQ(users.Find(runner.get(), player), first->GetBehaviour<BaseUser>());
    NetworkObject* second = runner->Spawn(kUserPrefab);
    runner->SetPlayerObject(player, second);
    EXPECT_EQ(users.Find(runner.get(), player), second->GetBehaviour<BaseUser>());

    runner->Despawn(*second);
    EXPECT_EQ(users.Find(runner.get(), player), nullptr);
    runner->Update(1.0f / 60);  // the despawned object is freed at the end of the frame
    for (int i = 0; i < 4; ++i) {  // new objects, one of which may stand where the freed one stood
        NetworkObject* next = runner->Spawn(kUserPrefab);
        runner->SetPlayerObject(player, next);
        EXPECT_EQ(users.Find(runner.get(), player), next->GetBehaviour<BaseUser>()) << "spawn " << i;
    }
    users.Forget(player);
    EXPECT_NE(users.Find(runner.get(), player), nullptr);  // found again from the runner
}

}  // namespace
}  // namespace orvo
