// Fills a localised pattern: "{0}", "{1:N0}", "{0:D2}", "{0:F4}", "{0:D04}", "{name}" and "{name:N2}";
// "{{" and "}}" are literal braces.
//
//   N<d>  number with the locale's group separator, d decimals (default 2)
//   F<d>  fixed point, d decimals (default 2)
//   D<d>  whole number, at least d digits, zero-padded (whole numbers only)
//   none  whole numbers as they are, others in the shortest form that reads back, with the locale's decimal
//   mark
// Rounding is half away from zero on the value's exact decimal expansion.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvo {

using FormatArgument = std::variant<std::int64_t, double, std::string>;

/// The separators of a locale's numbers.
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";

    /// By the locale code's language part ("de-AT" as "de"); English marks for unknown languages.
    static NumberFormat ForLocale(std::string_view code);
};

namespace TextFormat {

/// Throws LocalizationError naming the pattern for an unknown argument, an unclosed brace or an unknown
/// specifier.
std::string Format(std::string_view pattern, const std::vector<FormatArgument>& arguments,
                   const std::map<std::string, FormatArgument, std::less<>>& variables,
                   const NumberFormat& numbers);

/// One value with one specifier ("N0", "D04", "" ...).
std::string FormatValue(const FormatArgument& value, std::string_view specifier, const NumberFormat& numbers);

}  // namespace TextFormat
}  // namespace orvo
