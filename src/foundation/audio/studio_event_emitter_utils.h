// Hands a playing sound from one emitter to another at once, carrying what the caller asks for.
#pragma once
#include <cstdint>

#include "foundation/audio/studio_event_emitter_extensions.h"

namespace orvo {

struct StudioEventEmitterUtils {
    enum class DataToCopyDuringCrossfade : std::int32_t {
        None = 0,
        IsPaused = 1,
        Volume = 2,
        TimelinePosition = 4,
        All = -1,
    };

    /// Stops `oldEmitter` (reading its paused flag, volume and timeline position first, as `dataToCopy` asks)
    /// and plays `newEmitter` with the carried values. The result is whether the new emitter's step ran; an
    /// invalid old emitter is reported through `onException` and the new one still plays, with defaults.
    static bool TryCrossfade(const Ref<StudioEventEmitter>& oldEmitter,
                             const Ref<StudioEventEmitter>& newEmitter, DataToCopyDuringCrossfade dataToCopy,
                             const StudioEventEmitterExtensions::ExceptionCallback& onException = {});
};

constexpr bool HasFlag(StudioEventEmitterUtils::DataToCopyDuringCrossfade set,
                       StudioEventEmitterUtils::DataToCopyDuringCrossfade flag) {
    return (static_cast<std::int32_t>(set) & static_cast<std::int32_t>(flag)) != 0;
}

constexpr StudioEventEmitterUtils::DataToCopyDuringCrossfade operator|(
    StudioEventEmitterUtils::DataToCopyDuringCrossfade a,
    StudioEventEmitterUtils::DataToCopyDuringCrossfade b) {
    return static_cast<StudioEventEmitterUtils::DataToCopyDuringCrossfade>(static_cast<std::int32_t>(a) |
                                                                           static_cast<std::int32_t>(b));
}

}  // namespace orvo
