/*
 * Tracks the active input device and keeps the UI's focus and input schemes in line with it.
 * Initialize loads the actions and starts the tracker, whose callback decides whether the device
 * may have a selection, then clears or restores the focus and tells subscribers. Update has to run
 * each frame for the actions to read the devices and call their listeners. The shared state is
 * _lastSelectedGameObject, which holds the focus while selection is off, and _isSelectionEnabled,
 * which decides whether a requested focus is applied or only remembered.
 */
#include "ui/framework/input/ui_input_manager.h"

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/input/actions/input_action.h"
#include "engine/input/actions/input_action_asset.h"
#include "engine/input/input_device.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selection_by_device.h"
#include "engine/ui/widgets/input_field.h"
#include "foundation/input/active_device_tracker.h"
#include "ui/framework/input/input_prompts.h"

namespace orvo {

ORVO_REGISTER(UIInputManager) {
    type.Field("actionsPath", &UIInputManager::_actionsPath)
        .Field("clickAction", &UIInputManager::_clickAction)
        .Field("disableSelectionDeviceRawPathPrefixes", &UIInputManager::_disableSelectionDeviceRawPathPrefixes)
        .Field("keyboardDeviceRawPath", &UIInputManager::_keyboardDeviceRawPath)
        .Field("mouseDeviceRawPath", &UIInputManager::_mouseDeviceRawPath)
        .Field("gamepadDeviceRawPath", &UIInputManager::_gamepadDeviceRawPath)
        .Field("inputDevicePromptsPath", &UIInputManager::_inputDevicePromptsPath);
}

const InputDevicePromptsConfigurator* UIInputManager::PromptIcons() const {
    if (!_promptIcons && !_promptIconsLoaded && !_inputDevicePromptsPath.empty()) {
        // Set before the attempt, so a settings file that cannot be read is logged once and not
        // tried again on each request. Callers then get null.
        _promptIconsLoaded = true;
        try {
            _promptIcons = Content::Main().LoadSettings<InputDevicePromptsConfigurator>(_inputDevicePromptsPath);
        } catch (const std::exception& error) {
            Log::Error("ui", "The prompt icons {} cannot be read: {}", _inputDevicePromptsPath, error.what());
        }
    }
    return _promptIcons.get();
}

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

bool IsKeyboardOrMouse(const InputDevice* device) {
    return device != nullptr && (device->Kind() == DeviceKind::Keyboard || device->Kind() == DeviceKind::Mouse);
}

}  // namespace

UIInputManager::UIInputManager() = default;

UIInputManager::~UIInputManager() {
    // Takes effect only if OnDestroy has not run, since that clears both members. The action asset
    // is still alive here because members are destroyed after the destructor's body.
    if (_clickInputAction != nullptr && _clickListener != 0)
        _clickInputAction->RemoveListener(_clickListener);
}

// The kind comes first, so a prefix with just the kind's name covers each device of that kind in
// IsSelectionAvailableOnActiveDevice.
std::string UIInputManager::DeviceRawPath(const InputDevice& device) {
    return std::string(DeviceKindName(device.Kind())) + "/" + device.Name();
}

// An input system set on the manager takes precedence over the main one.
InputSystem* UIInputManager::Input() const { return _input != nullptr ? _input : InputSystem::Main(); }

UiEventSystem* UIInputManager::EventSystem() const { return UiEventSystem::Current(); }

void UIInputManager::Initialize() {
    if (!_actions)
        _actions = InputActionAsset::Load(Content::Main().Root() / _actionsPath);
    UIInputActionMap = _actions->FindMap(UIInputActionMapName);
    PlayerInputActionMap = _actions->FindMap(PlayerInputActionMapName);
    DebugInputActionMap = _actions->FindMap(DebugInputActionMapName);
    // Only the UI map is switched on here; the player and debug maps stay as they were loaded.
    if (UIInputActionMap != nullptr) {
        for (const auto& action : UIInputActionMap->Actions())
            action->Enable();
    }
    _activeDeviceTracker = std::make_unique<ActiveDeviceTracker>(Input());
    _activeDeviceTracker->Initialise(
        [this](const std::shared_ptr<InputDevice>& device) { OnActiveDeviceChanged(device); });
    // Initialize can run more than once, and without this the earlier listener would stay and
    // handle each click a second time.
    if (_clickInputAction != nullptr && _clickListener != 0)
        _clickInputAction->RemoveListener(_clickListener);
    _clickInputAction = _actions->FindAction(_clickAction);
    if (_clickInputAction != nullptr) {
        _clickListener = _clickInputAction->AddListener([this](const InputCallbackContext& context) {
            if (context.performed())
                OnClickPerformed(context);
        });
    }
    TakeOverSelectionPolicy();
}

