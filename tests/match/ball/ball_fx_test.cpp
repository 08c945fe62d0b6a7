// The wall-bounce effect on a host and a client over the in-process link.
#include <gtest/gtest.h>

#include "match/ball/loopback_peers.h"
#include "match/ball/presentation/ball_fx.h"

namespace orvo {
namespace {

using balltest::LoopbackPeers;

TEST(BallFX, AClientShowsEachWallBounceOnceAndTheLatestOfABurst) {
    LoopbackPeers peers;
    NetworkObject* object = peers.host->Spawn(balltest::RegisterPrefab<BallFX>("Test/BallFX"));
    auto* hostFx = object->GetBehaviour<BallFX>();
    peers.Frames(20);
    NetworkObject* shown = peers.client->FindObject(object->Id());
    ASSERT_NE(shown, nullptr);
    auto* clientFx = shown->GetBehaviour<BallFX>();
    std::vector<glm::vec3> at;
    clientFx->onShown = [&](glm::vec3 p, glm::vec3) { at.push_back(p); };
    EXPECT_EQ(clientFx->EffectsShown(), 0);  // nothing before the first bounce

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
    EXPECT_NEAR(at[1].x, 19.22f, 1e-5f);
    EXPECT_EQ(clientFx->EffectsShown(), 2);
}

}  // namespace
}  // namespace orvo
