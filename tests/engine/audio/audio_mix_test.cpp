/*
 * Plays constant-level sounds through a small bus tree and reads the applied gain straight from
 * the mixed samples. Since the input is a flat 0.1, a mean of 0.025 says that the gains on the way
 * multiply to a quarter. Tests that change a gain usually mix through Settled, which drops the
 * first frames while the gain is still moving. Others mix an exact number of frames and compare
 * the first sample or the timeline position. The limiter is tested alone as well as inside a
 * deliberately overloaded mix.
 */
#include "audio_fixture.h"
#include "engine/audio/audio_emitter.h"
#include "engine/audio/audio_limiter.h"

namespace orvo::testing {
namespace {

// Both music buses sit under bus:/Music, which is created from their paths, while bus:/SFX lies
// outside it. Kick has a volume of 0.5 in the bank, so it mixes at 0.05 where the music events
// give 0.1. Click alone does not loop.
constexpr const char* kBank = R"({
  "buses": ["bus:/Music/MenuMusic", "bus:/Music/InGameMusic", "bus:/Cutscenes", "bus:/SFX"],
  "events": [
    {"path": "event:/Music/Menu", "id": "00000000-0000-0000-0000-000000000001", "bus": "bus:/Music/MenuMusic",
     "sounds": ["level.wav"], "loop": true},
    {"path": "event:/Music/InGame", "id": "00000000-0000-0000-0000-000000000002", "bus": "bus:/Music/InGameMusic",
     "sounds": ["level.wav"], "loop": true},
    {"path": "event:/Sfx/Kick", "id": "00000000-0000-0000-0000-000000000003", "bus": "bus:/SFX",
     "sounds": ["level.wav"], "loop": true, "volume": 0.5},
    {"path": "event:/Sfx/Click", "id": "00000000-0000-0000-0000-000000000004", "bus": "bus:/SFX",
     "sounds": ["short.wav"]}
  ]
})";

class AudioMixTest : public AudioTest {
protected:
    void SetUp() override {
        AudioTest::SetUp();
        // The sound files have to exist before Load, since a bank naming an absent file is
        // refused.
        WriteLevel("level.wav", 0.1f, 2.0f);
        WriteLevel("short.wav", 0.1f, 0.05f);
        Load("Test", kBank);
    }

    // Callers may drop the returned handle: the instance plays on without it, and several tests
    // rely on that.
    AudioEventInstance Start(const char* path) {
        AudioEventInstance instance = _system.GetEvent(path).CreateInstance();
        EXPECT_EQ(instance.Start(), AudioResult::Ok);
        return instance;
    }
};

TEST_F(AudioMixTest, MutingMusicSilencesBothMusicBusesButNotTheOthers) {
    Start("event:/Music/Menu");
    EXPECT_NEAR(Mean(Settled()), 0.1f, 1e-5);
    Start("event:/Music/InGame");
    EXPECT_NEAR(Mean(Settled()), 0.2f, 1e-5);

    // Mutes the parent, which neither event is routed to directly, so the silence shows that the
    // mute reaches buses further down.
    ASSERT_EQ(_system.GetBus("bus:/Music").SetMute(true), AudioResult::Ok);
    EXPECT_EQ(Peak(Settled()), 0.0f);

    Start("event:/Sfx/Kick");
    EXPECT_NEAR(Mean(Settled()), 0.05f, 1e-5) << "only the effect is heard";

    _system.GetBus("bus:/Music").SetMute(false);
    // 0.1 + 0.1 + 0.05: both music events kept playing while muted and return at their former
    // level.
    EXPECT_NEAR(Mean(Settled()), 0.25f, 1e-5);
}

/// The mean of one channel (0 left, 1 right) of interleaved stereo.
float ChannelMean(const std::vector<float>& mix, int channel) {
    // Starts at the channel's own offset and steps over the other one. The mix must hold at least
    // one frame, or the division is zero by zero.
    double sum = 0;
    for (std::size_t i = static_cast<std::size_t>(channel); i < mix.size(); i += 2)
        sum += mix[i];
    return static_cast<float>(sum / static_cast<double>(mix.size() / 2));
}

