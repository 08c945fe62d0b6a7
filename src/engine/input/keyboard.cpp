/*
 * Builds key state from key events: which keys are held, plus the presses, releases and text of
 * the current frame, which BeginFrame clears while held keys stay.
 */
#include "engine/input/keyboard.h"

#include <cctype>

#include "engine/platform/sdl/sdl_event_sink.h"

namespace orvo {

void Keyboard::BeginFrame() {
    _pressedThisFrame.reset();
    _releasedThisFrame.reset();
    _text.clear();
}

// Held state filters out repeats and stray releases. A key tapped within one frame ends up not
// held, yet shows as both pressed and released that frame.
bool Keyboard::OnKey(int code, bool down, bool repeat) {
    if (code < 0 || code >= kKeyCount) {
        return false;
    }
    auto bit = static_cast<size_t>(code);
    if (down) {
        if (repeat || _held.test(bit)) {
            return false;
        }
        _held.set(bit);
        _pressedThisFrame.set(bit);
        return true;
    }
    if (_held.test(bit)) {
        _held.reset(bit);
        _releasedThisFrame.set(bit);
    }
    return false;
}

std::string Keyboard::KeyName(Key key) {
    const char* sdlName = SDL_GetScancodeName(static_cast<SDL_Scancode>(key));
    std::string name = sdlName ? sdlName : "";
    // "Left Shift" -> "leftShift", "Space" -> "space"
    std::string result;
    bool upper = false;
    for (char c : name) {
        if (c == ' ') {
            upper = true;
            continue;
        }
        // Only a letter after a space is raised, so "PageUp" gives "pageup".
        result += static_cast<char>(upper ? std::toupper(static_cast<unsigned char>(c))
                                          : std::tolower(static_cast<unsigned char>(c)));
        upper = false;
    }
    return result;
}

}  // namespace orvo
