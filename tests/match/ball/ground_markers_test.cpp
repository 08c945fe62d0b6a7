/*
 * Tests three kinds of pitch marker on detached scene objects: one with a disc and a movement
 * ring, one that joins a circle on the ground to the ball, and an arrow with its own tint. The
 * first two have their renderers assigned by hand, while the arrow is set up through Init. Updates
 * are called directly with explicit positions or time steps, so no frame loop is involved.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "match/ball/markers/ground_markers.h"

namespace orvo {
namespace {

// Members initialise in declaration order, so both objects must stay above the references to their
// components. The ring's renderer sits on a separate object, which lets its active flag be checked
// apart from the disc.
struct MarkerFixture : ::testing::Test {
    std::shared_ptr<SceneObject> object = SceneObject::MakeDetached("Marker");
    std::shared_ptr<SceneObject> ring = SceneObject::MakeDetached("Ring");
    UIBaseGroundMarker& marker = object->AddComponent<UIBaseGroundMarker>();
    MeshRenderer& disc = object->AddComponent<MeshRenderer>();
    MeshRenderer& ringRenderer = ring->AddComponent<MeshRenderer>();

    void SetUp() override {
        marker._baseMeshRenderer = &disc;
        marker._movementHighlightMeshRenderer = &ringRenderer;
        // Four distinct materials let the pointer comparisons in the tests tell which side's
        // highlight was chosen.
        for (auto* m : {&marker._matUserTeamControlHighlight, &marker._matOpponentTeamControlHighlight,
                        &marker._matUserTeamDefaultHighlight, &marker._matOpponentTeamDefaultHighlight})
            *m = Material::Create("Orvo/Unlit");
    }
};

TEST_F(MarkerFixture, HighlightsPickTheSideAndShowTheRingOnlyForTheUsersControl) {
    marker.Init(false);
    marker.SetHighlight(MarkerHighlightType::Control);
    EXPECT_EQ(disc.SharedMaterial(), marker._matOpponentTeamControlHighlight);
    EXPECT_FALSE(ring->IsActiveSelf());
    marker.Init(true);
    marker.SetHighlight(MarkerHighlightType::Control);
    EXPECT_EQ(disc.SharedMaterial(), marker._matUserTeamControlHighlight);
    EXPECT_TRUE(ring->IsActiveSelf());
    marker.SetHighlight(static_cast<MarkerHighlightType>(9));  // unknown: ring hidden, material kept
    EXPECT_FALSE(ring->IsActiveSelf());
    EXPECT_EQ(disc.SharedMaterial(), marker._matUserTeamControlHighlight);
}

TEST_F(MarkerFixture, RingSmoothingSnapsOnAReversalButFadesOnRelease) {
    // The value falls from 1 at zero input to 0.4 at one, and a larger input such as 3 goes no
    // lower.
    EXPECT_FLOAT_EQ(UIBaseGroundMarker::RingDot(0), 1.0f);
    EXPECT_FLOAT_EQ(UIBaseGroundMarker::RingDot(1), 0.4f);
    EXPECT_FLOAT_EQ(UIBaseGroundMarker::RingDot(3), 0.4f);
    marker.Init(true);
    marker.SetHighlight(MarkerHighlightType::Control);
    // Sixty steps of 1/60 s make one second of held input, enough for the magnitude to settle at
    // 1.
    for (int i = 0; i < 60; ++i)
        marker.StepMovementHighlight({1, 0, 0}, 1, 1, 1.0f / 60);
    EXPECT_NEAR(marker.Magnitude(), 1, 1e-5f);
    // Released: no snap, the ring eases out.
    marker.StepMovementHighlight({0, 0, 0}, 0, 0.6f, 1.0f / 60);
    EXPECT_GT(marker.Direction().x, 0.5f);
    EXPECT_GT(marker.Magnitude(), 0.9f);
    // Pushed right to left while held: snaps at once.
    for (int i = 0; i < 60; ++i)
        marker.StepMovementHighlight({1, 0, 0}, 1, 1, 1.0f / 60);
    marker.StepMovementHighlight({-1, 0, 0}, 1, 1, 1.0f / 60);
    // Exact equality is intended: on a reversal the new direction is taken whole in one step,
    // without blending, and the magnitude restarts from 0.
    EXPECT_EQ(marker.Direction(), glm::vec3(-1, 0, 0));
    EXPECT_EQ(marker.Magnitude(), 0);
}

TEST(BallGroundMarker, CircleUnderTheBallJoinedByALine) {
    auto object = SceneObject::MakeDetached("BallMarker");
    auto circle = SceneObject::MakeDetached("Circle");
    auto& marker = object->AddComponent<UIBallGroundMarker>();
    auto& line = object->AddComponent<LineRenderer>();
    marker.m_ObjCircle = circle.get();
    marker.m_LineRenderer = &line;
    marker.UpdateUI({3, 1.5f, -2});
    // The circle takes the ball's x and z but keeps its own height of 0.01, so a ball at height
    // 1.5 doesn't lift it.
    EXPECT_EQ(circle->GetTransform().Position(), glm::vec3(3, 0.01f, -2));
    ASSERT_EQ(line.Positions().size(), 2u);
    EXPECT_EQ(line.Positions()[0], glm::vec3(3, 0.01f, -2));
    EXPECT_EQ(line.Positions()[1], glm::vec3(3, 1.5f, -2));
}

}  // namespace
}  // namespace orvo

namespace orvo {
namespace {

TEST(ArrowMarker, OwnMaterialTintAndAFixedFacing) {
    auto shared = Material::Create("Orvo/Unlit");
    // The arrow pointer is owned by its object, so the pair hands back both and the caller must
    // hold the object while using the arrow.
    auto makeArrow = [&](const char* name) {
        auto object = SceneObject::MakeDetached(name);
        object->AddComponent<MeshRenderer>().SetSharedMaterial(shared);
        auto& arrow = object->AddComponent<UIArrowMarker>();
        arrow.Init(TeamSide::Away);
        return std::make_pair(object, &arrow);
    };
    auto [a, arrowA] = makeArrow("A");
    auto [b, arrowB] = makeArrow("B");
    EXPECT_EQ(arrowA->TeamSide(), TeamSide::Away);
    EXPECT_NE(arrowA->_meshRenderer->SharedMaterial(), shared);
    EXPECT_FALSE(arrowA->_meshRenderer->IsEnabled());
    // Without "_Color" the tint changes nothing (and says so).
    arrowA->_meshRenderer->SharedMaterial()->Remove("_Color");
    arrowA->SetTint(Color::Hex(0xFF0000));
    EXPECT_FALSE(arrowA->_meshRenderer->SharedMaterial()->Has("_Color"));
    arrowA->_meshRenderer->SharedMaterial()->SetColor("_Color", Color::White());
    // B starts from the same white as A, so a tint leaking through a common material would show up
    // here.
    arrowB->_meshRenderer->SharedMaterial()->SetColor("_Color", Color::White());
    arrowA->SetTint(Color::Hex(0xFF0000));
    EXPECT_EQ(arrowA->_meshRenderer->SharedMaterial()->GetColor("_Color"), Color::Hex(0xFF0000));
    EXPECT_EQ(arrowB->_meshRenderer->SharedMaterial()->GetColor("_Color"), Color::White());
    a->GetTransform().SetRotation(glm::quat(glm::vec3(0, 1.2f, 0)));
    arrowA->LateUpdate();
    Transform& t = a->GetTransform();
    // Comparing rotated axes avoids comparing quaternions, where q and -q describe the same
    // rotation. The 1.2 rad turn set above must be gone after LateUpdate.
    EXPECT_NEAR(glm::distance(t.Rotation() * glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0)), 0, 1e-5f);
    EXPECT_NEAR(glm::distance(t.Forward(), glm::vec3(0, -1, 0)), 0, 1e-5f);
}

}  // namespace
}  // namespace orvo
