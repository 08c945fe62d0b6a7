/*
 * Looks the manager's blackboard up through the singleton on each call instead of keeping a
 * pointer, so a listener may outlive the manager.
 */
#include "ui/framework/manager/ui_blackboard.h"

#include "ui/framework/manager/ui_manager.h"

namespace orvo {

Blackboard* UiBlackboard() {
    Ref<UIManager> manager = UIManager::Instance();
    return manager ? &manager->GetBlackboard() : nullptr;
}

void UiBlackboardListener::Listen(std::string key, std::function<void(const BlackboardValue&)> onValue) {
    Stop();
    Blackboard* board = UiBlackboard();
    if (board == nullptr)
        return;
    _key = std::move(key);
    _listener = board->AddListener(
        _key, [onValue = std::move(onValue)](const std::string&, const BlackboardValue&,
                                             const BlackboardValue& value) { onValue(value); });
}

void UiBlackboardListener::Stop() {
    if (!_listener)
        return;
    // With no manager left there is no board to remove from, and dropping the handle is enough.
    if (Blackboard* board = UiBlackboard())
        board->RemoveListener(_key, _listener);
    _listener.reset();
}

}  // namespace orvo
