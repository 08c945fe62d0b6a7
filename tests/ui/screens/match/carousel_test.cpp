// The match search's pitch carousel: it always lands on the target picture (from any phase of the spin,
// one picture past it included), slows from 10000 to 300 units a second over 2 s, bounces as the landing
// speed says and comes to rest where it started; the controller finds pitches by id, shows the player's own
// pitch first and turns the strip's events into flags once per launch.
#include <gtest/gtest.h>

#include "support/scene_frames.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_image.h"
#include "ui/screens/home/home_fixture.h"
#include "ui/screens/match/carousel/carousel_controller.h"
#include "ui/screens/match/carousel/looping_carousel.h"

namespace orvo {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

/// Lends a 1x1 picture for any name and counts what is still lent.
class PictureShelf final : public ISpriteSource {
public:
    Task<std::shared_ptr<const Sprite>> LoadSprite(std::string name, CancellationToken) override {
        // Loads count up and unloads count down whatever the name, so zero at the end means that
        // everything lent was given back.
        ++lent;
        co_return Sprite::FromTexture(name, std::make_shared<Texture2D>(1, 1));
    }
    void UnloadSprite(const std::string&) override { --lent; }
    int lent = 0;
};

// Three slots, each 120 units high, show four pictures, so the strip has to reuse its slots to
// show them all. The references are assigned before Initialize, which receives the pictures.
class Carousel : public ::testing::Test, public testing::SceneFrames {
public:
    Carousel() {
        SceneObject& root = *scenes.CreateObject("Carousel").Get();
        root.AddComponent<RectTransform>();
        fade = &root.AddComponent<CanvasGroup>();
        SceneObject& container = *scenes.CreateObject("Container").Get();
        container.SetParent(&root, false);
        containerRect = &container.AddComponent<RectTransform>();
        // A rest position other than zero lets the tests tell a return to the starting place from
        // a reset to 0.
        containerRect->anchoredPosition = {0, 40};
        strip = &root.AddComponent<LoopingCarousel>();
        for (int i = 0; i < 3; ++i) {
            SceneObject& slot = *scenes.CreateObject("Slot").Get();
            slot.SetParent(&container, false);
            slot.AddComponent<RectTransform>().sizeDelta = {300, 120};
            strip->_carouselItems.emplace_back(&slot.AddComponent<UiImage>());
        }
        strip->_carouselContainer = Ref<RectTransform>(containerRect);
        strip->_fadeCanvas = Ref<CanvasGroup>(fade);
        for (int i = 0; i < 4; ++i)
            pictures.push_back(Sprite::FromTexture("Pitch" + std::to_string(i), std::make_shared<Texture2D>(1, 1)));
        strip->Initialize({pictures.begin(), pictures.end()});
        Frames(1);
    }
    LoopingCarousel* strip = nullptr;
    RectTransform* containerRect = nullptr;
    CanvasGroup* fade = nullptr;
    std::vector<std::shared_ptr<const Sprite>> pictures;
};

TEST_F(Carousel, AlwaysLandsOnTheTargetFromAnyPhaseOfTheSpin) {
    for (int target = 0; target < 4; ++target) {
        for (int spinFrames : {0, 5, 11, 17, 23, 40}) {
            SCOPED_TRACE(::testing::Message() << "target " << target << " after " << spinFrames << " frames");
            // Starts on a picture other than the target, so a strip that never moved could not
            // pass.
            strip->SetCarouselSpriteIndex(target == 0 ? 2 : 0);
            int bounces = 0, completes = 0, slowing = 0;
            Disposable a = strip->BounceStartedEvent.Subscribe([&] { ++bounces; });
            Disposable b = strip->ScrollCompleteEvent.Subscribe([&] { ++completes; });
            Disposable c = strip->DeacceleratingStartedEvent.Subscribe([&] { ++slowing; });
            strip->StartScroll();
            // StartScroll sets the strip spinning through its own routines. With those stopped,
            // only the StepSpin and StepBounce calls below move it, and the frame count is exact.
            strip->StopAllRoutines();  // stepped by hand below
            for (int i = 0; i < spinFrames; ++i)
                ASSERT_TRUE(strip->StepSpin(kFrame));
            // At full speed a frame covers about 167 units, roughly 1.4 pictures, so the different
            // frame counts leave the strip at different points between two pictures when it is
            // told to stop.
            strip->ScrollToItem(target);
            int frames = 0;
            // The cap of 2000 steps turns a strip that never lands into a failed expectation
            // instead of an endless loop.
            while (strip->StepSpin(kFrame) && frames < 2000)
                ++frames;
            EXPECT_GE(frames * kFrame, 1.9f) << "it lands only once it has slowed to the buffer speed";
            EXPECT_EQ(strip->SlotSprite(0), pictures[static_cast<std::size_t>(target)].get());
            EXPECT_EQ(bounces, 1);
            int settle = 0;
            // The bounce is stepped separately once the spin has ended; by its end the completion
            // must have been raised exactly once.
            while (strip->StepBounce(kFrame) && settle < 2000)
                ++settle;
            EXPECT_EQ(completes, 1);
            EXPECT_EQ(slowing, 1);
            EXPECT_FLOAT_EQ(containerRect->anchoredPosition.y, 40) << "at rest where it started";
            EXPECT_EQ(strip->SlotSprite(0), pictures[static_cast<std::size_t>(target)].get());
        }
    }
}

TEST_F(Carousel, AFrameLongerThanOnePictureStillLeavesTheStripInPlace) {
    strip->SetCarouselSpriteIndex(0);
    strip->StartScroll();
    strip->StopAllRoutines();
    // 2500 units are twenty whole slots of 120 plus 100, so the offset has to wrap many times
    // within the step. Taking off a single slot would leave it far outside the range from -120 to
    // 0 checked below.
    ASSERT_TRUE(strip->StepSpin(0.25f));  // 2500 units: some twenty pictures in one frame
    EXPECT_GT(strip->HeightOffset(), -120.0f);
    EXPECT_LE(strip->HeightOffset(), 0.0f);
    EXPECT_GT(containerRect->anchoredPosition.y, 40 - 120.0f);
}

TEST_F(Carousel, SlowsFromFullSpeedToItsLeastOverTwoSeconds) {
    strip->SetCarouselSpriteIndex(0);
    strip->ScrollToItem(3);
    // The offset moves by speed x time: at full speed first, at the least speed once two seconds have gone.
    float before = strip->HeightOffset();
    strip->StepSpin(kFrame);
    float moved = before - strip->HeightOffset();
    // The speed drops by 9700 over two seconds, hence the division by 2: after one frame it is
    // about 9919 units a second, which moves the strip about 165 units.
    EXPECT_NEAR(moved, (10000 + (300 - 10000) * kFrame / 2) * kFrame, 120.0f);  // one slot may wrap (+120)
    // With the first step above, 119 more make 120 frames, the full two seconds. The work is done
    // in the condition, which also ends the loop if the strip lands early.
    for (int i = 0; i < 119 && strip->StepSpin(kFrame); ++i) {
    }
    before = strip->HeightOffset();
    if (strip->StepSpin(kFrame)) {
        moved = before - strip->HeightOffset();
        // A wrap adds 120 to the offset and makes the difference negative. At 300 units a second a
        // frame moves 5 units, so a wrapped one reads -115 and is put back to 5.
        if (moved < 0)
            moved += 120;
        EXPECT_NEAR(moved, 300 * kFrame, 0.01f);
    }
}

// The expected values follow v = speed / 500 and w = speed / 1000: overshoot is v kept between 2
// and 15, settle rate is w but at least 2, and the frequencies fit 5 + 0.7 w. At 3000 that gives
// 6, 3 and 7.1. A negative speed falls to the lower limits 2, 2 and 5.
TEST(CarouselBounce, ItsOvershootSettleRateAndFrequencyFollowTheLandingSpeed) {
    struct Case {
        float speed, overshoot, settle, frequency;
    };
    // 500: v = 1 and w = 0.5 are both raised to 2; 10000: v = 20 and w = 10, the first capped at 15.
    for (const Case& c : {Case{500, 2, 2, 5.35f}, Case{10000, 15, 10, 12}, Case{3000, 6, 3, 7.1f}, Case{-50, 2, 2, 5}}) {
        SceneManager scenes;
        auto& strip = scenes.CreateObject("Strip")->AddComponent<LoopingCarousel>();
        strip.BeginBounce(c.speed);
        EXPECT_FLOAT_EQ(strip.BounceOvershoot(), c.overshoot) << c.speed;
        EXPECT_FLOAT_EQ(strip.BounceSettleRate(), c.settle) << c.speed;
        EXPECT_NEAR(strip.BounceFrequency(), c.frequency, 1e-4) << c.speed;
        scenes.UnloadAll();
    }
}

TEST_F(Carousel, IndexesOutsideThePicturesAreRefused) {
    // With four pictures the last valid index is 3, so 4 tests the first one past the end.
    for (int bad : {4, 99, -1}) {
        // The inner handler checks the message and rethrows, so that the outer macro can still
        // check the type.
        EXPECT_THROW(
            {
                try {
                    strip->ScrollToItem(bad);
                } catch (const std::runtime_error& error) {
                    EXPECT_STREQ(error.what(), "index out of bounds!");
                    throw;
                }
            },
            std::runtime_error);
        EXPECT_THROW(strip->SetCarouselSpriteIndex(bad), std::runtime_error);
    }
    // The refused calls must leave no trace: the index is checked before any slowing begins.
    EXPECT_FALSE(strip->IsDecelerating());
}

TEST_F(Carousel, HidingDeactivatesAtOnceAndTheFadeEndsInactive) {
    strip->SetCarouselSpriteIndex(1);
    Frames(70);
    EXPECT_FLOAT_EQ(fade->alpha, 1);
    strip->ShowCarousel(false);
    // The container is switched off at once while the fade still has to run. The fade can go on
    // because the canvas group and the strip sit on the root, not on the container.
    EXPECT_FALSE(containerRect->GetSceneObject().IsActiveSelf());
    Frames(70);
    EXPECT_FLOAT_EQ(fade->alpha, 0);
    EXPECT_FALSE(containerRect->GetSceneObject().IsActiveSelf());
}

TEST_F(Carousel, TheControllerLandsOnThePitchAskedForAndRaisesEachFlagOncePerLaunch) {
    test::ReadOnlyDataModel model(test::HomeConfigs(), test::HomePlayer());
    // The controller keeps a plain pointer to this local shelf, which is why it is destroyed
    // inside the test and not left to the fixture.
    PictureShelf shelf;
    auto& controller = strip->GetSceneObject().AddComponent<CarouselController>();
    controller._loopingCarousel = Ref<LoopingCarousel>(strip);
    controller.sprites = &shelf;
    Task<> loading = controller.Initialize(model);
    Frames(1);
    ASSERT_TRUE(loading.IsCompleted());
    loading.Result();
    // The two pitches of the model have replaced the four pictures given by the fixture.
    EXPECT_EQ(strip->SpriteCount(), 2);
    // Ids are matched without regard to case, and an unknown one gives -1 rather than an error.
    EXPECT_EQ(controller.GetPitchIndex("PITCH_AWAY"), 1);
    EXPECT_EQ(controller.GetPitchIndex("nowhere"), -1);

    controller.ShowCarouselImage();
    EXPECT_EQ(strip->CurrentSpriteIndex(), 0) << "the player's own pitch first";
    for (int launch = 0; launch < 2; ++launch) {
        controller.StartScroll();
        Frames(10);
        // In the second launch this also shows that StartScroll clears the flag left set by the
        // first.
        EXPECT_FALSE(controller.IsDeaccelerating);
        // The strip itself refuses -1 with an exception, so the controller has to replace an
        // unknown pitch with the first picture before passing it on.
        controller.ScrollToIndex(launch == 0 ? "pitch_away" : "an unknown pitch");
        EXPECT_TRUE(controller.IsDeaccelerating);
        // Four seconds cover the two-second slowdown and the bounce after it.
        Frames(60 * 4);
        EXPECT_TRUE(controller.IsBounceStarted);
        EXPECT_TRUE(controller.IsScrollComplete);
        EXPECT_EQ(strip->CurrentSpriteIndex(), launch == 0 ? 1 : 0) << "an unknown pitch lands on the first";
    }
    Destroy(controller);
    Frames(1);
    EXPECT_EQ(shelf.lent, 0) << "the pictures are given back";
}

}  // namespace
}  // namespace orvo
