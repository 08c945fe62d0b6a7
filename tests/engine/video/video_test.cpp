// Clips round the encoder and the decoder: the pictures come back at their size, rate and colours, a bad
// stream is refused naming the clip, and the player writes the frames into its render texture as the clock
// passes them, looping or stopping at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/render/texture.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/video/video_player.h"

namespace orvo {
namespace {

// Encodes short clips of flat colours in memory and reads them back, picture by picture through
// VideoDecoder and over time through VideoPlayer. Flat derives each frame's colour from its index,
// so a decoded picture can be checked against the same function that drew it, and MakeClip wraps
// the encoded bytes for both routes. The player tests run on a virtual clock that moves only as
// Frames runs the loop, so their timing does not depend on the machine's speed.
constexpr int kWidth = 40, kHeight = 24;  // not a multiple of the codec's blocks

/// Frame i is one flat colour, its own.
std::vector<std::uint8_t> Flat(int i) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (std::size_t p = 0; p < rgba.size(); p += 4) {
        // Frame 0 is (0, 200, 120) and frame 4 is (160, 80, 120). Indices up to 6 fit in a byte;
        // at 7 red would be 280 and green -10, and both would wrap.
        rgba[p] = static_cast<std::uint8_t>(40 * i);
        rgba[p + 1] = static_cast<std::uint8_t>(200 - 30 * i);
        rgba[p + 2] = 120;
        rgba[p + 3] = 255;
    }
    return rgba;
}

std::shared_ptr<VideoClip> MakeClip(int frames, int fps = 10) {
    std::vector<std::vector<std::uint8_t>> pictures;
    for (int i = 0; i < frames; ++i)
        pictures.push_back(Flat(i));
    return std::make_shared<VideoClip>("test.ogv", EncodeVideo(pictures, kWidth, kHeight, fps, 63));
}

TEST(VideoClip, FramesComeBackAtTheirSizeRateAndColours) {
    // A rate of 12 differs from MakeClip's default of 10, so the value read back must have come
    // through the stream.
    auto clip = MakeClip(5, 12);
    EXPECT_EQ(clip->Width(), kWidth);
    EXPECT_EQ(clip->Height(), kHeight);
    EXPECT_DOUBLE_EQ(clip->FramesPerSecond(), 12);
    VideoDecoder decoder(*clip);
    std::vector<std::uint8_t> rgba;
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(decoder.NextFrame(rgba)) << "frame " << i;
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(kWidth) * kHeight * 4);
        const std::vector<std::uint8_t> expected = Flat(i);
        // Samples the first pixel, the start of the middle row and the last pixel, at bytes 0,
        // 1920 and 3836 of 3840. The codec is lossy, hence the tolerance of 12; neighbouring
        // frames differ by 40 in red and 30 in green, so a frame out of order still fails.
        for (std::size_t p : {std::size_t{0}, rgba.size() / 2, rgba.size() - 4})
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(rgba[p + c], expected[p + c], 12) << "frame " << i << " byte " << p + c;
    }
    EXPECT_FALSE(decoder.NextFrame(rgba)) << "the end of the stream";
    decoder.Rewind();
    ASSERT_TRUE(decoder.NextFrame(rgba));
    EXPECT_NEAR(rgba[0], Flat(0)[0], 12) << "rewound to the first frame";
}

