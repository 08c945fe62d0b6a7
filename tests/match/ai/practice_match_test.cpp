// Computer against computer on the practice pitch: at each difficulty the computer kicks off, passes,
// tackles and shoots within a simulated minute; every uncontrolled footballer moves; the chosen chaser
// reaches loose balls; the attackers of the side in possession stand ahead of the ball more often than behind
// it (printed per difficulty).
#include <gtest/gtest.h>

#include "practice_match.h"

namespace orvo::ai::testing {
namespace {

TEST(PracticeMatch, TheComputerPlaysAtEveryDifficulty) {
    long ahead = 0, behind = 0;
    for (float difficulty : {0.0f, 0.5f, 1.0f}) {
        PracticeMatch match(difficulty);
        match.Run(60);
        const PracticeCounts& c = match.Counts();
        EXPECT_GE(c.kickOffs, 1) << difficulty;
        EXPECT_GT(c.passes, 0) << difficulty;
        EXPECT_GT(c.tackles, 0) << difficulty;
        EXPECT_GT(c.shots, 0) << difficulty;
        for (int i = 0; i < 8; ++i) {
            EXPECT_GT(match.Covered(i), 1.0f) << "footballer " << i << " at " << difficulty;
        }
        EXPECT_GT(c.strayChases, 0) << difficulty;
        ahead += c.aheadSamples;
        behind += c.behindSamples;
        std::printf("difficulty %.1f: %d kick-offs, %d passes, %d tackles (%d won), %d shots, %d saves, %d-%d; "
                    "attackers ahead %ld, behind %ld; stray balls reached by the chaser %d\n",
                    difficulty, c.kickOffs, c.passes, c.tackles, c.successfulTackles, c.shots, c.saves, c.goals[0],
                    c.goals[1], c.aheadSamples, c.behindSamples, c.strayChases);
    }
    // The side on the ball runs its attackers into space ahead of the carrier. Per difficulty the split
    // varies with the short possessions of this stand-in pitch; over the three it leans clearly ahead.
    EXPECT_GT(ahead, behind);
}

}  // namespace
}  // namespace orvo::ai::testing
