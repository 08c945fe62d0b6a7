#include "engine/content/yaml_fast_reader.h"

#include <cstdint>

#include "engine/content/content_place.h"
#include "engine/content/yaml_file.h"
#include "engine/content/yaml_scalar_text.h"

namespace orvo::content_detail {
namespace {

constexpr std::size_t kMaxPlainKey = 1024;  // longer implicit keys are not YAML

bool SpaceOrBreak(char c) {
    return c == ' ' || c == '\n' || c == '\0';
}

bool NullText(std::string_view text) {
    return text.empty() || text == "~" || text == "null" || text == "Null" || text == "NULL";
}

class FastReader {
public:
    struct ForFullReader {};

    FastReader(std::string_view text, const std::string& name) : _text(text), _name(name) {}

    YamlNode Document() {
        if (!PlainText(_text) || (!_text.empty() && _text.back() != '\n')) {
            throw ForFullReader{};  // a file cut short is judged by the full reader
        }
        for (std::size_t line = 0; line < _text.size(); line = _text.find('\n', line) + 1) {
            const std::string_view start = _text.substr(line, 4);
            const bool marker = (start.substr(0, 3) == "---" || start.substr(0, 3) == "...") &&
                                (start.size() == 3 || start[3] == ' ' || start[3] == '\n');
            if (marker || start.substr(0, 1) == "%") {
                throw ForFullReader{};  // document markers and directives, anywhere
            }
            if (_text.find('\n', line) == std::string_view::npos) {
                break;
            }
        }
        NextLine();
        if (_indent < 0) {
            return YamlNode::MakeNull(0, 0);  // empty, or comments only
        }
        if ((Peek() == '-' && Peek(1) == '-' && Peek(2) == '-') ||
            (Peek() == '.' && Peek(1) == '.' && Peek(2) == '.')) {
            throw ForFullReader{};  // a document marker
        }
        YamlNode root = Block(_indent, -1, 0, At::Other);
        if (_indent >= 0) {
            throw ForFullReader{};  // a line less indented than the first, or a second document
        }
        return root;
    }

private:
    char Peek(std::size_t ahead = 0) const {
        return _pos + ahead < _text.size() ? _text[_pos + ahead] : '\0';
    }
    int Column() const { return static_cast<int>(_pos - _lineStart) + 1; }
    [[noreturn]] static void Give() { throw ForFullReader{}; }

    void Count(int depth) {
        if (depth >= kMaxNesting) {
            Fail(Place{_name, {}, {}, _line},
                 "nested deeper than " + std::to_string(kMaxNesting) + " levels");
        }
        if (++_nodes > kMaxExpandedNodes) {
            Fail(Place{_name, {}, {}, _line}, "expands to more than " + std::to_string(kMaxExpandedNodes) +
                                                  " nodes (an alias counts each time it is used)");
        }
    }

    void SkipSpaces() {
        while (Peek() == ' ') {
            ++_pos;
        }
    }

    void SkipToLineEnd() {
        while (_pos < _text.size() && _text[_pos] != '\n') {
            ++_pos;
        }
    }

    /// After a node: spaces, then a comment (after a space) or the end of the line.
    void EndOfLine() {
        SkipSpaces();
        if (Peek() == '#' && _pos > _lineStart && _text[_pos - 1] == ' ') {
            SkipToLineEnd();
        }
        if (Peek() != '\n' && Peek() != '\0') {
            Give();
        }
    }

    /// From the end of a line to the first character of the next line with content; `_indent` is its
    /// column (0-based), or -1 at the end of the text.
    void NextLine() {
        for (;;) {
            if (_pos >= _text.size()) {
                _indent = -1;
                return;
            }
            if (_text[_pos] == '\n') {
                ++_pos;
                ++_line;
                _lineStart = _pos;
            }
            SkipSpaces();
            if (Peek() == '#') {
                SkipToLineEnd();
            }
            if (Peek() == '\n' || Peek() == '\0') {
                continue;
            }
            _indent = static_cast<int>(_pos - _lineStart);
            return;
        }
    }

    /// Where a block node starts: on the lines below its key or dash, after its key on the key's line, or
    /// anywhere else (after a dash, at the top).
    enum class At { OwnLine, AfterKey, Other };