void UIInputManager::TakeOverSelectionPolicy() {
    // The engine's own device policy would hide and restore the selection a second time, each undoing the
    // other's remembered object: where this manager runs, it alone decides.
    UiEventSystem* events = EventSystem();
    SelectionByDevice* other = events != nullptr ? events->GetSceneObject().GetComponent<SelectionByDevice>() : nullptr;
    // Runs every frame from Update, so the policy is switched off again if something re-enables
    // it.
    if (other != nullptr && other->IsEnabled())
        other->SetEnabled(false);
}

void UIInputManager::Update() {
    TakeOverSelectionPolicy();  // also over an event system made after Initialize
    // The UI actions read the devices once a frame; their listeners (shortcuts, lists) run from here.
    if (_actions && Input() != nullptr) {
        Clock& clock = Clock::Main();
        _actions->Update(Input()->Devices(), clock.UnscaledTime(), clock.FrameCount());
    }
}

void UIInputManager::OnDestroy() {
    // Stops the tracker first, as its callback captures this. Clearing the action and listener
    // below keeps the destructor from removing the listener again.
    if (_activeDeviceTracker)
        _activeDeviceTracker->Deinitialise();
    if (_clickInputAction != nullptr && _clickListener != 0)
        _clickInputAction->RemoveListener(_clickListener);
    _clickInputAction = nullptr;
    _clickListener = 0;
    MonoSingleton::OnDestroy();
}

// The object is remembered even while selection is off and is then applied by
// OnActiveDeviceChanged once a device allows it. Passing null forgets the remembered object as
// well.
void UIInputManager::SetSelectedGameObject(SceneObject* object) {
    _lastSelectedGameObject = Ref<SceneObject>(object);
    if (_isSelectionEnabled)
        UiEventSystem::SelectObject(object);
}

bool UIInputManager::IsSelectedGameObject(const SceneObject* object) const {
    UiEventSystem* events = EventSystem();
    if (object == nullptr || events == nullptr || events->CurrentSelected() == nullptr)
        return false;
    return events->CurrentSelected() == object;
}

bool UIInputManager::IsSelectionAvailableOnActiveDevice() const {
    // A device without a matching prefix may have a selection, so with no prefixes listed
    // selection is always available.
    for (const std::string& prefix : _disableSelectionDeviceRawPathPrefixes) {
        if (StartsWith(_activeDeviceRawPath, prefix))
            return false;
    }
    return true;
}

bool UIInputManager::IsActiveDeviceGamepad() const {
    return _activeDevice != nullptr && _activeDevice->Kind() == DeviceKind::Gamepad;
}

bool UIInputManager::IsActiveDeviceKeyboardMouse() const { return IsKeyboardOrMouse(_activeDevice.get()); }

void UIInputManager::OnActiveDeviceChanged(const std::shared_ptr<InputDevice>& device) {
    _activeDevice = device;
    // The path has to be updated before IsSelectionAvailableOnActiveDevice, which compares it with
    // the prefixes.
    _activeDeviceRawPath = device != nullptr ? DeviceRawPath(*device) : std::string();
    const bool wasEnabled = _isSelectionEnabled;
    _isSelectionEnabled = IsSelectionAvailableOnActiveDevice();
    // Only a change from off to on restores the focus; going from one allowed device to another
    // leaves the current selection alone. _isSelectionEnabled must already hold the new value, or
    // SetSelectedGameObject would only remember the object.
    if (!wasEnabled && _isSelectionEnabled)
        SetSelectedGameObject(_lastSelectedGameObject.Get());
    if (!_isSelectionEnabled)
        ResetClickedSelection();
    // Comes last, so subscribers that query the manager see the new device and selection state.
    ActiveDeviceChangedEvent.Invoke();
}

void UIInputManager::OnClickPerformed(const InputCallbackContext&) {
    UiEventSystem* events = EventSystem();
    // On a device without selection, whatever the click selected is cleared again, except a text
    // field.
    if (!_isSelectionEnabled) {
        ResetClickedSelection();
        return;
    }
    if (events == nullptr || events->CurrentSelected() == nullptr)
        return;
    // A click on empty space clears the selection in this frame; the focus comes back on the next.
    _lastSelectedGameObject = Ref<SceneObject>(events->CurrentSelected());
    // self is passed as a parameter because a capture would end with the temporary lambda, before
    // the coroutine resumes.
    StartRoutine([](UIInputManager* self) -> Task<> {
        co_await Scheduler::NextFrame();
        UiEventSystem* current = self->EventSystem();
        // If the click selected another control, that one keeps the focus. If the device changed
        // meanwhile to one without selection, SetSelectedGameObject only remembers the object.
        if (current != nullptr && current->CurrentSelected() == nullptr)
            self->SetSelectedGameObject(self->_lastSelectedGameObject.Get());
    }(this));
}

