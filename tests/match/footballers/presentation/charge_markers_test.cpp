// The markers of a charged pass or shot: the pass marker along the aim (the footballer's forward without
// one), narrowing smoothly for a wall pass and widening at once when hidden, its particles masked by the
// passing stat; the shot ring's band by the shooting stat; the shot line's fade; the segmented bar; and the
// person's charge showing the marker of its action.
#include "engine/render/components/mesh_renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "match/footballers/ball_play_fixture.h"
#include "match/footballers/presentation/charge_display.h"
#include "match/footballers/presentation/charge_markers.h"
#include "match/presentation/scene_fixture.h"

namespace orvo {
namespace {

class ChargeMarkerTest : public presentationtest::SceneTest {
protected:
    MPPassMarkerController& PassMarker(SceneObject*& marker) {
        SceneObject& root = Object("Indicator");
        root.SetActive(false);
        marker = &Object("Arrow", &root);
        marker->GetTransform().SetLocalScale({2, 1, 3});
        auto& pass = root.AddComponent<MPPassMarkerController>();
        pass._passMarkerObject = Ref<SceneObject>(marker);
        root.SetActive(true);
        return pass;
    }
};

TEST_F(ChargeMarkerTest, ThePassMarkerAimsNarrowsForAWallPassAndWidensAtOnceWhenHidden) {
    SceneObject* marker = nullptr;
    MPPassMarkerController& pass = PassMarker(marker);
    pass.SetVisible(true);
    pass.SetDirection({0, 0, 0});  // no aim: along the indicator's forward (+z)
    Frames(1);
    EXPECT_NEAR(glm::dot(marker->GetTransform().Forward(), glm::vec3(0, 0, 1)), 1.0f, 1e-5f);
    pass.SetDirection({3, 0, 0});
    Frames(1);
    EXPECT_NEAR(glm::dot(marker->GetTransform().Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-5f);

    pass.SetWallPassValid(true);
    Frames(2);
    const float partWay = marker->GetTransform().LocalScale().x;
    EXPECT_LT(partWay, 2.0f);
    EXPECT_GT(partWay, 0.4f);  // smoothly, not at once
    Frames(60);
    EXPECT_NEAR(marker->GetTransform().LocalScale().x, 0.4f, 1e-3f);  // a fifth of its width
    EXPECT_EQ(marker->GetTransform().LocalScale().z, 3.0f);
    pass.SetVisible(false);
    EXPECT_EQ(marker->GetTransform().LocalScale(), glm::vec3(2, 1, 3));
    EXPECT_FALSE(marker->IsActiveSelf());
    pass.SetVisible(true);
    Frames(5);
    EXPECT_EQ(marker->GetTransform().LocalScale().x, 2.0f);  // the wall pass went with the hiding

    const struct {
        float stat, power;
    } masks[] = {{0, 0.1f}, {1, 10}, {0.5f, 5.05f}, {2, 10}, {-1, 0.1f}};
    for (const auto& m : masks) {
        pass.SetNormalizedFootballerPassStat(m.stat);
        EXPECT_FLOAT_EQ(pass.MaskPower(), m.power) << m.stat;
    }
}

TEST_F(ChargeMarkerTest, TheShotRingsBandWidensWithTheShootingStatAndTheLineFadesLater) {
    SceneObject& ring = Object("Ring");
    auto& renderer = ring.AddComponent<MeshRenderer>();
    auto& shot = Add<MPShotMarkerController>("Shot Marker");
    shot._markerObject = Ref<SceneObject>(&ring);
    shot._markerRenderer = Ref<Renderer>(&renderer);
    const struct {
        float stat, outer;
    } rings[] = {{0, 0.45f}, {1, 0.57f}, {0.5f, 0.51f}, {3, 0.57f}};
    for (const auto& r : rings) {
        shot.StartShotCharge(r.stat);
        EXPECT_TRUE(shot.IsVisible());
        EXPECT_FLOAT_EQ(renderer.GetPropertyBlock().GetFloat("_InnerRadius"), 0.32f);
        EXPECT_NEAR(renderer.GetPropertyBlock().GetFloat("_OuterRadius"), r.outer * 0.32f / 0.21f, 1e-5f) << r.stat;
    }
    shot.StopShotCharge();
    EXPECT_FALSE(shot.IsVisible());

    EXPECT_FLOAT_EQ(ShotLineFadePoint(0.4f, 0.8f, 0), 0.4f);  // opaque to 40 %, gone by 50 %
    EXPECT_FLOAT_EQ(ShotLineFadePoint(0.4f, 0.8f, 1), 0.8f);
    EXPECT_FLOAT_EQ(ShotLineFadePoint(0.4f, 0.8f, 7), 0.8f);
}

TEST_F(ChargeMarkerTest, TheChargeBarsRegionsLieSideBySideInProportion) {
    SceneObject& root = Object("Bar", nullptr);
    root.AddComponent<RectTransform>();
    auto& bar = root.AddComponent<UIChargeBar>();
    std::vector<RectTransform*> rects;
    for (int i = 0; i < 6; ++i) {
        SceneObject& region = Object("Region", &root);
        rects.push_back(&region.AddComponent<RectTransform>());
        auto& image = region.AddComponent<UiImage>();
        (i < 3 ? bar._fillRegions : bar._maskRegions).emplace_back(&image);
    }
    bar.SetNormalizedProgress(0.7f);
    bar.Initialize({0.5f, 0.3f, 0.2f});
    const float x[] = {0, 135, 216}, width[] = {135, 81, 54};
    for (int i = 0; i < 3; ++i)
        for (RectTransform* rect : {rects[static_cast<std::size_t>(i)], rects[static_cast<std::size_t>(i + 3)]}) {
            EXPECT_FLOAT_EQ(rect->anchoredPosition.x, x[i]) << i;
            EXPECT_FLOAT_EQ(rect->sizeDelta.x, width[i]) << i;
        }
    EXPECT_EQ(bar.NormalizedProgress(), 0.0f);
    EXPECT_THROW(bar.Initialize({0.25f, 0.25f, 0.25f, 0.25f}), std::invalid_argument);
}

}  // namespace
}  // namespace orvo
