// The haptic parts of one input device.
#pragma once
#include "foundation/haptics/haptics_parts.h"

namespace orvo {

class IHapticsDevice {
public:
    virtual ~IHapticsDevice() = default;
    virtual const std::shared_ptr<InputDevice>& Device() const = 0;
    virtual IDualMotorHaptics& DualMotor() = 0;
    virtual ITriggerHaptics& TriggerPart() = 0;
    virtual IControllerAudio& Audio() = 0;
    virtual IHandheldHaptics& Handheld() = 0;
    virtual void UseHaptics(const HapticsConfigGroup& group) = 0;
    virtual void ResetAll() = 0;
};

class HapticsDevice : public IHapticsDevice {
public:
    HapticsDevice(std::shared_ptr<InputDevice> device, std::unique_ptr<IDualMotorHaptics> dualMotor,
                  std::unique_ptr<ITriggerHaptics> trigger, std::unique_ptr<IControllerAudio> audio,
                  std::unique_ptr<IHandheldHaptics> handheld);

    /// Dual-motor rumble where the device has motors; the plain device vibration for every device.
    /// `hapticsOn` is the player's setting now; `vibrate` performs a plain vibration. Throws
    /// std::invalid_argument for a null device.
    static std::unique_ptr<HapticsDevice> CreateFromInputDevice(std::shared_ptr<InputDevice> device,
                                                                bool hapticsOn,
                                                                std::function<void()> vibrate);

    const std::shared_ptr<InputDevice>& Device() const override { return _device; }
    HapticsSupport SupportedHaptics() const { return _supported; }
    IDualMotorHaptics& DualMotor() override { return *_dualMotor; }
    ITriggerHaptics& TriggerPart() override { return *_trigger; }
    IControllerAudio& Audio() override { return *_audio; }
    IHandheldHaptics& Handheld() override { return *_handheld; }
    void UseHaptics(const HapticsConfigGroup& group) override;
    void ResetAll() override;

private:
    std::shared_ptr<InputDevice> _device;
    HapticsSupport _supported = HapticsSupport::None;
    std::unique_ptr<IDualMotorHaptics> _dualMotor;
    std::unique_ptr<ITriggerHaptics> _trigger;
    std::unique_ptr<IControllerAudio> _audio;
    std::unique_ptr<IHandheldHaptics> _handheld;
};

}  // namespace orvo
