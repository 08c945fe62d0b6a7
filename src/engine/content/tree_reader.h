// Object trees as written, with templates expanded and overrides applied, before anything is built.
#pragma once
#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content_place.h"
#include "engine/content/yaml_file.h"

namespace orvo::content_detail {

// Merges object nodes and the templates they start from into plain ObjectSpec trees, without
// making any scene object. ExpandNode and ExpandTemplate call each other: a node with a template
// key first takes that template's expanded tree, then Override lays the node's own keys on top and
// recurses into children of the same name. Each template expansion takes a new scope number, and a
// field keeps the scope and file of the node that wrote it, so after merging a reference still
// resolves from the root of its own file. Scope numbers come from the reader's counter, so one
// reader has to serve a whole tree.
struct FieldSpec {
    std::string name;
    YamlNode value;
    int scope;
    std::string file;
};

struct ComponentSpec {
    std::string type;
    std::vector<FieldSpec> fields;
    std::string file;
    int line = 0;

    // Replaces the whole entry, scope and file included, and keeps its position. If a template
    // sets stiffness to 3.5 and the including file sets 5, one entry with 5 and the including
    // file's scope remains.
    void Set(FieldSpec field) {
        for (FieldSpec& existing : fields) {
            if (existing.name == field.name) {
                existing = std::move(field);
                return;
            }
        }
        fields.push_back(std::move(field));
    }
};

struct ObjectSpec {
    std::string name;
    bool active = true;
    std::string layer;
    std::string tag = "Untagged";
    ComponentSpec transform{"Transform", {}, {}, 0};
    std::vector<ComponentSpec> components;
    // Override holds addresses of children while it pushes new ones to the back. A deque keeps
    // those addresses valid; a vector could move its elements.
    std::deque<ObjectSpec> children;
    std::string file;
    int line = 0;
    std::vector<int> ownScopes;  // the scopes (template files) this object is the root of
};

// Override rejects a key that is not in this set, so a new object key must be added here as well
// as read there.
inline const std::set<std::string> kObjectKeys = {"name",     "template", "active", "layer",      "tag",
                                           "position", "rotation", "scale",  "components", "children"};

class TreeReader {
public:
    explicit TreeReader(const std::filesystem::path& root) : _root(root) {}

    int NewScope() { return _scopeCount++; }

    YamlNode LoadFile(const std::string& relative, const Place& from) {
        CheckContentPath(relative, from, "content file");
        std::filesystem::path path = _root / (relative + ".yaml");
        if (!std::filesystem::is_regular_file(path)) {
            Fail(from, "no content file " + relative + ".yaml");
        }
        return LoadYamlFile(path, relative + ".yaml");
    }

    /// The expanded tree of template `path`, as the root of a new scope.
    ObjectSpec ExpandTemplate(const std::string& path, const Place& from) {
        // _including holds the templates now being expanded, outermost first. If A includes B and
        // B includes A, the list is {A, B} when A comes up again, and the load fails instead of
        // recursing without end. A path is popped once its expansion is done, so two siblings may
        // use the same template.
        if (std::find(_including.begin(), _including.end(), path) != _including.end()) {
            Fail(from, "the template " + path + " includes itself");
        }
        _including.push_back(path);
        YamlNode node = LoadFile(path, from);
        std::string file = path + ".yaml";
        if (!node.IsMap()) {
            Fail(Place{file, {}, {}, 1}, "a template is one object node (a map)");
        }
        int scope = NewScope();
        ObjectSpec spec = ExpandNode(node, file, scope, "", true);
        // The file name is the last resort: "templates/Props/Goal" gives "Goal". A root that
        // starts from another template and sets no name already carries that template's name here
        // and keeps it.
        if (spec.name.empty()) {
            spec.name = std::filesystem::path(path).filename().string();
        }
        spec.ownScopes.push_back(scope);
        _including.pop_back();
        return spec;
    }

