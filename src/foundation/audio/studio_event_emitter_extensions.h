// Play, stop and pause an emitter only when its event is valid; failures reach a callback instead of the
// caller.
#pragma once
#include <exception>
#include <functional>

#include "engine/core/ref.h"
#include "foundation/audio/studio_event_emitter.h"

namespace orvo {

struct StudioEventEmitterExtensions {
    using Action = std::function<void(StudioEventEmitter&)>;
    using ExceptionCallback = std::function<void(const std::exception&)>;

    static constexpr const char* kNullActionMessage = "The provided actionToPerform is null!";
    static constexpr const char* kInvalidDataMessage = "The provided eventEmitter has invalid data!";

    /// False for a missing or destroyed emitter, a null event, or an event no loaded bank holds.
    static bool HasValidData(const Ref<StudioEventEmitter>& emitter);
    /// True when the action ran without throwing. A missing action, invalid data or a throw is handed to
    /// `onException` (when given; what it throws itself is swallowed) and gives false.
    static bool TryPerformAction(const Ref<StudioEventEmitter>& emitter, const Action& action,
                                 const ExceptionCallback& onException = {});
    static bool TryPlay(const Ref<StudioEventEmitter>& emitter, const ExceptionCallback& onException = {});
    static bool TryStop(const Ref<StudioEventEmitter>& emitter, const ExceptionCallback& onException = {});
    static bool TrySetPaused(const Ref<StudioEventEmitter>& emitter, bool newIsPaused,
                             const ExceptionCallback& onException = {});
};

}  // namespace orvo
