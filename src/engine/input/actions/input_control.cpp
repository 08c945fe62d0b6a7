/*
 * Translates control paths such as "<Gamepad>/leftStick" into a device kind, a control number and
 * a layout, and moves values between them and the devices. Parse does the text lookup and throws
 * std::invalid_argument for what it does not know; Read and Write then only switch on the number.
 * A number has meaning only together with its device kind, since the mouse and touch numbers
 * overlap. Values travel as a vec2, with buttons and single axes in x and y left at zero.
 */
#include "engine/input/actions/input_control.h"

#include <array>
#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/input/gamepad.h"
#include "engine/input/keyboard.h"
#include "engine/input/mouse.h"
#include "engine/input/touchscreen.h"

namespace orvo {
namespace {

// Gamepad controls past the buttons: sticks, their axes, triggers, the d-pad as a vector.
enum GamepadExtra {
    // These share one int with the GamepadButton values, so they start at 100 to stay clear of
    // them. A button numbered 100 or more here would be read as a stick or trigger, because the
    // switches test these cases before falling back to a button.
    kLeftStick = 100,
    kRightStick,
    kLeftStickX,
    kLeftStickY,
    kRightStickX,
    kRightStickY,
    kLeftTrigger,
    kRightTrigger,
    kDpad,
};

enum MouseControl { kMousePosition, kMouseDelta, kMouseScroll, kMouseLeft, kMouseRight, kMouseMiddle };
enum TouchControl { kTouchPosition, kTouchPress };

// What a table stores per name: the number that Read and Write switch on, and the layout copied
// into the ControlPath.
struct Entry {
    int control;
    ControlLayout layout;
};

const std::unordered_map<std::string_view, Entry>& GamepadControls() {
    // The string_view keys point at literals, which live as long as the program. A name with a
    // slash, such as "dpad/up", is one whole key; nothing splits it further.
    static const std::unordered_map<std::string_view, Entry> table = {
        {"buttonSouth", {int(GamepadButton::South), ControlLayout::Button}},
        {"buttonEast", {int(GamepadButton::East), ControlLayout::Button}},
        {"buttonWest", {int(GamepadButton::West), ControlLayout::Button}},
        {"buttonNorth", {int(GamepadButton::North), ControlLayout::Button}},
        {"select", {int(GamepadButton::Back), ControlLayout::Button}},
        {"start", {int(GamepadButton::Start), ControlLayout::Button}},
        {"leftStickPress", {int(GamepadButton::LeftStick), ControlLayout::Button}},
        {"rightStickPress", {int(GamepadButton::RightStick), ControlLayout::Button}},
        {"leftShoulder", {int(GamepadButton::LeftShoulder), ControlLayout::Button}},
        {"rightShoulder", {int(GamepadButton::RightShoulder), ControlLayout::Button}},
        {"dpad/up", {int(GamepadButton::DpadUp), ControlLayout::Button}},
        {"dpad/down", {int(GamepadButton::DpadDown), ControlLayout::Button}},
        {"dpad/left", {int(GamepadButton::DpadLeft), ControlLayout::Button}},
        {"dpad/right", {int(GamepadButton::DpadRight), ControlLayout::Button}},
        {"leftStick", {kLeftStick, ControlLayout::Vector2}},
        {"rightStick", {kRightStick, ControlLayout::Vector2}},
        {"leftStick/x", {kLeftStickX, ControlLayout::Axis}},
        {"leftStick/y", {kLeftStickY, ControlLayout::Axis}},
        {"rightStick/x", {kRightStickX, ControlLayout::Axis}},
        {"rightStick/y", {kRightStickY, ControlLayout::Axis}},
        {"leftTrigger", {kLeftTrigger, ControlLayout::Axis}},
        {"rightTrigger", {kRightTrigger, ControlLayout::Axis}},
        {"dpad", {kDpad, ControlLayout::Vector2}},
    };
    return table;
}

const std::unordered_map<std::string_view, Entry>& MouseControls() {
    static const std::unordered_map<std::string_view, Entry> table = {
        {"position", {kMousePosition, ControlLayout::Vector2}},
        {"delta", {kMouseDelta, ControlLayout::Vector2}},
        {"scroll", {kMouseScroll, ControlLayout::Vector2}},
        {"leftButton", {kMouseLeft, ControlLayout::Button}},
        {"rightButton", {kMouseRight, ControlLayout::Button}},
        {"middleButton", {kMouseMiddle, ControlLayout::Button}},
    };
    return table;
}

const std::unordered_map<std::string_view, Entry>& TouchControls() {
    // The short names and the "primaryTouch/" names lead to the same controls, so either form
    // parses to an equal number and layout.
    static const std::unordered_map<std::string_view, Entry> table = {
        {"primaryTouch/position", {kTouchPosition, ControlLayout::Vector2}},
        {"primaryTouch/press", {kTouchPress, ControlLayout::Button}},
        {"position", {kTouchPosition, ControlLayout::Vector2}},
        {"press", {kTouchPress, ControlLayout::Button}},
    };
    return table;
}

/// Key names as Keyboard::KeyName gives them, built once.
const std::unordered_map<std::string, int>& KeyCodes() {
    // The keys are owned strings, because each name is a local that ends with its loop turn.
    static const std::unordered_map<std::string, int> table = [] {
        std::unordered_map<std::string, int> codes;
        // Code 0 is left out, so no path can name it.
        for (int code = 1; code < Keyboard::kKeyCount; ++code) {
            std::string name = Keyboard::KeyName(static_cast<Key>(code));
            // Codes without a name are skipped, which also makes "<Keyboard>/" fail, as no empty
            // key exists. Should two codes share a name, emplace keeps the lower one.
            if (!name.empty())
                codes.emplace(name, code);
        }
        return codes;
    }();
    return table;
}

float Axis(const Gamepad& pad, GamepadAxis axis) { return pad.Axis(axis); }

// The pad's Y axes are flipped, so a raw LeftY of -0.5 reads as 0.5, in line with the d-pad, where
// up is positive. Subtracting from 0.0f gives plain zero for an axis at rest, where a unary minus
// would give -0.
glm::vec2 ReadGamepad(const Gamepad& pad, int control) {
    auto button = [&](GamepadButton b) { return pad.IsPressed(b) ? 1.0f : 0.0f; };
    switch (control) {
        case kLeftStick:
            return {Axis(pad, GamepadAxis::LeftX), 0.0f - Axis(pad, GamepadAxis::LeftY)};
        case kRightStick:
            return {Axis(pad, GamepadAxis::RightX), 0.0f - Axis(pad, GamepadAxis::RightY)};
        case kLeftStickX:
            return {Axis(pad, GamepadAxis::LeftX), 0};
        // A single axis is delivered in x even when it is a stick's Y, so users of Axis controls
        // need to look at one component only.
        case kLeftStickY:
            return {0.0f - Axis(pad, GamepadAxis::LeftY), 0};
        case kRightStickX:
            return {Axis(pad, GamepadAxis::RightX), 0};
        case kRightStickY:
            return {0.0f - Axis(pad, GamepadAxis::RightY), 0};
        case kLeftTrigger:
            return {Axis(pad, GamepadAxis::LeftTrigger), 0};
        case kRightTrigger:
            return {Axis(pad, GamepadAxis::RightTrigger), 0};
        // Opposite directions held together cancel to 0. Up and right give (1, 1), which is not
        // normalised and has a length of about 1.41.
        case kDpad:
            return {button(GamepadButton::DpadRight) - button(GamepadButton::DpadLeft),
                    button(GamepadButton::DpadUp) - button(GamepadButton::DpadDown)};
        // Any number not listed above is taken to be a GamepadButton, which holds for the numbers
        // in the gamepad table.
        default:
            return {button(static_cast<GamepadButton>(control)), 0};
    }
}

glm::vec2 ReadMouse(const Mouse& mouse, int control) {
    auto button = [&](MouseButton b) { return glm::vec2(mouse.IsPressed(b) ? 1.0f : 0.0f, 0); };
    switch (control) {
        case kMousePosition:
            return mouse.Position();
        case kMouseDelta:
            return mouse.DeltaThisFrame();
        case kMouseScroll:
            return mouse.ScrollThisFrame();
        case kMouseLeft:
            return button(MouseButton::Left);
        case kMouseRight:
            return button(MouseButton::Right);
        // Stands for kMouseMiddle, the one mouse control without a case of its own.
        default:
            return button(MouseButton::Middle);
    }
}

glm::vec2 ReadTouch(const Touchscreen& screen, int control) {
    auto touch = screen.PrimaryTouch();
    // A touch in its Ended phase no longer counts as pressed, yet its position is still returned
    // below. A release therefore reads as press 0 at the last point; once there is no touch, the
    // position reads (0, 0).
    bool down = touch && touch->phase != TouchPhase::Ended;
    if (control == kTouchPress)
        return {down ? 1.0f : 0.0f, 0};
    return touch ? touch->position : glm::vec2(0);
}

}  // namespace

// For "<Mouse>/delta", close is 6, the device is the 5 characters from index 1 and the control
// starts at index 8. Names must match exactly, case included.
ControlPath ControlPath::Parse(std::string_view path) {
    auto close = path.find('>');
    // The order of the tests matters: npos is ruled out before close + 2 could wrap around, and
    // the length before path[close + 1] is read. "<Mouse>/" passes this form check with an empty
    // control and is rejected by the table lookup instead.
    if (path.empty() || path.front() != '<' || close == std::string_view::npos || close + 2 > path.size() ||
        path[close + 1] != '/')
        throw std::invalid_argument(fmt::format("control path \"{}\" is not of the form <Device>/control", path));
    std::string_view device = path.substr(1, close - 1);
    std::string_view control = path.substr(close + 2);
    // Shared by the devices with a fixed table; the keyboard has its own branch because its names
    // come from KeyCodes and its controls are all buttons.
    auto find = [&](DeviceKind kind, const std::unordered_map<std::string_view, Entry>& table) {
        auto it = table.find(control);
        if (it == table.end())
            throw std::invalid_argument(fmt::format("control path \"{}\": {} has no control \"{}\"", path,
                                                    DeviceKindName(kind), control));
        return ControlPath{kind, it->second.control, it->second.layout};
    };
    if (device == "Gamepad")
        return find(DeviceKind::Gamepad, GamepadControls());
    if (device == "Mouse")
        return find(DeviceKind::Mouse, MouseControls());
    if (device == "Touchscreen")
        return find(DeviceKind::Touchscreen, TouchControls());
    if (device == "Keyboard") {
        // The map is keyed by std::string without transparent lookup, so the view has to be copied
        // to search it.
        auto it = KeyCodes().find(std::string(control));
        if (it == KeyCodes().end())
            throw std::invalid_argument(fmt::format("control path \"{}\": no key is named \"{}\"", path, control));
        return ControlPath{DeviceKind::Keyboard, it->second, ControlLayout::Button};
    }
    throw std::invalid_argument(fmt::format("control path \"{}\": unknown device \"{}\"", path, device));
}

glm::vec2 ControlPath::Read(const InputDevice& source) const {
    // The kind must match before the static_casts below, as casting to the wrong device class
    // would be undefined behaviour. A mismatch or a disabled device reads as zero, the same as a
    // control at rest.
    if (source.Kind() != device || !source.IsEnabled())
        return glm::vec2(0);
    switch (device) {
        case DeviceKind::Gamepad:
            return ReadGamepad(static_cast<const Gamepad&>(source), control);
        case DeviceKind::Mouse:
            return ReadMouse(static_cast<const Mouse&>(source), control);
        case DeviceKind::Touchscreen:
            return ReadTouch(static_cast<const Touchscreen&>(source), control);
        case DeviceKind::Keyboard:
            return {static_cast<const Keyboard&>(source).IsPressed(static_cast<Key>(control)) ? 1.0f : 0.0f, 0};
    }
    return glm::vec2(0);
}

// The counterpart of Read for gamepads: it feeds a value to the pad in the form Read would return
// it. Paths of other devices are ignored.
void ControlPath::Write(Gamepad& pad, glm::vec2 value) const {
    if (device != DeviceKind::Gamepad)
        return;
    // Only NaN differs from itself. One NaN component clears both, so (NaN, 0.8) is written as (0,
    // 0) rather than half applied.
    if (value.x != value.x || value.y != value.y)
        value = glm::vec2(0);
    // Buttons have no partial state, so the amount is compared with the default press point, and
    // reaching it exactly counts as pressed.
    auto press = [&](GamepadButton button, float amount) { pad.OnButton(button, amount >= kDefaultPressPoint); };
    switch (control) {
        case kLeftStick:
            pad.OnAxis(GamepadAxis::LeftX, value.x);
            // Undoes the flip in ReadGamepad: a y of 0.5 is sent as -0.5, which reads back as 0.5.
            pad.OnAxis(GamepadAxis::LeftY, -value.y);
            break;
        case kRightStick:
            pad.OnAxis(GamepadAxis::RightX, value.x);
            pad.OnAxis(GamepadAxis::RightY, -value.y);
            break;
        case kLeftStickX:
            pad.OnAxis(GamepadAxis::LeftX, value.x);
            break;
        case kLeftStickY:
            // The value comes from x, where Read puts single axes; y is ignored. Only this axis is
            // sent, unlike the whole-stick cases, which send both.
            pad.OnAxis(GamepadAxis::LeftY, -value.x);
            break;
        case kRightStickX:
            pad.OnAxis(GamepadAxis::RightX, value.x);
            break;
        case kRightStickY:
            pad.OnAxis(GamepadAxis::RightY, -value.x);
            break;
        case kLeftTrigger:
            pad.OnAxis(GamepadAxis::LeftTrigger, value.x);
            break;
        case kRightTrigger:
            pad.OnAxis(GamepadAxis::RightTrigger, value.x);
            break;
        case kDpad:
            // All four directions are sent on each write, so a direction held by an earlier write
            // is updated too. Left and down get the negated component: for x = -1, left receives 1
            // and right receives -1.
            press(GamepadButton::DpadRight, value.x);
            press(GamepadButton::DpadLeft, -value.x);
            press(GamepadButton::DpadUp, value.y);
            press(GamepadButton::DpadDown, -value.y);
            break;
        // As in ReadGamepad, the remaining numbers are buttons, and x alone decides whether one is
        // pressed.
        default:
            press(static_cast<GamepadButton>(control), value.x);
            break;
    }
}

}  // namespace orvo
