// The framework's one contact with the clickable widgets: wiring a handler to the widget on an object, and
// clicking it as a shortcut does. Panels name their buttons by object, so a template can use any clickable.
#pragma once
#include <functional>

#include "engine/core/disposable.h"

namespace orvo {

class SceneObject;

struct UIClickWiring {
    /// Calls `onClick` whenever the widget on `button` is clicked, until the handle is disposed. An object
    /// without a clickable widget is refused (std::invalid_argument naming it).
    static Disposable Wire(SceneObject& button, std::function<void()> onClick);
    /// Clicks the widget on `button` as a press would (whatever its interactable state); false without one.
    static bool Click(SceneObject& button);
};

}  // namespace orvo
