// The key of an asset or a content scene: a string, or a whole number. Keys compare exactly (case-sensitive,
// no trimming), and a number never equals a string, whatever its digits.
#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <variant>

namespace orvo {

class AssetKey {
public:
    AssetKey() = default;
    AssetKey(std::string text) : _value(std::move(text)) {}
    AssetKey(const char* text) : _value(std::string(text)) {}
    AssetKey(std::int64_t number) : _value(number) {}
    AssetKey(int number) : _value(static_cast<std::int64_t>(number)) {}

    bool IsString() const { return std::holds_alternative<std::string>(_value); }
    /// The text of a string key; empty for a number.
    const std::string& Text() const;
    /// For messages: the text of a string key, the digits of a number.
    std::string ToString() const;

    auto operator<=>(const AssetKey&) const = default;
    bool operator==(const AssetKey&) const = default;

private:
    std::variant<std::string, std::int64_t> _value;
};

}  // namespace orvo
