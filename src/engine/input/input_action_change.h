// The kinds of change the input layer reports about its actions, globally.
#pragma once

namespace orvo {

enum class InputActionChange {
    ActionEnabled,
    ActionDisabled,
    ActionMapEnabled,
    ActionMapDisabled,
    ActionStarted,
    ActionPerformed,
    ActionCanceled,
    BoundControlsAboutToChange,
    BoundControlsChanged,
};

}  // namespace orvo
