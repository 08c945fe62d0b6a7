/*
 * Turns configuration date texts into UTC times, shifts times by seconds and builds the localized
 * text id of a player type.
 */
#include <stdexcept>

#include "metagame/model/helpers/meta_helpers.h"

namespace orvo {

DateTime DateTimeHelper::StringToUTCDateTime(std::string_view text) {
    std::string normal(text);
    if (normal.size() == 10) {
        normal += "T00:00:00";
    } else if (normal.size() > 10 && normal[10] == ' ') {
        normal[10] = 'T';
    }
    std::optional<DateTime> parsed = DateTime::ParseIso8601(normal);
    if (!parsed) {
        throw std::invalid_argument("The text '" + std::string(text) + "' is not a date.");
    }
    DateTime utc = *parsed;
    if (utc.kind == DateTimeKind::Local) {
        // "12:00+02:00" carries an offset of 120 minutes, so 7200 seconds come off and 10:00
        // remains. This must precede the two assignments below, which erase the kind and offset it
        // reads.
        utc.ticks -= std::int64_t{utc.offsetMinutes} * 60 * DateTime::kTicksPerSecond;
    }
    utc.kind = DateTimeKind::Utc;
    utc.offsetMinutes = 0;
    return utc;
}

DateTime DateTimeHelper::AddSeconds(DateTime time, std::int64_t seconds) {
    time.ticks += seconds * DateTime::kTicksPerSecond;
    return time;
}

std::string PlayerTypeHelper::GetNameLocalizedTextId(PlayerType playerType) {
    return "Footballer_" + EnumName(playerType) + "_Name";
}

}  // namespace orvo
