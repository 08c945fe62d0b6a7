#include "engine/content/yaml_file.h"

#include "engine/content/yaml_fast_reader.h"
#include "engine/content/yaml_full_text.h"

#include <yaml-cpp/depthguard.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvo::content_detail {
namespace {

class ShapeCheck {
public:
    Place Near(const YAML::Node& node) const { return Place{_name, {}, {}, node.Mark().line + 1}; }

    explicit ShapeCheck(const std::string& name) : _name(name) {}

    void Visit(const YAML::Node& node) {
        for (const YAML::Node& open : _path) {
            if (open.is(node)) {
                Fail(Near(node), "a YAML alias refers to the node it is in");
            }
        }
        if (static_cast<int>(_path.size()) >= kMaxNesting) {
            Fail(Near(node), "nested deeper than " + std::to_string(kMaxNesting) + " levels");
        }
        if (--_budget < 0) {
            Fail(Near(node), "expands to more than " + std::to_string(kMaxExpandedNodes) +
                                 " nodes (an alias counts each time it is used)");
        }
        if (!node.IsMap() && !node.IsSequence()) {
            return;
        }
        _path.push_back(node);
        for (const auto& entry : node) {
            if (node.IsMap()) {
                Visit(entry.first);
                Visit(entry.second);
            } else {
                Visit(entry);
            }
        }
        _path.pop_back();
    }

private:
    const std::string& _name;
    std::vector<YAML::Node> _path;  // the maps and lists being visited, outermost first
    int _budget = kMaxExpandedNodes;
};

/// The full reader's tree as our nodes, lines and columns from its marks, checked against the text under it
/// (FullReaderText): scalars it reads wrongly are read from the text, and a node the text disagrees with is
/// refused.
class Conversion {
public:
    explicit Conversion(const FullReaderText& text) : _text(text) {}

    /// `indent`: the column of the block collection `node` is in, -1 at the top.
    YamlNode Convert(const YAML::Node& node, int indent, bool inFlow) {
        const YAML::Mark mark = node.Mark();
        const int line = mark.line >= 0 ? mark.line + 1 : 0;
        const int column = mark.line >= 0 ? mark.column + 1 : 0;
        const auto key = std::make_pair(mark.pos, static_cast<int>(node.Type()));
        if (const auto done = _done.find(key); mark.pos >= 0 && done != _done.end()) {
            _aliased = true;  // an alias: the same node again, read where its anchor is
            return done->second;
        }
        const bool marked = mark.pos >= 0;
        const std::size_t at = marked ? _text.SkipProperties(static_cast<std::size_t>(mark.pos)) : 0;
        if (marked && _text.Line(at) != _text.Line(mark.pos) && _text.StartsLine(mark.pos) &&
            _text.Column(mark.pos) <= indent) {
            _text.Fail(mark.pos, "an anchor on its own line must be indented more than its key or dash");
        }
        const char first = _text.At(at);
        YamlNode result;
        if (node.IsScalar()) {
            std::string value = node.Scalar();
            bool quoted = node.Tag() == "!";
            if (marked && (first == '"' || first == '\'')) {
                FullReaderText::Scalar read = _text.Quoted(at, indent);
                value = std::move(read.value);
                End(read.end);
            } else if (marked && !inFlow && (first == '|' || first == '>')) {
                FullReaderText::Scalar read = _text.Block(at, indent);
                value = std::move(read.value);
                End(read.end);
            } else if (marked && !inFlow) {
                const FullReaderText::Scalar read = _text.Plain(at, indent);
                if (read.value != value) {
                    _text.Fail(at,
                               "a text running on over lines must indent each line more than its key or "
                               "dash, with no comment between its lines");
                }
                End(read.end);
            }
            result = YamlNode::MakeScalar(std::move(value), quoted, line, column);
        } else if (node.IsSequence() || node.IsMap()) {
            const bool flow = node.Style() == YAML::EmitterStyle::Flow;
            int inner = indent;
            if (marked && flow && !inFlow && (first == '[' || first == '{')) {
                End(_text.Flow(at, indent));
            } else if (marked && !flow && !inFlow && node.size() > 0) {
                if (node.IsMap()) {
                    const YAML::Mark keyMark = node.begin()->first.Mark();
                    inner = keyMark.pos >= 0 ? _text.Column(_text.SkipProperties(keyMark.pos)) : indent;
                } else {
                    inner = std::max(_text.DashColumn(at), indent);
                    End(at + 1);  // its first dash
                }
            }
            std::vector<YamlNode> children;
            children.reserve(node.IsMap() ? node.size() * 2 : node.size());
            for (const auto& entry : node) {
                if (node.IsMap()) {
                    CheckKey(entry.first, !flow && !inFlow);
                    children.push_back(Convert(entry.first, inner, inFlow || flow));
                    children.push_back(Convert(entry.second, inner, inFlow || flow));
                } else {
                    children.push_back(Convert(entry, inner, inFlow || flow));
                }
            }
            result = YamlNode::MakeCollection(node.IsMap() ? YamlNode::Kind::Map : YamlNode::Kind::Sequence,
                                              std::move(children), line, column);
        } else {
            result = YamlNode::MakeNull(line, column);
        }
        if (marked) {
            _done.emplace(key, result);
        }
        return result;
    }

