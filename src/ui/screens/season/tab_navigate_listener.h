// The previous and next tab inputs of the "UI" map (a gamepad's shoulder buttons, Q and E on a keyboard),
// heard while a screen shows: -1 for the previous tab, +1 for the next.
#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/input/actions/input_action.h"
#include "ui/framework/input/ui_input_manager.h"

namespace orvo {

class TabNavigateListener {
public:
    TabNavigateListener() = default;
    TabNavigateListener(const TabNavigateListener&) = delete;
    TabNavigateListener& operator=(const TabNavigateListener&) = delete;
    ~TabNavigateListener() { Stop(); }

    void Listen(std::function<void(float)> onNavigate) {
        Stop();
        Ref<UIInputManager> input = UIInputManager::Instance();
        if (!input)
            return;
        for (const auto& [name, step] : {std::pair{"TabPrevious", -1.0f}, std::pair{"TabNext", 1.0f}}) {
            InputAction* action = input->GetUIInputAction(name);
            if (action == nullptr)
                continue;
            const int id = action->AddListener([onNavigate, step = step](const InputCallbackContext& context) {
                if (context.performed())
                    onNavigate(step);
            });
            _listeners.emplace_back(action, id);
        }
    }
    void Stop() {
        for (auto& [action, id] : _listeners)
            if (action != nullptr)
                action->RemoveListener(id);
        _listeners.clear();
    }

private:
    std::vector<std::pair<InputAction*, int>> _listeners;
};

}  // namespace orvo
