// The camera dolly's linear move along its spline, the timeline's control clips starting and stopping the
// dolly and a tween animation, and the video widget's render texture, kept for a video of the same size.
#include <gtest/gtest.h>

#include "engine/animation/playable_director.h"
#include "engine/animation/spline_dolly.h"
#include "engine/render/texture.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/layout/size_fitters.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/video/video_player.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/widgets/spline_dolly_mover.h"
#include "ui/framework/widgets/tween_animation.h"
#include "ui/framework/widgets/ui_video_player.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

// Steps the camera mover, the timeline controls and the video widget through frames, using
// components assembled by hand. MakeMover supplies a camera on a straight spline, and three tests
// move it: by direct calls, from a director's control track and from a panel's timeline. The
// expected positions follow from the frame counts and step lengths passed to Frames. The last test
// changes clips in the video widget and compares the textures its image shows.
class DollyAndTimeControlTest : public UIFixture {
protected:
    CinemachineSplineDollyMover& MakeMover(float travel) {
        Ref<SceneObject> camera = scenes.CreateObject("Camera");
        auto& dolly = camera->AddComponent<SplineDolly>();
        // The knots lie 10 units apart on x, so a normalised position of 0.5 is x = 5.
        dolly.knots = {{0, 0, 0}, {10, 0, 0}};
        // Set to Distance before the mover is added, so that the mover has to change it to
        // Normalized itself.
        dolly.positionUnits = SplinePositionUnits::Distance;
        auto& mover = camera->AddComponent<CinemachineSplineDollyMover>();
        mover.travelDuration = travel;
        return mover;
    }
};

TEST_F(DollyAndTimeControlTest, TheMoveIsLinearAndBackwardStartsAgainFromTheEnd) {
    CinemachineSplineDollyMover& mover = MakeMover(5);
    ASSERT_NE(mover.Dolly(), nullptr);
    EXPECT_EQ(mover.Dolly()->positionUnits, SplinePositionUnits::Normalized);
    mover.PlayForward();
    Frames(25, 0.1);  // 2.5 s
    // 2.5 s of a 5 s move is 0.5. One 0.1 s frame covers 0.1 / 5 = 0.02, so the tolerance allows a
    // single frame of lag.
    EXPECT_NEAR(mover.Dolly()->cameraPosition, 0.5f, 0.021f);
    EXPECT_NEAR(mover.Dolly()->GetSceneObject().GetTransform().Position().x, 5.0f, 0.25f) << "half way along";
    mover.PlayBackward();
    // One frame back from the end gives about 0.98; continuing from the middle would give about
    // 0.48.
    Frames(1, 0.1);
    EXPECT_NEAR(mover.Dolly()->cameraPosition, 1.0f, 0.021f) << "from 1, not from where it was";
    mover.Stop();
    const float held = mover.Dolly()->cameraPosition;
    Frames(10, 0.1);
    EXPECT_EQ(mover.Dolly()->cameraPosition, held);
    mover.PlayForward();
    // 6 s is longer than the 5 s move, so the position has to stop at exactly 1 and not run past
    // it.
    Frames(60, 0.1);
    EXPECT_EQ(mover.Dolly()->cameraPosition, 1.0f);
    EXPECT_FALSE(mover.IsMoving());

    // Without a dolly on its object the mover switches itself off.
    Ref<SceneObject> bare = scenes.CreateObject("Bare");
    auto& lost = bare->AddComponent<CinemachineSplineDollyMover>();
    Frames(1);
    EXPECT_FALSE(lost.IsEnabled());
}

TEST_F(DollyAndTimeControlTest, AControlClipStartsItsSubjectsAndItsEndStopsThem) {
    // The 10 s travel far outlasts the control clip, so a stop at the clip's end leaves the camera
    // part way along.
    CinemachineSplineDollyMover& mover = MakeMover(10);
    Ref<SceneObject> stats = scenes.CreateObject("Stats");
    auto& rect = stats->AddComponent<RectTransform>();
    rect.anchoredPosition = {100, 0};
    auto& slide = stats->AddComponent<TweenAnimation>();
    slide._duration = 1;
    // The offset is added to the authored position: the slide runs from 100 + 400 = 500 back to
    // 100.
    slide._fromOffset = {400, 0};
    slide._ease = Ease::Linear;
    Ref<SceneObject> controls = scenes.CreateObject("Controls");
    // Both controls sit on the one object the track is bound to, so a single clip drives the
    // camera and the slide.
    controls->AddComponent<CineMachineMoverTimeControl>()._mover = Ref<CinemachineSplineDollyMover>(&mover);
    controls->AddComponent<LitMotionTimeControl>()._animation = Ref<TweenAnimation>(&slide);
    Ref<SceneObject> timeline = scenes.CreateObject("Timeline");
    auto& director = timeline->AddComponent<PlayableDirector>();
    // Off, so that the timeline's time starts at the Play call below.
    director._playOnAwake = false;
    director._wrapMode = DirectorWrapMode::Hold;
    DirectorTrack track;
    track.name = "Controls";
    track.kind = DirectorTrackKind::Control;
    track.binding = controls;
    track.clips = {DirectorTrackClip{0.5f, 1.0f, ""}};
    director._tracks = {track};
    director._duration = 3;
    director.Play();
    // 0.3 s in, while the clip starts at 0.5 s.
    Frames(3, 0.1);
    EXPECT_FALSE(mover.IsMoving()) << "before its clip";
    // Now at 0.7 s, early enough that the slide is still on its way to 100.
    Frames(4, 0.1);  // into the clip
    EXPECT_TRUE(mover.IsMoving());
    EXPECT_TRUE(slide.IsPlaying());
    EXPECT_GT(rect.anchoredPosition.x, 100);
    // Now at 1.7 s.
    Frames(10, 0.1);  // past its end
    EXPECT_FALSE(mover.IsMoving());
    const float held = mover.Dolly()->cameraPosition;
    // Strictly between the ends: the stop holds the camera where it was and snaps it to neither 0
    // nor 1.
    EXPECT_GT(held, 0);
    EXPECT_LT(held, 1);
    EXPECT_FALSE(slide.IsPlaying());
    slide.Restart();
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(500, 0)) << "a restart begins at its offset";
    // Complete jumps to the authored position at once; no frame runs before the check.
    slide.Complete();
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(100, 0));
}

