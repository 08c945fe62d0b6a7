// Texts that name the controls of the device the player uses: an entry "ftue_pass_tap_intro" may have the
// variants "ftue_pass_tap_intro_keyboard" (keyboard and mouse) and "ftue_pass_tap_intro_gamepad" beside it
// in its table; the plain entry is the touch wording and the fallback.
//
//   label.SetText(Localize("FTUE", DeviceTextEntry("FTUE", "ftue_pass_tap_intro")));
//
// `DeviceTextVariant` does the same for a LocalizedLabel on its object, again whenever the device changes.
#pragma once
#include <string>
#include <string_view>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class LocalizedLabel;

enum class TextDevice { Touch, KeyboardMouse, Gamepad };

/// The device family whose wording texts use now: the front end's active device; touch before any.
TextDevice CurrentTextDevice();
/// The suffix of a family's variants: "_keyboard", "_gamepad", or none for touch.
std::string_view TextDeviceSuffix(TextDevice device);
/// `key`'s variant for `device` when `table` has it, else `key`.
std::string DeviceTextEntry(std::string_view table, const std::string& key, TextDevice device);
std::string DeviceTextEntry(std::string_view table, const std::string& key);

/// Keeps the LocalizedLabel on its object at the variant of its authored entry for the active device.
class DeviceTextVariant : public Behaviour {
public:
    /// Puts the label at the variant for the device in use (and renders it again when it changed, or always).
    void Refresh(bool always = false);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _authoredKey;
    Disposable _deviceChanged;

    ORVO_TYPE(DeviceTextVariant, Behaviour);
};

}  // namespace orvo
