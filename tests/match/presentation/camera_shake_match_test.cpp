// The camera shake in a whole match: the host's game mode writes the shake records, a loopback client
// plays its own team's.
#include <gtest/gtest.h>

#include "match/presentation/camera/camera_shake_controller.h"
#include "match/session/match_fixture.h"

namespace orvo {
namespace {

using matchtest::MatchWorld;
using matchtest::Script;

TEST(CameraShakeInAMatch, AHostsGoalMakesTheScoringClientPlayTheGoalShakeOnce) {
    std::vector<MPCameraShakeData> played;  // outlives the world, whose last frame may still play one
    MPCameraShakeController* shakes = nullptr;
    MatchWorld world;
    MatchScript script = Script("length 12\nkickoff 0.5\ngoal 3 home\n");
    world.Add(GameMode::Server, "", script);
    HeadlessMatch& client = world.Add(GameMode::Client, "home-user", script);
    world.Add(GameMode::Client, "away-user", script);  // the match starts once both sides have joined
    world.onFrame = [&] {
        if (shakes != nullptr)
            return;
        MPGameMode* mode = MPGameMode::Of(client.Runner());
        shakes = mode != nullptr ? mode->Object()->GetBehaviour<MPCameraShakeController>() : nullptr;
        if (shakes != nullptr)
            shakes->AddCameraShakeRequested([&](const MPCameraShakeData& data) { played.push_back(data); });
    };
    ASSERT_TRUE(world.RunUntil(
        [&] { return matchtest::PhaseStart(world.phases, MatchStateName::GoalScored) >= 0; }, 30));
    world.RunUntil([] { return false; }, 1.5);  // the record reaches the client and is played
    ASSERT_NE(shakes, nullptr) << "the client's game mode carries no camera shake";

    // The content's goal shake for the scoring side (home, the client's side), played once.
    const MPCameraShakeData& goal = shakes->_playerScoredGoal;
    ASSERT_GT(goal.Amplitude, 0) << "no goal shake in content";
    int goalShakes = 0;
    for (const MPCameraShakeData& shake : played) {
        if (shake.Amplitude == goal.Amplitude && shake.Frequency == goal.Frequency) {
            ++goalShakes;
            EXPECT_GT(shake.Duration, 0);
            EXPECT_LE(shake.Duration, goal.Duration);  // what is left of it when the client sees the record
        }
    }
    EXPECT_EQ(goalShakes, 1);
}

}  // namespace
}  // namespace orvo
