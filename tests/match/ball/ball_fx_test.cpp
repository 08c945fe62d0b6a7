// The wall-bounce effect on a host and a client over the in-process link.
#include <gtest/gtest.h>

#include "engine/net/loopback_transport.h"
#include "engine/net/network_runner.h"
#include "match/ball/presentation/ball_fx.h"

namespace orvo {
namespace {

// Both runners resolve this key through the one global prefab table, which is how the client can
// build its own copy of what the host spawns.
const NetworkPrefabRef kBallFX = NetworkPrefabRef::FromKey("Test/BallFX");

struct Peers {
    std::shared_ptr<NetworkRunner> host = std::make_shared<NetworkRunner>();
    std::shared_ptr<NetworkRunner> client = std::make_shared<NetworkRunner>();
    // The prefab is registered before either runner starts, and the host starts before the client.
    // The same arguments serve both, so they share the link and the session name; the connection
    // token is added only for the client.
    Peers() {
        NetworkPrefabTable::Global().Register(kBallFX, [] {
            auto object = NetworkObject::MakeDetached("Ball");
            object->AddComponent<BallFX>();
            return object;
        });
        StartGameArgs args;
        args.gameMode = GameMode::Server;
        args.sessionName = "fx";
        args.loopback = LoopbackNetwork::Create();
        host->StartGame(args);
        args.gameMode = GameMode::Client;
        args.connectionToken = {'c'};
        client->StartGame(args);
        Frames(3);
    }
    // The host is updated first, so that what it sends in a frame is already on the link when the
    // client's turn comes.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            host->Update(1.0f / 60);
            client->Update(1.0f / 60);
        }
    }
};

// The bounces are reported on the host, and everything is checked on the client's copy, so each
// effect counted has crossed the link. Frames run after every report to give it time to arrive.
TEST(BallFX, AClientShowsEachWallBounceOnceAndTheLatestOfABurst) {
    Peers peers;
    NetworkObject* object = peers.host->Spawn(kBallFX);
    auto* hostFx = object->GetBehaviour<BallFX>();
    peers.Frames(20);
    NetworkObject* shown = peers.client->FindObject(object->Id());
    ASSERT_NE(shown, nullptr);
    auto* clientFx = shown->GetBehaviour<BallFX>();
    std::vector<glm::vec3> at;
    clientFx->onShown = [&](glm::vec3 p, glm::vec3) { at.push_back(p); };
    EXPECT_EQ(clientFx->EffectsShown(), 0);  // nothing before the first bounce

    // The wall's normal points to -z, back into the pitch. The effect is moved against it by two
    // radii, 2 * 0.11 = 0.22, from 11.8 to 12.02.
    hostFx->OnBallWallBounce({0, 0, -1}, {3, 0.11f, 11.8f}, 0.11f);
    peers.Frames(20);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0].z, 11.8f + 0.22f, 1e-5f);  // behind the ball, at the wall

    // Two bounces in the same tick: one effect, the later one.
    peers.host->Update(1.0f / 60);
    hostFx->OnBallWallBounce({1, 0, 0}, {-19, 0.11f, 0}, 0.11f);
    hostFx->OnBallWallBounce({-1, 0, 0}, {19, 0.11f, 0}, 0.11f);
    peers.Frames(20);
    ASSERT_EQ(at.size(), 2u);
    // Only the second bounce survives: 19 + 0.22 on the +x side. The count below goes from one to
    // two, not three, because the first was replaced before it could be sent.
    EXPECT_NEAR(at[1].x, 19.22f, 1e-5f);
    EXPECT_EQ(clientFx->EffectsShown(), 2);
}

}  // namespace
}  // namespace orvo
