#include "engine/audio/audio_limiter.h"

#include <algorithm>
#include <cmath>

namespace orvo {

AudioLimiter::AudioLimiter(float ceiling, float releaseSeconds, int sampleRate)
    : _ceiling(std::clamp(ceiling, 0.01f, 1.0f)),
      // One-pole recovery: after releaseSeconds the gain has closed about 63 % of its distance to 1.
      _releasePerFrame(
          1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * static_cast<float>(sampleRate)))) {}

void AudioLimiter::Process(std::span<float> interleaved) {
    for (std::size_t i = 0; i + 1 < interleaved.size(); i += 2) {
        float& left = interleaved[i];
        float& right = interleaved[i + 1];
        if (!std::isfinite(left)) {
            left = 0.0f;
        }
        if (!std::isfinite(right)) {
            right = 0.0f;
        }
        const float peak = std::max(std::fabs(left), std::fabs(right));
        const float needed = peak > _ceiling ? _ceiling / peak : 1.0f;
        // Attack at once (no sample may pass the ceiling), release smoothly so the gain does not pump.
        _gain = needed < _gain ? needed : _gain + (needed - _gain) * _releasePerFrame;
        _gain = std::min(_gain, needed);
        left = std::clamp(left * _gain, -_ceiling, _ceiling);
        right = std::clamp(right * _gain, -_ceiling, _ceiling);
    }
}

}  // namespace orvo
