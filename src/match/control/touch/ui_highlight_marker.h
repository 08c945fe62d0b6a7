// Marks the ring an on-screen control shows when the tutorial points at it: a child "HighlightMarker" of
// the control, inactive until the tutorial's highlighter shows a copy of it.
#pragma once
#include "engine/scene/behaviour.h"

namespace orvo {

class UIHighlightMarker : public Behaviour {
public:
    static constexpr const char* kChildName = "HighlightMarker";
    /// The marker under `control`, or null when it has none.
    static UIHighlightMarker* Of(const SceneObject* control);

    ORVO_TYPE(UIHighlightMarker, Behaviour);
};

}  // namespace orvo