TEST(VideoClip, ABadStreamIsRefusedNamingTheClip) {
    const std::vector<std::uint8_t> good = MakeClip(3)->Bytes();
    std::vector<std::uint8_t> noise(2000);
    // A fixed seed gives the same noise on each run with the same C library.
    std::srand(5);
    for (auto& byte : noise)
        byte = static_cast<std::uint8_t>(std::rand());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    for (const Case& c : {Case{"empty", {}}, Case{"noise", noise},
                          Case{"cut inside its headers", std::vector<std::uint8_t>(good.begin(), good.begin() + 80)}}) {
        // Only VideoError is caught, so a stream refused with another type of exception escapes
        // and fails the test.
        try {
            VideoClip clip(std::string("bad-") + c.name, c.bytes);
            ADD_FAILURE() << c.name << " was taken";
        } catch (const VideoError& error) {
            EXPECT_NE(std::string(error.what()).find(std::string("bad-") + c.name), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW(VideoClip::Load("/nonexistent/clip.ogv"), VideoError);
    // An empty list of pictures is the caller's mistake and raises invalid_argument, while a clip
    // that cannot be read raises VideoError.
    EXPECT_THROW(EncodeVideo({}, kWidth, kHeight, 10), std::invalid_argument);
}

class VideoPlayerTest : public ::testing::Test {
protected:
    VideoPlayerTest() {
        Clock::SetMain(&clock);
        loop.SetFixedDelta(0.05);
    }
    ~VideoPlayerTest() override {
        // Objects are unloaded while the clock is still the main one, so a component that asks for
        // it during its own destruction finds it.
        manager.UnloadAll();
        Clock::SetMain(nullptr);
    }
    VideoPlayer& Make() { return manager.CreateObject("Video")->AddComponent<VideoPlayer>(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            loop.RunFrame();
    }

    // The order matters: the scheduler takes the clock's address and the loop takes all three
    // others, so they are built before it and destroyed after it.
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    SceneManager manager;
    EngineLoop loop{manager, clock, scheduler};
};

TEST_F(VideoPlayerTest, PreparedOnTheNextFrameThenFramesReachTheTargetAndLoop) {
    VideoPlayer& player = Make();
    player.SetClip(MakeClip(4, 10));  // 0.4 s
    int prepared = 0;
    Disposable listening = player.PrepareCompleted().Subscribe([&](VideoPlayer& p) {
        ++prepared;
        p.targetTexture = std::make_shared<RenderTexture>(p.Width(), p.Height(), 0);
        p.Play();
    });
    player.Prepare();
    EXPECT_EQ(prepared, 0) << "announced on the next frame";
    // The size is known as soon as Prepare returns, although the event waits for the next frame.
    // The handler relies on it to make a target that fits.
    EXPECT_EQ(player.Width(), kWidth);
    Frames(1);
    EXPECT_EQ(prepared, 1);
    ASSERT_NE(player.targetTexture, nullptr);
    EXPECT_EQ(player.targetTexture->WrittenVersion(), 1u) << "the first frame, as play starts";
    Frames(20);  // a second: past the end, and on from the start again
    EXPECT_TRUE(player.IsPlaying());
    // At 10 frames a second, one more second brings about ten frames after the first. Nine from a
    // clip of four means it went round more than once, and the lower bound leaves room for
    // rounding at frame boundaries.
    EXPECT_GE(player.FramesShown(), 9);
    EXPECT_EQ(prepared, 1);
}

TEST_F(VideoPlayerTest, WithoutLoopingItStopsAtTheLastFrameAndWithoutAClipNothingHappens) {
    VideoPlayer& idle = Make();
    // Without a clip both calls return quietly and leave the player unprepared and stopped.
    idle.Prepare();
    idle.Play();
    EXPECT_FALSE(idle.IsPrepared());
    EXPECT_FALSE(idle.IsPlaying());

    VideoPlayer& player = Make();
    player.isLooping = false;
    player.SetClip(MakeClip(3, 10));
    player.Prepare();
    player.targetTexture = std::make_shared<RenderTexture>(kWidth, kHeight, 0);
    player.Play();
    Frames(20);
    EXPECT_FALSE(player.IsPlaying());
    // Three frames last 0.3 s, well within the 20 frames run, and none is counted twice while the
    // player stands at the end.
    EXPECT_EQ(player.FramesShown(), 3);
    // A target of another size is left alone.
    player.targetTexture = std::make_shared<RenderTexture>(8, 8, 0);
    // Stop followed by Play starts the finished clip again. The new 8 x 8 target does not match
    // the 40 x 24 clip, so its version stays at 0.
    player.Stop();
    player.Play();
    Frames(5);
    EXPECT_EQ(player.targetTexture->WrittenVersion(), 0u);
}

}  // namespace
}  // namespace orvo
