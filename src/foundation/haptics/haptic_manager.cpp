/*
 * Routes a haptic effect to one device, a player's devices or all devices, and keeps one haptics
 * object per input device id. Objects are created on first use by GetHapticDevice, which the play
 * and enable calls share, and Update then moves the dual-motor effects forward. Plain vibrations
 * come back through VibrateDevice, where the dispatch state decides whether another may fire.
 * Destroying the manager resets the cached devices.
 */
#include "foundation/haptics/haptic_manager.h"

#include "engine/core/clock.h"
#include "engine/input/input_system.h"
#include "engine/platform/device_vibration.h"
#include "foundation/prefs/pref.h"
#include "foundation/settings/local_game_settings_manager.h"

namespace orvo {
namespace {

/// The player's setting as the local settings hold it; before they are up (or without them), as stored.
bool StoredHapticsSetting() {
    // Runs each time a haptics object is created, so the answer can move from the stored
    // preference to the live settings once those are initialised. A preference never written
    // counts as on.
    Ref<LocalGameSettingsManager> settings = LocalGameSettingsManager::Instance();
    if (settings && settings->IsInitialized()) {
        return settings->HapticsIsOn();
    }
    return Pref::CreateBool(LocalGameSettingsManager::kHapticsIsOn, true).GetBool();
}

}  // namespace

/// Folds the plain vibrations requested during one call into one.
class HapticManager::Dispatch {
public:
    explicit Dispatch(HapticManager& manager) : _manager(manager) {
        // Only the outermost dispatch clears the flag, so a nested one cannot allow a second
        // vibration. The destructor lowers the depth even when a device throws.
        if (_manager._dispatchDepth++ == 0) {
            _manager._vibratedInDispatch = false;
        }
    }
    ~Dispatch() { --_manager._dispatchDepth; }

private:
    HapticManager& _manager;
};

HapticManager::HapticManager()
    : _allDevices([] {
          InputSystem* input = InputSystem::Main();
          return input ? input->Devices() : Devices{};
      }),
      _playerInputs([](int) { return std::nullopt; }),
      _hapticsOn(StoredHapticsSetting) {}

ORVO_REGISTER(HapticManager) {}

HapticManager::~HapticManager() {
    ResetAll();
}

void HapticManager::Update() {
    AdvanceEffects(static_cast<float>(Clock::Main().DeltaTime()));
}

void HapticManager::OnDestroy() {
    // Devices are reset while the manager is still whole, before the base class does its part. The
    // destructor resets them too, so ResetAll can run twice on the same devices.
    ResetAll();
    MonoSingleton<HapticManager>::OnDestroy();
}

void HapticManager::ResetAll() {
    for (auto& [id, device] : _hapticDevicesCache) {
        device->ResetAll();
    }
}

void HapticManager::VibrateDevice() {
    // With three devices asking during one dispatch, the first sets the flag and vibrates and the
    // other two return here. Outside a dispatch, as with PlayHaptic called directly, each request
    // vibrates.
    if (_dispatchDepth > 0) {
        if (_vibratedInDispatch) {
            return;
        }
        _vibratedInDispatch = true;
    }
    DeviceVibration::Vibrate();
}

IHapticsDevice& HapticManager::GetHapticDevice(const std::shared_ptr<InputDevice>& device) {
    if (!device) {
        throw std::invalid_argument("Haptics: Trying to create a haptics device from a null input device");
    }
    auto it = _hapticDevicesCache.find(device->Id());
    // The id alone is not enough: a different device object under the same id must not receive
    // haptics bound to the old one.
    if (it != _hapticDevicesCache.end() && it->second->Device() == device) {
        return *it->second;
    }
    // The setting is read once, at creation; switching an existing object later takes one of the
    // SetHapticsEnabled calls. The callback holds this manager, which owns the created object.
    // Replacing an entry destroys the old object, so references returned earlier for that id must
    // not be kept.
    auto created = HapticsDevice::CreateFromInputDevice(device, _hapticsOn(), [this] { VibrateDevice(); });
    auto& slot = _hapticDevicesCache[device->Id()];
    slot = std::move(created);
    return *slot;
}

void HapticManager::PlayHaptic(const std::shared_ptr<InputDevice>& device, const HapticsConfigGroup& group) {
    GetHapticDevice(device).UseHaptics(group);
}

void HapticManager::UseHapticsForInputDevice(const std::shared_ptr<InputDevice>& device,
                                             const HapticsConfigGroup& group) {
    if (device && device->IsEnabled()) {
        GetHapticDevice(device).UseHaptics(group);
    }
}

void HapticManager::UseHapticsPlayerInput(const std::optional<Devices>& playerInput,
                                          const HapticsConfigGroup& group) {
    if (!playerInput) {
        return;
    }
    Dispatch dispatch(*this);
    for (const auto& device : *playerInput) {
        UseHapticsForInputDevice(device, group);
    }
}

void HapticManager::UseHapticsForAllInputDevices(const HapticsConfigGroup& group) {
    Dispatch dispatch(*this);
    for (const auto& device : _allDevices()) {
        UseHapticsForInputDevice(device, group);
    }
}

void HapticManager::UseHapticsInputIndex(int playerInputIndex, const HapticsConfigGroup& group) {
    // A player input that exists but has no devices plays nothing; only a missing one falls back
    // to every device.
    if (auto playerInput = _playerInputs(playerInputIndex)) {
        UseHapticsPlayerInput(playerInput, group);
    } else {
        UseHapticsForAllInputDevices(group);
    }
}

void HapticManager::SetHapticsEnabledPlayerInput(const std::optional<Devices>& playerInput, bool enabled) {
    if (playerInput) {
        SetHapticsEnabledInputDevices(enabled, *playerInput);
    }
}

void HapticManager::SetHapticsEnabledInputDevices(bool enabled, const Devices& devices) {
    for (const auto& device : devices) {
        // Null entries are not filtered here, so one throws after the devices before it have
        // already been switched.
        IHapticsDevice& haptics = GetHapticDevice(device);
        haptics.TriggerPart().SetEnabled(enabled);
        haptics.Audio().SetEnabled(enabled);
        haptics.DualMotor().SetEnabled(enabled);
        haptics.Handheld().SetEnabled(enabled);
    }
}

void HapticManager::SetHapticsEnabledInputIndex(int playerInputIndex, bool enabled) {
    if (auto playerInput = _playerInputs(playerInputIndex)) {
        SetHapticsEnabledPlayerInput(playerInput, enabled);
    } else {
        SetHapticsEnabledInputDevices(enabled, _allDevices());
    }
}

void HapticManager::AdvanceEffects(float deltaTime) {
    for (auto& [id, device] : _hapticDevicesCache) {
        device->DualMotor().Update(deltaTime);
    }
}

}  // namespace orvo
