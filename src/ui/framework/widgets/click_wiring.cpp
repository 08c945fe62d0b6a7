/*
 * Looks up the click target component on a scene object, then either subscribes a handler to it or
 * clicks it from code. Without a target, wiring throws while clicking returns false.
 */
#include "ui/framework/widgets/click_wiring.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "ui/framework/widgets/ui_click_target.h"

namespace orvo {

Disposable UIClickWiring::Wire(SceneObject& button, std::function<void()> onClick) {
    UIClickTarget* target = button.GetComponent<UIClickTarget>();
    if (target == nullptr)
        throw std::invalid_argument(button.GetName() + " has no clickable widget.");
    // An empty `onClick` is accepted here and throws std::bad_function_call only when a click
    // arrives.
    return target->OnClick().Subscribe([onClick = std::move(onClick)] { onClick(); });
}

bool UIClickWiring::Click(SceneObject& button) {
    UIClickTarget* target = button.GetComponent<UIClickTarget>();
    if (target == nullptr)
        return false;
    target->Click();
    return true;
}

}  // namespace orvo
