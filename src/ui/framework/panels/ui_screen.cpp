/*
 * Expands the screen table into one list of names and searches it.
 */
#include "ui/framework/panels/ui_screen.h"

#include <algorithm>

namespace orvo {

const std::vector<std::string>& UIScreen::GetAllScreenNames() {
// Keeps each row's value and drops the constant's name.
#define ORVO_UI_SCREEN_VALUE(name, value) value,
    static const std::vector<std::string> _allScreenNames{ORVO_UI_SCREENS(ORVO_UI_SCREEN_VALUE)};
#undef ORVO_UI_SCREEN_VALUE
    return _allScreenNames;
}

bool UIScreen::IsScreenName(const std::string& name) {
    const std::vector<std::string>& names = GetAllScreenNames();
    // An exact, case-sensitive linear search.
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace orvo
