/*
 * Turns the loaded environments into a list of names for the picker, waits for the player's choice
 * and maps it back to full settings. A missing or empty list becomes the built-in offline entry,
 * so there is at least one name to pick.
 */
#include "boot/front_end/boot_mode_selection.h"

#include <stdexcept>

#include "ui/screens/boot/ui_boot_mode_selection.h"

namespace orvo {

BootModeSelection::BootModeSelection(UIBootModeSelection& picker) : _picker(&picker) {}

Task<BootOptions> BootModeSelection::Show(const EnvironmentConfig* environmentConfig) {
    std::vector<EnvSettings> list =
        environmentConfig != nullptr ? environmentConfig->Environments() : std::vector<EnvSettings>{};
    const bool offlineOnly = environmentConfig == nullptr;
    if (list.empty())
        list.push_back(EnvironmentConfig::Offline());
    std::vector<std::string> names;
    for (const EnvSettings& environment : list)
        names.push_back(environment.Name);
    if (!_picker)
        throw std::runtime_error("The environment picker is gone");
    UIBootModeSelection::Choice choice = co_await _picker->Show(names, offlineOnly);
    // The first environment of the chosen name, as the list may name one twice.
    const EnvironmentConfig chosen(list);
    // With names A, B, A, index 2 yields the A at 0; an index out of range throws.
    const EnvSettings* environment = chosen.Find(names.at(choice.index));
    co_return BootOptions{environment != nullptr ? *environment : list.front(), choice.withNewSave};
}

}  // namespace orvo
