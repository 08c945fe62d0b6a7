// The reveal stage's own effects: the crowd scattered by area over its surfaces (the count its density
// asks, the attempts bounded when the separation cannot be met, the surfaces filled in proportion, never a
// flat triangle), the figures drawn as silhouettes that celebrate, the marquee's path through its viewport, and the trail colours a country gives.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <set>

#include "engine/render/components/mesh_renderer.h"
#include "engine/render/quality/quality_settings.h"
#include "match/presentation/stadium/crowd_renderer.h"
#include "engine/render/mesh.h"
#include "engine/render/particles/trail_renderer.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "squad_world.h"
#include "ui/screens/squad/cards/character_visual_data.h"
#include "ui/screens/squad/reveal/character_reveal_controller.h"
#include "ui/screens/squad/reveal/character_reveal_crowd_spawner.h"
#include "ui/screens/squad/reveal/character_reveal_tmp_scroller.h"

namespace orvo::squadtest {
namespace {

/// A flat rectangle of `width` × `depth` in the x-z plane, as two triangles, and a third of no area.
std::shared_ptr<Mesh> Rectangle(float width, float depth, bool withFlatTriangle = false) {
    auto mesh = std::make_shared<Mesh>("surface");
    std::vector<glm::vec3> points{{0, 0, 0}, {width, 0, 0}, {width, 0, depth}, {0, 0, depth}};
    // The two triangles share the diagonal from the first corner to the third and wind so that
    // their normals point up. Each has half the area: 10 by 3 gives 15 and 15.
    std::vector<std::uint32_t> indices{0, 2, 1, 0, 3, 2};
    if (withFlatTriangle) {
        // Three points on one line along z = 0, so the triangle they make has no area.
        points.insert(points.end(), {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
        // Put between the two real triangles, it becomes number 1 and the areas run 15, 0, 15 for
        // a 10 by 3 surface. Its place in the middle puts it right on the boundary that a pick at
        // one half lands on.
        indices.insert(indices.begin() + 3, {4, 5, 6});
    }
    mesh->SetPositions(points);
    mesh->SetIndices(indices);
    return mesh;
}

// Builds a small stage by hand, so the area, the separation and the place of each surface are
// known numbers.
class RevealStageEffectsTest : public ::testing::Test, public SquadWorld {
protected:
    // Takes one or two surfaces: the first goes to the first filter and any other to the second,
    // so a third would replace the second.
    CharacterRevealCrowdSpawner& Spawner(std::vector<std::shared_ptr<Mesh>> surfaces) {
        Ref<SceneObject> figure = scenes.CreateObject("Figure");
        figure->AddComponent<CrowdAgent>();
        figure->SetActive(false);
        Ref<SceneObject> stage = scenes.CreateObject("Stage");
        // The stage stays off until the prefab, the options, the seed and the surfaces are all
        // set, so the first spawn does not run on half-filled fields.
        stage->SetActive(false);
        auto& spawner = stage->AddComponent<CharacterRevealCrowdSpawner>();
        spawner._crowdPrefab = figure;
        spawner._celebrateOptions = {CrowdAnimationData{}};
        // A fixed seed keeps the scattered points the same from run to run.
        spawner._seed = 3;
        spawner._crowdLayerName.clear();
        for (std::size_t i = 0; i < surfaces.size(); ++i) {
            Ref<SceneObject> holder = scenes.CreateObject("Surface" + std::to_string(i));
            // The surfaces stand 100 apart along x, so the x of a point tells which one it fell
            // on. The first stays at the origin, where its world points equal its own.
            holder->GetTransform().SetPosition(glm::vec3(100.0f * static_cast<float>(i), 0, 0));
            auto& renderer = holder->AddComponent<MeshRenderer>();
            renderer.SetMesh(surfaces[i]);
            (i == 0 ? spawner._meshFilter1 : spawner._meshFilter2) = Ref<MeshRenderer>(&renderer);
        }
        stage->SetActive(true);
        Frames(1);
        return spawner;
    }
};

// The figures are drawn by the crowd renderer beside the spawner, every one a silhouette of the stage's
// colour playing its celebration: a clip whose baked frames move the figure.
TEST_F(RevealStageEffectsTest, TheCrowdIsDrawnAsSilhouettesPlayingTheirCelebrations) {
    CharacterRevealCrowdSpawner& spawner = Spawner({Rectangle(2, 2)});
    spawner._celebrateOptions = {CrowdAnimationData{CrowdCategory::Standard_Hoody, CrowdMotion::Celebrate}};
    // The stage already spawned its crowd when it was switched on, so the new options need a fresh
    // spawn to take effect.
    spawner.Respawn();
    ASSERT_EQ(spawner.Agents().size(), 8u);
    auto& renderer = spawner.GetSceneObject().AddComponent<CrowdRenderer>();
    std::vector<DrawItem> items;
    renderer.CollectDrawItems(items);
    ASSERT_NE(renderer.GetMesh(), nullptr);
    // Baked from the same option at the same quality level as the renderer's own, so its vertex
    // count can be compared with the mesh, which holds all eight figures one after another.
    const CrowdBake bake = BakeCrowd({&spawner._celebrateOptions[0]}, QualitySettings::CurrentLevel());
    EXPECT_EQ(renderer.GetMesh()->Positions().size(), 8u * static_cast<std::size_t>(bake.vertexCount));
    for (const Color& colour : renderer.GetMesh()->Colors())
        ASSERT_EQ(colour, spawner._silhouetteColor);
    // The head's corner rises and falls through the clip: the figure moves.
    const auto& pixels = bake.positions->Pixels();
    const int width = bake.vertexCount, rows = bake.totalFrames;
    std::set<int> heights;
    // A row holds one frame, a column one vertex, and each pixel four values, of which the second
    // is the height. With 100 vertices, vertex 4 in row 2 is read at (200 + 4) * 4 + 1 = 817. A
    // figure that stood still would leave a single height in the set.
    for (int row = 0; row < rows; ++row)
        heights.insert(pixels[(static_cast<std::size_t>(row) * width + 4) * 4 + 1]);
    EXPECT_GT(heights.size(), 4u) << "a celebration that stands still";
}

TEST_F(RevealStageEffectsTest, TheCrowdTakesTheCountItsDensityAsksAndBoundsItsAttempts) {
    CharacterRevealCrowdSpawner& dense = Spawner({Rectangle(5.3f, 2.0f)});  // 10.6 square units
    // Two figures to the square unit: 10.6 asks for 21.2, which becomes 21, and the 2 by 2 surface
    // below asks for 8.
    EXPECT_EQ(dense.TargetCount(), 21);
    EXPECT_EQ(dense.Agents().size(), 21u);
    for (const glm::vec3& point : dense.PlacedPoints()) {
        EXPECT_GE(point.x, 0);
        EXPECT_LE(point.x, 5.3f);
        EXPECT_GE(point.z, 0);
        EXPECT_LE(point.z, 2.0f);
    }

    // A separation the surface cannot hold: the attempts run out with fewer figures.
    CharacterRevealCrowdSpawner& sparse = Spawner({Rectangle(2, 2)});
    // Split into four unit squares, the surface can hold only one point in each, since their
    // diagonal of about 1.41 is shorter than 1.5. So at most four of the eight wanted figures fit,
    // and without a bound on the attempts the spawn would never end.
    sparse._minSeparation = 1.5f;
    sparse.Respawn();
    EXPECT_EQ(sparse.TargetCount(), 8);
    EXPECT_LT(sparse.Agents().size(), 8u);
    EXPECT_GE(sparse.Agents().size(), 1u);
    for (std::size_t i = 0; i < sparse.PlacedPoints().size(); ++i)
        for (std::size_t j = i + 1; j < sparse.PlacedPoints().size(); ++j)
            EXPECT_GE(glm::length(sparse.PlacedPoints()[i] - sparse.PlacedPoints()[j]), 1.5f);
}

TEST_F(RevealStageEffectsTest, TwoSurfacesFillInProportionAndAFlatTriangleIsNeverPicked) {
    CharacterRevealCrowdSpawner& spawner = Spawner({Rectangle(10, 3, true), Rectangle(10, 1)});
    spawner._countMode = SpawnCountMode::TotalCount;
    // By density the 40 square units would ask for only 80 figures; 400 make the split between the
    // surfaces steady enough to measure.
    spawner._totalCount = 400;
    spawner.Respawn();
    int onFirst = 0;
    for (const glm::vec3& point : spawner.PlacedPoints()) {
        // The first surface spans 0 to 10 and the second 100 to 110, so 50 parts them cleanly.
        onFirst += point.x < 50 ? 1 : 0;
        if (point.x < 50)
            EXPECT_GT(point.z, 0.0f) << "a point on the flat triangle along z = 0";
    }
    EXPECT_EQ(spawner.PlacedPoints().size(), 400u);
    // The areas are 30 and 10, so 300 of the 400 are expected on the first surface, and the
    // tolerance allows 272 to 328.
    EXPECT_NEAR(onFirst / 400.0, 0.75, 0.07) << "three quarters of the area, three quarters of the crowd";

    CharacterRevealCrowdSpawner::TriangleSampler sampler(*Rectangle(10, 3, true), -1);
    // The flat triangle is still counted and keeps its number; it just adds nothing to the total
    // area.
    EXPECT_EQ(sampler.TriangleCount(), 3);
    EXPECT_FLOAT_EQ(sampler.TotalArea(), 30);
    // The running areas are 15, 15 and 30. One half lands exactly on 15, where the flat triangle
    // begins and ends, and the next value falls just past it; 0 and 1 try the two ends of the
    // range.
    for (float r : {0.0f, 0.5f, 0.5000001f, 1.0f})
        EXPECT_NE(sampler.PickTriangle(r), 1) << r;
}

TEST_F(RevealStageEffectsTest, TheMarqueeEntersPastTheRightEdgeAndLeavesWhollyPastTheLeft) {
    Ref<SceneObject> viewport = scenes.CreateObject("Viewport");
    auto& frame = viewport->AddComponent<RectTransform>();
    frame.sizeDelta = {400, 50};
    Ref<SceneObject> text = scenes.CreateObject("Text");
    // Kept off while its fields are set, so the marquee starts with these settings and not with
    // its defaults.
    text->SetActive(false);
    text->SetParent(viewport.Get(), false);
    text->AddComponent<RectTransform>();
    auto& label = text->AddComponent<Label>();
    label.SetText("NEW FOOTBALLER");
    auto& marquee = text->AddComponent<CharacterRevealTMPScroller>();
    // With no modulation and no random start, the speed is constant and the first position known,
    // so the places below can be worked out exactly.
    marquee.modulation = ModulationType::None;
    marquee.randomizeStart = false;
    marquee.gap = 30;
    marquee.unitsPerSecond = 100;
    text->SetActive(true);
    const float content = label.PreferredSize().x;
    ASSERT_GT(content, 10);
    const float viewportWidth = frame.Rect().Width();
    // For a text 200 wide in a viewport of 400, the centre starts at 30 + 300 = 330, which puts
    // the left edge of the text 30 past the viewport's right edge at 200. It ends at -300, where
    // its right edge just touches the left edge at -200.
    EXPECT_FLOAT_EQ(marquee.RightStartX(), 30 + (viewportWidth + content) / 2) << "just past the right edge";
    EXPECT_FLOAT_EQ(marquee.LeftEndX(), -(viewportWidth + content) / 2) << "wholly past the left edge";
    auto* rect = text->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, marquee.RightStartX());
    marquee.Position(1);
    // One second at 100 units a second, moving left.
    EXPECT_NEAR(rect->anchoredPosition.x, marquee.RightStartX() - 100, 0.01f);
    // Round the path: back where it started, having passed the left end.
    const float path = marquee.PathLength();
    float lowest = rect->anchoredPosition.x;
    for (int step = 0; step < 100; ++step) {
        marquee.Position(path / 100);
        lowest = std::min(lowest, rect->anchoredPosition.x);
    }
    EXPECT_NEAR(rect->anchoredPosition.x, marquee.RightStartX() - 100, 0.5f);
    EXPECT_GE(lowest, marquee.LeftEndX() - 0.5f);
    // A longer text lays out a longer path; the phase carries on.
    const float phase = marquee.Phase();
    label.SetText("NEW FOOTBALLER  |  NEW FOOTBALLER");
    Frames(1);
    EXPECT_GT(marquee.PathLength(), path);
    EXPECT_NEAR(marquee.Phase(), phase, 0.001f);
}

TEST(RevealStageColours, ACountryGivesItsTrailsThreeColours) {
    const Color red(1, 0, 0, 1), blue(0, 0, 1, 1), gold(1, 0.8f, 0, 1);
    const Color white = Color::White();
    struct Case {
        std::vector<Color> given;
        std::vector<Color> expected;
    };
    // The cases cover each way to reach three: none given makes all white, too few repeat the last
    // one, so red and blue give red, blue, blue, and a fourth is dropped.
    for (const Case& c : {Case{{}, {white, white, white}}, Case{{red}, {red, red, red}},
                          Case{{red, blue}, {red, blue, blue}}, Case{{red, blue, gold, white}, {red, blue, gold}}}) {
        const std::vector<Color> colours = CharacterRevealController::Ensure3Colors(&c.given);
        ASSERT_EQ(colours.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(colours[i], c.expected[i]) << c.given.size() << " colours, trail " << i;
    }
    // A missing list is taken like an empty one and still fills all three places, so callers need
    // no check of their own.
    EXPECT_EQ(CharacterRevealController::Ensure3Colors(nullptr).size(), 3u);
    EXPECT_FALSE(CharacterRevealController::GetPrimaryCountry(nullptr).has_value());
    CharacterConfig config;
    EXPECT_FALSE(CharacterRevealController::GetPrimaryCountry(&config).has_value());
    config.CharacterCountry = {CharacterCountry::Brazil, CharacterCountry::Spain};
    // The first country listed counts. An empty optional equals no country, so this also proves
    // that a value came back.
    EXPECT_EQ(CharacterRevealController::GetPrimaryCountry(&config), CharacterCountry::Brazil);
}

}  // namespace
}  // namespace orvo::squadtest
