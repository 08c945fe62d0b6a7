// What the match listens to while the player edits the on-screen control layout.
#pragma once
#include "engine/core/event.h"

namespace orvo {

/// Raised when the player starts editing the control settings and when they save them.
class IGameSettingsEventTracking {
public:
    virtual ~IGameSettingsEventTracking() = default;
    Event<> OnSettingsEditInputEvent;
    Event<> OnSettingsSaveInputEvent;
};

}  // namespace orvo
