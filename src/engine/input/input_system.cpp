/*
 * Turns SDL events into the state of keyboard, mouse, touchscreen and gamepads, and tells
 * listeners when devices come, go or are used. The pump drives a Sink: a frame start clears the
 * devices' per-frame state, and each event then updates the device it belongs to. Input that
 * counts as use goes on to Used, which records the current gamepad and notifies. The pump holds
 * the sink by raw pointer, so the destructor unregisters it before it is freed.
 */
#include "engine/input/input_system.h"

#include "engine/core/log.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/sdl/sdl_event_sink.h"

namespace orvo {
namespace {

// The first system built while this is null takes the slot. A second system does not replace it,
// and once the first is destroyed the slot stays null until another system is constructed.
InputSystem* g_main = nullptr;

// Mouse keeps three button slots, so extra buttons give nullopt and the caller drops their events.
std::optional<MouseButton> ToMouseButton(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return MouseButton::Left;
        case SDL_BUTTON_MIDDLE:
            return MouseButton::Middle;
        case SDL_BUTTON_RIGHT:
            return MouseButton::Right;
        default:
            return std::nullopt;
    }
}

// The raw range is lopsided, -32768 to 32767: -32768 / 32767 is about -1.00003, which the clamp
// brings back to -1. Triggers run from 0 to 1, so a negative reading becomes 0.
float AxisValue(SDL_GameControllerAxis axis, Sint16 raw) {
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        return std::max(0.0f, raw / 32767.0f);
    }
    return std::max(-1.0f, raw / 32767.0f);
}

/// Window pixels of the window an event belongs to, for placing normalised touch positions.
glm::vec2 SurfaceOf(Uint32 windowId) {
    // An event without a window id falls back to the window under the mouse, and a missing window
    // to the one with keyboard focus. With none at all the size is 0 by 0, which places the touch
    // at the origin.
    SDL_Window* window = windowId ? SDL_GetWindowFromID(windowId) : SDL_GetMouseFocus();
    if (!window) {
        window = SDL_GetKeyboardFocus();
    }
    int width = 0, height = 0;
    if (window) {
        SDL_GetWindowSize(window, &width, &height);
    }
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace

struct InputSystem::Sink : SdlEventSink {
    explicit Sink(InputSystem& system) : owner(system) {}
    void OnFrameStart() override { owner.BeginFrame(); }
    void OnSdlEvent(const SDL_Event& event) override;
    void OnFinger(const SDL_TouchFingerEvent& finger, TouchPhase phase);
    InputSystem& owner;
};

void InputSystem::Sink::OnSdlEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // OnKey returns true just for a fresh press, so releases and auto-repeats raise no
            // used notice.
            if (owner._keyboard->OnKey(event.key.keysym.scancode, event.type == SDL_KEYDOWN,
                                       event.key.repeat != 0)) {
                owner.Used(owner._keyboard);
            }
            break;
        case SDL_TEXTINPUT:
            owner._keyboard->OnText(event.text.text);
            break;
        case SDL_MOUSEMOTION:
            // SDL can synthesise mouse events from touches under this id. They are skipped here
            // and below, or one finger would act as both touchscreen and mouse.
            if (event.motion.which != SDL_TOUCH_MOUSEID) {
                owner._mouse->OnMove({event.motion.x, event.motion.y},
                                     {event.motion.xrel, event.motion.yrel});
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (auto button = ToMouseButton(event.button.button);
                button && event.button.which != SDL_TOUCH_MOUSEID) {
                bool down = event.type == SDL_MOUSEBUTTONDOWN;
                owner._mouse->OnButton(*button, down, {event.button.x, event.button.y});
                if (down) {
                    owner.Used(owner._mouse);
                }
            }
            break;
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                owner._mouse->OnWheel({event.wheel.preciseX, event.wheel.preciseY});
                owner.Used(owner._mouse);
            }
            break;
        case SDL_FINGERDOWN:
            OnFinger(event.tfinger, TouchPhase::Began);
            break;
        case SDL_FINGERMOTION:
            OnFinger(event.tfinger, TouchPhase::Moved);
            break;
        case SDL_FINGERUP:
            OnFinger(event.tfinger, TouchPhase::Ended);
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // For an added event `which` is a device index, while the removed event below carries
            // an instance id; the two are not interchangeable.
            owner.OpenGamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            owner.CloseGamepad(event.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (auto pad = owner.FindGamepad(event.cbutton.which)) {
                // The cast needs GamepadButton to be numbered like SDL's controller buttons; the
                // same goes for GamepadAxis below.
                if (pad->OnButton(static_cast<GamepadButton>(event.cbutton.button),
                                  event.type == SDL_CONTROLLERBUTTONDOWN)) {
                    owner.Used(pad);
                }
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            if (auto pad = owner.FindGamepad(event.caxis.which)) {
                auto axis = static_cast<SDL_GameControllerAxis>(event.caxis.axis);
                if (pad->OnAxis(static_cast<GamepadAxis>(axis), AxisValue(axis, event.caxis.value))) {
                    owner.Used(pad);
                }
            }
            break;
        default:
            break;
    }
}

void InputSystem::Sink::OnFinger(const SDL_TouchFingerEvent& finger, TouchPhase phase) {
    Touchscreen& screen = owner.EnsureTouchscreen();
    screen.OnFinger(finger.fingerId, phase, {finger.x, finger.y}, SurfaceOf(finger.windowID),
                    finger.pressure);
    if (phase == TouchPhase::Began) {
        owner.Used(owner._touchscreen);
    }
}

InputSystem::InputSystem(EventPump& pump) : _pump(pump), _sink(std::make_unique<Sink>(*this)) {
    // The platform drops a controller's buttons and sticks while none of its windows has the keyboard focus,
    // and a window that nothing gives the focus (no window manager, an off-screen window) never has it: the
    // pad would be deaf there. The game's controllers are heard whatever window has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error("input", "Could not start the game controller system: {}", SDL_GetError());
    }
    // These two take ids 1 and 2 and go straight into the list without an Added notice; nobody can
    // have registered a listener yet.
    _keyboard = std::make_shared<Keyboard>(_nextId++);
    _mouse = std::make_shared<Mouse>(_nextId++);
    _devices = {_keyboard, _mouse};
    // Controllers present at start arrive as added events too; those seen here are skipped then.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        OpenGamepad(index);
    }
    pump.AddSink(_sink.get());
    // The pump may be destroyed first; the destructor checks this before it touches _pump.
    _pumpLifetime = pump.Lifetime();
    if (!g_main) {
        g_main = this;
    }
}

