// The heat map and its heat points as the match spawns them from content, and the debug tiles drawn over
// the pitch as coloured quads with outlines.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/render/mesh.h"
#include "match/ai/heatmap/heat_point.h"
#include "match/ai/heatmap/heat_point_template.h"
#include "match/ai/heatmap/heatmap.h"
#include "match/ai/heatmap/heatmap_debug_view.h"
#include "match/ai/heatmap_fixture.h"

namespace orvo::ai {
namespace {

using testing::BoxField;

// Member order carries the lifetimes. `field` comes first because the map is given its address,
// `object` comes before the two references bound to its components, and `points` comes last, so
// the heat points are released before the map they are attached to.
struct ShippedHeatmap {
    BoxField field;
    std::shared_ptr<SceneObject> object = Content::Main().BuildTemplate(kHeatmapTemplate);
    Heatmap& map = *object->GetComponent<Heatmap>();
    HeatmapDebugView& view = *object->GetComponent<HeatmapDebugView>();
    std::vector<std::shared_ptr<SceneObject>> points;

    // The field has to be set before Initialize, which throws when the map has none.
    ShippedHeatmap() {
        map.SetField(&field);
        map.Initialize();
    }
    // Puts the point in place before attaching it, so the map never lists it at a stale position.
    // `points` keeps the object alive, so the returned reference holds as long as the fixture
    // does, even when the vector grows.
    BaseHeatPoint& Spawn(const char* path, glm::vec3 at, HeatmapLayer layer) {
        points.push_back(BuildHeatPoint(Content::Main(), path, "Point", layer));
        points.back()->GetTransform().SetPosition(at);
        auto* point = points.back()->GetComponent<BaseHeatPoint>();
        point->AttachTo(&map);
        return *point;
    }
    std::vector<DrawItem> Collect() {
        std::vector<DrawItem> items;
        view.CollectDrawItems(items);
        return items;
    }
};

// The two points stand ten cells apart in one row and write separate layers, so each value checked
// below comes from one point alone.
TEST(HeatmapContent, HeatPointsTakeTheirKindAndValuesFromTheirTemplates) {
    ShippedHeatmap f;
    const glm::vec3 at = f.map.GetSlicePosition(10, 10);
    const glm::vec3 away = f.map.GetSlicePosition(20, 10);
    f.Spawn(kFootballerHeatPointTemplate, at, HeatmapLayer::HomeP1);
    f.Spawn(kTargetHeatPointTemplate, away, HeatmapLayer::HomeP1Target);
    f.map.UpdateHeatmap();
    // Full heat at the point's own cell, nothing beyond its radius.
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::HomeP1, 10, 10), 0.6f);
    // Cell 15 is 5 m from the footballer at cell 10, already past his reach.
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::HomeP1, 15, 10), 0.0f);
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::HomeP1Target, 20, 10), -1.0f);
    // Cell 13 lies 7 m from the target at cell 20 and still feels it, while cell 10, at 10 m,
    // reads 0.
    EXPECT_LT(f.map.LayerValue(HeatmapLayer::HomeP1Target, 13, 10), 0.0f) << "a target pulls from 7 m";
    EXPECT_FLOAT_EQ(f.map.LayerValue(HeatmapLayer::HomeP1Target, 10, 10), 0.0f);
    EXPECT_EQ(f.map.SliceSize(), glm::vec2(1, 1));

    EXPECT_THROW(BuildHeatPoint(Content::Main(), kHeatmapTemplate, "Point", HeatmapLayer::Ball), ContentError)
        << "a template without a heat point";
    EXPECT_THROW(BuildHeatPoint(Content::Main(), kFootballerHeatPointTemplate, "Point",
                                HeatmapLayer::HomeP1 | HeatmapLayer::HomeP2),
                 ContentError)
        << "a point writes to one layer";
}

