// A calendar date and time as the wire carries it: 100-nanosecond ticks since 0001-01-01 00:00:00 and a kind.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/type_info.h"

namespace orvo {

enum class DateTimeKind { Unspecified, Utc, Local };
ORVO_ENUM(DateTimeKind, Unspecified, Utc, Local)

struct DateTime {
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
    /// Ticks of 9999-12-31 23:59:59.9999999, the last representable instant.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
    /// Local times only: minutes east of universal time at which the time was taken.
    std::int16_t offsetMinutes = 0;

    /// Throws std::invalid_argument naming the part that is out of range.
    static DateTime FromParts(int year, int month, int day, int hour, int minute, int second,
                              std::int64_t fractionTicks = 0, DateTimeKind kind = DateTimeKind::Unspecified,
                              int offsetMinutes = 0);
    static DateTime FromUnixSeconds(std::int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

    /// "2026-03-01T12:30:05.25Z": up to seven fraction digits without trailing zeros, "Z" for universal
    /// time, "+hh:mm" for local time, nothing for an unspecified kind.
    std::string ToIso8601() const;
    /// The inverse of ToIso8601; also takes up to seven fraction digits (more are cut). Empty when malformed.
    static std::optional<DateTime> ParseIso8601(std::string_view text);

    int Year() const;
    int Month() const;
    int Day() const;

    bool operator==(const DateTime&) const = default;

    ORVO_STRUCT(DateTime)
};

}  // namespace orvo
