// The debug menu's gamepad support: the actions "ShowHideDebugMenu" (open the root panel, or close the whole
// stack of the last opened panel) and "CloseDebugMenuCurrentPanel" (close the last opened panel), and the
// keeping of the selected row in view. A missing action leaves its feature off.
#pragma once

namespace orvo {

class DebugMenu;
class InputAction;

class DebugMenuControllerInputSupport {
public:
    DebugMenuControllerInputSupport() = default;
    ~DebugMenuControllerInputSupport() { DeInit(); }
    DebugMenuControllerInputSupport(const DebugMenuControllerInputSupport&) = delete;
    DebugMenuControllerInputSupport& operator=(const DebugMenuControllerInputSupport&) = delete;

    void Init(DebugMenu& menu);
    /// Removes both action listeners and forgets the actions.
    void DeInit();
    /// While a gamepad is connected: keeps the selected row of the menu in view and the menu's root active.
    void Update();

    void HandleShowHide();
    void HandleGoBack();

private:
    DebugMenu* _debugMenu = nullptr;
    InputAction* _showHideDebugMenuAction = nullptr;
    InputAction* _closeCurrentPanelAction = nullptr;
    int _showHideListener = -1;
    int _closeListener = -1;
};

}  // namespace orvo