TEST(HeatmapContent, DebugTilesAreDrawnAsColouredQuadsOnlyWhileALayerIsShown) {
    ShippedHeatmap f;
    const int cells = f.map.NumSlices().x * f.map.NumSlices().y;
    f.Spawn(kFootballerHeatPointTemplate, f.map.GetSlicePosition(10, 10), HeatmapLayer::HomeP1);
    f.map.UpdateHeatmap();
    EXPECT_TRUE(f.Collect().empty()) << "nothing while no debug layer is shown";

    // An empty layer shown: every sum is 0 and the maximum too, and no colour is divided by it.
    f.map.SetDebugLayer(HeatmapLayer::Ball);
    // Tiles are normalised by the maximum of the frame before, so two updates are needed before
    // the colours settle.
    f.map.UpdateHeatmap();
    f.map.UpdateHeatmap();
    ASSERT_EQ(f.Collect().size(), 2u);  // the tiles, then their outlines
    EXPECT_EQ(f.view.DrawnTiles(), cells);
    Mesh mesh;
    ASSERT_EQ(BuildHeatmapDebugMesh(f.map, mesh), cells);
    // Each tile has four vertices and two triangles of its own: 30 × 20 = 600 tiles give 2400
    // vertices and 1200 triangles.
    ASSERT_EQ(mesh.VertexCount(), 4u * cells);
    EXPECT_EQ(mesh.TriangleCount(), 2u * cells);
    const glm::vec4 zero = f.map.GetHeatColor(0.0f);
    for (const Color& c : mesh.Colors()) {
        ASSERT_TRUE(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a));
        ASSERT_EQ(glm::vec4(c.r, c.g, c.b, c.a), zero);
    }

    // The footballer's layer: his own cell hottest (normalised to 1), a far cell at 0, both seen through.
    f.map.SetDebugLayer(HeatmapLayer::HomeP1);
    f.map.UpdateHeatmap();
    f.map.UpdateHeatmap();
    BuildHeatmapDebugMesh(f.map, mesh);
    // Reads the first of a tile's four vertices. Tiles run row by row, so (10, 10) starts at
    // vertex 4 × (10 × 30 + 10) = 1240.
    auto colourOf = [&](int x, int y) {
        const Color& c = mesh.Colors()[4 * (y * f.map.NumSlices().x + x)];
        return glm::vec4(c.r, c.g, c.b, c.a);
    };
    // His own cell holds 0.6 and is also the maximum, so 0.6 / 0.6 gives the colour of 1.
    EXPECT_EQ(colourOf(10, 10), f.map.GetHeatColor(1.0f));
    EXPECT_EQ(colourOf(0, 0), zero);
    EXPECT_LT(colourOf(10, 10).w, 1.0f);
    const glm::vec3 corner = mesh.Positions()[4 * (10 * f.map.NumSlices().x + 10)];
    EXPECT_FLOAT_EQ(corner.y, kHeatmapTileLift);
    // A tile's corner lies half of the 1 m cell from its centre.
    EXPECT_FLOAT_EQ(std::abs(corner.x - f.map.GetSlicePosition(10, 10).x), 0.5f);

    f.map.ToggleDebugLayer(HeatmapLayer::HomeP1);
    EXPECT_TRUE(f.Collect().empty());
}

TEST(HeatmapContent, DebugLayersAreNamedAsTheCommandLineWritesThem) {
    struct Case {
        const char* text;
        std::uint32_t layers;
    };
    // Both `+` and `,` join names, and group names expand to several bits: Border 1 and Defence 32
    // make 33, and Home is 512 + 1024 + 2048 + 4096 = 7680.
    for (const Case& c : {Case{"Ball", 8}, Case{"Ball+HomeP1Target", 8 | 16777216}, Case{"Border,Defence", 33},
                          Case{"Home", 7680}, Case{"Away+Targets", 122880 | 0xFF000000u}}) {
        EXPECT_EQ(static_cast<std::uint32_t>(ParseHeatmapLayers(c.text)), c.layers) << c.text;
    }
    // Names must match in case, and an empty text, a trailing separator or a gap between two
    // separators is refused rather than read as no layer.
    for (const char* bad : {"", "Ball+", "ball", "Lane4", "Ball,,Border"}) {
        EXPECT_THROW(ParseHeatmapLayers(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace orvo::ai
