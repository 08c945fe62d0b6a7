// The tweened animation of user-interface elements: resting at its start when restarted and paused, its
// tracks' values on the way and at their ends, endless and forth-and-back tracks, and the frames that
// drive it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/widgets/ui_tween_animation.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

// Uses the world for its scene and its frames only; the panel manager is never started here.
class UiTweenAnimationTest : public UIFixture {
protected:
    UiTweenAnimationTest() {
        element = scenes.CreateObject("Element");
        rect = &element->AddComponent<RectTransform>();
        group = &element->AddComponent<CanvasGroup>();
        // The animation sits on an object of its own, apart from the element it moves, so a test
        // can deactivate it and leave the element active.
        animation = &scenes.CreateObject("Animation")->AddComponent<UiTweenAnimation>();
    }
    // Linear easing makes each expected value a plain proportion of elapsed time. Alpha reads only
    // x of the two vectors, and rotation is given in degrees about z.
    UiTweenTrack Track(UiTweenProperty property, glm::vec3 from, glm::vec3 to, float duration, float delay = 0) {
        UiTweenTrack track;
        track.target = element;
        track.property = property;
        track.from = from;
        track.to = to;
        track.duration = duration;
        track.delay = delay;
        track.ease = Ease::Linear;
        return track;
    }

    Ref<SceneObject> element;
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    UiTweenAnimation* animation = nullptr;
};

TEST_F(UiTweenAnimationTest, RestsAtItsStartMovesEveryTrackAndEndsAtTheirEnds) {
    animation->_tracks = {Track(UiTweenProperty::AnchoredPosition, {720, 40, 0}, {300, 40, 0}, 0.5f),
                          Track(UiTweenProperty::Alpha, {0, 0, 0}, {1, 0, 0}, 0.2f, 0.3f),
                          Track(UiTweenProperty::Scale, {2, 2, 1}, {1, 1, 1}, 0.4f),
                          Track(UiTweenProperty::Rotation, {0, 0, 0}, {0, 0, 90}, 0.4f)};
    // The duration is the latest end among the tracks, delay included: 0.5 for the position, 0.3 +
    // 0.2 for the alpha and 0.4 for the other two.
    EXPECT_FLOAT_EQ(animation->Duration(), 0.5f);
    animation->Restart();
    // Restart has already put the start values on the element, so pausing at once holds them
    // through the ten frames.
    animation->Pause();
    Frames(10);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(720, 40)) << "paused at its start";
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_TRUE(animation->IsActive());
    EXPECT_FALSE(animation->IsPlaying());

    animation->Play();
    // Halfway through the 0.5 s move, x is 720 - 420 * 0.5 = 510. The scale is 0.25 / 0.4 = 0.625
    // of the way, which gives 2 - 0.625 = 1.375.
    animation->Advance(0.25f);
    EXPECT_NEAR(rect->anchoredPosition.x, 510, 1e-3);
    EXPECT_FLOAT_EQ(group->alpha, 0) << "the alpha's track waits for its delay";
    EXPECT_NEAR(element->GetTransform().LocalScale().x, 1.375f, 1e-4);
    // At 0.4 s in total the alpha is 0.1 s into its 0.2 s, hence 0.5, while the rotation has just
    // reached its end.
    animation->Advance(0.15f);
    EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
    EXPECT_NEAR(element->GetTransform().LocalEulerAngles().z, 90, 1e-2);
    // Steps far past the end: the tracks must stop exactly on their end values and not run beyond
    // them, so most checks compare exactly.
    animation->Advance(1);
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(300, 40));
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_EQ(element->GetTransform().LocalScale(), glm::vec3(1, 1, 1));
    EXPECT_FALSE(animation->IsPlaying()) << "over once the last track has ended";

    animation->Restart();
    EXPECT_EQ(rect->anchoredPosition, glm::vec2(720, 40)) << "a restart starts again from the start";
}

TEST_F(UiTweenAnimationTest, AnEndlessTrackRunsUntilStoppedAndFramesDriveItOnlyWhileItsObjectIsActive) {
    UiTweenTrack turn = Track(UiTweenProperty::Rotation, {0, 0, 0}, {0, 0, -360}, 1);
    // Zero loops means endless, not none.
    turn.loops = 0;
    animation->_tracks = {turn};
    animation->Restart();
    animation->Advance(2.25f);
    EXPECT_TRUE(animation->IsPlaying());
    // After 2.25 turns of -360 degrees the angle is a quarter turn back. Adding 720 before the
    // remainder maps both -90 and 270 to 270, whichever form the transform returns.
    EXPECT_NEAR(std::fmod(element->GetTransform().LocalEulerAngles().z + 720.0f, 360.0f), 270, 0.1f);
    animation->Stop();
    EXPECT_FALSE(animation->IsPlaying());

    // Asks the track directly, without an animation. Going from 0.5 to 1, a quarter into the
    // second loop is 1 - 0.125 = 0.875, and a quarter into the third is 0.5 + 0.125 = 0.625.
    UiTweenTrack pulse = Track(UiTweenProperty::Alpha, {0.5f, 0, 0}, {1, 0, 0}, 1);
    pulse.loops = 0;
    pulse.pingPong = true;
    EXPECT_NEAR(pulse.ValueAt(0.5f).x, 0.75f, 1e-4);
    EXPECT_NEAR(pulse.ValueAt(1.25f).x, 0.875f, 1e-4) << "the second loop runs back";
    EXPECT_NEAR(pulse.ValueAt(2.25f).x, 0.625f, 1e-4) << "and the third forth again";

    // The stopped animation still has its turning track, and from here only frames move it. Six
    // frames are 0.1 s, at most 36 degrees; the loose bound accepts the angle in either sign.
    animation->Restart();
    Frames(6);
    const float turned = element->GetTransform().LocalEulerAngles().z;
    EXPECT_GT(std::abs(turned), 0.5f) << "the frames move it on";
    // Switches off the animation's object and not the element, so an unchanged angle means that
    // the driving stopped.
    animation->GetSceneObject().SetActive(false);
    Frames(6);
    EXPECT_FLOAT_EQ(element->GetTransform().LocalEulerAngles().z, turned) << "hidden, it does not run";
}

}  // namespace
}  // namespace orvo::test
