#include "match/client/view/frame_stall_watch.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvo::test {
namespace {

struct Sample {
    std::int64_t frame;
    double seconds;
    bool running;
};

// Only a long gap between two frames in a row of a running match is a stall; a watch left alone for a while
// (its scene not updated between scenes, a match not yet or no longer running) names none.
TEST(FrameStallWatch, NamesOnlyAGapBetweenTwoFramesInARowOfARunningMatch) {
    struct Case {
        const char* name;
        std::vector<Sample> samples;
        std::vector<double> stalls;
    };
    const Case cases[] = {
        {"steady frames", {{1, 0.0, true}, {2, 0.016, true}, {3, 0.033, true}}, {}},
        {"one frame took seconds", {{1, 0.0, true}, {2, 0.016, true}, {3, 3.016, true}, {4, 3.03, true}}, {3.0}},
        {"just under the threshold", {{1, 0.0, true}, {2, 1.49, true}}, {}},
        {"the driver skipped frames between scenes", {{1, 0.0, true}, {2, 0.016, true}, {240, 4.0, true}}, {}},
        {"a stall after the skipped frames still counts",
         {{1, 0.0, true}, {240, 4.0, true}, {241, 6.0, true}},
         {2.0}},
        {"before the match ran", {{1, 0.0, false}, {2, 5.0, true}, {3, 5.016, true}}, {}},
        {"the match stopped in between", {{1, 0.0, true}, {2, 0.016, false}, {3, 4.0, true}, {4, 4.016, true}}, {}},
        {"the first frame", {{7, 9.0, true}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameStallWatch watch;
        std::vector<double> stalls;
        for (const Sample& s : c.samples)
            if (auto gap = watch.Frame(s.frame, s.seconds, s.running))
                stalls.push_back(*gap);
        ASSERT_EQ(stalls.size(), c.stalls.size());
        for (std::size_t i = 0; i < stalls.size(); ++i)
            EXPECT_NEAR(stalls[i], c.stalls[i], 1e-9);
    }
}

}  // namespace
}  // namespace orvo::test
