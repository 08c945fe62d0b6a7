// How the event system turns the mouse and the fingers into pointers.
#pragma once
#include "engine/core/type_info.h"

namespace orvo {

/// How the mouse and the fingers become pointers.
enum class PointerBehaviour {
    /// The mouse is one pointer and every finger is one of its own: two fingers press two widgets.
    SingleMouseAndEachTouch,
    /// The mouse and all fingers drive one pointer (id -1): the first to press holds it until it lets go;
    /// a finger that touches meanwhile is ignored until it is lifted.
    SingleUnifiedPointer,
};
ORVO_ENUM(PointerBehaviour, SingleMouseAndEachTouch, SingleUnifiedPointer)

}  // namespace orvo