void UIInputManager::ResetClickedSelection() {
    UiEventSystem* events = EventSystem();
    if (events == nullptr || events->CurrentSelected() == nullptr)
        return;
    SceneObject* selected = events->CurrentSelected();
    if (selected->GetComponent<InputField>() != nullptr)
        return;  // a focused text field keeps the focus: the on-screen keyboard stays
    _lastSelectedGameObject = Ref<SceneObject>(selected);
    // Goes straight to the event system, because SetSelectedGameObject(nullptr) would also wipe
    // the object just remembered for the next device that allows selection.
    events->SetSelected(nullptr);
}

void UIInputManager::DisableAllActionMaps() {
    for (InputActionMap* map : {PlayerInputActionMap, UIInputActionMap, DebugInputActionMap}) {
        if (map != nullptr)
            map->Disable();
    }
}

// Leaves the player map as it is, unlike DisableAllActionMaps, so its state has to be handled
// separately.
void UIInputManager::EnableUIContextActionMaps(bool enabled) {
    for (InputActionMap* map : {UIInputActionMap, DebugInputActionMap}) {
        if (map == nullptr)
            continue;
        if (enabled)
            map->Enable();
        else
            map->Disable();
    }
}

void UIInputManager::NotifyTextInputFieldSelectionChanged(bool isSelected) {
    UITextInputFieldSelectionChangedEvent.Invoke(isSelected);
}

void UIInputManager::NotifyNavigation(SceneObject* selected, glm::vec2 move) {
    if (selected != nullptr)
        UINavigationMoveEvent.Invoke(selected, move);
}

InputAction* UIInputManager::GetUIInputAction(const std::string& name) const {
    // Null before Initialize, when the asset has no such map, or for an unknown name, so callers
    // must check.
    return UIInputActionMap != nullptr ? UIInputActionMap->FindAction(name) : nullptr;
}

InputAction* UIInputManager::GetPlayerInputAction(const std::string& name) const {
    return PlayerInputActionMap != nullptr ? PlayerInputActionMap->FindAction(name) : nullptr;
}

// Resolves CurrentActive from the active device and returns other schemes unchanged. No device, or
// one that is neither a pad nor keyboard or mouse, becomes Others, which has no control-scheme
// name.
UIInputManager::InputSchemeType UIInputManager::GetConcreteInputSchemeType(InputSchemeType scheme) const {
    if (scheme != InputSchemeType::CurrentActive)
        return scheme;
    if (IsActiveDeviceKeyboardMouse())
        return InputSchemeType::KeyboardMouse;
    if (IsActiveDeviceGamepad())
        return InputSchemeType::Gamepad;
    return InputSchemeType::Others;
}

std::string UIInputManager::GetControlSchemeNameFromInputScheme(InputSchemeType scheme) const {
    switch (GetConcreteInputSchemeType(scheme)) {
        case InputSchemeType::Gamepad:
            return GamepadControlSchemeName;
        case InputSchemeType::KeyboardMouse:
            return KeyboardMouseControlSchemeName;
        default:
            return {};
    }
}

std::vector<std::string> UIInputManager::GetDeviceRawPathsFromInputScheme(InputSchemeType scheme) const {
    switch (scheme) {
        case InputSchemeType::Gamepad: {
            InputSystem* input = Input();
            if (input != nullptr) {
                // The first connected pad in the device list wins, even if another one is active.
                // With none connected the configured path is returned, so this scheme always
                // yields exactly one path.
                for (const auto& device : input->Devices()) {
                    if (device->Kind() == DeviceKind::Gamepad && device->IsConnected())
                        return {DeviceRawPath(*device)};
                }
            }
            return {_gamepadDeviceRawPath};
        }
        case InputSchemeType::KeyboardMouse:
            return {_keyboardDeviceRawPath, _mouseDeviceRawPath};
        case InputSchemeType::CurrentActive:
            // Keyboard and mouse form one scheme, so both configured paths are returned whichever
            // of the two is active. Any other device gives its own path, and no device gives an
            // empty list.
            if (IsActiveDeviceKeyboardMouse())
                return {_keyboardDeviceRawPath, _mouseDeviceRawPath};
            if (_activeDevice != nullptr)
                return {_activeDeviceRawPath};
            return {};
        case InputSchemeType::Others:
            return {};
    }
    return {};
}

}  // namespace orvo
