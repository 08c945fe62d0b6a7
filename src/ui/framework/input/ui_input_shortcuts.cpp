/*
 * Subscribes a panel's shortcuts to input actions and turns a performed action into a click on the
 * response object plus an event with the shortcut's index. Enabling builds one
 * `_activeInputActions` entry per shortcut; disabling removes listeners, device subscription and
 * prompt through those same entries. Exclusive sets share one static pointer to the set that
 * listens: a set taking over silences the current one, remembers it, and enables it again when
 * switched off.
 */
#include "ui/framework/input/ui_input_shortcuts.h"

#include "engine/input/actions/input_action.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/input/prompt_views.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIInputShortcuts::InputShortcut) {
    type.Field("actions", &UIInputShortcuts::InputShortcut::_inputActionReferences)
        .Field("response", &UIInputShortcuts::InputShortcut::_inputResponse)
        .Field("prompt", &UIInputShortcuts::InputShortcut::_inputPrompt);
}

ORVO_REGISTER(UIInputShortcuts) {
    type.Field("shortcuts", &UIInputShortcuts::_inputShortcuts).Field("isExclusive", &UIInputShortcuts::_isExclusive);
}

UIInputShortcuts::~UIInputShortcuts() {
    // The static pointer is raw, so a set that dies while still current must clear it, or the next
    // exclusive set to be enabled would call DisableAll on a dead object.
    if (s_CurrentActiveExclusiveInputShortcuts == this)
        s_CurrentActiveExclusiveInputShortcuts = nullptr;
}

void UIInputShortcuts::OnDestroy() {
    DisableAll();
    if (s_CurrentActiveExclusiveInputShortcuts == this)
        s_CurrentActiveExclusiveInputShortcuts = nullptr;
    Behaviour::OnDestroy();
}

bool UIInputShortcuts::IsListening() const {
    for (const Active& active : _activeInputActions) {
        if (!active.actions.empty())
            return true;
    }
    return false;
}

void UIInputShortcuts::EnableInputShortcuts() {
    if (_isExclusive) {
        UIInputShortcuts* current = s_CurrentActiveExclusiveInputShortcuts;
        if (current == this)
            return;
        if (current != nullptr) {
            _previousActiveInputShortcuts = Ref<UIInputShortcuts>(current);
            // DisableAll rather than DisableInputShortcuts, which would enable the set that the
            // current one had covered. With A covered by B, enabling C silences B and leaves A
            // silent.
            current->DisableAll();
            s_CurrentActiveExclusiveInputShortcuts = nullptr;
        }
    }
    EnableAll();
    if (_isExclusive)
        s_CurrentActiveExclusiveInputShortcuts = this;
}

void UIInputShortcuts::DisableInputShortcuts() {
    if (_isExclusive && s_CurrentActiveExclusiveInputShortcuts != this)
        return;  // already silent
    DisableAll();
    // Cleared before the previous set is enabled; otherwise that set would find this one still
    // current and record it as its own previous, leaving the two pointing at each other.
    if (_isExclusive)
        s_CurrentActiveExclusiveInputShortcuts = nullptr;
    if (UIInputShortcuts* previous = _previousActiveInputShortcuts.Get())
        previous->EnableInputShortcuts();
}

void UIInputShortcuts::EnableAll() {
    // Starts from nothing, so enabling a non-exclusive set twice does not add its listeners twice.
    DisableAll();
    _activeInputActions.resize(_inputShortcuts.size());
    for (std::size_t i = 0; i < _inputShortcuts.size(); ++i)
        EnableShortcut(i);
}

void UIInputShortcuts::DisableAll() {
    for (std::size_t i = 0; i < _activeInputActions.size(); ++i)
        DisableShortcut(i);
    _activeInputActions.clear();
}

void UIInputShortcuts::EnableShortcut(std::size_t index) {
    Ref<UIInputManager> input = UIInputManager::Instance();
    if (!input)
        return;
    Active& active = _activeInputActions[index];
    // The action pointers stored below are raw and belong to the asset, so DisableShortcut touches
    // them only while this weak reference can still be locked.
    active.asset = input->ActionsShared();
    for (const std::string& name : _inputShortcuts[index]._inputActionReferences) {
        InputAction* action = input->GetUIInputAction(name);
        if (action == nullptr)
            continue;
        const int id = action->AddListener([this, index](const InputCallbackContext& context) {
            if (context.performed())
                Fire(index, context);
        });
        active.actions.emplace_back(action, id);
    }
    if (!_inputShortcuts[index]._inputPrompt)
        return;
    RefreshPrompt(index);
    active.deviceChanged = input->ActiveDeviceChangedEvent.Subscribe(*this, [this, index] { RefreshPrompt(index); });
}

void UIInputShortcuts::RefreshPrompt(std::size_t index) {
    if (index >= _inputShortcuts.size() || index >= _activeInputActions.size())
        return;
    UIInputPrompt* prompt = _inputShortcuts[index]._inputPrompt.Get();
    const Active& active = _activeInputActions[index];
    if (prompt == nullptr)
        return;
    if (active.actions.empty())
        prompt->DisablePrompt();  // none of its actions is in the map: nothing to show
    else
        prompt->DisplayPromptForInputActions(*active.actions.front().first);
}

void UIInputShortcuts::DisableShortcut(std::size_t index) {
    Active& active = _activeInputActions[index];
    if (std::shared_ptr<InputActionAsset> alive = active.asset.lock()) {
        for (auto& [action, id] : active.actions)
            action->RemoveListener(id);
    }
    active.actions.clear();
    active.deviceChanged.Dispose();
    // `_inputShortcuts` is public and may have shrunk since enabling; the listeners above are
    // removed regardless, and just the prompt needs the entry.
    if (index < _inputShortcuts.size()) {
        if (UIInputPrompt* prompt = _inputShortcuts[index]._inputPrompt.Get())
            prompt->DisablePrompt();
    }
}

void UIInputShortcuts::Fire(std::size_t index, const InputCallbackContext& context) {
    if (index >= _inputShortcuts.size())
        return;
    SceneObject* response = _inputShortcuts[index]._inputResponse.Get();
    // A missing or inactive response gets no click, but the event below is raised all the same.
    if (response != nullptr && response->IsActiveSelf())
        UIClickWiring::Click(*response);
    _onInputActionsPerformed.Invoke(static_cast<int>(index), context);
}

}  // namespace orvo
