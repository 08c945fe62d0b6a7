/*
 * Keeps a controller's button and axis state and drives its rumble through SDL. BeginFrame clears
 * the per-frame press and release flags, then OnButton and OnAxis record the events that follow.
 * The wanted motor speeds are stored apart from what is sent, which lets a pause silence the
 * motors and a resume or renewal send the speeds again.
 */
#include "engine/input/gamepad.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/platform/sdl/sdl_event_sink.h"

namespace orvo {
namespace {

SDL_GameController* AsSdl(void* controller) {
    return static_cast<SDL_GameController*>(controller);
}

// The platform ends a rumble after at most this long; a running one is renewed well before.
constexpr Uint32 kRumbleMilliseconds = 60000;
constexpr std::uint64_t kRenewAfterMilliseconds = 30000;

Uint16 MotorValue(float speed) {
    // NaN is caught first because clamp would let it through. A speed of 0.5 gives 32767.5, which
    // rounds to 32768.
    float clamped = std::isnan(speed) ? 0.0f : std::clamp(speed, 0.0f, 1.0f);
    return static_cast<Uint16>(std::lround(clamped * 65535.0f));
}

}  // namespace

Gamepad::Gamepad(int id, std::string name, void* controller, int instanceId)
    : InputDevice(id, DeviceKind::Gamepad, std::move(name)),
      _controller(controller),
      _instanceId(instanceId) {}

Gamepad::~Gamepad() {
    Close();
}

// May be called repeatedly: the handle is cleared after closing, so the destructor does nothing
// after an earlier call.
void Gamepad::Close() {
    if (_controller) {
        if (IsConnected() && (_low > 0.0f || _high > 0.0f)) {
            SDL_GameControllerRumble(AsSdl(_controller), 0, 0, 0);
        }
        SDL_GameControllerClose(AsSdl(_controller));
        _controller = nullptr;
    }
}

bool Gamepad::SupportsRumble() const {
    return _controller && SDL_GameControllerHasRumble(AsSdl(_controller)) == SDL_TRUE;
}

void Gamepad::SendRumble(float low, float high) {
    if (!_controller || !IsConnected()) {
        return;
    }
    if (SDL_GameControllerRumble(AsSdl(_controller), MotorValue(low), MotorValue(high),
                                 kRumbleMilliseconds) != 0) {
        Log::Debug("input", "Rumble refused by {}: {}", Name(), SDL_GetError());
    }
    // Noted even when the rumble was refused, so BeginFrame waits the full interval before trying
    // again.
    _rumbleSentAt = SDL_GetTicks64();
}

// The speeds are stored even if nothing can be sent, and setting them ends a pause.
void Gamepad::SetMotorSpeeds(float low, float high) {
    _low = low;
    _high = high;
    _paused = false;
    SendRumble(low, high);
}

void Gamepad::PauseHaptics() {
    _paused = true;
    SendRumble(0.0f, 0.0f);
}

void Gamepad::ResumeHaptics() {
    // Without a pause there is nothing to restore, so no command is sent.
    if (_paused) {
        _paused = false;
        SendRumble(_low, _high);
    }
}

void Gamepad::ResetHaptics() {
    _low = _high = 0.0f;
    _paused = false;
    SendRumble(0.0f, 0.0f);
}

void Gamepad::BeginFrame() {
    std::fill(std::begin(_pressed), std::end(_pressed), false);
    std::fill(std::begin(_released), std::end(_released), false);
    bool running = !_paused && (_low > 0.0f || _high > 0.0f);
    if (running && SDL_GetTicks64() - _rumbleSentAt > kRenewAfterMilliseconds) {
        SendRumble(_low, _high);
    }
}

// A repeated down is not a new press. A press and release within one frame leave both flags set,
// though the button is no longer held.
bool Gamepad::OnButton(GamepadButton button, bool down) {
    size_t index = Index(button);
    if (index >= kButtons) {
        return false;
    }
    bool press = down && !_held[index];
    if (press) {
        _pressed[index] = true;
    } else if (!down && _held[index]) {
        _released[index] = true;
    }
    _held[index] = down;
    return press;
}

bool Gamepad::OnAxis(GamepadAxis axis, float value) {
    auto index = static_cast<size_t>(axis);
    if (index >= static_cast<size_t>(GamepadAxis::Count)) {
        return false;
    }
    // Compares magnitudes, so 0.3 to -0.7 crosses, while 0.6 to 0.9 and 0.7 to -0.7 do not.
    bool crossed = std::abs(value) >= kUseThreshold && std::abs(_axes[index]) < kUseThreshold;
    _axes[index] = value;
    return crossed;
}

}  // namespace orvo
