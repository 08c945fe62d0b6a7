/*
 * Fills the placeholders of a text pattern and formats numbers with a locale's separators. Format
 * scans the pattern, finds the value for each placeholder by position or name and hands it to
 * FormatValue. Without a specifier the value goes through Plain; N and F round in FixedDigits and
 * get their separators in Localise; D pads whole numbers itself. Bad patterns and specifiers throw
 * LocalizationError, which Format rethrows with the pattern quoted.
 */
#include "engine/loc/text_format.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/loc/localization_error.h"

namespace orvo {
namespace {

/// The digits of |value| with exactly `decimals` decimals, rounded half away from zero.
std::string FixedDigits(double value, int decimals) {
    // The exact expansion (40 more digits) tells a true tie from a near one.
    std::string exact = fmt::format("{:.{}f}", std::abs(value), decimals + 40);
    const std::size_t point = exact.find('.');
    std::string kept = exact.substr(0, point + 1 + static_cast<std::size_t>(decimals));
    // The digit after the last kept one decides: 0.125 with two decimals keeps 0.12, sees 5 and
    // gives 0.13, while 1.005 is stored slightly lower, sees 4 and gives 1.00.
    const bool roundUp = exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    if (kept.back() == '.') {
        kept.pop_back();
    }
    if (roundUp) {
        // Carries from the right past nines and the point: 9.96 with one decimal keeps 9.9, turns
        // to 0.0, and the 1 put in front gives 10.0.
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (kept[static_cast<std::size_t>(i)] == '.')
                continue;
            if (kept[static_cast<std::size_t>(i)] == '9') {
                kept[static_cast<std::size_t>(i)] = '0';
            } else {
                ++kept[static_cast<std::size_t>(i)];
                break;
            }
        }
        if (i < 0) {
            kept.insert(kept.begin(), '1');
        }
    }
    return kept;
}

bool IsAllZero(std::string_view digits) {
    return digits.find_first_not_of("0.") == std::string_view::npos;
}

std::string Localise(std::string digits, bool negative, bool group, const NumberFormat& numbers) {
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    // No sign on a value that rounds to zero: -0.001 with two decimals gives 0.00.
    std::string text = negative && !IsAllZero(digits) ? "-" : "";
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A separator goes where the digits left are a multiple of three: 1234567 gets one before
        // 2 and before 5.
        if (group && i > 0 && (whole.size() - i) % 3 == 0) {
            text += numbers.groupSeparator;
        }
        text += whole[i];
    }
    if (!fraction.empty()) {
        text += numbers.decimalSeparator + fraction;
    }
    return text;
}

// Must not be given text, for which std::get throws; FormatValue has rejected strings before
// calling.
double AsDouble(const FormatArgument& value) {
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return static_cast<double>(*i);
    return std::get<double>(value);
}

std::string Plain(const FormatArgument& value, const NumberFormat& numbers) {
    if (const auto* text = std::get_if<std::string>(&value))
        return *text;
    if (const auto* i = std::get_if<std::int64_t>(&value))
        return std::to_string(*i);
    const double d = std::get<double>(value);
    if (std::isnan(d))
        return "NaN";
    if (std::isinf(d))
        return d > 0 ? "Infinity" : "-Infinity";
    std::string shortest = fmt::format("{}", d);
    if (auto point = shortest.find('.'); point != std::string::npos) {
        shortest.replace(point, 1, numbers.decimalSeparator);
    }
    return shortest;
}

}  // namespace

// The result lists the decimal mark first, then the group separator. The language is compared
// exactly, so an upper-case DE gets the English marks.
NumberFormat NumberFormat::ForLocale(std::string_view code) {
    const std::string_view language = code.substr(0, code.find_first_of("-_"));
    if (language == "de" || language == "es" || language == "it" || language == "pt" || language == "nl" ||
        language == "tr" || language == "id") {
        return {",", "."};
    }
    if (language == "fr")
        return {",", "\u202F"};
    if (language == "ru" || language == "pl" || language == "uk" || language == "cs")
        return {",", "\u00A0"};
    return {".", ","};
}

