/*
 * Gives pipeline pieces parameters that can be set by name, and parses the text that names such
 * pieces. Find is the shared lookup behind setting and getting, and the values live in the
 * variables whose addresses were declared, so a write reaches the owner at once.
 * ParseNamedElements cuts the text into items, ParseElement splits each into a name and pairs, and
 * ParseNumber reads the values. Parsing knows nothing of declared parameters: it accepts any
 * parameter name.
 */
#include "engine/input/actions/input_parameters.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace orvo {

// Names match exactly, case included; if a name was declared twice, the first declaration wins.
const InputParameters::Parameter* InputParameters::Find(std::string_view name) const {
    for (const auto& parameter : _parameters) {
        if (parameter.name == name)
            return &parameter;
    }
    return nullptr;
}

bool InputParameters::SetParameter(std::string_view name, double value) {
    const Parameter* parameter = Find(name);
    if (!parameter)
        return false;
    // The visitor is instantiated for each pointer type, so the conversion follows the declared
    // type: 2.5 becomes 3 for an int, true for a bool and 2.5 for a float. NaN or infinity sets an
    // int to 0, since rounding them has no defined result.
    std::visit(
        [value](auto* target) {
            using T = std::remove_pointer_t<decltype(target)>;
            if constexpr (std::is_same_v<T, bool>)
                *target = value != 0;
            else if constexpr (std::is_same_v<T, int>)
                *target = std::isfinite(value) ? static_cast<int>(std::lround(value)) : 0;
            else
                *target = static_cast<float>(value);
        },
        parameter->value);
    return true;
}

std::optional<double> InputParameters::GetParameter(std::string_view name) const {
    const Parameter* parameter = Find(name);
    if (!parameter)
        return std::nullopt;
    return std::visit([](auto* target) { return static_cast<double>(*target); }, parameter->value);
}

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// Yields 1 and 0 for the words true and false, so booleans travel as doubles like the rest.
double ParseNumber(std::string_view text, std::string_view item) {
    text = Trim(text);
    if (text == "true")
        return 1;
    if (text == "false")
        return 0;
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end check is what rejects
    // "1.5x". It also accepts "inf" and "nan", hence the finite check.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw std::invalid_argument(fmt::format("\"{}\": \"{}\" is not a number", item, text));
    return value;
}

// Expects a trimmed, non-empty item; the test of its last character relies on that.
InputNamedElement ParseElement(std::string_view item) {
    InputNamedElement element;
    auto open = item.find('(');
    element.name = std::string(Trim(item.substr(0, open)));
    if (element.name.empty())
        throw std::invalid_argument(fmt::format("\"{}\" has no name", item));
    if (open == std::string_view::npos)
        return element;
    if (item.back() != ')')
        throw std::invalid_argument(fmt::format("\"{}\" does not close its parameters", item));
    // Drops the name, the opening parenthesis and the last character: in "A(x=1)" open is 1 and
    // the length 6, leaving the 3 characters "x=1".
    std::string_view list = item.substr(open + 1, item.size() - open - 2);
    // Empty parentheses and a trailing comma pass, because a blank remainder ends the loop; a
    // blank pair before a comma throws.
    while (!Trim(list).empty()) {
        auto comma = list.find(',');
        std::string_view pair = list.substr(0, comma);
        auto equals = pair.find('=');
        if (equals == std::string_view::npos || Trim(pair.substr(0, equals)).empty())
            throw std::invalid_argument(fmt::format("\"{}\": \"{}\" is not name=value", item, Trim(pair)));
        element.parameters.emplace_back(std::string(Trim(pair.substr(0, equals))),
                                        ParseNumber(pair.substr(equals + 1), item));
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return element;
}

}  // namespace

std::vector<InputNamedElement> ParseNamedElements(std::string_view text) {
    std::vector<InputNamedElement> elements;
    int depth = 0;
    std::size_t start = 0;
    // Runs one step past the end, where a made-up ';' closes the last item. In "A(x=1,y=2);B" the
    // comma sits at depth 1 and splits nothing, the ';' at index 10 ends the first item, and the
    // made-up one at 12 ends "B".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        char c = i < text.size() ? text[i] : ';';
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        // Parentheses may not nest, so depth is only ever 0 or 1 past this check.
        if (depth < 0 || depth > 1)
            throw std::invalid_argument(fmt::format("\"{}\" has unbalanced parentheses", text));
        if ((c == ';' || c == ',') && depth == 0) {
            std::string_view item = Trim(text.substr(start, i - start));
            if (!item.empty())
                elements.push_back(ParseElement(item));
            start = i + 1;
        }
    }
    if (depth != 0)
        throw std::invalid_argument(fmt::format("\"{}\" has unbalanced parentheses", text));
    return elements;
}

}  // namespace orvo
