/*
 * Turns gamepad input into debug menu navigation. Init looks up the two input actions and
 * subscribes a listener to each one it finds; their performed phase ends in HandleShowHide or
 * HandleGoBack, which drive the DebugMenu. Update works apart from the actions: it polls the UI
 * selection and scrolls to it when it lies inside the menu. The menu and both actions are held as
 * plain pointers, so they must outlive the span from Init to DeInit.
 */
#include "debug/debug_controller_support.h"

#include "debug/debug_menu.h"
#include "debug/debug_scroll_centring.h"
#include "engine/input/actions/input_action.h"
#include "engine/input/actions/input_action_asset.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/selectable.h"
#include "foundation/utils/ui_extensions.h"

namespace orvo {

// Holds one listener number per action, so a second Init needs a DeInit first; otherwise the
// earlier numbers are overwritten and those listeners can't be removed.
void DebugMenuControllerInputSupport::Init(DebugMenu& menu) {
    _debugMenu = &menu;
    const InputActionAsset* actions = menu.Actions();
    if (!actions)
        return;
    _showHideDebugMenuAction = actions->FindAction("ShowHideDebugMenu");
    _closeCurrentPanelAction = actions->FindAction("CloseDebugMenuCurrentPanel");
    if (_showHideDebugMenuAction) {
        _showHideListener =
            _showHideDebugMenuAction->AddListener([this](const InputCallbackContext& context) {
                // An action reports several phases per press; reacting to performed alone keeps
                // one press from toggling the menu twice.
                if (context.performed())
                    HandleShowHide();
            });
    }
    if (_closeCurrentPanelAction) {
        _closeListener = _closeCurrentPanelAction->AddListener([this](const InputCallbackContext& context) {
            if (context.performed())
                HandleGoBack();
        });
    }
}

void DebugMenuControllerInputSupport::DeInit() {
    // A listener number of -1 means nothing was subscribed, as when the action was not found.
    if (_showHideDebugMenuAction && _showHideListener >= 0)
        _showHideDebugMenuAction->RemoveListener(_showHideListener);
    if (_closeCurrentPanelAction && _closeListener >= 0)
        _closeCurrentPanelAction->RemoveListener(_closeListener);
    // Resetting everything makes a repeated DeInit do nothing, which matters because the
    // destructor calls it too.
    _showHideDebugMenuAction = nullptr;
    _closeCurrentPanelAction = nullptr;
    _showHideListener = _closeListener = -1;
    _debugMenu = nullptr;
}

void DebugMenuControllerInputSupport::HandleShowHide() {
    if (!_debugMenu)
        return;
    if (_debugMenu->IsAnyPanelShowing())
        _debugMenu->HideAllPanels();
    else
        _debugMenu->ShowRootPanel();
}

void DebugMenuControllerInputSupport::HandleGoBack() {
    if (_debugMenu)
        _debugMenu->HideLastPanel();
}

void DebugMenuControllerInputSupport::Update() {
    InputSystem* input = InputSystem::Main();
    if (!_debugMenu || !input || input->Gamepads().empty())
        return;
    UiEventSystem* events = UiEventSystem::Current();
    SceneObject* selected = events ? events->CurrentSelected() : nullptr;
    SceneObject* root = _debugMenu->Root();
    // The selection may belong to another screen's UI; only a Selectable under the menu's root
    // goes further.
    if (!selected || !root || !selected->GetComponent<Selectable>() ||
        !UIExtensions::IsTransformADescendentOf(*selected, root))
        return;
    ScrollRect* scroll = nullptr;
    const RectTransform* target = selected->GetComponent<RectTransform>();
    // A control with no ScrollRect above it is left where it is.
    if (target && UIExtensions::TryFindComponentInParentChain(*selected, scroll))
        UIExtensions::ScrollToCentre(*scroll, *target);
    if (!root->IsActiveSelf())
        root->SetActive(true);
}

}  // namespace orvo
