// Each kind of haptics as an interface, with a working part where the device offers it and an
// unsupported part that does nothing where it does not.
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "foundation/haptics/haptics_config.h"

namespace orvo {

// A forward declaration is enough because this header only holds the device through a shared_ptr.
class InputDevice;

// The on/off switch common to all the parts. The destructor is virtual because HapticsDevice owns
// its parts through interface pointers.
class IHapticsBase {
public:
    virtual ~IHapticsBase() = default;
    virtual bool Enabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
};

// Besides playing configs, this part can be driven directly with SetMotorSpeeds; in
// DualMotorHaptics a running curve overwrites such speeds at its next Update.
class IDualMotorHaptics : public IHapticsBase {
public:
    virtual void PauseHaptics() = 0;
    virtual void ResumeHaptics() = 0;
    virtual void ResetHaptics() = 0;
    virtual void SetMotorSpeeds(float low, float high) = 0;
    // DualMotorHaptics copies the config, so the pointer need only be valid during the call.
    virtual void UseConfig(const DualMotorHapticsConfig* config) = 0;
    /// Advances a timed effect by scaled seconds.
    virtual void Update(float deltaTime) = 0;
};

// Takes either one trigger's effect directly or a whole config.
class ITriggerHaptics : public IHapticsBase {
public:
    virtual void SetTriggerEffect(Trigger trigger, const TriggerParameters& parameters) = 0;
    virtual void UseConfig(const TriggerHapticsConfig* config) = 0;
    virtual void Reset() = 0;
};

// Playback is controlled per audio type, while StopAll takes no type and is what
// HapticsDevice::ResetAll calls.
class IControllerAudio : public IHapticsBase {
public:
    // HapticsDevice asks this and SupportsSpeaker once, in its constructor, so both answers must
    // be settled before the part is handed over.
    virtual bool SupportsVibration() const = 0;
    virtual bool SupportsSpeaker() const = 0;
    virtual void Play(const std::string& clip, GamepadSpeakerAudioType type, float panning) = 0;
    virtual void UseConfig(const AudioHapticsConfig* config) = 0;
    virtual void Stop(GamepadSpeakerAudioType type) = 0;
    virtual void Pause(GamepadSpeakerAudioType type) = 0;
    virtual void Resume(GamepadSpeakerAudioType type) = 0;
    virtual void StopAll() = 0;
    virtual void Reset() = 0;
};

// Vibration here is a single request with no duration or strength, hence no update, pause or
// reset.
class IHandheldHaptics : public IHapticsBase {
public:
    virtual void Vibrate() = 0;
    virtual void UseConfig(const HandheldHapticsConfig* config) = 0;
};

/// Thrown for a dual-motor mode outside DualMotorHapticsMode.
class HapticsModeOutOfRange : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

/// Rumble envelopes on a device's two motors.
class DualMotorHaptics : public IDualMotorHaptics {
public:
    /// Throws std::invalid_argument when the device has no rumble motors.
    DualMotorHaptics(std::shared_ptr<InputDevice> device, bool enabled);

    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override;
    void PauseHaptics() override;
    void ResumeHaptics() override;
    void ResetHaptics() override { Clear(); }
    void SetMotorSpeeds(float low, float high) override;
    void UseConfig(const DualMotorHapticsConfig* config) override;
    void Update(float deltaTime) override;

private:
    void Clear();
    // Being noreturn, it can end a switch's default case without a break.
    [[noreturn]] static void ThrowMode(DualMotorHapticsMode mode);

    std::shared_ptr<InputDevice> _rumble;
    // Gates motor output only. It must still be true when Clear sends the zero speeds, or the
    // motors would keep running.
    bool _enabled;
    // True only while a Duration or Curve effect is running; a Constant effect needs no updates.
    bool _shouldUpdate = false;
    // Seconds summed from Update since the effect began. Kept through a pause and after the end,
    // which is how ResumeHaptics tells the two apart.
    float _currentDelta = 0.0f;
    // Length of the timed effect in seconds; stays zero for Constant.
    float _totalDuration = 0.0f;
    // An own copy of the effect being played. It remains set after a timed effect ends, and only
    // Clear empties it.
    std::optional<DualMotorHapticsConfig> _currentConfig;
};

// Stands in for a device without rumble motors. HapticsDevice recognises it by type, so a class
// derived from it would also count as unsupported.
class DualMotorHapticsUnsupported : public IDualMotorHaptics {
public:
    bool Enabled() const override { return false; }
    void SetEnabled(bool) override {}
    void PauseHaptics() override {}
    void ResumeHaptics() override {}
    void ResetHaptics() override {}
    void SetMotorSpeeds(float, float) override {}
    void UseConfig(const DualMotorHapticsConfig*) override {}
    void Update(float) override {}
};

/// The device's own plain vibration, through `vibrate` (which lets a caller fold several requests into one).
class HandheldHaptics : public IHandheldHaptics {
public:
    HandheldHaptics(bool enabled, std::function<void()> vibrate);
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool enabled) override { _enabled = enabled; }
    void Vibrate() override;
    void UseConfig(const HandheldHapticsConfig* config) override;

private:
    bool _enabled;
    // May be empty, in which case Vibrate does nothing.
    std::function<void()> _vibrate;
};

// Ignores SetEnabled, so Enabled stays false whatever the player's setting is.
class HandheldHapticsUnsupported : public IHandheldHaptics {
public:
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool) override {}
    void Vibrate() override {}
    void UseConfig(const HandheldHapticsConfig*) override {}

private:
    bool _enabled = false;
};

// Makes trigger calls harmless to issue on a device without adaptive triggers; its type keeps the
// Trigger flag unset.
class TriggerHapticsUnsupported : public ITriggerHaptics {
public:
    bool Enabled() const override { return false; }
    void SetEnabled(bool) override {}
    void SetTriggerEffect(Trigger, const TriggerParameters&) override {}
    void UseConfig(const TriggerHapticsConfig*) override {}
    void Reset() override {}
};

// Answers false to both ability questions, though HapticsDevice already skips asking when it sees
// this type.
class ControllerAudioUnsupported : public IControllerAudio {
public:
    bool Enabled() const override { return _enabled; }
    void SetEnabled(bool) override {}
    bool SupportsVibration() const override { return false; }
    bool SupportsSpeaker() const override { return false; }
    void Play(const std::string&, GamepadSpeakerAudioType, float) override {}
    void UseConfig(const AudioHapticsConfig*) override {}
    void Stop(GamepadSpeakerAudioType) override {}
    void Pause(GamepadSpeakerAudioType) override {}
    void Resume(GamepadSpeakerAudioType) override {}
    void StopAll() override {}
    void Reset() override {}

private:
    // Never changes, since SetEnabled ignores its argument.
    bool _enabled = false;
};

}  // namespace orvo
