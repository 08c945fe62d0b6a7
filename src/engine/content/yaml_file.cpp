#include "engine/content/yaml_file.h"

#include "engine/content/yaml_fast_reader.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <fstream>
#include <string_view>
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

// `node` as our node type; lines and columns from its marks.
YamlNode FromFullReader(const YAML::Node& node) {
    const YAML::Mark mark = node.Mark();
    const int line = mark.line >= 0 ? mark.line + 1 : 0;
    const int column = mark.line >= 0 ? mark.column + 1 : 0;
    if (node.IsScalar()) {
        return YamlNode::MakeScalar(node.Scalar(), node.Tag() == "!", line, column);
    }
    if (node.IsSequence() || node.IsMap()) {
        std::vector<YamlNode> children;
        children.reserve(node.IsMap() ? node.size() * 2 : node.size());
        for (const auto& entry : node) {
            if (node.IsMap()) {
                children.push_back(FromFullReader(entry.first));
                children.push_back(FromFullReader(entry.second));
            } else {
                children.push_back(FromFullReader(entry));
            }
        }
        return YamlNode::MakeCollection(node.IsMap() ? YamlNode::Kind::Map : YamlNode::Kind::Sequence,
                                        std::move(children), line, column);
    }
    return YamlNode::MakeNull(line, column);
}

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
    YAML::Node node;
    try {
        node = YAML::Load(std::string(text));
    } catch (const YAML::Exception& error) {
        Fail(Place{name, {}, {}, error.mark.line + 1}, "not valid YAML: " + error.msg);
    }
    ShapeCheck(name).Visit(node);  // before copying: an alias may loop or multiply
    return FromFullReader(node);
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
