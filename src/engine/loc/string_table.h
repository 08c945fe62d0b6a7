// One table of texts: a key per row, one column per locale. Read from CSV:
//
//   Key,en,de
//   Boot/Version,"Version {0}","Version {0}"
//
// Quotes as RFC 4180 ("" inside quotes is one quote; quoted cells may hold commas and line breaks).
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvo {

class StringTable {
public:
    /// Throws LocalizationError naming `source` and the line for an unterminated quote, a row with more cells
    /// than the header, an empty or repeated key, or a header without locales.
    static StringTable FromCsv(std::string name, std::string_view text, std::string_view source);

    const std::string& Name() const { return _name; }
    /// The locale codes of the columns, in order.
    const std::vector<std::string>& Locales() const { return _locales; }
    /// The entry of `key` in `locale`; empty when the key is unknown or its cell is empty.
    std::optional<std::string_view> Find(std::string_view key, std::string_view locale) const;
    bool Contains(std::string_view key) const { return _rows.contains(std::string(key)); }
    std::vector<std::string> Keys() const { return _keys; }

private:
    std::string _name;
    std::vector<std::string> _locales;
    std::vector<std::string> _keys;
    std::unordered_map<std::string, std::vector<std::string>> _rows;
};

}  // namespace orvo
