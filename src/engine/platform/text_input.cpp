/*
 * Switches SDL's text input on and off and reports its current state.
 */
#include "engine/platform/text_input.h"

#include <SDL.h>

namespace orvo::TextInput {

void Start() {
    SDL_StartTextInput();
}
void Stop() {
    SDL_StopTextInput();
}
bool IsActive() {
    return SDL_IsTextInputActive() == SDL_TRUE;
}

}  // namespace orvo::TextInput
