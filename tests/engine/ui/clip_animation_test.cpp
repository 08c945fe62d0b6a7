/*
 * Plays clips in steps of chosen length and compares the scale, alpha, position and rotation they
 * leave on scene objects. A ClipAnimation gets clips with a length and curves that name a clip, a
 * property and optionally a child; Play starts a clip, and Advance moves its time and applies the
 * values. Scale curves multiply the scale the object had before playing, while position and
 * rotation curves replace the value on their axis. The tests also cover where alpha goes, and how
 * loops and the queue pass on leftover time.
 */
#include "engine/ui/clip_animation.h"

#include <gtest/gtest.h>

#include "engine/render/components/mesh_renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_image.h"

namespace orvo {
namespace {

// Owns the scene manager, and unloads its scenes in the destructor body, while the manager member
// still exists.
class ClipAnimationTest : public ::testing::Test {
protected:
    ~ClipAnimationTest() override { scenes.UnloadAll(); }

    /// A 0.5 s "Pulse" that grows the object to 1.5 times its size and fades it out.
    ClipAnimation& MakePulse(SceneObject& object) {
        auto& animation = object.AddComponent<ClipAnimation>();
        animation.AddClip("Pulse", 0.5f);
        // No curve belongs to this clip: it only takes up time, which is all the queue test needs.
        animation.AddClip("Rest", 0.2f);
        // The arguments are start time, start value, end time and end value: 1 at 0 s up to 1.5 at
        // 0.5 s.
        animation.AddCurve({"Pulse", ClipProperty::Scale, AnimationCurve::Linear(0, 1, 0.5f, 1.5f)});
        animation.AddCurve({"Pulse", ClipProperty::Alpha, AnimationCurve::Linear(0, 1, 0.5f, 0)});
        return animation;
    }
    SceneManager scenes;
};

TEST_F(ClipAnimationTest, APulseScalesFromTheAuthoredScaleAndEndsAtItsLastValues) {
    SceneObject& object = *scenes.CreateObject("Pulse").Get();
    // Unequal axes show that the curve multiplies each one, where writing its value to all three
    // would make them equal.
    object.GetTransform().SetLocalScale({2, 1, 2});
    auto& renderer = object.AddComponent<MeshRenderer>();
    renderer.PropertyBlock().SetColor("_Color", Color(0, 1, 0, 1));
    ClipAnimation& pulse = MakePulse(object);
    ASSERT_TRUE(pulse.Play("Pulse"));
    // Half way, the factor is 1.25 and the alpha 0.5: x becomes 2 * 1.25 = 2.5 and y 1 * 1.25.
    pulse.Advance(0.25f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 2.5f);
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().y, 1.25f);
    EXPECT_FLOAT_EQ(renderer.PropertyBlock().GetColor("_Color").a, 0.5f);
    EXPECT_FLOAT_EQ(renderer.PropertyBlock().GetColor("_Color").g, 1);  // only the alpha is the curve's
    // Runs far past the 0.5 s: the clip stops, and the last factor stays applied, 2 * 1.5 = 3.
    pulse.Advance(1.0f);
    EXPECT_FALSE(pulse.IsPlaying());
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 3);
    // Played again, it starts from the authored scale, not from where the last play ended.
    pulse.Play("Pulse");
    // Play applies the values at time 0 by itself, with no Advance: 2 * 1 = 2. Building on the
    // scale left by the last play would give 3.
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, 2);

    // A renderer without a colour of its own fades its material's colour.
    SceneObject& disc = *scenes.CreateObject("Disc").Get();
    auto& plain = disc.AddComponent<MeshRenderer>();
    auto material = Material::Create("Orvo/Unlit");
    material->SetMainColor(Color(1, 0, 0));
    plain.SetSharedMaterial(material);
    ClipAnimation& fade = MakePulse(disc);
    fade.Play("Pulse");
    fade.Advance(0.25f);
    // Red comes from the material and 0.5 from the curve; the result is found in this renderer's
    // own property block.
    EXPECT_EQ(plain.PropertyBlock().GetColor("_Color"), Color(1, 0, 0, 0.5f));
}

TEST_F(ClipAnimationTest, AlphaGoesToTheCanvasGroupBeforeTheGraphic) {
    SceneObject& object = *scenes.CreateObject("Marker").Get();
    auto& image = object.AddComponent<UiImage>();
    ClipAnimation& pulse = MakePulse(object);
    pulse.Play("Pulse");
    pulse.Advance(0.4f);
    // 0.4 s of 0.5 s leaves an alpha of 1 - 0.8 = 0.2.
    EXPECT_NEAR(image.color.a, 0.2f, 1e-5f);
    auto& group = object.AddComponent<CanvasGroup>();
    // The group was added in mid-play and takes over from this step, at 0.45 s and alpha 0.1. The
    // image keeps its 0.2, so the clip drives one of them and not both.
    pulse.Advance(0.05f);
    EXPECT_NEAR(group.alpha, 0.1f, 1e-5f);
    EXPECT_NEAR(image.color.a, 0.2f, 1e-5f);
}

