// The computer in the real match: the host with both squads spawned, the local client's team controllers
// with the computer's direct controllers on both sides and a teammate controller for everybody else.
#include <gtest/gtest.h>

#include "engine/behaviour/behaviour_graph_agent.h"
#include "foundation/blackboard/blackboard.h"
#include "match/ai/heatmap/heatmap.h"
#include "match/ai/teammates/teammate_controller.h"
#include "match/ai_wiring/computer_controllers.h"
#include "match/ai_wiring/computer_match.h"
#include "match/ai_wiring/computer_match_run.h"
#include "match/client/local_match.h"

namespace orvo::ai {
namespace {

class ComputerInTheRealMatch : public ::testing::TestWithParam<float> {};

// A match with one seed plays the same way every time, and some seeds' first minute passes without a
// shot the host takes: a second match with another seed must then show everything.
TEST_P(ComputerInTheRealMatch, KicksOffPassesTacklesAndShootsWithinAMinute) {
    for (std::uint32_t seed : {7u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ComputerMatchRun run(
            {.homeDifficulty = GetParam(), .awayDifficulty = GetParam(), .length = 90, .seed = seed});
        ASSERT_TRUE(run.RunUntil([&] { return run.IsRunning(); }, 30)) << "the match never reached open play";
        double start = run.SimulatedSeconds();
        const ComputerMatchCounts& counts = run.Counts();
        run.RunUntil([&] { return counts.passes >= 2 && counts.tackles >= 1 && counts.ballShots >= 1; }, 60);
        ASSERT_GE(counts.firstPassAt, 0) << "the computer never passed";
        EXPECT_LT(counts.firstPassAt - counts.openPlayAt, 3.0) << "the kick-off pass came late";
        EXPECT_LE(run.SimulatedSeconds() - start, 60.5);
        const bool everything = counts.passes >= 2 && counts.tackles >= 1 && counts.ballShots >= 1;
        if (everything || seed == 8u) {
            EXPECT_GE(counts.passes, 2) << "no pass after the kick-off";
            EXPECT_GE(counts.tackles, 1) << "nobody tackled the ball carrier";
            // A shot the host took (the ball in flight toward a goal), not only a shot input.
            EXPECT_GE(counts.ballShots, 1) << "the ball carrier never shot at the goal he attacks";
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDifficulty, ComputerInTheRealMatch, ::testing::Values(0.0f, 0.5f, 1.0f));

// The side on the ball runs its attackers into space ahead of the carrier: over three half-minute matches on
// the real host, sampled every frame, they stand ahead of the ball well over half the time.
TEST(ComputerInTheRealMatch, TheSideOnTheBallKeepsItsAttackersAheadOfTheBall) {
    long ahead = 0, behind = 0;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        ComputerMatchRun run({.length = 30, .seed = seed});
        ASSERT_TRUE(run.RunToResult()) << "seed " << seed;
        ahead += run.Counts().aheadSamples;
        behind += run.Counts().behindSamples;
    }
    ASSERT_GT(ahead + behind, 300) << "too few samples of the side on the ball";
    EXPECT_GT(ahead, 3 * behind / 2) << "ahead " << ahead << ", behind " << behind;
}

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
    // While a goalkeeper holds the ball four teammates share three roles: the one left without a graph
    // since the kick-off stands.
    std::string still;
    for (auto [footballer, from] : start)
        if (glm::distance(footballer->Position(), from) <= 0.25f)
            still += " " + std::to_string(footballer->PlayerIndex()) + (footballer->TeamSide() == TeamSide::Home ? "H" : "A");
    EXPECT_LE(still.size(), 3u) << "standing:" << still;
    int withGraph = 0;
    for (TeamController* team : client.TeamControllers())
        for (TeamMateSoccerPlayerAIController* mate : run.Computer().TeamMates(team->Side()))
            withGraph += mate->Agent()->GetGraph() != nullptr ? 1 : 0;
    EXPECT_GE(withGraph, 6) << "three roles a side while an outfield footballer is controlled";
    // Each footballer's own heat and his target's stay on the heat map once their objects have started,
    // and his own heat lies where he stands.
    Heatmap* map = run.Computer().HeatMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->HeatPoints().size(), 2 * start.size());
    for (auto [footballer, from] : start) {
        glm::ivec2 cell = map->WorldToHeatmapIndex(footballer->Position());
        EXPECT_GT(map->LayerValue(footballer->SelfHeatLayer(), cell.x, cell.y), 0.3f)
            << footballer->PlayerIndex() << (footballer->TeamSide() == TeamSide::Home ? "H" : "A");
    }
}

// Over a whole match nobody is left standing on the frames his team does not control him (goalkeepers
// included).
TEST(ComputerInTheRealMatch, OverAWholeMatchEveryUncontrolledFootballerRuns) {
    ComputerMatchRun run({});
    ASSERT_TRUE(run.RunToResult());
    const ComputerMatchCounts& counts = run.Counts();
    int goalkeepers[2] = {0, 0}, outfield[2] = {0, 0};
    for (const FootballerCovered& f : counts.covered) {
        ASSERT_TRUE(f.side == TeamSide::Home || f.side == TeamSide::Away);
        int s = static_cast<int>(f.side);
        (f.goalkeeper ? goalkeepers[s] : outfield[s])++;
        EXPECT_GT(f.metres, 1.0f) << (s == 0 ? "Home" : "Away") << (f.goalkeeper ? "GK" : std::to_string(f.index))
                                  << " stood while uncontrolled";
    }
    for (int s = 0; s < 2; ++s) {
        EXPECT_EQ(goalkeepers[s], 1) << "side " << s;
        EXPECT_GE(outfield[s], 2) << "side " << s;
    }
}

// The chaser is the nearest footballer but the controlled one, who runs for the ball himself, and a loose
// ball near a goal is the goalkeeper's: of about ten loose balls a minute the chaser gets about one in
// twenty, so half the matches of a minute pass without it. Matches follow one another until he has.
TEST(ComputerInTheRealMatch, TheStrayBallChaserReachesALooseBall) {
    int looseBalls = 0;
    for (std::uint32_t seed = 7; seed < 17; ++seed) {
        ComputerMatchRun run({.seed = seed});
        ASSERT_TRUE(run.RunToResult());
        const ComputerMatchCounts& counts = run.Counts();
        EXPECT_GT(counts.strayBalls, 0) << "seed " << seed << ": the ball was never loose with a chaser";
        EXPECT_LE(counts.strayBallsReached, counts.strayBalls);
        looseBalls += counts.strayBalls;
        if (counts.strayBallsReached > 0)
            return;
    }
    ADD_FAILURE() << "no chaser reached any of " << looseBalls << " loose balls in ten matches";
}

// The benchmark's run: without the per-frame figures, the actions and ball states the host took are still
// counted, and the figures read nothing (they stay empty).
TEST(ComputerInTheRealMatch, WithoutPlayCountingActionsAndBallStatesAreStillCounted) {
    ComputerMatchRun run({.length = 30, .countPlay = false});
    ASSERT_TRUE(run.RunToResult());
    const ComputerMatchCounts& counts = run.Counts();
    EXPECT_GE(counts.openPlayAt, 0);
    EXPECT_GE(counts.firstPassAt, counts.openPlayAt) << "the kick-off pass was not counted";
    EXPECT_GE(counts.passes, 1);
    EXPECT_GE(counts.ballPasses, 1);
    EXPECT_EQ(counts.aheadSamples + counts.behindSamples, 0);
    EXPECT_TRUE(counts.covered.empty());
    EXPECT_EQ(counts.strayBalls, 0);
}

// Two matches from the same seed play alike: every count and every footballer's covered ground, to the bit. A
// draw from a source of its own (a generator seeded by the system, say) makes them part.
TEST(ComputerInTheRealMatch, TheSameSeedPlaysTheSameMatch) {
    auto play = [] {
        ComputerMatchRun run({.length = 30, .seed = 21});
        EXPECT_TRUE(run.RunToResult());
        return run.Counts();
    };
    const ComputerMatchCounts first = play();
    const ComputerMatchCounts second = play();
    const auto figures = [](const ComputerMatchCounts& c) {
        return std::vector<double>{c.openPlayAt,   c.firstPassAt,  double(c.passes),     double(c.tackles),
                                   double(c.shots), double(c.ballPasses), double(c.ballShots),
                                   double(c.aheadSamples), double(c.behindSamples), double(c.strayBalls),
                                   double(c.strayBallsReached)};
    };
    EXPECT_EQ(figures(first), figures(second));
    ASSERT_EQ(first.covered.size(), second.covered.size());
    for (std::size_t i = 0; i < first.covered.size(); ++i)
        EXPECT_EQ(first.covered[i].metres, second.covered[i].metres) << "footballer " << i;
    EXPECT_GE(first.passes, 1) << "nothing was played";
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

namespace orvo::ai {
namespace {

TEST(ComputerInTheRealMatch, TheStrayBallChaserIsWrittenToTheTeamBlackboardAndClearedByItsOwnerOnly) {
    ComputerMatchRun run({});
    ASSERT_TRUE(run.RunUntil([&] { return run.IsRunning(); }, 30));
    TeamController& team = *run.Match().Client()->TeamControllers().front();
    ASSERT_GE(team.TeamMates().size(), 2u);
    Blackboard& board = *team.GetTeamBlackboard();
    auto chaser = [&] {
        const IReadOnlySoccerPlayer* value = nullptr;
        board.TryGetValue(TeamController::STRAY_BALL_CHASER_KEY, value);
        return value;
    };
    auto& first = *team.TeamMates()[0];
    auto& second = *team.TeamMates()[1];
    first.SetIsClosestToStrayBall(true);
    EXPECT_EQ(chaser(), &first.Footballer());
    second.SetIsClosestToStrayBall(false);
    EXPECT_EQ(chaser(), &first.Footballer()) << "another footballer's clearing leaves the chaser";
    second.SetIsClosestToStrayBall(true);
    EXPECT_EQ(chaser(), &second.Footballer());
    second.SetIsClosestToStrayBall(false);
    EXPECT_EQ(chaser(), nullptr);
}

}  // namespace
}  // namespace orvo::ai
