// The game's own banks and synthesised sounds, as the content build leaves them.
#include <cmath>
#include <cstdlib>

#include "audio_fixture.h"

namespace orvo::testing {
namespace {

// Without ORVO_CONTENT the path is relative, so the tests then depend on the directory they are
// started from.
std::filesystem::path ContentAudio() {
    const char* content = std::getenv("ORVO_CONTENT");
    return std::filesystem::path(content ? content : "content") / "audio";
}

class GameBanksTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the banks are loaded afresh and no playing
    // sound or limiter state carries over. A fault in a bank throws here and fails the test before
    // its body runs.
    void SetUp() override { _system.LoadBankManifest(ContentAudio()); }

    std::vector<AudioEventDescription> AllEvents() const {
        std::vector<AudioEventDescription> events;
        for (const AudioBank& bank : _system.GetBankList()) {
            for (const AudioEventDescription& event : bank.GetEventList()) {
                events.push_back(event);
            }
        }
        return events;
    }

    AudioSystem _system;
};

TEST_F(GameBanksTest, DeclareTheBusesTheGameNamesAndEventsThatResolveByPathAndId) {
    for (const char* bus :
         {"bus:/", "bus:/Music", "bus:/Music/MenuMusic", "bus:/Music/InGameMusic", "bus:/Cutscenes"}) {
        EXPECT_TRUE(_system.GetBus(bus).IsValid()) << bus;
    }
    const auto events = AllEvents();
    // With no events the loop below would check nothing and pass.
    ASSERT_FALSE(events.empty());
    for (const AudioEventDescription& event : events) {
        EXPECT_TRUE(_system.GetEvent(*event.GetPath()).IsValid());
        EXPECT_EQ(_system.GetEventById(*event.GetId()).GetPath(), event.GetPath());
        // GetLengthMs is optional, and an empty optional compares less than any value, so an event
        // without a length fails here too.
        EXPECT_GT(event.GetLengthMs(), 20) << *event.GetPath();
    }
}

TEST_F(GameBanksTest, EverySoundIsAudibleAndNoneNeedsTheLimiterOnItsOwn) {
    for (const AudioEventDescription& event : AllEvents()) {
        AudioEventInstance instance = event.CreateInstance();
        instance.Start();
        // Three seconds from the start, so a sound that begins quietly still has time to reach its
        // peak.
        const std::vector<float> mix = _system.Mix(AudioSystem::kSampleRate * 3);
        const float peak = Peak(mix);
        EXPECT_GT(peak, 0.05f) << *event.GetPath();
        EXPECT_LT(peak, 0.85f) << *event.GetPath() << " would reach the limiter by itself";
        // A looping event would otherwise play on under the next one and spoil its peak. Release
        // then frees the instance, since it has already stopped.
        instance.Stop();
        instance.Release();
        _system.Mix(AudioSystem::kSampleRate);  // let the limiter recover
    }
}

TEST_F(GameBanksTest, EverythingAtOnceStaysInsideTheUnitRange) {
    std::vector<AudioEventInstance> playing;
    for (const AudioEventDescription& event : AllEvents()) {
        // Four copies of every event start on the same frame, so equal sounds can add up peak on
        // peak, which is harder on the limiter than staggered starts.
        for (int copies = 0; copies < 4; ++copies) {
            playing.push_back(event.CreateInstance());
            playing.back().Start();
        }
    }
    const std::vector<float> mix = _system.Mix(AudioSystem::kSampleRate * 2);
    EXPECT_LE(Peak(mix), 1.0f);
    // The lower bound catches a limiter that meets the ceiling by turning the mix down to almost
    // nothing.
    EXPECT_GT(Peak(mix), 0.3f);
}

// from and count are in samples, not frames, and both channels go into one figure. The caller must
// keep from + count within the mix and count above zero; neither is checked. The sum is a double,
// so many small squares are not lost to rounding.
float Rms(const std::vector<float>& mix, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        sum += static_cast<double>(mix[i]) * mix[i];
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(count)));
}

// Compares a sample with the one two places back, its predecessor in the same channel. For {0,
// 0.5, 0.1, 0.5} the result is 0.1; comparing neighbours would report 0.5, which is just the
// difference between left and right.
float LargestStep(const std::vector<float>& mix) {
    float step = 0.0f;
    for (std::size_t i = 2; i < mix.size(); ++i) {
        step = std::max(step, std::fabs(mix[i] - mix[i - 2]));
    }
    return step;
}

TEST_F(GameBanksTest, TheCrowdCheerSwellsAndFallsAway) {
    _system.GetEvent("event:/Crowd/Cheer").CreateInstance().Start();
    // Four and a half seconds, enough for the last window below, which runs from 4.2 s to 4.4 s.
    const std::vector<float> mix = _system.Mix(AudioSystem::kSampleRate * 9 / 2);
    // A fifth of a second in samples of both channels: at 48000 Hz that is 9600 frames, or 19200
    // samples.
    const std::size_t window = AudioSystem::kSampleRate / 5 * 2;
    auto at = [&](double seconds) {
        // Converts to whole frames before doubling, so the window always begins on a left sample.
        return Rms(mix, static_cast<std::size_t>(seconds * AudioSystem::kSampleRate) * 2, window);
    };
    // A factor of four in RMS is about 12 dB, so a cheer of nearly even loudness fails.
    EXPECT_LT(at(0.1) * 4, at(1.8));
    EXPECT_LT(at(4.2) * 4, at(1.8));
}

TEST_F(GameBanksTest, LoopsWrapWithoutAJump) {
    for (const char* path : {"event:/Music/Menu", "event:/Music/InGame", "event:/Crowd/Ambience"}) {
        const AudioEventDescription event = _system.GetEvent(path);
        ASSERT_EQ(event.IsLooping(), true) << path;
        AudioEventInstance instance = event.CreateInstance();
        instance.Start();
        // The first second of the loop sets the yardstick: the largest step the sound makes in
        // normal play.
        const float typical = LargestStep(_system.Mix(AudioSystem::kSampleRate));
        instance.SetTimelinePosition(*event.GetLengthMs() - 5);
        // Ten milliseconds, starting five before the end, so the wrap falls near the middle. The
        // jump made by seeking lies between the two mixes and is not measured.
        const float acrossTheSeam = LargestStep(_system.Mix(AudioSystem::kSampleRate / 100));
        EXPECT_LE(acrossTheSeam, typical) << path;
        // Otherwise this loop would still sound while the next one is measured.
        instance.Stop();
    }
}

}  // namespace
}  // namespace orvo::testing