TEST_F(ClipAnimationTest, ACurveWithAPathDrivesThatChildAndAMissingOneNothing) {
    SceneObject& screen = *scenes.CreateObject("Screen").Get();
    SceneObject& panel = *scenes.CreateObject("Panel").Get();
    panel.SetParent(&screen, false);
    panel.GetTransform().SetLocalScale({2, 2, 2});
    auto& group = panel.AddComponent<CanvasGroup>();
    auto& animation = screen.AddComponent<ClipAnimation>();
    animation.AddClip("Open", 0.5f);
    animation.AddCurve({"Open", ClipProperty::Alpha, AnimationCurve::Linear(0, 0, 0.5f, 1), "Panel"});
    animation.AddCurve({"Open", ClipProperty::Scale, AnimationCurve::Linear(0, 0.5f, 0.5f, 1), "Panel"});
    // No child has this name. A fallback to the component's own object would show as a scale of 3
    // on the screen.
    animation.AddCurve({"Open", ClipProperty::Scale, AnimationCurve::Linear(0, 3, 0.5f, 3), "Gone"});
    animation.Play("Open");
    animation.Advance(0.25f);
    EXPECT_NEAR(group.alpha, 0.5f, 1e-5f);
    // Half way the factor is 0.75, on the panel's own scale of 2; at the end it is 1, which gives
    // 2 again.
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(screen.GetTransform().LocalScale().x, 1) << "the component's own object is not driven";
    animation.Advance(1);
    EXPECT_FLOAT_EQ(panel.GetTransform().LocalScale().x, 2);
    EXPECT_NEAR(group.alpha, 1, 1e-5f);
}

TEST_F(ClipAnimationTest, PositionAndRotationCurvesPoseATargetInPlaceOfTheComponentsObject) {
    SceneObject& screen = *scenes.CreateObject("Screen").Get();
    SceneObject& camera = *scenes.CreateObject("Camera").Get();
    camera.GetTransform().SetLocalPosition({5, 6, 7});
    auto& move = screen.AddComponent<ClipAnimation>();
    move.AddClip("Move", 1);
    // The empty path means the driven object itself: the target if one is set, else the
    // component's own.
    move.AddCurve({"Move", ClipProperty::PositionY, AnimationCurve::Linear(0, 8, 1, 2), ""});
    move.AddCurve({"Move", ClipProperty::RotationX, AnimationCurve::Linear(0, 30, 1, 10), ""});
    move.SetTarget(&camera);
    move.Play("Move");
    move.Advance(0.5f);
    // Only the axes the clip names move.
    EXPECT_EQ(camera.GetTransform().LocalPosition(), glm::vec3(5, 5, 7));
    EXPECT_NEAR(camera.GetTransform().LocalEulerAngles().x, 20, 1e-3f);
    EXPECT_EQ(screen.GetTransform().LocalPosition(), glm::vec3(0)) << "the component's own object stays";
    move.Advance(1);
    EXPECT_FLOAT_EQ(camera.GetTransform().LocalPosition().y, 2);
    // Without a target, the curves drive the component's own object again.
    move.SetTarget(nullptr);
    // Poses the object at the given time without a Play: y is 8 at time 0. The released camera
    // keeps its last value, 2.
    move.Sample("Move", 0);
    EXPECT_FLOAT_EQ(screen.GetTransform().LocalPosition().y, 8);
    EXPECT_FLOAT_EQ(camera.GetTransform().LocalPosition().y, 2);
}

TEST_F(ClipAnimationTest, ALoopingClipRepeatsUntilAnotherIsQueuedOrPlayed) {
    SceneObject& object = *scenes.CreateObject("Glow").Get();
    ClipAnimation& pulse = MakePulse(object);
    pulse.SetLooping("Pulse", true);
    pulse.Play("Pulse");
    pulse.Advance(1.35f);  // two and a bit rounds
    EXPECT_EQ(pulse.Current(), "Pulse");
    // Two whole rounds of 0.5 s come off: 1.35 - 1.0 = 0.35. The scale follows as 1 + 0.35.
    EXPECT_NEAR(pulse.Elapsed(), 0.35f, 1e-5f);
    EXPECT_NEAR(object.GetTransform().LocalScale().x, 1.35f, 1e-5f);
    pulse.PlayQueued("Rest");  // the loop finishes its round, then the queue goes on
    // 0.35 + 0.2 = 0.55, so the round ends at 0.5 and the remaining 0.05 s goes to the queued
    // clip. Dropping it would make chained clips run late.
    pulse.Advance(0.2f);
    EXPECT_EQ(pulse.Current(), "Rest");
    EXPECT_NEAR(pulse.Elapsed(), 0.05f, 1e-5f);
    pulse.SetLooping("Rest", true);
    // Gives the clip a length of 0 while it is playing. Taking rounds of 0 s off the elapsed time
    // would never use it up, so Advance must return all the same.
    pulse.AddClip("Rest", 0);  // a loop of length 0 must not hang the frame
    pulse.Advance(0.1f);
    EXPECT_EQ(pulse.Current(), "Rest");
}

}  // namespace
}  // namespace orvo
