/*
 * Keeps headers in a plain list searched from the front, which preserves their order. Every lookup
 * and change compares names through Equal, and Set keeps them distinct.
 */
#include "foundation/http/header_dictionary.h"

#include <cctype>

namespace orvo {

// Going through Set merges repeats: with IgnoreCase, "A: 1" then "a: 2" leaves one entry, "A" with
// the value 2.
HeaderDictionary::HeaderDictionary(std::initializer_list<std::pair<std::string, std::string>> entries,
                                   Names names)
    : _names(names) {
    for (const auto& [name, value] : entries) {
        Set(name, value);
    }
}

// Skips the search Set makes per entry. A repeated name would stay hidden behind the first in
// Find.
HeaderDictionary HeaderDictionary::FromDistinct(std::vector<std::pair<std::string, std::string>> entries,
                                                Names names) {
    HeaderDictionary dictionary(names);
    dictionary._entries = std::move(entries);
    return dictionary;
}

bool HeaderDictionary::Equal(std::string_view a, std::string_view b) const {
    if (_names == Names::Exact) {
        return a == b;
    }
    // Sizes are compared first because std::equal would otherwise read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

void HeaderDictionary::Set(std::string name, std::string value) {
    for (auto& entry : _entries) {
        if (Equal(entry.first, name)) {
            // The name keeps its first spelling.
            entry.second = std::move(value);
            return;
        }
    }
    _entries.emplace_back(std::move(name), std::move(value));
}

bool HeaderDictionary::Remove(std::string_view name) {
    auto it =
        std::find_if(_entries.begin(), _entries.end(), [&](const auto& e) { return Equal(e.first, name); });
    if (it == _entries.end()) {
        return false;
    }
    // Erasing one entry is enough because names are distinct.
    _entries.erase(it);
    return true;
}

// Returns a copy; a header with an empty value is still found, unlike a missing one.
std::optional<std::string> HeaderDictionary::Find(std::string_view name) const {
    for (const auto& entry : _entries) {
        if (Equal(entry.first, name)) {
            return entry.second;
        }
    }
    return std::nullopt;
}

}  // namespace orvo
