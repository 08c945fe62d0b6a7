// The empty-space nodes' pick of the coolest cells, kept in the query's own list, against the plain pass
// that copies them into a list of their own: the same cells in the same order for both forms, over a
// table of hand-made rows and many random rows built to be full of ties, near-ties, zeros, negatives and
// the odd NaN or infinity.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "match/ai/shared/ai_math.h"
#include "match/ai/teammates/nodes/teammate_node_base.h"

namespace orvo::ai::testing {
namespace {

/// The pick as a copy into a list of its own, every test in the order the nodes make it.
std::vector<HeatmapData> PlainPick(const std::vector<HeatmapData>& cells, bool midfielderForm) {
    std::vector<HeatmapData> candidates;
    float low = std::numeric_limits<float>::max();
    for (const HeatmapData& cell : cells) {
        if (midfielderForm) {
            if (Approximately(cell.Heatvalue, low)) {
                candidates.push_back(cell);
            } else if (cell.Heatvalue < low) {
                candidates.clear();
                low = cell.Heatvalue;
                candidates.push_back(cell);
            }
            continue;
        }
        if (cell.Heatvalue < low) {
            candidates.clear();
            low = cell.Heatvalue;
            candidates.push_back(cell);
        } else if (cell.Heatvalue <= 0 || Approximately(cell.Heatvalue, low)) {
            candidates.push_back(cell);
        }
    }
    return candidates;
}

std::vector<HeatmapData> Cells(const std::vector<float>& heats) {
    std::vector<HeatmapData> cells;
    for (std::size_t i = 0; i < heats.size(); ++i) {
        float f = static_cast<float>(i);
        cells.push_back({{f, 0.5f * f, -f}, static_cast<int>(i) * 3 + 1, heats[i]});
    }
    return cells;
}

std::vector<int> Indices(const std::vector<HeatmapData>& cells) {
    std::vector<int> indices;
    for (const HeatmapData& cell : cells) {
        indices.push_back(cell.Index);
    }
    return indices;
}

/// Both forms keep what the plain pass picks, cell for cell: index, centre and the heat's very bits.
void ExpectSamePick(const std::vector<HeatmapData>& cells, const std::string& what) {
    for (bool midfielderForm : {false, true}) {
        std::vector<HeatmapData> kept = cells;
        TeamMateNodes::KeepLowestHeat(kept, midfielderForm);
        std::vector<HeatmapData> expected = PlainPick(cells, midfielderForm);
        const std::string form = midfielderForm ? " (midfielder)" : "";
        ASSERT_EQ(Indices(kept), Indices(expected)) << what << form;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_TRUE(kept[i].Pos == expected[i].Pos) << what << form;
            EXPECT_EQ(std::memcmp(&kept[i].Heatvalue, &expected[i].Heatvalue, sizeof(float)), 0) << what << form;
        }
    }
}

TEST(KeepLowestHeat, HandMadeRowsKeepWhatThePlainPassPicks) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float big = std::numeric_limits<float>::max();
    const float tiny = std::numeric_limits<float>::min();
    const std::vector<std::vector<float>> rows = {
        {},
        {5.0f},
        {3.0f, 2.0f, 1.0f},
        {1.0f, 2.0f, 3.0f},
        {2.0f, 1.0f, 1.0f, 3.0f, 1.0f},
        {0.0f, 0.0f, -0.0f, 0.0f},
        {-1.0f, 0.0f, -0.5f, 2.0f, 0.0f, -1.0f},
        {1.0f, 1.0f + 5e-7f, 1.0f - 5e-7f, 1.0f - 9e-7f, 1.0f - 2e-6f, 1.0f},  // a chain of near-ties
        {1.0f - 5e-7f, 1.0f, 1.0f - 1e-6f, 1.0f - 1.4e-6f},
        {nan, 2.0f, nan, 1.0f, nan},
        {nan, nan},
        {big, big, inf},
        {inf, big, inf, -inf, -inf, 0.0f},
        {tiny, 0.0f, -tiny, tiny * 4, tiny * 9},
        {4.0f, 3.0f, 4.0f, 2.0f, 4.0f, 1.0f, 4.0f},  // a new low every other cell
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ExpectSamePick(Cells(rows[i]), "row " + std::to_string(i));
    }
}

TEST(KeepLowestHeat, KeepsTheLastNewLowAndWhatPassesAfterIt) {
    // Attackers and defenders: every cell at or below zero after the low is kept, near-ties too.
    std::vector<HeatmapData> cells = Cells({3.0f, 1.0f, 2.0f, -1.0f, 0.0f, 5.0f, -1.0f, 0.5f});
    TeamMateNodes::KeepLowestHeat(cells, false);
    EXPECT_EQ(Indices(cells), (std::vector<int>{10, 13, 19}));
    // Midfielders: a cell near the low keeps the low, so a slightly lower one after it is only a tie.
    cells = Cells({2.0f, 1.0f, 1.0f - 5e-7f, 1.0f - 9e-7f, 0.0f, 3.0f});
    TeamMateNodes::KeepLowestHeat(cells, true);
    EXPECT_EQ(Indices(cells), (std::vector<int>{13}));
    cells = Cells({2.0f, 1.0f, 1.0f - 5e-7f, 4.0f, 1.0f});
    TeamMateNodes::KeepLowestHeat(cells, true);
    EXPECT_EQ(Indices(cells), (std::vector<int>{4, 7, 13}));
}

TEST(KeepLowestHeat, RandomRowsKeepWhatThePlainPassPicks) {
    std::mt19937 random(20261229);
    // Heats from a few levels, nudged by a few units in the last place, so that ties and near-ties abound.
    const std::vector<float> levels = {-2.0f, -0.0f, 0.0f, 1e-30f, 0.25f, 1.0f, 1.0f, 3.5f, 1000.0f};
    std::uniform_int_distribution<std::size_t> level(0, levels.size() - 1);
    std::uniform_int_distribution<int> nudge(-12, 12);
    std::uniform_int_distribution<int> length(0, 80);
    std::uniform_int_distribution<int> rare(0, 199);
    for (int run = 0; run < 3000; ++run) {
        std::vector<float> heats(static_cast<std::size_t>(length(random)));
        for (float& heat : heats) {
            heat = levels[level(random)];
            for (int n = nudge(random); n != 0; n += n > 0 ? -1 : 1) {
                heat = std::nextafter(heat, n > 0 ? 1e9f : -1e9f);
            }
            if (int r = rare(random); r == 0) {
                heat = std::numeric_limits<float>::quiet_NaN();
            } else if (r == 1) {
                heat = std::numeric_limits<float>::infinity();
            }
        }
        ExpectSamePick(Cells(heats), "run " + std::to_string(run));
    }
}

}  // namespace
}  // namespace orvo::ai::testing
