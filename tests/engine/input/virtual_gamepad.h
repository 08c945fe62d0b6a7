// A virtual game controller attached through the platform, recording the rumble it is asked for.
#pragma once
#include <SDL.h>

#include <vector>

namespace orvo::testing {

// Motor strengths from 0 to 1.
struct RumbleSample {
    float low, high;
};

class VirtualGamepad {
public:
    VirtualGamepad() {
        SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Virtual Pad";
        // SDL hands this pointer back to the callback, so the object must stay at its address
        // while attached.
        desc.userdata = this;
        // Captures nothing, because SDL takes a plain function pointer. The full 65535 becomes 1,
        // and returning 0 reports success.
        desc.Rumble = [](void* self, Uint16 low, Uint16 high) {
            static_cast<VirtualGamepad*>(self)->rumble.push_back({low / 65535.0f, high / 65535.0f});
            return 0;
        };
        // Negative when attaching fails, which IsAttached reports.
        _index = SDL_JoystickAttachVirtualEx(&desc);
        _joystick = SDL_JoystickOpen(_index);  // the handle through which the test moves its controls
    }
    ~VirtualGamepad() {
        SDL_JoystickClose(_joystick);
        Detach();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    bool IsAttached() const { return _index >= 0 && _joystick; }
    void Press(SDL_GameControllerButton button, bool down) {
        SDL_JoystickSetVirtualButton(_joystick, button, down);
    }
    void Move(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_JoystickSetVirtualAxis(_joystick, axis, value);
    }
    // Resetting the index makes a second call do nothing, so a test may detach before the
    // destructor does.
    void Detach() {
        if (_index >= 0) {
            SDL_JoystickDetachVirtual(_index);
            _index = -1;
        }
    }
    // With nothing recorded it gives -1, outside the valid range, so a test expecting 0 cannot
    // pass without a real request.
    RumbleSample LastRumble() const { return rumble.empty() ? RumbleSample{-1, -1} : rumble.back(); }

    std::vector<RumbleSample> rumble;

private:
    int _index = -1;
    SDL_Joystick* _joystick = nullptr;
};

}  // namespace orvo::testing
