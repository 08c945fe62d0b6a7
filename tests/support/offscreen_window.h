// The window tests open: off screen, no vertical sync, no frame pacing, a fixed size.
#pragma once
#include "engine/platform/window.h"

namespace orvo::testing {

inline WindowOptions OffscreenWindowOptions() {
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.targetFrameRate = 0;
    options.resizable = false;
    return options;
}

}  // namespace orvo::testing