std::string TextFormat::FormatValue(const FormatArgument& value, std::string_view specifier,
                                    const NumberFormat& numbers) {
    if (specifier.empty()) {
        return Plain(value, numbers);
    }
    // Lower-case letters work too: n0 equals N0. The cast matters, as std::toupper is undefined
    // for negative char values.
    const char kind = static_cast<char>(std::toupper(static_cast<unsigned char>(specifier[0])));
    // -1 means no digits were given, which lets N and F fall back to 2 and D add no padding.
    int precision = -1;
    if (specifier.size() > 1) {
        precision = 0;
        for (char c : specifier.substr(1)) {
            // The check runs before the digit is added, so 999 is the highest precision and the
            // int cannot overflow.
            if (c < '0' || c > '9' || precision > 99) {
                throw LocalizationError("The format specifier '" + std::string(specifier) +
                                        "' is not known.");
            }
            precision = precision * 10 + (c - '0');
        }
    }
    if (std::holds_alternative<std::string>(value)) {
        throw LocalizationError("The format specifier '" + std::string(specifier) +
                                "' needs a number, not text.");
    }
    switch (kind) {
        case 'D': {
            const auto* whole = std::get_if<std::int64_t>(&value);
            if (whole == nullptr) {
                throw LocalizationError("The format specifier '" + std::string(specifier) +
                                        "' needs a whole number.");
            }
            // Negated as unsigned, because the lowest 64-bit value has no positive counterpart in
            // std::int64_t.
            std::string digits = std::to_string(*whole < 0 ? -static_cast<std::uint64_t>(*whole)
                                                           : static_cast<std::uint64_t>(*whole));
            // The sign is not counted as a digit: -7 with D3 gives -007.
            if (precision > static_cast<int>(digits.size())) {
                digits.insert(0, static_cast<std::size_t>(precision) - digits.size(), '0');
            }
            return (*whole < 0 ? "-" : "") + digits;
        }
        case 'N':
        case 'F': {
            const double number = AsDouble(value);
            // Infinity and NaN have no digits or point for FixedDigits to cut at.
            if (!std::isfinite(number)) {
                return Plain(value, numbers);
            }
            const int decimals = precision < 0 ? 2 : precision;
            return Localise(FixedDigits(number, decimals), std::signbit(number), kind == 'N', numbers);
        }
        default:
            throw LocalizationError("The format specifier '" + std::string(specifier) + "' is not known.");
    }
}

std::string TextFormat::Format(std::string_view pattern, const std::vector<FormatArgument>& arguments,
                               const std::map<std::string, FormatArgument, std::less<>>& variables,
                               const NumberFormat& numbers) {
    auto fail = [&](const std::string& what) -> LocalizationError {
        return LocalizationError("In the text \"" + std::string(pattern) + "\": " + what);
    };
    std::string out;
    out.reserve(pattern.size() + 16);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // A single closing brace outside a placeholder is kept as text, the same as a doubled one.
        if (c == '}') {
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') {
                ++i;
            }
            out += '}';
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        const std::size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            throw fail("a brace is not closed.");
        }
        const std::string_view inside = pattern.substr(i + 1, close - i - 1);
        const std::size_t colon = inside.find(':');
        const std::string_view name = inside.substr(0, colon);
        const std::string_view specifier = colon == std::string_view::npos ? "" : inside.substr(colon + 1);
        const FormatArgument* value = nullptr;
        // Digits alone mean a position; anything else, even an empty name, means a variable.
        if (!name.empty() &&
            std::all_of(name.begin(), name.end(), [](char d) { return d >= '0' && d <= '9'; })) {
            // Names over six digits count as out of range, so std::stoul cannot overflow.
            const std::size_t index = name.size() > 6 ? arguments.size() : std::stoul(std::string(name));
            if (index >= arguments.size()) {
                throw fail(fmt::format("argument {{{}}} is not given ({} given).", name, arguments.size()));
            }
            value = &arguments[index];
        } else {
            auto variable = variables.find(name);
            if (variable == variables.end()) {
                throw fail("the variable {" + std::string(name) + "} is not set.");
            }
            value = &variable->second;
        }
        try {
            out += FormatValue(*value, specifier, numbers);
        } catch (const LocalizationError& error) {
            throw fail(error.what());
        }
        // Continues at the closing brace, which the loop's increment then steps over.
        i = close;
    }
    return out;
}

}  // namespace orvo
