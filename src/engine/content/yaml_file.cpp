#include "engine/content/yaml_file.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace orvo::content_detail {
namespace {

class ShapeCheck {
public:
    explicit ShapeCheck(const std::string& name) : _name(name) {}

    void Visit(const YAML::Node& node) {
        for (const YAML::Node& open : _path) {
            if (open.is(node)) {
                Fail(At(Place{_name, {}, {}, 0}, node), "a YAML alias refers to the node it is in");
            }
        }
        if (static_cast<int>(_path.size()) >= kMaxNesting) {
            Fail(At(Place{_name, {}, {}, 0}, node), "nested deeper than " + std::to_string(kMaxNesting) + " levels");
        }
        if (--_budget < 0) {
            Fail(At(Place{_name, {}, {}, 0}, node), "expands to more than " + std::to_string(kMaxExpandedNodes) +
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

}  // namespace

YAML::Node LoadYamlFile(const std::filesystem::path& path, const std::string& name) {
    YAML::Node node;
    try {
        node = YAML::LoadFile(path.string());
    } catch (const YAML::Exception& error) {
        Fail(Place{name, {}, {}, error.mark.line + 1}, "not valid YAML: " + error.msg);
    }
    ShapeCheck(name).Visit(node);
    return node;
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