TEST_F(AudioMixTest, APannedSoundKeepsItsPowerAndDistanceFadesItApartFromItsVolume) {
    AudioEventInstance kick = Start("event:/Music/Menu");
    EXPECT_NEAR(ChannelMean(Settled(), 0), 0.1f, 1e-5) << "centred: as it always played";
    ASSERT_EQ(kick.SetPan(1), AudioResult::Ok);
    std::vector<float> right = Settled();
    EXPECT_NEAR(ChannelMean(right, 0), 0.0f, 1e-5);
    // The centre gives each channel a gain of 1, a power of 1 + 1 = 2. Hard right puts all of it
    // in one channel, so its gain is the square root of 2 and the level about 0.141.
    EXPECT_NEAR(ChannelMean(right, 1), 0.1f * 1.41421356f, 1e-4);
    kick.SetPan(-0.5f);
    std::vector<float> left = Settled();
    // Dividing by the source level leaves the bare gains, whose squares must again add up to 2.
    const float l = ChannelMean(left, 0) / 0.1f, r = ChannelMean(left, 1) / 0.1f;
    EXPECT_NEAR(l * l + r * r, 2.0f, 1e-3) << "the same power at every pan";
    EXPECT_GT(l, r);
    EXPECT_EQ(kick.SetPan(std::nanf("")), AudioResult::InvalidParameter);
    // The refused NaN leaves the earlier pan in place.
    EXPECT_EQ(kick.GetPan(), -0.5f);
    kick.SetPan(0);
    kick.SetVolume(0.5f);
    ASSERT_EQ(kick.SetAttenuation(0.5f), AudioResult::Ok);
    // 0.1 * 0.5 volume * 0.5 attenuation. The pan was set back to 0 first so that the channel's
    // own gain is 1 again.
    EXPECT_NEAR(ChannelMean(Settled(), 0), 0.025f, 1e-5);
    EXPECT_EQ(kick.GetVolume(), 0.5f) << "distance leaves the volume as it was set";
}

TEST_F(AudioMixTest, VolumesMultiplyDownTheBusTree) {
    AudioEventInstance menu = Start("event:/Music/Menu");
    _system.GetBus("bus:/").SetVolume(0.8f);
    _system.GetBus("bus:/Music").SetVolume(0.5f);
    _system.GetBus("bus:/Music/MenuMusic").SetVolume(0.5f);
    menu.SetVolume(0.5f);
    // Comes to 0.01: the source level, the three buses on the way to the master, then the
    // instance.
    EXPECT_NEAR(Mean(Settled()), 0.1f * 0.8f * 0.5f * 0.5f * 0.5f, 1e-6);

    // A sibling's volume does not reach it; the event's own volume does.
    _system.GetBus("bus:/Music/InGameMusic").SetVolume(0.0f);
    menu.Stop();
    Start("event:/Sfx/Kick");
    // 0.04, from the master's 0.8 and Kick's own 0.5. The halved bus:/Music does not lie on this
    // path.
    EXPECT_NEAR(Mean(Settled()), 0.1f * 0.8f * 0.5f, 1e-6);
}

TEST_F(AudioMixTest, BusVolumeAndMuteReadBackAndRefuseNonFiniteValues) {
    AudioBus music = _system.GetBus("bus:/Music");
    EXPECT_EQ(music.GetVolume(), 1.0f);
    EXPECT_EQ(music.GetMute(), false);
    EXPECT_EQ(music.SetVolume(0.25f), AudioResult::Ok);
    EXPECT_EQ(music.SetVolume(std::nanf("")), AudioResult::InvalidParameter);
    EXPECT_EQ(music.SetVolume(INFINITY), AudioResult::InvalidParameter);
    EXPECT_EQ(music.GetVolume(), 0.25f) << "a refused value changes nothing";
    // Negative volumes are accepted and clamped to zero, whereas non-finite ones are refused.
    EXPECT_EQ(music.SetVolume(-3.0f), AudioResult::Ok);
    EXPECT_EQ(music.GetVolume(), 0.0f);
    EXPECT_EQ(music.GetPath(), "bus:/Music");
    EXPECT_FALSE(_system.GetBus("bus:/Nowhere").IsValid());
    EXPECT_EQ(_system.GetBus("bus:/Nowhere").SetMute(true), AudioResult::InvalidHandle);
    EXPECT_EQ(_system.GetBus("bus:/Nowhere").GetVolume(), std::nullopt);
}

