/*
 * Converts between calendar fields, a count of ticks from 0001-01-01 and ISO 8601 text. FromParts
 * checks each field and builds the ticks through DaysFromCivil; the getters and ToIso8601 go back
 * through CivilOf and CivilFromDays. ParseIso8601 checks mainly the shape of the text and leaves
 * most ranges to FromParts. Ticks hold the clock reading as written: a local offset is stored
 * beside them and never subtracted.
 */
#include "foundation/serialization/date_time.h"

#include <charconv>

namespace orvo {
namespace {

// Days between 0001-01-01 and 1970-01-01.
constexpr std::int64_t kUnixEpochDays = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // January and February count as the end of the year before, which puts the leap day last in
    // the shifted year.
    y -= m <= 2;
    // An era is 400 years, after which the calendar repeats. Subtracting 399 makes the division
    // round down for negative years.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March as 0. The fraction yields the days before each month: 0
    // for March, 31 for April, 61 for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 moves the origin from 0000-03-01 to 1970-01-01. For that date y is 1969, era 4, yoe
    // 369, doy 306 and doe 135080: 4 * 146097 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing by 365. The last day of an era, 146096, becomes
    // 146096 - 100 + 4 - 1 = 145999 and so still gives year 399, not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Undoes the month formula of DaysFromCivil, with 0 for March and 11 for February. Day 306
    // gives mp 10, d 1 and m 1: 1 January, which belongs to the next calendar year, hence the
    // year's correction below.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

bool IsLeap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Expects ticks that are not negative, because the division rounds toward zero; ToIso8601 clamps
// before calling.
Civil CivilOf(std::int64_t ticks) {
    return CivilFromDays(ticks / DateTime::kTicksPerDay - kUnixEpochDays);
}

/// Reads exactly `width` digits at `at`.
bool ReadDigits(std::string_view text, std::size_t at, std::size_t width, int& value) {
    if (at + width > text.size()) {
        return false;
    }
    value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             std::int64_t fractionTicks, DateTimeKind kind, int offsetMinutes) {
    if (year < 1 || year > 9999)
        throw std::invalid_argument(fmt::format("The year {} is out of range.", year));
    if (month < 1 || month > 12)
        throw std::invalid_argument(fmt::format("The month {} is out of range.", month));
    // The month has to be checked before this, since DaysInMonth uses it as a table index.
    if (day < 1 || day > DaysInMonth(year, month)) {
        throw std::invalid_argument(
            fmt::format("The day {} is out of range for {}-{:02}.", day, year, month));
    }
    if (hour < 0 || hour > 23)
        throw std::invalid_argument(fmt::format("The hour {} is out of range.", hour));
    if (minute < 0 || minute > 59)
        throw std::invalid_argument(fmt::format("The minute {} is out of range.", minute));
    if (second < 0 || second > 59)
        throw std::invalid_argument(fmt::format("The second {} is out of range.", second));
    if (fractionTicks < 0 || fractionTicks >= kTicksPerSecond) {
        throw std::invalid_argument(fmt::format("The fraction {} is out of range.", fractionTicks));
    }
    if (offsetMinutes < -14 * 60 || offsetMinutes > 14 * 60) {
        throw std::invalid_argument(fmt::format("The offset of {} minutes is out of range.", offsetMinutes));
    }
    const std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDays;
    DateTime result;
    result.ticks =
        days * kTicksPerDay + (hour * 3600LL + minute * 60LL + second) * kTicksPerSecond + fractionTicks;
    result.kind = kind;
    // Offsets are kept for local stamps only, so 12:00+02:00 and 12:00Z have equal ticks and
    // differ in kind and offset.
    result.offsetMinutes = kind == DateTimeKind::Local ? static_cast<std::int16_t>(offsetMinutes) : 0;
    return result;
}

// Negative seconds fall before 1970. The offset keeps its default even for a local kind; none is
// looked up.
DateTime DateTime::FromUnixSeconds(std::int64_t seconds, DateTimeKind kind) {
    DateTime result;
    result.ticks = (kUnixEpochDays * 86'400 + seconds) * kTicksPerSecond;
    result.kind = kind;
    return result;
}

int DateTime::Year() const {
    return CivilOf(ticks).year;
}
int DateTime::Month() const {
    return CivilOf(ticks).month;
}
int DateTime::Day() const {
    return CivilOf(ticks).day;
}

namespace {

/// `value` (not negative) in exactly `width` digits, zeros first: every field of a stamp has a fixed width.
void AppendDigits(std::string& text, std::int64_t value, int width) {
    // Bounds `width` at 20. Digits are filled from the right, so 7 in width 2 gives "07"; a value
    // too long for its width would lose its leading digits.
    char digits[20];
    for (int i = width - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    text.append(digits, static_cast<std::size_t>(width));
}

}  // namespace

std::string DateTime::ToIso8601() const {
    // Ticks below zero are written as 0001-01-01T00:00:00, and those past kMaxTicks as kMaxTicks.
    const std::int64_t clamped = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    const Civil date = CivilOf(clamped);
    const std::int64_t ofDay = clamped % kTicksPerDay;
    const std::int64_t seconds = ofDay / kTicksPerSecond;
    // Written often (every stamp of a player's data at every batch): digits by hand, not through a format.
    std::string text;
    // The longest stamp has 33 characters: 19 for date and time, 8 for the fraction, 6 for the
    // offset.
    text.reserve(34);
    AppendDigits(text, date.year, 4);
    text += '-';
    AppendDigits(text, date.month, 2);
    text += '-';
    AppendDigits(text, date.day, 2);
    text += 'T';
    AppendDigits(text, seconds / 3600, 2);
    text += ':';
    AppendDigits(text, seconds / 60 % 60, 2);
    text += ':';
    AppendDigits(text, seconds % 60, 2);
    if (std::int64_t fraction = ofDay % kTicksPerSecond; fraction != 0) {
        text += '.';
        AppendDigits(text, fraction, 7);
        // Trailing zeros go: ".1500000" becomes ".15". A fraction that is not zero has another
        // digit, so the point is never left alone.
        text.erase(text.find_last_not_of('0') + 1);
    }
    if (kind == DateTimeKind::Utc) {
        text += 'Z';
    } else if (kind == DateTimeKind::Local) {
        const int offset = offsetMinutes;
        // The sign is written apart from the hours, since -30 / 60 is 0 and would lose it: -30
        // gives "-00:30".
        text += fmt::format("{}{:02}:{:02}", offset < 0 ? '-' : '+', std::abs(offset) / 60,
                            std::abs(offset) % 60);
    }
    return text;
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test must stay ahead of the direct indexing, which reaches text[16].
    if (!ReadDigits(text, 0, 4, year) || text.size() < 19 || text[4] != '-' ||
        !ReadDigits(text, 5, 2, month) || text[7] != '-' || !ReadDigits(text, 8, 2, day) || text[10] != 'T' ||
        !ReadDigits(text, 11, 2, hour) || text[13] != ':' || !ReadDigits(text, 14, 2, minute) ||
        text[16] != ':' || !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    std::size_t at = 19;
    std::int64_t fraction = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        std::size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            // Digits past the seventh are dropped without rounding, yet still counted, so that
            // only a point with no digit at all is refused.
            if (digits < 7) {
                fraction = fraction * 10 + (text[at] - '0');
            }
            ++digits, ++at;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        // Scales a short fraction to seven digits: ".5" becomes 5,000,000.
        for (std::size_t k = digits; k < 7; ++k) {
            fraction *= 10;
        }
    }
    DateTimeKind kind = DateTimeKind::Unspecified;
    int offset = 0;
    if (at < text.size() && text[at] == 'Z') {
        kind = DateTimeKind::Utc;
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        int hours = 0, minutes = 0;
        // Minutes are checked here because FromParts sees only the total: "+01:75" would pass
        // there as 135. Too many hours are left to its limit of 14.
        if (!ReadDigits(text, at + 1, 2, hours) || at + 3 >= text.size() || text[at + 3] != ':' ||
            !ReadDigits(text, at + 4, 2, minutes) || minutes > 59) {
            return std::nullopt;
        }
        offset = (hours * 60 + minutes) * (text[at] == '-' ? -1 : 1);
        kind = DateTimeKind::Local;
        at += 6;
    }
    if (at != text.size()) {
        return std::nullopt;
    }
    // Well-formed text with an impossible value, such as 2023-02-29, ends as nullopt like any
    // other bad text.
    try {
        return FromParts(year, month, day, hour, minute, second, fraction, kind, offset);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
}

ORVO_REGISTER(DateTime) {
    type.Field("ticks", &DateTime::ticks).Field("kind", &DateTime::kind);
    type.Field("offsetMinutes", &DateTime::offsetMinutes);
}

}  // namespace orvo