    /// One object node of `file`; its references resolve in `scope`.
    ObjectSpec ExpandNode(const YamlNode& node, const std::string& file, int scope,
                          const std::string& parentPath, bool templateRoot = false) {
        Place place = At(Place{file, {}, {}, 0}, node);
        if (!node.IsMap()) {
            Fail(place, "an object node must be a map");
        }
        std::string name = node["name"] ? node["name"].Scalar() : std::string();
        place.object = parentPath.empty() ? (name.empty() ? "(root)" : name) : parentPath + "/" + name;
        if (name.empty() && !templateRoot && !node["template"]) {
            Fail(place, "an object needs a name");
        }
        ObjectSpec spec;
        if (node["template"]) {
            spec = ExpandTemplate(node["template"].Scalar(), At(place, node["template"]));
        } else {
            // Only a node written from nothing records its own file and line; one that starts from
            // a template keeps those of the template's root.
            spec.file = file;
            spec.line = place.line;
        }
        Override(spec, node, file, scope, place);
        return spec;
    }

private:
    void Override(ObjectSpec& spec, const YamlNode& node, const std::string& file, int scope,
                  const Place& place) {
        if (!node.IsMap()) {
            Fail(place, "an object node must be a map");
        }
        for (const auto& entry : node.MapEntries()) {
            if (kObjectKeys.count(entry.first.Scalar()) == 0) {
                Fail(At(place, entry.first), "unknown key \"" + entry.first.Scalar() + "\" on an object");
            }
        }
        if (node["name"])
            spec.name = node["name"].Scalar();
        if (node["active"]) {
            bool active = true;
            if (!DecodeBool(node["active"], active)) {
                Fail(At(place, node["active"]), "active must be true or false");
            }
            spec.active = active;
        }
        if (node["layer"])
            spec.layer = node["layer"].Scalar();
        if (node["tag"])
            spec.tag = node["tag"].Scalar();
        for (const char* key : {"position", "rotation", "scale"}) {
            if (node[key])
                spec.transform.Set({key, node[key], scope, file});
        }
        if (node["components"]) {
            OverrideComponents(spec, node["components"], file, scope, place);
        }
        if (node["children"]) {
            const YamlNode& children = node["children"];
            if (!children.IsSequence())
                Fail(At(place, children), "children must be a list of objects");
            std::string path = place.object;
            // Children this list has already overridden are passed over. With two template
            // children called Post, the first Post node overrides the first of them and the second
            // node the second.
            std::set<const ObjectSpec*> matched;
            for (const YamlNode& child : children.Items()) {
                if (!child.IsMap()) {
                    Fail(At(place, child), "an object node must be a map");
                }
                std::string childName = child["name"] ? child["name"].Scalar() : std::string();
                ObjectSpec* existing = nullptr;
                // A child node with its own template is added as a new child, even when its name
                // is already taken.
                if (!child["template"]) {
                    for (ObjectSpec& candidate : spec.children) {
                        if (candidate.name == childName && matched.count(&candidate) == 0) {
                            existing = &candidate;
                            break;
                        }
                    }
                }
                if (existing != nullptr) {
                    matched.insert(existing);
                    Place childPlace = At(place, child);
                    childPlace.object = path + "/" + childName;
                    // The merge happens in place: keys the node leaves out keep the template's
                    // values, and the child keeps its ownScopes, so references into it still
                    // resolve.
                    Override(*existing, child, file, scope, childPlace);
                } else {
                    spec.children.push_back(ExpandNode(child, file, scope, path));
                }
            }
        }
    }

    void OverrideComponents(ObjectSpec& spec, const YamlNode& list, const std::string& file, int scope,
                            const Place& place) {
        if (!list.IsSequence())
            Fail(At(place, list), "components must be a list");
        std::map<std::string, int> seen;
        for (const YamlNode& entry : list.Items()) {
            Place here = At(place, entry);
            if (!entry.IsMap() || !entry["type"] || !entry["type"].IsScalar()) {
                Fail(here, "a component needs a type");
            }
            std::string type = entry["type"].Scalar();
            // Pairs the n-th entry of a type with the n-th component of that type. For the second
            // GoalNet entry occurrence is 1; n counts only GoalNet components, so the first is
            // passed at 0 and the second taken at 1. If there is no such component, a new one is
            // added.
            int occurrence = seen[type]++;
            ComponentSpec* target = nullptr;
            int n = 0;
            for (ComponentSpec& existing : spec.components) {
                if (existing.type == type && n++ == occurrence) {
                    target = &existing;
                    break;
                }
            }
            if (target == nullptr) {
                spec.components.push_back({type, {}, file, here.line});
                target = &spec.components.back();
            }
            for (const auto& field : entry.MapEntries()) {
                if (field.first.Scalar() != "type") {
                    target->Set({field.first.Scalar(), field.second, scope, file});
                }
            }
        }
    }

    std::filesystem::path _root;
    std::vector<std::string> _including;
    int _scopeCount = 0;
};

}  // namespace orvo::content_detail
