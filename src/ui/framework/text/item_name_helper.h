// Localised names of everything that can be granted or shown as an item, and remaining times in one of four
// patterns, so every screen words them alike.
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

struct ConfigEntityBase;
class LocalizedLabel;

struct ItemNameHelper {
    /// Empty for none and for a type that has no name; `amount` picks a currency's singular or plural.
    static LocalizedStringRef GetItemNameLocalizedString(const ConfigEntityBase* configEntity, int amount);
};

class TimerHelper {
public:
    static constexpr const char* DateTimeTable = "DateTime";

    struct Formatted {
        std::string entry;
        const std::vector<FormatArgument>* arguments = nullptr;  // one of the helper's own arrays
    };

    /// The pattern for the time left and its whole-number arguments, written into this helper's array for
    /// that pattern (a later call of the same pattern overwrites it).
    Formatted FormatTimeSpan(std::chrono::milliseconds timeLeft);
    /// Shows the time left on the label through the "DateTime" table.
    void ApplyTimeTextLocalizedString(LocalizedLabel& text, std::chrono::milliseconds timeLeft);

private:
    std::vector<FormatArgument> _days = std::vector<FormatArgument>(3, std::int64_t{0});
    std::vector<FormatArgument> _hours = std::vector<FormatArgument>(3, std::int64_t{0});
    std::vector<FormatArgument> _minutes = std::vector<FormatArgument>(2, std::int64_t{0});
    std::vector<FormatArgument> _seconds = std::vector<FormatArgument>(1, std::int64_t{0});
};

}  // namespace orvo
