/*
 * Chooses between the touch, keyboard and gamepad wording of a text by adding a device suffix to
 * its key and checking that the table has such an entry. `DeviceTextVariant` applies this choice
 * to the label on its object when it is enabled and at each device change until it is disabled.
 */
#include "ui/framework/input/device_texts.h"

#include "engine/loc/localization_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "ui/framework/input/ui_input_manager.h"

namespace orvo {

ORVO_REGISTER(DeviceTextVariant) {}

TextDevice CurrentTextDevice() {
    Ref<UIInputManager> input = UIInputManager::Instance();
    if (!input)
        return TextDevice::Touch;
    if (input->IsActiveDeviceKeyboardMouse())
        return TextDevice::KeyboardMouse;
    if (input->IsActiveDeviceGamepad())
        return TextDevice::Gamepad;
    return TextDevice::Touch;
}

std::string_view TextDeviceSuffix(TextDevice device) {
    switch (device) {
    case TextDevice::KeyboardMouse: return "_keyboard";
    case TextDevice::Gamepad: return "_gamepad";
    case TextDevice::Touch: break;
    }
    return {};
}

std::string DeviceTextEntry(std::string_view table, const std::string& key, TextDevice device) {
    const std::string_view suffix = TextDeviceSuffix(device);
    if (suffix.empty() || key.empty())
        return key;
    const StringTable* found = LocalizationSystem::Main().GetTable(table);
    std::string variant = key + std::string(suffix);
    return found != nullptr && found->Contains(variant) ? variant : key;
}

std::string DeviceTextEntry(std::string_view table, const std::string& key) {
    return DeviceTextEntry(table, key, CurrentTextDevice());
}

void DeviceTextVariant::OnEnable() {
    // Taken only while none is held: `Refresh` writes the variant into the label, so reading it
    // again would make "intro_keyboard" the base and look for "intro_keyboard_keyboard".
    if (LocalizedLabel* label = GetSceneObject().GetComponent<LocalizedLabel>(); label != nullptr && _authoredKey.empty())
        _authoredKey = label->Key();
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        _deviceChanged = input->ActiveDeviceChangedEvent.Subscribe(*this, [this] { Refresh(); });
    // Forced, since the device may have changed while nothing was subscribed.
    Refresh(true);
}

void DeviceTextVariant::OnDisable() { _deviceChanged.Dispose(); }

void DeviceTextVariant::Refresh(bool always) {
    LocalizedLabel* label = GetSceneObject().GetComponent<LocalizedLabel>();
    if (label == nullptr || _authoredKey.empty())
        return;
    // Derived from the authored key each time, so a switch to touch leads back to the plain entry.
    const std::string entry = DeviceTextEntry(label->Table(), _authoredKey);
    if (always || entry != label->Key()) {
        label->SetEntry(label->Table(), entry);
        label->RefreshString();
    }
}

}  // namespace orvo
