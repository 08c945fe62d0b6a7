// Plays haptic effects on a player's input devices and advances rumble envelopes each frame.
#pragma once
#include <map>

#include "foundation/haptics/haptics_device.h"
#include "foundation/singletons/mono_singleton.h"

namespace orvo {

/// One scene object's behaviour: each frame advances the effects by the scaled frame time; destroying it
/// stops every device's effects.
class HapticManager : public MonoSingleton<HapticManager> {
public:
    using Devices = std::vector<std::shared_ptr<InputDevice>>;
    /// The devices paired with a player input, or nullopt when there is no player input of that index.
    using PlayerInputDevices = std::function<std::optional<Devices>(int playerInputIndex)>;

    /// By default: every device the input system lists, no player inputs, and the haptics switch of the
    /// local game settings (as stored while they are not initialised).
    HapticManager();
    ~HapticManager() override;

    void SetDeviceSource(std::function<Devices()> allDevices) { _allDevices = std::move(allDevices); }
    void SetPlayerInputSource(PlayerInputDevices playerInputs) { _playerInputs = std::move(playerInputs); }
    void SetHapticsSettingSource(std::function<bool()> hapticsOn) { _hapticsOn = std::move(hapticsOn); }

    void PlayHaptic(const std::shared_ptr<InputDevice>& device, const HapticsConfigGroup& group);
    /// The cached haptics of this device object; a new object under a known id replaces the old entry.
    IHapticsDevice& GetHapticDevice(const std::shared_ptr<InputDevice>& device);
    /// Only for a present, enabled device.
    void UseHapticsForInputDevice(const std::shared_ptr<InputDevice>& device,
                                  const HapticsConfigGroup& group);
    void UseHapticsPlayerInput(const std::optional<Devices>& playerInput, const HapticsConfigGroup& group);
    void UseHapticsForAllInputDevices(const HapticsConfigGroup& group);
    /// The player input of that index when there is one, else every device. The device's own plain
    /// vibration fires at most once per call, however many devices take part.
    void UseHapticsInputIndex(int playerInputIndex, const HapticsConfigGroup& group);

    void SetHapticsEnabledPlayerInput(const std::optional<Devices>& playerInput, bool enabled);
    /// Disabled devices too get haptics created and switched.
    void SetHapticsEnabledInputDevices(bool enabled, const Devices& devices);
    void SetHapticsEnabledInputIndex(int playerInputIndex, bool enabled);

    /// Advances every device's dual-motor effect by scaled seconds.
    void AdvanceEffects(float deltaTime);
    /// Stops every device's effects.
    void ResetAll();

protected:
    void Update() override;
    void OnDestroy() override;

private:
    class Dispatch;
    void VibrateDevice();

    std::map<int, std::unique_ptr<IHapticsDevice>> _hapticDevicesCache;
    std::function<Devices()> _allDevices;
    PlayerInputDevices _playerInputs;
    std::function<bool()> _hapticsOn;
    int _dispatchDepth = 0;
    bool _vibratedInDispatch = false;

    ORVO_TYPE(HapticManager, MonoSingleton<HapticManager>);
};

}  // namespace orvo
