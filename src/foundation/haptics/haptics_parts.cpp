/*
 * Plays rumble effects on a device's two motors and passes on plain vibration requests. UseConfig
 * starts an effect, and the owner must then call Update regularly, since timed effects advance and
 * end only there. Motor output goes through SetMotorSpeeds, which drops it while the part is
 * disabled; the effect's config and clock are kept regardless.
 */
#include "foundation/haptics/haptics_parts.h"

#include "engine/input/input_device.h"

namespace orvo {

DualMotorHaptics::DualMotorHaptics(std::shared_ptr<InputDevice> device, bool enabled)
    : _rumble(std::move(device)), _enabled(enabled) {
    // The check reads _rumble because `device` has already been moved from and is null here. A
    // null device is reported with the ID -1.
    if (!_rumble || !_rumble->SupportsRumble()) {
        throw std::invalid_argument(fmt::format(
            "Haptics:DualMotorHaptics: Trying to create DualMotorHaptics from an input device that does not "
            "support it, DeviceID: {}",
            _rumble ? _rumble->Id() : -1));
    }
}

void DualMotorHaptics::ThrowMode(DualMotorHapticsMode mode) {
    throw HapticsModeOutOfRange(
        fmt::format("Haptics: dual-motor mode {} is out of range", static_cast<std::int32_t>(mode)));
}

void DualMotorHaptics::SetMotorSpeeds(float low, float high) {
    if (_enabled) {
        _rumble->SetMotorSpeeds(low, high);
    }
}

// Silences the motors and forgets the effect, so a later ResumeHaptics finds no config and does
// nothing.
void DualMotorHaptics::Clear() {
    SetMotorSpeeds(0.0f, 0.0f);
    _currentConfig.reset();
    _shouldUpdate = false;
    _currentDelta = 0.0f;
    _totalDuration = 0.0f;
}

// Enabling does not bring back the effect that disabling cleared.
void DualMotorHaptics::SetEnabled(bool enabled) {
    if (!enabled) {
        Clear();  // stops the motors while still allowed to
    }
    _enabled = enabled;
}

// Null keeps the current effect. Otherwise the old effect is cleared first, so its elapsed time
// cannot count against the new one.
void DualMotorHaptics::UseConfig(const DualMotorHapticsConfig* config) {
    if (!config) {
        return;
    }
    Clear();
    _currentConfig = *config;
    switch (config->mode) {
        case DualMotorHapticsMode::Constant:
            SetMotorSpeeds(config->lowFrequency, config->highFrequency);
            break;
        case DualMotorHapticsMode::Duration:
            SetMotorSpeeds(config->lowFrequency, config->highFrequency);
            _totalDuration = config->duration;
            _shouldUpdate = true;
            break;
        case DualMotorHapticsMode::Curve:
            // No speed is set here: a curve's first value reaches the motors with the first
            // Update.
            _totalDuration = config->curve.Duration();
            _shouldUpdate = true;
            break;
        default:
            ThrowMode(config->mode);
    }
}

void DualMotorHaptics::Update(float deltaTime) {
    if (!_shouldUpdate || !_currentConfig) {
        return;
    }
    _currentDelta += deltaTime;
    switch (_currentConfig->mode) {
        case DualMotorHapticsMode::Constant:
            break;
        case DualMotorHapticsMode::Duration:
            // The end falls on the first update at or past the duration: 0.5 seconds with steps of
            // 0.2 stops on the third call, at 0.6. The config stays stored.
            if (_currentDelta >= _totalDuration) {
                SetMotorSpeeds(0.0f, 0.0f);
                _shouldUpdate = false;
            }
            break;
        case DualMotorHapticsMode::Curve:
            if (_currentDelta < _totalDuration) {
                float value = _currentConfig->curve.Evaluate(_currentDelta);
                SetMotorSpeeds(value, value);
            } else {
                SetMotorSpeeds(0.0f, 0.0f);
                _shouldUpdate = false;
            }
            break;
        default:
            ThrowMode(_currentConfig->mode);
    }
}

void DualMotorHaptics::PauseHaptics() {
    if (!_currentConfig) {
        return;
    }
    switch (_currentConfig->mode) {
        case DualMotorHapticsMode::Constant:
            SetMotorSpeeds(0.0f, 0.0f);
            break;
        case DualMotorHapticsMode::Duration:
        case DualMotorHapticsMode::Curve:
            SetMotorSpeeds(0.0f, 0.0f);
            // Stopping updates also freezes _currentDelta, so paused time does not use up the
            // effect.
            _shouldUpdate = false;
            break;
        default:
            ThrowMode(_currentConfig->mode);
    }
}

void DualMotorHaptics::ResumeHaptics() {
    if (!_currentConfig) {
        return;
    }
    switch (_currentConfig->mode) {
        case DualMotorHapticsMode::Constant:
            SetMotorSpeeds(_currentConfig->lowFrequency, _currentConfig->highFrequency);
            break;
        case DualMotorHapticsMode::Duration:
        case DualMotorHapticsMode::Curve:
            // An effect that had already run out stays ended: at 0.6 of 0.5 seconds this is false.
            // A paused curve goes on from the time it had reached.
            _shouldUpdate = _currentDelta < _totalDuration;
            break;
        default:
            ThrowMode(_currentConfig->mode);
    }
}

HandheldHaptics::HandheldHaptics(bool enabled, std::function<void()> vibrate)
    : _enabled(enabled), _vibrate(std::move(vibrate)) {}

void HandheldHaptics::Vibrate() {
    // Calling an empty std::function would throw, so a missing callback means no vibration.
    if (_enabled && _vibrate) {
        _vibrate();
    }
}

void HandheldHaptics::UseConfig(const HandheldHapticsConfig* config) {
    if (config && config->vibrate) {
        Vibrate();
    }
}

}  // namespace orvo
