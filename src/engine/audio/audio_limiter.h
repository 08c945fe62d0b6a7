// The master gain stage: a peak limiter that keeps the mix inside [-1, 1] however many sounds play at once.
#pragma once
#include <span>

namespace orvo {

class AudioLimiter {
public:
    /// `ceiling` is the largest magnitude let through; the gain recovers towards 1 over `releaseSeconds`.
    AudioLimiter(float ceiling, float releaseSeconds, int sampleRate);

    /// Limits interleaved stereo in place. Samples that are not finite become silence.
    void Process(std::span<float> interleaved);
    /// The gain applied to the last frame (1 = untouched).
    float Gain() const { return _gain; }
    float Ceiling() const { return _ceiling; }

private:
    float _ceiling;
    float _releasePerFrame;
    float _gain = 1.0f;
};

}  // namespace orvo
