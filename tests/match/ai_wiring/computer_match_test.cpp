// The computer in the real match: the host with both squads spawned, the local client's team controllers
// with the computer's direct controllers on both sides and a teammate controller for everybody else.
#include <gtest/gtest.h>

#include "engine/behaviour/behaviour_graph_agent.h"
#include "foundation/blackboard/blackboard.h"
#include "match/ai/teammates/teammate_controller.h"
#include "match/ai_wiring/computer_controllers.h"
#include "match/ai_wiring/computer_match.h"
#include "match/ai_wiring/computer_match_run.h"
#include "match/client/local_match.h"

namespace orvo::ai {
namespace {

class ComputerInTheRealMatch : public ::testing::TestWithParam<float> {};

TEST_P(ComputerInTheRealMatch, KicksOffPassesTacklesAndShootsWithinAMinute) {
    ComputerMatchRun run({.homeDifficulty = GetParam(), .awayDifficulty = GetParam(), .length = 90});
    ASSERT_TRUE(run.RunUntil([&] { return run.IsRunning(); }, 30)) << "the match never reached open play";
    double start = run.SimulatedSeconds();
    const ComputerMatchCounts& counts = run.Counts();
    run.RunUntil([&] { return counts.tackles > 0 && counts.shots > 0 && counts.passes > counts.kickOffPasses; }, 60);
    EXPECT_GE(counts.kickOffPasses, 1) << "nobody took the kick-off pass";
    EXPECT_GT(counts.passes, counts.kickOffPasses) << "no pass in open play";
    EXPECT_GT(counts.tackles, 0);
    EXPECT_GT(counts.shots, 0);
    EXPECT_GT(counts.ballPasses, 0) << "the host's ball never went into a pass";
    EXPECT_LE(run.SimulatedSeconds() - start, 60.5);
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, ComputerInTheRealMatch, ::testing::Values(0.0f, 0.5f, 1.0f));

TEST(ComputerInTheRealMatch, EveryUncontrolledFootballerHasATeammateControllerThatMovesHim) {
    ComputerMatchRun run({});
    ASSERT_TRUE(run.RunUntil([&] { return run.IsRunning(); }, 30));
    LocalClientManager& client = *run.Match().Client();
    ASSERT_EQ(client.TeamControllers().size(), 2u);
    std::vector<std::pair<const IReadOnlySoccerPlayer*, glm::vec3>> start;
    for (TeamController* team : client.TeamControllers()) {
        EXPECT_NE(dynamic_cast<AIDirectSoccerPlayerController*>(team->OutfieldController()), nullptr);
        EXPECT_NE(dynamic_cast<AIDirectGoalkeeperController*>(team->GoalkeeperController()), nullptr);
        auto mates = run.Computer().TeamMates(team->Side());
        ASSERT_EQ(mates.size(), team->TeamMates().size());
        for (TeamMateSoccerPlayerAIController* mate : mates) {
            ASSERT_NE(mate, nullptr);
            ASSERT_NE(mate->Agent(), nullptr);
            start.emplace_back(mate->SoccerPlayer(), mate->SoccerPlayer()->Position());
        }
    }
    EXPECT_EQ(AIMatchContext::Current(), &run.Computer().Context());
    run.RunUntil([] { return false; }, 20);
    for (auto [footballer, from] : start)
        EXPECT_GT(glm::distance(footballer->Position(), from), 1.0f)
            << "footballer " << footballer->PlayerIndex() << " of side " << static_cast<int>(footballer->TeamSide());
    int withGraph = 0;
    for (TeamController* team : client.TeamControllers())
        for (TeamMateSoccerPlayerAIController* mate : run.Computer().TeamMates(team->Side()))
            withGraph += mate->Agent()->GetGraph() != nullptr ? 1 : 0;
    EXPECT_GE(withGraph, 6) << "three roles a side while an outfield footballer is controlled";
}

TEST(ComputerInTheRealMatch, PlaysAWholeMatchToAResult) {
    ComputerMatchRun run({.length = 30});
    ASSERT_TRUE(run.RunToResult());
    ASSERT_TRUE(run.Result().has_value());
    EXPECT_EQ(run.Result()->GameplayResultValidity, GameplayResultValidity::Success);
    EXPECT_EQ(AIMatchContext::Current(), &run.Computer().Context());
}

}  // namespace
}  // namespace orvo::ai