TEST_F(AudioMixTest, GainChangesGlideInsteadOfStepping) {
    Start("event:/Music/Menu");
    // Mixing first gives the glide a steady level to start from.
    Settled();
    _system.GetBus("bus:/Music").SetMute(true);
    const std::vector<float> ramp = _system.Mix(480);
    // The first frame has already moved, but by less than a tenth of the level.
    EXPECT_GT(ramp[0], 0.09f);
    EXPECT_LT(ramp[0], 0.1f);
    // Frame 300, left channel: the glide is over within 300 frames, so the 480 that Settled drops
    // are enough.
    EXPECT_EQ(ramp[2 * 300], 0.0f);
    for (std::size_t i = 2; i < ramp.size(); i += 2) {
        EXPECT_LE(ramp[i], ramp[i - 2]) << "frame " << i / 2;
    }
}

TEST_F(AudioMixTest, LoudMixNeverLeavesTheUnitRange) {
    WriteFloatWav(
        Folder() / "loud.wav",
        [] {
            std::vector<float> square(AudioSystem::kSampleRate * 2);
            for (std::size_t i = 0; i < square.size(); ++i) {
                // i / 2 is the frame, so both channels get the same value, and the sign flips
                // every 50 frames: frame 49 is positive, frame 50 negative.
                square[i] = (i / 2 / 50) % 2 == 0 ? 0.95f : -0.95f;
            }
            return square;
        }(),
        2);
    Load("Loud", R"({"events": [{"path": "event:/Loud", "id": "00000000-0000-0000-0000-0000000000aa",
                                 "bus": "bus:/SFX", "sounds": ["loud.wav"], "volume": 3}]})");
    // Nothing is mixed between the starts, so the copies run in step. Their peaks reach about 40 *
    // (0.95 * 3 + 0.1) = 118 even before the master volume is raised.
    for (int i = 0; i < 40; ++i) {
        Start("event:/Loud");
        Start("event:/Music/Menu");
    }
    _system.GetBus("bus:/").SetVolume(4.0f);
    const std::vector<float> mix = _system.Mix(AudioSystem::kSampleRate / 2);
    EXPECT_LE(Peak(mix), 1.0f);
    EXPECT_GT(Peak(mix), 0.5f) << "limited, not silenced";
}

TEST(AudioLimiterTest, PassesQuietSignalsUntouchedAndHoldsLoudOnesUnderTheCeiling) {
    AudioLimiter limiter(0.9f, 0.1f, 48000);
    // The peak of 0.8 stays under the 0.9 ceiling, so the samples must come back bit for bit, not
    // merely close.
    std::vector<float> quiet = {0.5f, -0.5f, 0.8f, -0.2f};
    limiter.Process(quiet);
    EXPECT_EQ(quiet, (std::vector<float>{0.5f, -0.5f, 0.8f, -0.2f}));

    std::vector<float> loud(9600);
    for (std::size_t i = 0; i < loud.size(); ++i) {
        // Peaks at 3, so the gain has to fall to about 0.3. The check covers the whole block, so
        // no overshoot is allowed at the first loud samples.
        loud[i] = 3.0f * std::sin(static_cast<float>(i) * 0.01f);
    }
    limiter.Process(loud);
    EXPECT_LE(Peak(loud), 0.9f);
    EXPECT_LT(limiter.Gain(), 1.0f);

    // The limiter keeps its gain between calls, so this block begins turned down. One second of
    // quiet stereo gives the gain time to climb back.
    std::vector<float> after(48000 * 2, 0.1f);
    limiter.Process(after);
    EXPECT_NEAR(after.back(), 0.1f, 1e-4) << "the gain recovers once the loud part is over";

    // NaN and infinity must come out as zero, so one broken sample cannot reach the output.
    std::vector<float> broken = {std::nanf(""), INFINITY, 0.25f, 0.25f};
    limiter.Process(broken);
    EXPECT_EQ(broken[0], 0.0f);
    EXPECT_EQ(broken[1], 0.0f);
}

