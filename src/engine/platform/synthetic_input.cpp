/*
 * Builds SDL key, motion and button events by hand and passes them to PushSdlEvent, whose answer
 * becomes the caller's. FocusedWindowId supplies an id for these events, but the caller has to
 * pass it on, since the event functions stamp whatever id they are given.
 */
#include "engine/platform/synthetic_input.h"

#include <string>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_event_sink.h"

namespace orvo::synthetic {

// Tries ids 1 to 15 when no window has the focus: with 1 closed and 2 open, the answer is 2.
std::uint32_t FocusedWindowId() {
    if (SDL_Window* focused = SDL_GetKeyboardFocus())
        return SDL_GetWindowID(focused);
    // Ids count from 1 in the order the windows were made.
    for (std::uint32_t id = 1; id < 16; ++id)
        if (SDL_GetWindowFromID(id) != nullptr)
            return id;
    return 0;
}

bool Key(std::uint32_t windowId, std::string_view name, bool down) {
    // A string_view need not end in a zero byte, which SDL's lookup relies on, hence the copy.
    const SDL_Scancode code = SDL_GetScancodeFromName(std::string(name).c_str());
    if (code == SDL_SCANCODE_UNKNOWN) {
        Log::Warning("platform", "No key is named \"{}\"", name);
        return false;
    }
    // Zeroed, so the modifiers and the repeat count stay 0 and a press reads as fresh and
    // unmodified.
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    event.key.windowID = windowId;
    return PushSdlEvent(event);
}

bool MouseMove(std::uint32_t windowId, glm::ivec2 position) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = position.x;
    event.motion.y = position.y;
    event.motion.windowID = windowId;
    return PushSdlEvent(event);
}

bool MouseButtonAt(std::uint32_t windowId, MouseButton button, bool down, glm::ivec2 position) {
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = button == MouseButton::Left ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = position.x;
    event.button.y = position.y;
    event.button.windowID = windowId;
    return PushSdlEvent(event);
}

}  // namespace orvo::synthetic
