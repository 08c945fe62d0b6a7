// The SDL events of a left click at a window point, as a mouse sends them: a move there, then press and release.
#pragma once
#include <SDL.h>

#include <array>

#include <glm/vec2.hpp>

namespace orvo::testing {

inline std::array<SDL_Event, 3> MouseClickEvents(Uint32 windowId, glm::vec2 at) {
    std::array<SDL_Event, 3> events{};
    events[0].type = SDL_MOUSEMOTION;
    events[0].motion.windowID = windowId;
    events[0].motion.x = static_cast<int>(at.x);
    events[0].motion.y = static_cast<int>(at.y);
    const Uint32 types[] = {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP};
    for (int i = 0; i < 2; ++i) {
        SDL_Event& event = events[i + 1];
        event.type = types[i];
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(at.x);
        event.button.y = static_cast<int>(at.y);
    }
    return events;
}

/// One mouse event at a window point: a move (with the buttons `held` while it moves) or a left press or release.
inline SDL_Event MouseEvent(Uint32 windowId, Uint32 type, glm::vec2 at, Uint32 held = 0) {
    SDL_Event event{};
    event.type = type;
    if (type == SDL_MOUSEMOTION) {
        event.motion.windowID = windowId;
        event.motion.x = static_cast<int>(at.x);
        event.motion.y = static_cast<int>(at.y);
        event.motion.state = held;
    } else {
        event.button.windowID = windowId;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<int>(at.x);
        event.button.y = static_cast<int>(at.y);
    }
    return event;
}

/// The SDL events of a key pressed and released: down, then up.
inline std::array<SDL_Event, 2> KeyPressEvents(Uint32 windowId, SDL_Scancode code) {
    std::array<SDL_Event, 2> events{};
    const Uint32 types[] = {SDL_KEYDOWN, SDL_KEYUP};
    for (int i = 0; i < 2; ++i) {
        events[i].type = types[i];
        events[i].key.windowID = windowId;
        events[i].key.keysym.scancode = code;
    }
    return events;
}

/// A key going down or up, as the window's event queue would have it.
inline void PushKey(SDL_Scancode code, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.scancode = code;
    event.key.keysym.sym = SDL_GetKeyFromScancode(code);
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    SDL_PushEvent(&event);
}

}  // namespace orvo::testing