    /// A node starting at the current character, which is at column `indent` of its line, in a block
    /// collection indented `parent` (-1 at the top).
    YamlNode Block(int indent, int parent, int depth, At at) {
        const bool ownLine = at == At::OwnLine;
        Count(depth);
        const int line = _line;
        const int column = Column();
        const char c = Peek();
        if (c == '-' && SpaceOrBreak(Peek(1))) {
            if (at == At::AfterKey) {
                Give();
            }
            return BlockSequence(indent, depth);
        }
        if (c == '[' || c == '{') {
            if (ownLine) {
                Give();
            }
            YamlNode node = Flow(parent, depth);
            SkipSpaces();
            if (Peek() == ':') {
                Give();  // a collection as a key
            }
            EndOfLine();
            NextLine();
            return node;
        }
        bool quoted = false;
        std::string text = Scalar(at != At::AfterKey, quoted);
        if (Peek() == ':' && SpaceOrBreak(Peek(1))) {
            if (at == At::AfterKey || (!quoted && (text.size() > kMaxPlainKey || NullText(text)))) {
                Give();  // ... or an empty key
            }
            return BlockMap(indent, depth, YamlNode::MakeScalar(std::move(text), quoted, line, column));
        }
        if (ownLine) {
            Give();  // a scalar on the lines below its key may run on over several lines
        }
        EndOfLine();
        NextLine();
        return quoted || !NullText(text) ? YamlNode::MakeScalar(std::move(text), quoted, line, column)
                                         : YamlNode::MakeNull(line, column);
    }

    /// A scalar in block context, at its first character; a plain one ends before ": ", " #" or the line's
    /// end.
    std::string Scalar(bool key, bool& quoted) {
        const char c = Peek();
        if (c == '"' || c == '\'') {
            quoted = true;
            std::string text = Quoted();
            if (Peek() != ':') {
                EndOfLine();  // only a key's colon may follow at once
            }
            return text;
        }
        PlainStart(false);
        const std::size_t start = _pos;
        std::size_t end = _pos;
        for (;;) {
            const char at = Peek();
            if (at == '\n' || at == '\0') {
                break;
            }
            if (at == ':' && SpaceOrBreak(Peek(1))) {
                if (!key) {
                    Give();  // a second key on the line
                }
                break;
            }
            if (at == '#' && _pos > start && _text[_pos - 1] == ' ') {
                break;
            }
            if (at == '[' || at == ']' || at == '{' || at == '}') {
                Give();
            }
            ++_pos;
            if (at != ' ') {
                end = _pos;
            }
        }
        return std::string(_text.substr(start, end - start));
    }

    /// Refuses what may not begin a plain scalar (indicators: anchors, tags, block scalars, ...).
    void PlainStart(bool flow) const {
        const char c = Peek();
        switch (c) {
            case '?':
            case ':':
                Give();  // "?x" and ":x" are text, which the full reader does not read as such
            case '-': {
                const char next = Peek(1);
                if (SpaceOrBreak(next) || (flow && (next == ',' || next == ']' || next == '}'))) {
                    Give();
                }
                return;
            }
            case ',':
            case '[':
            case ']':
            case '{':
            case '}':
            case '#':
            case '&':
            case '*':
            case '!':
            case '|':
            case '>':
            case '%':
            case '@':
            case '`':
            case '\n':
            case '\0':
                Give();
            default:
                return;
        }
    }

    YamlNode BlockMap(int indent, int depth, YamlNode firstKey) {
        const int line = firstKey.Line();
        const int column = firstKey.Column();
        std::vector<YamlNode> children;
        children.push_back(std::move(firstKey));
        for (;;) {
            ++_pos;  // the colon
            children.push_back(Value(indent, depth + 1));
            if (_indent < indent) {
                break;
            }
            if (_indent > indent || (Peek() == '-' && SpaceOrBreak(Peek(1)))) {
                Give();
            }
            Count(depth + 1);
            const int keyLine = _line;
            const int keyColumn = Column();
            bool quoted = false;
            std::string key = Scalar(true, quoted);
            if (Peek() != ':' || !SpaceOrBreak(Peek(1)) ||
                (!quoted && (key.size() > kMaxPlainKey || NullText(key)))) {
                Give();
            }
            children.push_back(YamlNode::MakeScalar(std::move(key), quoted, keyLine, keyColumn));
        }
        return YamlNode::MakeCollection(YamlNode::Kind::Map, std::move(children), line, column);
    }

    /// After a key's colon or a dash: true when only spaces and a comment follow on the line.
    bool LineEndsHere() {
        const std::size_t before = _pos;
        SkipSpaces();
        if (Peek() == '#' && _pos > before) {
            SkipToLineEnd();
        }
        return Peek() == '\n' || Peek() == '\0';
    }

    /// The node on the lines below a key or dash of a collection indented `indent`: more indented, or a
    /// list at the same indent as a map's key (`sameIndentList`); null when there is none.
    YamlNode Below(int indent, int depth, bool sameIndentList) {
        NextLine();
        if (_indent > indent ||
            (sameIndentList && _indent == indent && Peek() == '-' && SpaceOrBreak(Peek(1)))) {
            return Block(_indent, indent, depth, At::OwnLine);
        }
        Count(depth);
        return YamlNode::MakeNull(_line, Column());  // the full reader marks it where the next token is
    }

    /// The value after a key's colon in a map indented `indent`.
    YamlNode Value(int indent, int depth) {
        return LineEndsHere() ? Below(indent, depth, true) : Block(Column() - 1, indent, depth, At::AfterKey);
    }

