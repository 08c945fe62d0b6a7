// The UI manager's blackboard as widgets reach it, and one listener on one of its keys that a widget holds
// while it is shown.
#pragma once
#include <functional>
#include <string>

#include "foundation/blackboard/blackboard.h"

namespace orvo {

/// The UI manager's blackboard, or null when there is no manager.
Blackboard* UiBlackboard();

class UiBlackboardListener {
public:
    UiBlackboardListener() = default;
    UiBlackboardListener(const UiBlackboardListener&) = delete;
    UiBlackboardListener& operator=(const UiBlackboardListener&) = delete;
    ~UiBlackboardListener() { Stop(); }

    /// Hears every new value under `key` (after any earlier key is let go); nothing without a manager.
    void Listen(std::string key, std::function<void(const BlackboardValue&)> onValue);
    /// Stops hearing; safe when the manager or its blackboard has gone meanwhile.
    void Stop();
    bool IsListening() const { return _listener != nullptr; }

private:
    std::string _key;
    Blackboard::EntryChangedListener _listener;
};

}  // namespace orvo
