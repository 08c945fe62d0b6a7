// A read YAML document: maps (keys in file order), lists and scalars (their text as written, and whether
// it was quoted), each node with its 1-based line and column. Copying a node is cheap: the children are
// shared, never changed once read.
#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvo::content_detail {

class YamlNode {
public:
    enum class Kind : unsigned char { Absent, Null, Scalar, Sequence, Map };

    YamlNode() = default;
    static YamlNode MakeScalar(std::string text, bool quoted, int line, int column);
    static YamlNode MakeNull(int line, int column);
    /// `children` holds the items of a list, or a map's keys and values in turn.
    static YamlNode MakeCollection(Kind kind, std::vector<YamlNode> children, int line, int column);

    Kind GetKind() const { return _kind; }
    /// False for the node a missing key or index gives.
    explicit operator bool() const { return _kind != Kind::Absent; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsScalar() const { return _kind == Kind::Scalar; }
    bool IsSequence() const { return _kind == Kind::Sequence; }
    bool IsMap() const { return _kind == Kind::Map; }
    bool Quoted() const { return _quoted; }
    /// A scalar's text; empty for every other kind.
    const std::string& Scalar() const { return _text; }
    /// 1-based; 0 when unknown (a missing node, an empty file).
    int Line() const { return _line; }
    int Column() const { return _column; }

    /// Items of a list, entries of a map; 0 for the rest.
    std::size_t size() const;
    /// A list's items (empty for the rest).
    const std::vector<YamlNode>& Items() const;
    /// The item at `index` of a list; the missing node past its end or for another kind.
    const YamlNode& operator[](std::size_t index) const;
    /// The value of the first entry whose key is the scalar `key`; the missing node when there is none or
    /// this is not a map.
    const YamlNode& operator[](std::string_view key) const;
    const YamlNode& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    const YamlNode& operator[](const std::string& key) const { return (*this)[std::string_view(key)]; }

    struct Entry {
        const YamlNode& first;
        const YamlNode& second;
    };
    class EntryIterator {
    public:
        explicit EntryIterator(const YamlNode* at) : _at(at) {}
        Entry operator*() const { return {_at[0], _at[1]}; }
        EntryIterator& operator++() {
            _at += 2;
            return *this;
        }
        bool operator!=(const EntryIterator& other) const { return _at != other._at; }

    private:
        const YamlNode* _at;
    };
    struct Entries {
        EntryIterator b, e;
        EntryIterator begin() const { return b; }
        EntryIterator end() const { return e; }
    };
    /// A map's entries in file order (none for the rest): `entry.first` the key, `entry.second` the value.
    Entries MapEntries() const;

private:
    static const YamlNode& Missing();
    static const std::vector<YamlNode>& NoChildren();

    Kind _kind = Kind::Absent;
    bool _quoted = false;
    int _line = 0;
    int _column = 0;
    std::string _text;
    std::shared_ptr<const std::vector<YamlNode>> _children;
};

/// Conversions of a scalar as the content has always read them: false when the text is not one.
/// true/false: y, yes, true, on and n, no, false, off, all lower, all upper or capitalised.
bool DecodeBool(const YamlNode& node, bool& value);
/// A decimal number with optional sign, fraction and exponent (surrounding spaces not allowed before,
/// allowed after), or .inf, -.inf, .nan; out of range is not a number.
bool DecodeDouble(const YamlNode& node, double& value);
/// A whole number, decimal, 0x hexadecimal or 0 octal, that fits an int.
bool DecodeInt(const YamlNode& node, int& value);

}  // namespace orvo::content_detail