    /// A map's key: a scalar that names itself (no empty key, no "?" before it); in a block map, its colon
    /// follows it on its line.
    void CheckKey(const YAML::Node& key, bool block) {
        const YAML::Mark mark = key.Mark();
        if (mark.pos < 0 || _done.count(std::make_pair(mark.pos, static_cast<int>(key.Type()))) != 0) {
            return;  // unknown, or an alias: its mark is where its anchor is
        }
        if (key.IsNull()) {
            _text.Fail(mark.pos, "an empty key: content files name every key");
        }
        if (_text.AfterExplicitKeyIndicator(mark.pos)) {
            _text.Fail(mark.pos, "an explicit key (\"? \"): content files use none");
        }
        if (block && key.IsScalar()) {
            const std::size_t at = _text.SkipProperties(mark.pos);
            const char first = _text.At(at);
            std::size_t end =
                first == '"' || first == '\'' ? _text.Quoted(at, -1).end : _text.Plain(at, -1).end;
            while (_text.At(end) == ' ') {
                ++end;
            }
            if (_text.At(end) != ':') {
                _text.Fail(at, "a key without its colon");
            }
            End(end + 1);
        }
    }

    /// After the last character of what was read; 0 when nothing was.
    std::size_t End() const { return _end; }
    /// Whether an alias used a node again (the text after its use is then not known).
    bool Aliased() const { return _aliased; }

private:
    void End(std::size_t end) { _end = std::max(_end, end); }

    const FullReaderText& _text;
    std::map<std::pair<int, int>, YamlNode> _done;  // by mark and kind: no two nodes of one kind share a mark
    std::size_t _end = 0;
    bool _aliased = false;
};

}  // namespace

YamlNode LoadYamlFile(const std::filesystem::path& path, const std::string& name) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kMaxFileBytes) {
        Fail(Place{name, {}, {}, 0}, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (!error && in) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    if (error || !in || in.peek() != std::char_traits<char>::eof()) {
        Fail(Place{name, {}, {}, 0}, "cannot be read");
    }
    if (!text.empty() && text.back() != '\n') {
        // Every line of a content file ends with a line break: a last line without one was cut short, which
        // may leave valid YAML (a block text, a plain text) that reads as less than was written.
        Fail(Place{name, {}, {}, static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1},
             "the last line has no line break: the file was cut short");
    }
    return ReadYaml(text, name);
}

YamlNode ReadYaml(std::string_view text, const std::string& name) {
    if (text.size() > kMaxFileBytes) {
        Fail(Place{name, {}, {}, 0}, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
    }
    YamlNode read;
    return ReadPlainYaml(text, name, read) ? read : ReadWithFullReader(text, name);
}

YamlNode ReadWithFullReader(std::string_view text, const std::string& name) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());  // the full reader's marks count from after it
    }
    const FullReaderText checked(text, name);
    checked.CheckLines();
    YAML::Node node;
    try {
        // One document: the lines were checked to hold no marker that could begin another. (Reading them all
        // runs forever on some malformed texts.)
        node = YAML::Load(std::string(text));
    } catch (const YAML::DeepRecursion& error) {
        Fail(Place{name, {}, {}, error.mark.line + 1},
             "nested deeper than " + std::to_string(kMaxNesting) + " levels");
    } catch (const YAML::Exception& error) {
        Fail(Place{name, {}, {}, error.mark.line + 1}, "not valid YAML: " + error.msg);
    }
    ShapeCheck(name).Visit(node);  // before copying: an alias may loop or multiply
    Conversion conversion(checked);
    YamlNode root = conversion.Convert(node, -1, false);
    if (!conversion.Aliased()) {
        checked.CheckNothingAfter(conversion.End());
    }
    CheckRepeatedKeys(root, name);
    return root;
}

void CheckRepeatedKeys(const YamlNode& node, const std::string& name) {
    if (node.IsMap()) {
        std::unordered_map<std::string_view, int> lines;  // each key's text, and the line it is first on
        for (const auto entry : node.MapEntries()) {
            if (!entry.first.IsScalar() && !entry.first.IsNull()) {
                continue;
            }
            const auto [first, fresh] = lines.emplace(entry.first.Scalar(), entry.first.Line());
            if (!fresh) {
                Fail(At(Place{name, {}, {}, 0}, entry.first),
                     "the key \"" + entry.first.Scalar().substr(0, 80) +
                         "\" appears twice in one mapping (first on line " + std::to_string(first->second) +
                         ")");
            }
        }
    }
    for (const auto entry : node.MapEntries()) {
        CheckRepeatedKeys(entry.first, name);
        CheckRepeatedKeys(entry.second, name);
    }
    for (const YamlNode& item : node.Items()) {
        CheckRepeatedKeys(item, name);
    }
}

void CheckContentPath(const std::string& relative, const Place& from, const std::string& what) {
    // Content may have been downloaded: a path it names stays below its root (relative, no empty, "." or ".."
    // segment, no backslash), so that no reference reaches another local file.
    bool inside = !relative.empty() && relative.front() != '/' && relative.find('\\') == std::string::npos &&
                  relative.find('\0') == std::string::npos;
    for (std::size_t start = 0; inside && start <= relative.size();) {
        const std::size_t end = std::min(relative.find('/', start), relative.size());
        const std::string_view segment = std::string_view(relative).substr(start, end - start);
        inside = !segment.empty() && segment != "." && segment != "..";
        start = end + 1;
    }
    if (!inside) {
        Fail(from, "the " + what + " path \"" + relative + "\" leaves the content folder");
    }
}

}  // namespace orvo::content_detail