    YamlNode BlockSequence(int indent, int depth) {
        const int line = _line;
        const int column = Column();
        std::vector<YamlNode> items;
        for (;;) {
            ++_pos;  // the dash
            items.push_back(LineEndsHere() ? Below(indent, depth + 1, false)
                                           : Block(Column() - 1, indent, depth + 1, At::Other));
            if (_indent < indent) {
                break;
            }
            if (_indent > indent) {
                Give();
            }
            if (Peek() != '-' || !SpaceOrBreak(Peek(1))) {
                break;  // the next key of the map this list is the value of
            }
        }
        return YamlNode::MakeCollection(YamlNode::Kind::Sequence, std::move(items), line, column);
    }

    /// Spaces, line breaks and comments inside a flow collection; its lines stay right of `parent`.
    void FlowSpace(int parent) {
        for (;;) {
            const char c = Peek();
            if (c == ' ') {
                ++_pos;
            } else if (c == '#' && (_pos == _lineStart || _text[_pos - 1] == ' ')) {
                SkipToLineEnd();
            } else if (c == '\n') {
                ++_pos;
                ++_line;
                _lineStart = _pos;
                SkipSpaces();
                const char first = Peek();
                if (first != '\n' && first != '#' && first != '\0' &&
                    static_cast<int>(_pos - _lineStart) <= parent) {
                    Give();
                }
            } else if (c == '\0') {
                Give();  // not closed
            } else {
                return;
            }
        }
    }

    YamlNode Flow(int parent, int depth) {
        const int line = _line;
        const int column = Column();
        const char open = Peek();
        const char close = open == '[' ? ']' : '}';
        ++_pos;
        std::vector<YamlNode> children;
        FlowSpace(parent);
        if (Peek() == close) {
            ++_pos;
            return YamlNode::MakeCollection(open == '[' ? YamlNode::Kind::Sequence : YamlNode::Kind::Map, {},
                                            line, column);
        }
        for (;;) {
            if (open == '[') {
                children.push_back(FlowNode(parent, depth + 1));
                FlowSpace(parent);
                if (Peek() == ':') {
                    Give();  // a pair in a list
                }
            } else {
                const char first = Peek();
                if (first == '[' || first == '{') {
                    Give();
                }
                YamlNode key = FlowNode(parent, depth + 1);
                if (Peek() != ':' || (Peek(1) != ' ' && Peek(1) != '\n') || !key.IsScalar()) {
                    Give();
                }
                ++_pos;
                children.push_back(std::move(key));
                FlowSpace(parent);
                children.push_back(FlowNode(parent, depth + 1));
                FlowSpace(parent);
            }
            if (Peek() == ',') {
                ++_pos;
                FlowSpace(parent);
                if (Peek() == close) {
                    Give();  // a trailing comma
                }
                continue;
            }
            if (Peek() == close) {
                ++_pos;
                break;
            }
            Give();
        }
        return YamlNode::MakeCollection(open == '[' ? YamlNode::Kind::Sequence : YamlNode::Kind::Map,
                                        std::move(children), line, column);
    }

    YamlNode FlowNode(int parent, int depth) {
        Count(depth);
        const int line = _line;
        const int column = Column();
        const char c = Peek();
        if (c == '[' || c == '{') {
            return Flow(parent, depth);
        }
        if (c == '"' || c == '\'') {
            return YamlNode::MakeScalar(Quoted(), true, line, column);
        }
        PlainStart(true);
        const std::size_t start = _pos;
        std::size_t end = _pos;
        for (;;) {
            const char at = Peek();
            if (at == '\n' || at == '\0' || at == ',' || at == '[' || at == ']' || at == '{' || at == '}') {
                break;
            }
            if (at == ':') {
                if (SpaceOrBreak(Peek(1))) {
                    break;
                }
                Give();
            }
            if (at == '#' && _text[_pos - 1] == ' ') {
                break;
            }
            if (at == '?') {
                Give();  // the full reader refuses a question mark in a flow collection's text
            }
            ++_pos;
            if (at != ' ') {
                end = _pos;
            }
        }
        std::string_view text = _text.substr(start, end - start);
        return NullText(text) ? YamlNode::MakeNull(line, column)
                              : YamlNode::MakeScalar(std::string(text), false, line, column);
    }

    /// A quoted scalar on one line, at its opening quote; leaves the position after the closing one.
    std::string Quoted() {
        std::string text;
        if (!ReadQuotedScalar(_text, _pos, text)) {
            Give();
        }
        return text;
    }

    std::string_view _text;
    const std::string& _name;
    std::size_t _pos = 0;
    std::size_t _lineStart = 0;
    int _line = 1;
    int _indent = -1;
    int _nodes = 0;
};

}  // namespace

bool ReadPlainYaml(std::string_view text, const std::string& name, YamlNode& out) {
    try {
        YamlNode read = FastReader(text, name).Document();
        CheckRepeatedKeys(read, name);
        out = std::move(read);
        return true;
    } catch (const FastReader::ForFullReader&) {
        return false;
    }
}

}  // namespace orvo::content_detail