TEST_F(AudioMixTest, InstancePauseKeepsItsPlaceAndMakesNoSound) {
    AudioEventInstance menu = Start("event:/Music/Menu");
    _system.Mix(4800);
    // 4800 frames at 48000 Hz are 100 ms.
    EXPECT_EQ(menu.GetTimelinePosition(), 100);
    ASSERT_EQ(menu.SetPaused(true), AudioResult::Ok);
    EXPECT_EQ(menu.GetPaused(), true);
    // The whole block is zero, so a pause takes effect at once, unlike a bus mute, which glides.
    EXPECT_EQ(Peak(_system.Mix(4800)), 0.0f);
    EXPECT_EQ(menu.GetTimelinePosition(), 100);
    EXPECT_EQ(menu.GetPlaybackState(), AudioPlaybackState::Playing) << "paused is not stopped";
    menu.SetPaused(false);
    // The mean includes the very first frames, so resuming returns at full level without a fade.
    EXPECT_NEAR(Mean(_system.Mix(4800)), 0.1f, 1e-5);
    EXPECT_EQ(menu.GetTimelinePosition(), 200);
}

TEST_F(AudioMixTest, TimelinePositionSeeksWrapsWhenLoopingAndEndsAOneShot) {
    AudioEventInstance menu = Start("event:/Music/Menu");
    ASSERT_EQ(menu.SetTimelinePosition(1500), AudioResult::Ok);
    EXPECT_EQ(menu.GetTimelinePosition(), 1500);
    _system.Mix(AudioSystem::kSampleRate);  // one second on, past the 2 s end
    // 1500 + 1000 = 2500, which wraps at the 2000 ms length to 500.
    EXPECT_EQ(menu.GetTimelinePosition(), 500);
    EXPECT_EQ(menu.SetTimelinePosition(4700), AudioResult::Ok);
    // A seek past the end wraps the same way for a loop: 4700 - 2 * 2000 = 700. Negative positions
    // are refused instead of being counted from the end.
    EXPECT_EQ(menu.GetTimelinePosition(), 700);
    EXPECT_EQ(menu.SetTimelinePosition(-1), AudioResult::InvalidParameter);

    AudioEventInstance click = Start("event:/Sfx/Click");
    EXPECT_EQ(_system.GetEvent("event:/Sfx/Click").GetLengthMs(), 50);
    // 100 ms, twice the length of the sound, so the one-shot has run out.
    _system.Mix(4800);
    EXPECT_EQ(click.GetPlaybackState(), AudioPlaybackState::Stopped);
    EXPECT_TRUE(click.IsValid()) << "a stopped instance can be started again";
    EXPECT_EQ(click.Start(), AudioResult::Ok);
    EXPECT_EQ(click.GetPlaybackState(), AudioPlaybackState::Playing);
}

TEST_F(AudioMixTest, InstanceVolumeAppliesAndReleaseFreesTheInstanceOnceStopped) {
    AudioEventInstance menu = Start("event:/Music/Menu");
    EXPECT_EQ(menu.GetVolume(), 1.0f);
    menu.SetVolume(0.25f);
    EXPECT_EQ(menu.GetVolume(), 0.25f);
    EXPECT_NEAR(Mean(Settled()), 0.025f, 1e-6);

    // Releasing a playing instance merely marks it; the handle stays usable until the sound stops,
    // and Stop then frees it.
    EXPECT_EQ(menu.Release(), AudioResult::Ok);
    EXPECT_TRUE(menu.IsValid()) << "still playing";
    menu.Stop();
    EXPECT_FALSE(menu.IsValid());
    EXPECT_EQ(menu.Start(), AudioResult::InvalidHandle);
    EXPECT_EQ(menu.GetVolume(), std::nullopt);
    EXPECT_EQ(Peak(_system.Mix(480)), 0.0f);
}

