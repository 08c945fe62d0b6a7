#include "ui/framework/widgets/click_wiring.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/button.h"
#include "ui/framework/widgets/ui_click_target.h"

namespace orvo {

Disposable UIClickWiring::Wire(SceneObject& button, std::function<void()> onClick) {
    if (Button* widget = button.GetComponent<Button>())
        return widget->onClick.Subscribe([onClick = std::move(onClick)] { onClick(); });
    UIClickTarget* target = button.GetComponent<UIClickTarget>();
    if (target == nullptr)
        throw std::invalid_argument(button.GetName() + " has no clickable widget.");
    return target->OnClick().Subscribe([onClick = std::move(onClick)] { onClick(); });
}

bool UIClickWiring::Click(SceneObject& button) {
    if (Button* widget = button.GetComponent<Button>()) {
        widget->onClick.Invoke();  // a shortcut clicks whatever the button's interactable state
        return true;
    }
    UIClickTarget* target = button.GetComponent<UIClickTarget>();
    if (target == nullptr)
        return false;
    target->Click();
    return true;
}

}  // namespace orvo