InputSystem::~InputSystem() {
    if (g_main == this) {
        g_main = nullptr;
    }
    if (!_pumpLifetime.expired()) {
        _pump.RemoveSink(_sink.get());
    }
    // Others may still hold these pads through shared_ptr, so they are closed and marked here,
    // while SDL's controller subsystem is still running. No Removed notices go out.
    for (auto& pad : Gamepads()) {
        pad->Close();
        pad->MarkDisconnected();
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

InputSystem* InputSystem::Main() {
    return g_main;
}

std::shared_ptr<InputDevice> InputSystem::FindDevice(int id) const {
    for (const auto& device : _devices) {
        if (device->Id() == id) {
            return device;
        }
    }
    return nullptr;
}

// Builds a new vector, so callers can walk it while _devices changes. Virtual gamepads are
// included.
std::vector<std::shared_ptr<Gamepad>> InputSystem::Gamepads() const {
    std::vector<std::shared_ptr<Gamepad>> pads;
    for (const auto& device : _devices) {
        if (device->Kind() == DeviceKind::Gamepad) {
            pads.push_back(std::static_pointer_cast<Gamepad>(device));
        }
    }
    return pads;
}

std::shared_ptr<Gamepad> InputSystem::FindGamepad(int instanceId) const {
    for (const auto& pad : Gamepads()) {
        if (pad->InstanceId() == instanceId) {
            return pad;
        }
    }
    return nullptr;
}

void InputSystem::BeginFrame() {
    for (const auto& device : _devices) {
        device->BeginFrame();
    }
}

// The device is listed before the notice, so a listener already finds it in Devices().
void InputSystem::AddDevice(std::shared_ptr<InputDevice> device) {
    _devices.push_back(device);
    Log::Info("input", "{} connected: {} (id {})", DeviceKindName(device->Kind()), device->Name(),
              device->Id());
    _deviceChanged.Notify(device, DeviceChange::Added);
}

// The device is off the list and marked disconnected before listeners hear of it. `device` must
// not refer to an element of _devices, as erasing would change or destroy it under the reference.
void InputSystem::RemoveDevice(const std::shared_ptr<InputDevice>& device) {
    std::erase(_devices, device);
    device->MarkDisconnected();
    Log::Info("input", "{} disconnected: {} (id {})", DeviceKindName(device->Kind()), device->Name(),
              device->Id());
    _deviceChanged.Notify(device, DeviceChange::Removed);
}

void InputSystem::OpenGamepad(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) {
        return;
    }
    int instanceId = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (FindGamepad(instanceId)) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Log::Warning("input", "Could not open game controller {}: {}", deviceIndex, SDL_GetError());
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    AddDevice(std::make_shared<Gamepad>(_nextId++, name ? name : "Gamepad", controller, instanceId));
}

// An unknown instance id, such as that of a joystick that was not opened, is ignored. `pad` is a
// copy that keeps the gamepad alive through its removal.
void InputSystem::CloseGamepad(int instanceId) {
    if (auto pad = FindGamepad(instanceId)) {
        pad->MarkDisconnected();
        pad->Close();
        RemoveDevice(pad);
    }
}

Touchscreen& InputSystem::EnsureTouchscreen() {
    if (!_touchscreen) {
        _touchscreen = std::make_shared<Touchscreen>(_nextId++, "Touchscreen");
        AddDevice(_touchscreen);
    }
    return *_touchscreen;
}

void InputSystem::AddVirtualDevice(std::shared_ptr<InputDevice> device) {
    // Null and already listed devices are ignored, so a repeated call sends no second notice.
    if (device && std::find(_devices.begin(), _devices.end(), device) == _devices.end())
        AddDevice(std::move(device));
}

void InputSystem::RemoveVirtualDevice(const std::shared_ptr<InputDevice>& device) {
    if (std::find(_devices.begin(), _devices.end(), device) != _devices.end())
        RemoveDevice(device);
}

// The current gamepad is set before the notice so that listeners see the new one. It is a weak
// reference and keeps no removed pad alive; other kinds of device leave it as it was.
void InputSystem::Used(const std::shared_ptr<InputDevice>& device) {
    if (device->Kind() == DeviceKind::Gamepad)
        _currentGamepad = std::static_pointer_cast<Gamepad>(device);
    _inputUsed.Notify(device);
}

}  // namespace orvo
