// Header names to values, in the order they were first set. Names compare exactly or without regard to
// letter case, as chosen at construction.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvo {

class HeaderDictionary {
public:
    enum class Names { Exact, IgnoreCase };

    explicit HeaderDictionary(Names names = Names::Exact) : _names(names) {}
    HeaderDictionary(std::initializer_list<std::pair<std::string, std::string>> entries,
                     Names names = Names::Exact);

    /// Takes `entries` as they stand, in one step: their names must already be distinct under `names`.
    static HeaderDictionary FromDistinct(std::vector<std::pair<std::string, std::string>> entries, Names names);

    /// Replaces the value of an equal name in place, else appends.
    void Set(std::string name, std::string value);
    bool Remove(std::string_view name);
    std::optional<std::string> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name).has_value(); }

    const std::vector<std::pair<std::string, std::string>>& Entries() const { return _entries; }
    std::size_t Size() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }
    Names NameComparison() const { return _names; }

    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }

private:
    bool Equal(std::string_view a, std::string_view b) const;

    Names _names;
    std::vector<std::pair<std::string, std::string>> _entries;
};

}  // namespace orvo
