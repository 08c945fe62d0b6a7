/*
 * Bundles the four haptic parts of one input device and works out at construction which of them do
 * something. The factory chooses working or do-nothing parts, and later calls go straight to them
 * with no check for support, because a missing ability is a part that ignores calls, not a null
 * pointer. The rumble part shares ownership of the input device with this object.
 */
#include "foundation/haptics/haptics_device.h"

#include "engine/input/input_device.h"

namespace orvo {

// No part may be null: the accessors dereference them, and a null pointer would fail the casts
// below and so count as supported.
HapticsDevice::HapticsDevice(std::shared_ptr<InputDevice> device,
                             std::unique_ptr<IDualMotorHaptics> dualMotor,
                             std::unique_ptr<ITriggerHaptics> trigger,
                             std::unique_ptr<IControllerAudio> audio,
                             std::unique_ptr<IHandheldHaptics> handheld)
    : _device(std::move(device)),
      _dualMotor(std::move(dualMotor)),
      _trigger(std::move(trigger)),
      _audio(std::move(audio)),
      _handheld(std::move(handheld)) {
    if (!dynamic_cast<DualMotorHapticsUnsupported*>(_dualMotor.get())) {
        _supported = _supported | HapticsSupport::DualMotor;
    }
    if (!dynamic_cast<TriggerHapticsUnsupported*>(_trigger.get())) {
        _supported = _supported | HapticsSupport::Trigger;
    }
    // Audio is flagged by ability and not by type alone, so a part that answers false to both
    // questions adds nothing.
    if (!dynamic_cast<ControllerAudioUnsupported*>(_audio.get())) {
        if (_audio->SupportsVibration()) {
            _supported = _supported | HapticsSupport::AudioVibration;
        }
        if (_audio->SupportsSpeaker()) {
            _supported = _supported | HapticsSupport::AudioSpeaker;
        }
    }
    if (!dynamic_cast<HandheldHapticsUnsupported*>(_handheld.get())) {
        _supported = _supported | HapticsSupport::Handheld;
    }
}

std::unique_ptr<HapticsDevice> HapticsDevice::CreateFromInputDevice(std::shared_ptr<InputDevice> device,
                                                                    bool hapticsOn,
                                                                    std::function<void()> vibrate) {
    if (!device) {
        throw std::invalid_argument("Haptics: Trying to create a haptics device from a null input device");
    }
    std::unique_ptr<IDualMotorHaptics> dualMotor;
    if (device->SupportsRumble()) {
        dualMotor = std::make_unique<DualMotorHaptics>(device, hapticsOn);
    } else {
        dualMotor = std::make_unique<DualMotorHapticsUnsupported>();
    }
    // A device with rumble ends up with the flags DualMotor and Handheld, one without it with
    // Handheld alone.
    return std::make_unique<HapticsDevice>(device, std::move(dualMotor),
                                           std::make_unique<TriggerHapticsUnsupported>(),
                                           std::make_unique<ControllerAudioUnsupported>(),
                                           std::make_unique<HandheldHaptics>(hapticsOn, std::move(vibrate)));
}

// An absent config is passed as null, which DualMotorHaptics takes as "no change": a group with
// only a handheld config leaves a running rumble going.
void HapticsDevice::UseHaptics(const HapticsConfigGroup& group) {
    _trigger->UseConfig(group.triggersConfig ? &*group.triggersConfig : nullptr);
    _audio->UseConfig(group.audioConfig ? &*group.audioConfig : nullptr);
    _dualMotor->UseConfig(group.dualMotorConfig ? &*group.dualMotorConfig : nullptr);
    _handheld->UseConfig(group.handheldConfig ? &*group.handheldConfig : nullptr);
}

// The handheld part is left out because its interface has nothing to stop or reset.
void HapticsDevice::ResetAll() {
    _audio->StopAll();
    _trigger->Reset();
    _dualMotor->ResetHaptics();
}

}  // namespace orvo
