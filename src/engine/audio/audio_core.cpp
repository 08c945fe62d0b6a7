/*
 * Provides the bus path helpers and the mixer that turns playing instances into interleaved
 * stereo. MixLocked scales each playing instance by its own, its event's and its bus chain's gain,
 * spreads it by PanShares and passes the sum through the limiter. The gain and channel shares
 * reached are stored in the instance, so the next call glides on from them. It takes no lock: the
 * caller must hold the core's mutex.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_core.h"

namespace orvo::detail {
namespace {

// Gain changes glide over 5 ms so that a mute or a volume step does not click.
constexpr int kGainRampFrames = AudioSystem::kSampleRate / 200;
// The limiter lets through at most -1 dBFS and recovers over 150 ms.
constexpr float kLimiterCeiling = 0.891f;
constexpr float kLimiterReleaseSeconds = 0.15f;

}  // namespace

std::string ParentBusPath(const std::string& path) {
    if (path == "bus:/") {
        return {};
    }
    const auto slash = path.find_last_of('/');
    // "bus:/A/B" has its last slash at 6 and gives "bus:/A". For "bus:/A" the slash is the
    // prefix's own, at 4, and cutting there would leave "bus:", so the master's path is returned
    // whole. The path must contain a slash, or it would be its own parent and BusLineage would not
    // end.
    return slash <= 4 ? std::string("bus:/") : path.substr(0, slash);
}

std::vector<std::string> BusLineage(const std::string& path) {
    std::vector<std::string> lineage;
    for (std::string at = path; !at.empty(); at = ParentBusPath(at)) {
        lineage.push_back(at);
    }
    std::reverse(lineage.begin(), lineage.end());
    return lineage;
}

std::optional<float> SanitisedVolume(float volume) {
    if (!std::isfinite(volume)) {
        return std::nullopt;
    }
    return std::max(volume, 0.0f);
}

AudioCore::AudioCore() : limiter(kLimiterCeiling, kLimiterReleaseSeconds, AudioSystem::kSampleRate) {}

float AudioCore::ChainGain(const std::string& busPath) const {
    auto found = busByPath.find(busPath);
    if (found == busByPath.end()) {
        return 0.0f;
    }
    float gain = 1.0f;
    // Ids start at 1, so parent 0 marks the end of the chain. A bus at 0.5 under a master at 0.8
    // gives 0.4. Each parent id must be present in `buses`, or at() throws.
    for (std::uint32_t id = found->second; id != 0;) {
        const BusNode& bus = buses.at(id);
        gain *= bus.mute ? 0.0f : bus.volume;
        id = bus.parent;
    }
    return gain;
}

const AudioSound* AudioCore::SoundOf(const InstanceNode& instance) const {
    const EventNode& event = events.at(instance.event);
    return event.sounds.empty() ? nullptr : event.sounds[instance.sound].get();
}

// The squares of the two shares add up to 2 at any pan, which keeps the power even as a sound
// moves: pan 0.5 gives about 0.54 and 1.31.
std::pair<float, float> PanShares(float pan) {
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.78539816f;  // 0 .. pi/2
    return {std::cos(angle) * 1.41421356f, std::sin(angle) * 1.41421356f};
}

void AudioCore::MixLocked(std::span<float> out) {
    std::fill(out.begin(), out.end(), 0.0f);
    const std::int64_t frames = static_cast<std::int64_t>(out.size() / 2);
    for (auto it = instances.begin(); it != instances.end();) {
        InstanceNode& instance = it->second;
        if (instance.state == AudioPlaybackState::Playing && !instance.paused) {
            const EventNode& event = events.at(instance.event);
            const AudioSound& sound = *SoundOf(instance);
            const float target = instance.volume * instance.attenuation * event.volume * ChainGain(event.bus);
            // A negative gain means nothing has been mixed yet; the first buffer then starts at
            // the target instead of gliding up to it.
            const float start = instance.gain < 0.0f ? target : instance.gain;
            // The step is for a full ramp whatever the buffer's length. A buffer half as long gets
            // half way, and the next call starts a new ramp from there.
            const float step = (target - start) / static_cast<float>(kGainRampFrames);
            float gain = start;
            const auto [leftTarget, rightTarget] = PanShares(instance.pan);
            const float leftStart = instance.panLeft < 0.0f ? leftTarget : instance.panLeft;
            const float rightStart = instance.panRight < 0.0f ? rightTarget : instance.panRight;
            float left = leftStart, right = rightStart;
            for (std::int64_t f = 0; f < frames; ++f) {
                if (instance.frame >= sound.Frames()) {
                    if (!event.loop) {
                        // The rest of the buffer gets nothing from this instance, and the position
                        // is rewound to the start.
                        instance.state = AudioPlaybackState::Stopped;
                        instance.frame = 0;
                        break;
                    }
                    instance.frame %= sound.Frames();
                }
                if (f < kGainRampFrames) {  // gain and pan glide over the ramp, so a moving sound never clicks
                    const float t = static_cast<float>(f + 1) / static_cast<float>(kGainRampFrames);
                    gain = start + step * static_cast<float>(f + 1);
                    left = leftStart + (leftTarget - leftStart) * t;
                    right = rightStart + (rightTarget - rightStart) * t;
                } else {
                    gain = target;
                    left = leftTarget;
                    right = rightTarget;
                }
                out[2 * f] += sound.samples[2 * instance.frame] * gain * left;
                out[2 * f + 1] += sound.samples[2 * instance.frame + 1] * gain * right;
                ++instance.frame;
            }
            instance.gain = gain;
            instance.panLeft = left;
            instance.panRight = right;
        }
        // Tested outside the mixing branch, so it catches an instance that ended in this pass as
        // well as one stopped between calls. A released instance that still plays or is paused
        // stays.
        if (instance.released && instance.state == AudioPlaybackState::Stopped) {
            it = instances.erase(it);
        } else {
            ++it;
        }
    }
    // Limits the sum, since instances that are each within range can exceed it together.
    limiter.Process(out);
}

}  // namespace orvo::detail
