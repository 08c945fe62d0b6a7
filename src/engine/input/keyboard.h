// Key state built from key events; one frame's presses and releases.
#pragma once
#include <bitset>

#include "engine/input/input_device.h"

namespace orvo {

/// Physical key positions (USB usage codes), named for a US layout.
enum class Key : int {
    A = 4,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Digit1 = 30,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Digit0,
    Enter = 40,
    Escape,
    Backspace,
    Tab,
    Space,
    F1 = 58,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Right = 79,
    Left,
    Down,
    Up,
    LeftCtrl = 224,
    LeftShift,
    LeftAlt,
    LeftMeta,
    RightCtrl,
    RightShift,
    RightAlt,
    RightMeta,
};

class Keyboard : public InputDevice {
public:
    static constexpr int kKeyCount = 512;

    explicit Keyboard(int id) : InputDevice(id, DeviceKind::Keyboard, "Keyboard") {}

    bool IsPressed(Key key) const { return Test(_held, key); }
    bool WasPressedThisFrame(Key key) const { return Test(_pressedThisFrame, key); }
    bool WasReleasedThisFrame(Key key) const { return Test(_releasedThisFrame, key); }
    /// Text typed this frame (UTF-8), for text fields.
    const std::string& TextThisFrame() const { return _text; }
    /// The key's short name ("a", "space", "leftShift"); empty for an unknown code.
    static std::string KeyName(Key key);

    void BeginFrame() override;
    /// Returns true for a press that is not a repeat.
    bool OnKey(int code, bool down, bool repeat);
    void OnText(const char* utf8) { _text += utf8; }

private:
    static bool Test(const std::bitset<kKeyCount>& set, Key key) {
        auto code = static_cast<int>(key);
        return code >= 0 && code < kKeyCount && set.test(static_cast<size_t>(code));
    }

    std::bitset<kKeyCount> _held, _pressedThisFrame, _releasedThisFrame;
    std::string _text;
};

}  // namespace orvo
