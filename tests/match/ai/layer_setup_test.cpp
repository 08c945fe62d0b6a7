/*
 * Checks what layer setups write into a heat map's cells, by pattern and by number. A test gives
 * the map a setup for a layer, calls Initialize, which has the setup fill the grid, and reads
 * single cells back with LayerValue. Setup fields and field measurements are therefore set before
 * Initialize. The last test takes the setup from YAML files instead, through Content and a built
 * template.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/core/random.h"
#include "match/ai/heatmap/layer_setup.h"
#include "match/ai/heatmap_fixture.h"

namespace orvo::ai {
namespace {

using testing::HeatmapFixture;

TEST(LayerSetup, LaneCoversItsRowsAndStepsAwayFromThem) {
    HeatmapFixture f;
    auto lane = std::make_shared<LaneLayer>();
    lane->_StartY = 0.25f;
    lane->_StopY = 0.5f;
    lane->_ZoneValue = -0.4f;
    lane->_DefaultValue = 0.1f;
    lane->_StepValue = 0.05f;
    f.map.SetLayerSetup(HeatmapLayer::Lane1, lane);
    f.map.Initialize();
    // On the 20-row grid the fractions give rows 0.25 * 20 = 5 up to, but not including, 0.5 * 20
    // = 10.
    for (int y = 5; y <= 9; ++y) {
        EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Lane1, 3, y), -0.4f) << y;
    }
    // Steps count differently on the two sides: row 4 is already one step out (5 - 4), while row
    // 10 is zero steps out (10 - 10) and holds the plain default. Hence five steps at row 0 and
    // nine at row 19.
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Lane1, 0, 4), 0.1f + 0.05f);
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Lane1, 0, 0), 0.1f + 0.05f * 5);
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Lane1, 29, 10), 0.1f);
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Lane1, 29, 19), 0.1f + 0.05f * 9);
    // The bounds in pitch coordinates, with zero at the middle: 5 - 10 = -5 and 10 - 10 = 0.
    EXPECT_FLOAT_EQ(lane->StartYVal(), -5.0f);
    EXPECT_FLOAT_EQ(lane->StopYVal(), 0.0f);

    // With its start past its stop, the lane leaves row 12 (0.6 * 20) at the default, and
    // StartYVal gives 0, not 12 - 10 = 2.
    auto reversed = std::make_shared<LaneLayer>();
    reversed->_StartY = 0.6f;
    reversed->_StopY = 0.2f;
    reversed->_DefaultValue = 0.3f;
    HeatmapFixture g;
    g.map.SetLayerSetup(HeatmapLayer::Lane2, reversed);
    g.map.Initialize();
    EXPECT_FLOAT_EQ(g.map.LayerValue(HeatmapLayer::Lane2, 7, 12), 0.3f);
    EXPECT_EQ(reversed->StartYVal(), 0.0f);
}

TEST(LayerSetup, ColumnAndIndexPatterns) {
    HeatmapFixture f({10, 4});
    auto border = std::make_shared<BorderLayer>();
    border->_BorderValue = 1.0f;
    border->_DefaultValue = -0.1f;
    f.field.goalAreaDepth = 2.0f;  // columns 0, 1 and 8, 9 of the middle rows
    // Half a width of 1 either side of the middle covers rows 1 and 2 of the four, so corner cell
    // (0, 0) stays outside the goal area.
    f.field.goalAreaHalfWidth = 1.0f;
    auto gradient = std::make_shared<GradientLayer>();
    gradient->_LeftGradient = -1.0f;
    gradient->_RightGradient = 1.0f;
    gradient->_LeftBuffer = 1;
    gradient->_RightBuffer = 1;
    auto centre = std::make_shared<CenterGradientLayer>();  // a = ceil((10 - 3) / 2) = 4
    auto diagonal = std::make_shared<DiagonalLayer>();
    f.map.SetLayerSetup(HeatmapLayer::Border, border);
    f.map.SetLayerSetup(HeatmapLayer::ToHomeGoal, gradient);
    f.map.SetLayerSetup(HeatmapLayer::Defence, centre);
    f.map.SetLayerSetup(HeatmapLayer::Noise2, diagonal);
    f.map.Initialize();

    // Both borders 0: only the goal areas take the border value.
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Border, 0, 1), 1.0f);
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Border, 9, 2), 1.0f);
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Border, 0, 0), -0.1f);
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Border, 5, 1), -0.1f);

    // The left buffer holds column 0 at 0 instead of the gradient's -1. The buffer does not shift
    // the ramp: column 1 is still 1/9 of the way from -1 to 1.
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::ToHomeGoal, 0, 0), 0.0f);
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::ToHomeGoal, 9, 0),
                    1.0f);  // a right buffer of 1 excludes none
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::ToHomeGoal, 1, 0), -1.0f + 2.0f / 9.0f);

    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Defence, 0, 0), 0.3f);
    // Column 2 is t = 2 / 4 of the way from 0.3 down to -0.3, which gives 0.
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Defence, 2, 3), 0.3f + 0.5f * -0.6f);
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Defence, 5, 0), -0.3f);
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::Defence, 9, 0), 0.3f + 0.25f * -0.6f);  // t = 1 / a, not 0

    const float cycle[] = {-0.2f, -0.1f, 0.0f, 0.1f, 0.2f};
    for (int index = 0; index < 12; ++index) {
        // The index runs along the rows, ten cells each: index 11 is cell (1, 1) and takes
        // cycle[11 % 5] = -0.1.
        EXPECT_NEAR(f.map.LayerValue(HeatmapLayer::Noise2, index % 10, index / 10), cycle[index % 5], 1e-6f);
    }
}

TEST(LayerSetup, NoiseDrawsStepsOnceWhenTheGridIsBuilt) {
    Random seeded(11);
    Random::SetMain(&seeded);
    HeatmapFixture f;
    f.map.SetLayerSetup(HeatmapLayer::Noise1, std::make_shared<NoiseLayer>());
    f.map.Initialize();
    // The noise is drawn by now, and the main generator must not keep pointing at a local that
    // ends with this test.
    Random::SetMain(nullptr);
    const float levels[] = {-0.25f, -0.15f, -0.05f, 0.05f, 0.15f, 0.25f};
    int distinct = 0;
    for (float level : levels) {
        bool seen = false;
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 30; ++x) {
                const float v = f.map.LayerValue(HeatmapLayer::Noise1, x, y);
                // Levels lie 0.1 apart, so with this tolerance a cell can match only one of them.
                EXPECT_TRUE(std::any_of(std::begin(levels), std::end(levels), [&](float l) {
                    return std::fabs(l - v) < 1e-5f;
                })) << v;
                seen = seen || std::fabs(level - v) < 1e-5f;
            }
        }
        distinct += seen ? 1 : 0;
    }
    // One of the six levels may be missing from the 600 cells without failing the test.
    EXPECT_GE(distinct, 5);
    const float before = f.map.LayerValue(HeatmapLayer::Noise1, 3, 3);
    f.map.UpdateHeatmap();
    EXPECT_EQ(f.map.LayerValue(HeatmapLayer::Noise1, 3, 3), before);  // static: never recomputed
}

}  // namespace
}  // namespace orvo::ai

namespace orvo::ai {
namespace {

TEST(LayerSetup, HeatmapTemplateNamesItsStaticLayers) {
    // The process id keeps test processes running at the same time out of each other's directory;
    // a leftover from an earlier process with the same id is removed first.
    const auto root = std::filesystem::temp_directory_path() / ("orvo-heatmap-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "templates");
    std::filesystem::create_directories(root / "settings" / "AI");
    // Each temporary stream closes at the end of its statement, so the files are complete before
    // Content reads them.
    std::ofstream(root / "settings/AI/Lane.yaml")
        << "type: LaneLayer\n_StartY: 0.25\n_StopY: 0.5\n_ZoneValue: -1\n";
    std::ofstream(root / "templates/Map.yaml")
        << "components:\n  - type: Heatmap\n    _sliceSize: [1, 1]\n    _layerSetup:\n"
           "      Lane2: {settings: AI/Lane}\n";
    std::ofstream(root / "templates/Bad.yaml")
        << "components:\n  - type: Heatmap\n    _layerSetup:\n      Lane9: {settings: AI/Lane}\n";
    Content content(root);
    // Declared before the objects whose maps hold its address, so it outlives them.
    testing::BoxField field;
    const auto object = content.BuildTemplate("templates/Map");
    auto* map = object->GetComponent<Heatmap>();
    ASSERT_NE(map, nullptr);
    map->SetField(&field);
    map->Initialize();
    EXPECT_FLOAT_EQ(map->LayerValue(HeatmapLayer::Lane2, 0, 7), -1.0f);
    // An unknown layer name does not stop the template from being built; it is refused only when
    // Initialize resolves the setups.
    const auto bad = content.BuildTemplate("templates/Bad");
    bad->GetComponent<Heatmap>()->SetField(&field);
    EXPECT_THROW(bad->GetComponent<Heatmap>()->Initialize(), std::invalid_argument);
    std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace orvo::ai