TEST_F(AudioMixTest, EmitterPlaysStopsAndReportsPlaying) {
    AudioEmitter emitter(_system);
    emitter.Play();
    EXPECT_FALSE(emitter.IsPlaying()) << "no event set";
    // An unknown path is reported at once by the return value, while an unknown id, as at the end
    // of this test, shows up when Play starts nothing.
    EXPECT_FALSE(emitter.SetEventPath("event:/Nothing"));
    ASSERT_TRUE(emitter.SetEventPath("event:/Music/Menu"));
    EXPECT_EQ(emitter.GetEventId().ToString(), "00000000-0000-0000-0000-000000000001");
    emitter.Play();
    EXPECT_TRUE(emitter.IsPlaying());
    EXPECT_NEAR(Mean(Settled()), 0.1f, 1e-5);
    // Kept for comparison: a second Play must not leave another instance sounding beside the
    // first.
    const AudioEventInstance first = emitter.GetInstance();
    emitter.Play();
    EXPECT_EQ(emitter.GetInstance(), first) << "playing again reuses the instance";
    emitter.Stop();
    EXPECT_FALSE(emitter.IsPlaying());
    EXPECT_EQ(Peak(_system.Mix(480)), 0.0f);

    AudioEmitter unknown(_system);
    unknown.SetEventId(*AudioGuid::Parse("00000000-0000-0000-0000-0000000000ff"));
    unknown.Play();
    EXPECT_FALSE(unknown.IsPlaying());
}

TEST_F(AudioMixTest, DestroyingAnEmitterStopsItsSound) {
    {
        AudioEmitter emitter(_system);
        emitter.SetEventPath("event:/Music/Menu");
        emitter.Play();
        EXPECT_GT(Peak(Settled()), 0.0f);
    }
    // The event loops and would never end by itself, so the silence comes from the destructor, and
    // from the first frame on.
    EXPECT_EQ(Peak(_system.Mix(480)), 0.0f);
}

TEST_F(AudioMixTest, SoundsOfOneEventTakeTurns) {
    // The levels differ so that a single sample tells which file is playing.
    WriteLevel("a.wav", 0.1f);
    WriteLevel("b.wav", 0.2f);
    Load("Turns", R"({"events": [{"path": "event:/Turns", "id": "00000000-0000-0000-0000-0000000000bb",
                                  "bus": "bus:/SFX", "sounds": ["a.wav", "b.wav"]}]})");
    AudioEventInstance turns = _system.GetEvent("event:/Turns").CreateInstance();
    for (float expected : {0.1f, 0.2f, 0.1f}) {
        // Starting an instance that still plays restarts it with the next sound in the list, and
        // after the last one the first comes round again. Sample 0 is already at the new level, so
        // there is no crossfade.
        turns.Start();
        EXPECT_NEAR(_system.Mix(10)[0], expected, 1e-6);
    }
}

// SDL reads the variable when its audio is opened, so it has to be set before OpenDevice. The
// setting stays in force for the rest of the process.
TEST_F(AudioMixTest, DeviceOpensOnTheDummyDriverAndCloses) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card here
    ASSERT_TRUE(_system.OpenDevice());
    EXPECT_TRUE(_system.IsDeviceOpen());
    // Leaves a looping sound active, so the device is closed while there is still something to
    // play.
    Start("event:/Music/Menu");
    _system.CloseDevice();
    EXPECT_FALSE(_system.IsDeviceOpen());
}

}  // namespace
}  // namespace orvo::testing
