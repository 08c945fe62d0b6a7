// Waits for the player to press a control and makes it the new binding of one binding of an action: the
// first control of any device actuated past the threshold that was not held when the wait began, is not
// excluded and is not the cancelling control (which cancels instead).
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_device.h"

namespace orvo {

class InputAction;

struct RebindingChosenControl {
    std::string path;  // "<Keyboard>/k"
    DeviceKind device = DeviceKind::Keyboard;
};

class InteractiveRebindingOperation {
public:
    using Callback = std::function<void(InteractiveRebindingOperation&)>;

    InteractiveRebindingOperation(InputAction& action, int bindingIndex);

    InteractiveRebindingOperation& WithMagnitudeHavingToBeGreaterThan(float magnitude);
    InteractiveRebindingOperation& WithControlsExcluding(std::string path);
    InteractiveRebindingOperation& WithCancelingThrough(std::string path);
    InteractiveRebindingOperation& OnCancel(Callback callback);
    InteractiveRebindingOperation& OnComplete(Callback callback);

    /// Remembers what is held now: those controls count only after they were released.
    void Start(const std::vector<std::shared_ptr<InputDevice>>& devices);
    /// One look at the devices: may complete (the chosen control's path becomes the binding's override) or
    /// cancel, each once.
    void Update(const std::vector<std::shared_ptr<InputDevice>>& devices);
    /// Completes now without a control.
    void Complete();
    void Cancel();
    /// No callback runs after this.
    void Dispose() { _finished = true; }

    bool IsStarted() const { return _started; }
    bool IsFinished() const { return _finished; }
    const std::optional<RebindingChosenControl>& SelectedControl() const { return _selected; }
    int BindingIndex() const { return _bindingIndex; }

    /// Every control path of a device that a rebinding may take, buttons and triggers only.
    static std::vector<std::string> CandidatePaths(DeviceKind kind);

private:
    bool IsExcluded(const std::string& path) const;

    InputAction& _action;
    int _bindingIndex;
    float _magnitude = 0.5f;
    std::vector<std::string> _excluded;
    std::string _cancelPath;
    Callback _onCancel, _onComplete;
    std::vector<std::pair<int, std::string>> _held;  // device id, path
    std::optional<RebindingChosenControl> _selected;
    bool _started = false;
    bool _finished = false;
};

}  // namespace orvo