/// A panel of no screen of its own, for what every panel does with its timeline.
class TimelinePanel : public UIPanel {
public:
    std::string GetPanelName() const override { return "UITimelinePanel"; }
    ORVO_TYPE(TimelinePanel, UIPanel);
};
ORVO_REGISTER(TimelinePanel) {}

TEST_F(DollyAndTimeControlTest, APanelsCameraTransitionFollowsItsTimelineByAFrameAndNeverMovesWithoutOne) {
    CinemachineSplineDollyMover& mover = MakeMover(1);
    Ref<SceneObject> object = scenes.CreateObject("Panel");
    auto& panel = object->AddComponent<TimelinePanel>();
    panel._cameraTransition = Ref<CinemachineSplineDollyMover>(&mover);
    Frames(1);
    panel.PlayTimeline();  // no timeline: nothing plays, the camera stays
    // A transition starts a frame after its timeline, so checking without running frames would
    // prove nothing.
    Frames(3, 0.1);
    EXPECT_FALSE(mover.IsMoving());
    EXPECT_EQ(mover.Dolly()->cameraPosition, 0.0f);

    auto& timeline = object->AddComponent<ClipAnimation>();
    timeline.AddClip("Intro", 1);
    panel._timeline = Ref<ClipAnimation>(&timeline);
    // Has to match the name given to AddClip above.
    panel._timelineClip = "Intro";
    panel.PlayTimeline();
    EXPECT_TRUE(timeline.IsPlaying());
    EXPECT_FALSE(mover.IsMoving()) << "the move waits a frame";
    Frames(1, 0.1);
    EXPECT_TRUE(mover.IsMoving());
    // 1.5 s is enough for the 1 s travel set by MakeMover.
    Frames(15, 0.1);
    EXPECT_EQ(mover.Dolly()->cameraPosition, 1.0f) << "played forward to its end";
}

class VideoWidgetTest : public UIFixture {};

std::shared_ptr<VideoClip> Clip(int width, int height) {
    // Three frames of four bytes per pixel; a 32 by 16 frame takes 2048 bytes. The cast makes the
    // product a size_t from its first step.
    std::vector<std::vector<std::uint8_t>> frames(3, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 200));
    return std::make_shared<VideoClip>("clip", EncodeVideo(frames, width, height, 10));
}

TEST_F(VideoWidgetTest, ARenderTextureOfTheVideosSizeIsKeptForTheSameSizeAndReplacedForAnother) {
    Ref<SceneObject> object = scenes.CreateObject("Video");
    // Kept inactive while the references are filled in, so the widget has all of them when it is
    // activated.
    object->SetActive(false);
    Ref<SceneObject> imageObject = scenes.CreateObject("Image");
    imageObject->SetParent(object.Get(), false);
    auto& image = imageObject->AddComponent<UiImage>();
    auto& fitter = imageObject->AddComponent<AspectRatioFitter>();
    auto& player = object->AddComponent<VideoPlayer>();
    auto& widget = object->AddComponent<UIVideoPlayer>();
    widget._videoPlayer = Ref<VideoPlayer>(&player);
    widget._videoImage = Ref<UiImage>(&image);
    widget._aspectRatioFitter = Ref<AspectRatioFitter>(&fitter);
    object->SetActive(true);
    EXPECT_FALSE(image.IsEnabled());
    widget.SetVideoClipAndShow(nullptr);  // no clip: nothing changes
    EXPECT_FALSE(player.IsPrepared());

    widget.SetVideoClipAndShow(Clip(32, 16));
    EXPECT_FALSE(image.IsEnabled()) << "off until the clip is prepared";
    Frames(2);
    EXPECT_TRUE(image.IsEnabled());
    EXPECT_TRUE(player.IsPlaying());
    // The cast gives null for any other kind of texture, which the next check catches.
    auto first = std::dynamic_pointer_cast<RenderTexture>(image.ShownTexture());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Width(), 32);
    EXPECT_EQ(first->DepthBits(), 0);
    EXPECT_FLOAT_EQ(fitter.aspectRatio, 2.0f);
    // A version above zero means a video frame has been written into the texture.
    EXPECT_GT(first->WrittenVersion(), 0u);

    // This is a new clip object, so keeping the texture depends on the size and not on the clip
    // being the same.
    widget.SetVideoClipAndShow(Clip(32, 16));
    Frames(2);
    EXPECT_EQ(image.ShownTexture(), first) << "the same size keeps its texture";
    // Only the width differs, and that alone calls for a new texture.
    widget.SetVideoClipAndShow(Clip(16, 16));
    Frames(2);
    EXPECT_NE(image.ShownTexture(), first);
    EXPECT_EQ(image.ShownTexture()->Width(), 16);

    widget.HideVideo();
    EXPECT_EQ(image.ShownTexture(), nullptr);
    // Hiding switches off the image's whole object, whereas preparing a clip only disables the
    // image component.
    EXPECT_FALSE(imageObject->IsActiveSelf());
}

}  // namespace
}  // namespace orvo::test
