/*
 * Builds YAML nodes, answers lookups on them and turns scalar text into bool, double and int
 * values. The Make functions fill a node once; a collection's children sit in one shared constant
 * vector, a map's laid out as key, value, key, value. A lookup with the wrong kind, key or index
 * gives one shared absent node, so chained lookups need no checks in between. The Decode functions
 * write their result only when they return true, and they convert quoted text just like unquoted
 * text.
 */
#include "engine/content/yaml_node.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace orvo::content_detail {

YamlNode YamlNode::MakeScalar(std::string text, bool quoted, int line, int column) {
    YamlNode node;
    node._kind = Kind::Scalar;
    node._text = std::move(text);
    node._quoted = quoted;
    node._line = line;
    node._column = column;
    return node;
}

YamlNode YamlNode::MakeNull(int line, int column) {
    YamlNode node;
    node._kind = Kind::Null;
    node._line = line;
    node._column = column;
    return node;
}

// An empty collection leaves the children pointer null, which is why the readers below test it
// before use. A map must get an even number of children, or iterating MapEntries would step over
// its end iterator and run on.
YamlNode YamlNode::MakeCollection(Kind kind, std::vector<YamlNode> children, int line, int column) {
    YamlNode node;
    node._kind = kind;
    node._line = line;
    node._column = column;
    if (!children.empty()) {
        node._children = std::make_shared<const std::vector<YamlNode>>(std::move(children));
    }
    return node;
}

// The static node lives until the program ends, so a reference to it stays valid after the node
// that was searched is gone.
const YamlNode& YamlNode::Missing() {
    static const YamlNode missing;
    return missing;
}

const std::vector<YamlNode>& YamlNode::NoChildren() {
    static const std::vector<YamlNode> none;
    return none;
}

std::size_t YamlNode::size() const {
    if (!_children) {
        return 0;
    }
    return _kind == Kind::Map ? _children->size() / 2 : _children->size();
}

const std::vector<YamlNode>& YamlNode::Items() const {
    return _kind == Kind::Sequence && _children ? *_children : NoChildren();
}

const YamlNode& YamlNode::operator[](std::size_t index) const {
    const std::vector<YamlNode>& items = Items();
    return index < items.size() ? items[index] : Missing();
}

const YamlNode& YamlNode::operator[](std::string_view key) const {
    if (_kind != Kind::Map || !_children) {
        return Missing();
    }
    const std::vector<YamlNode>& children = *_children;
    // A linear search in file order, so with duplicate keys the earlier entry wins. Keys that are
    // null, lists or maps are stepped over, since only a scalar's text is compared.
    for (std::size_t i = 0; i + 1 < children.size(); i += 2) {
        if (children[i]._kind == Kind::Scalar && children[i]._text == key) {
            return children[i + 1];
        }
    }
    return Missing();
}

YamlNode::Entries YamlNode::MapEntries() const {
    if (_kind != Kind::Map || !_children) {
        // Two null iterators compare equal, so a range-for loop ends before it reads an entry.
        return {EntryIterator(nullptr), EntryIterator(nullptr)};
    }
    const YamlNode* first = _children->data();
    return {EntryIterator(first), EntryIterator(first + _children->size())};
}

namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool IsLower(char c) {
    return c >= 'a' && c <= 'z';
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// All lower case, all upper case, or a capital and then lower case.
bool FlexibleCase(const std::string& text) {
    bool allLower = true;
    bool allUpper = true;
    // The first letter is left out of this test, so "Yes" passes through it, while "yES" fails all
    // three.
    bool restLower = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        allLower = allLower && !IsUpper(text[i]);
        allUpper = allUpper && !IsLower(text[i]);
        restLower = restLower && (i == 0 || !IsUpper(text[i]));
    }
    return allLower || allUpper || restLower;
}

bool TrailingSpaceOnly(const char* at) {
    while (*at == ' ' || *at == '\t' || *at == '\n' || *at == '\r' || *at == '\f' || *at == '\v') {
        ++at;
    }
    return *at == '\0';
}

// Checks the shape before strtod gets the text, because strtod would also take hexadecimal, "inf"
// and "nan". `end` is set only on success, to the position after the number: 6 for "-2.5e3 ". What
// follows it is the caller's to judge.
bool DecimalNumber(const std::string& text, std::size_t& end) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    // Digits before and after the point count together, so ".5" and "5." pass but "." and "+" do
    // not.
    if (digits == 0) {
        return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        std::size_t exponent = 0;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9') {
            ++j;
            ++exponent;
        }
        // An exponent mark needs digits of its own: "1e" and "1e+" are refused rather than read as
        // 1.
        if (exponent == 0) {
            return false;
        }
        i = j;
    }
    end = i;
    return true;
}

}  // namespace

bool DecodeBool(const YamlNode& node, bool& value) {
    if (!node.IsScalar() || !FlexibleCase(node.Scalar())) {
        return false;
    }
    std::string lower;
    for (char c : node.Scalar()) {
        lower += Lower(c);
    }
    for (const char* yes : {"y", "yes", "true", "on"}) {
        if (lower == yes) {
            value = true;
            return true;
        }
    }
    for (const char* no : {"n", "no", "false", "off"}) {
        if (lower == no) {
            value = false;
            return true;
        }
    }
    return false;
}

bool DecodeDouble(const YamlNode& node, double& value) {
    if (!node.IsScalar()) {
        return false;
    }
    const std::string& text = node.Scalar();
    std::size_t end = 0;
    if (DecimalNumber(text, end) && TrailingSpaceOnly(text.c_str() + end)) {
        char* parsed = nullptr;
        const double number = std::strtod(text.c_str(), &parsed);
        // The shape check lets "1e400" through; strtod then gives infinity, which is only accepted
        // when spelled out as below.
        if (std::isinf(number)) {
            return false;  // too large for a double
        }
        value = number;
        return true;
    }
    if (text == ".inf" || text == ".Inf" || text == ".INF" || text == "+.inf" || text == "+.Inf" ||
        text == "+.INF") {
        value = std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == "-.inf" || text == "-.Inf" || text == "-.INF") {
        value = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (text == ".nan" || text == ".NaN" || text == ".NAN") {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    return false;
}

bool DecodeInt(const YamlNode& node, int& value) {
    if (!node.IsScalar()) {
        return false;
    }
    const std::string& text = node.Scalar();
    if (text.empty() || text[0] == ' ' || text[0] == '\t' || text[0] == '\n') {
        return false;
    }
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    // Base 0 lets the prefix choose: "0x10" gives 16 and "010" gives 8. For "08" parsing stops at
    // the 8, and the trailing text check refuses it.
    const long number = std::strtol(text.c_str(), &end, 0);
    // Both range tests are needed: where long is wider than int the limits catch the excess, and
    // where they are the same size only ERANGE does.
    if (end == text.c_str() || errno == ERANGE || number < INT_MIN || number > INT_MAX ||
        !TrailingSpaceOnly(end)) {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

}  // namespace orvo::content_detail
