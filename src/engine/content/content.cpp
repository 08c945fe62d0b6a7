#include "engine/content/content.h"

#include <yaml-cpp/yaml.h>

#include <unistd.h>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <limits>
#include <set>

#include "engine/scene/layer_names.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/scene_manager.h"

namespace orvo {

namespace {

Content* g_main = nullptr;

// Where an error is: file and line, object path, field.
struct Place {
    std::string file;
    std::string object;
    std::string field;
    int line = 0;

    std::string Describe() const {
        std::string text = file;
        if (line > 0) {
            text += ":" + std::to_string(line);
        }
        if (!object.empty()) {
            text += ": object " + object;
        }
        if (!field.empty()) {
            text += ": field " + field;
        }
        return text;
    }
};

[[noreturn]] void Fail(const Place& place, const std::string& problem) {
    throw ContentError(place.Describe() + ": " + problem);
}

/// Content may have been downloaded: a path it names must stay below its root (relative, no "." or ".."
/// segment, no backslash), so that no reference reaches another local file.
void CheckInside(const std::string& path) {
    bool inside = !path.empty() && path.front() != '/' && path.find('\\') == std::string::npos &&
                  path.find('\0') == std::string::npos;
    for (std::size_t start = 0; inside && start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = std::string_view(path).substr(start, end - start);
        inside = !segment.empty() && segment != "." && segment != "..";
        start = end + 1;
    }
    if (!inside) {
        throw ContentError("the path \"" + path + "\" leaves the content folder");
    }
}

Place At(Place place, const YAML::Node& node) {
    if (node.Mark().line >= 0) {
        place.line = node.Mark().line + 1;
    }
    return place;
}

std::string Scalar(const YAML::Node& node) {
    return node.IsScalar() ? node.Scalar() : std::string("(not a scalar)");
}

// ---------------------------------------------------------------------------------------------------------------
// Values of registered types

struct PendingRef {
    void* ref;
    const TypeInfo* refType;
    std::string path;
    std::string component;  // a type name, or empty for the field's own element type
    int scope;
    Place place;
};

class ValueReader {
public:
    ValueReader(std::vector<PendingRef>& refs, int scope, Content& content)
        : _refs(refs), _scope(scope), _content(content) {}

    void Read(const YAML::Node& node, const TypeInfo& type, void* target, const Place& place) {
        Place here = At(place, node);
        switch (type.Kind()) {
            case TypeKind::Bool:
                ReadBool(node, target, here);
                break;
            case TypeKind::Int8:
                ReadInt<std::int8_t>(node, target, here, type);
                break;
            case TypeKind::UInt8:
                ReadInt<std::uint8_t>(node, target, here, type);
                break;
            case TypeKind::Int16:
                ReadInt<std::int16_t>(node, target, here, type);
                break;
            case TypeKind::UInt16:
                ReadInt<std::uint16_t>(node, target, here, type);
                break;
            case TypeKind::Int32:
                ReadInt<std::int32_t>(node, target, here, type);
                break;
            case TypeKind::UInt32:
                ReadInt<std::uint32_t>(node, target, here, type);
                break;
            case TypeKind::Int64:
                ReadInt<std::int64_t>(node, target, here, type);
                break;
            case TypeKind::UInt64:
                ReadInt<std::uint64_t>(node, target, here, type);
                break;
            case TypeKind::Float:
                *static_cast<float*>(target) = static_cast<float>(Number(node, here));
                break;
            case TypeKind::Double:
                *static_cast<double*>(target) = Number(node, here);
                break;
            case TypeKind::String:
                if (!node.IsScalar())
                    Fail(here, "expected a text");
                *static_cast<std::string*>(target) = node.Scalar();
                break;
            case TypeKind::Enum:
                ReadEnum(node, type, target, here);
                break;
            case TypeKind::Vec2:
                ReadVector<glm::vec2, 2>(node, target, here);
                break;
            case TypeKind::Vec3:
                ReadVector<glm::vec3, 3>(node, target, here);
                break;
            case TypeKind::Vec4:
                ReadVector<glm::vec4, 4>(node, target, here);
                break;
            case TypeKind::Quat:
                ReadQuat(node, target, here);
                break;
            case TypeKind::Class:
                ReadRecord(node, type, target, here);
                break;
            case TypeKind::List:
                ReadList(node, type, target, here);
                break;
            case TypeKind::Map:
                ReadMap(node, type, target, here);
                break;
            case TypeKind::Optional:
                if (node.IsNull()) {
                    type.Ops().reset(target);
                } else {
                    Read(node, *type.Element(), type.Ops().emplace(target), here);
                }
                break;
            case TypeKind::Ref:
                ReadRef(node, type, target, here);
                break;
            case TypeKind::Pointer:
                ReadPointer(node, type, target, here);
                break;
            case TypeKind::Opaque:
                Fail(here, "a " + type.Name() + " cannot be written in content");
        }
    }

    /// The fields of a record or object from the keys of `node` (skipping `reserved` keys).
    void ReadFields(const YAML::Node& node, const TypeInfo& type, Object* object, void* record,
                    const Place& place, const std::set<std::string>& reserved) {
        for (const auto& entry : node) {
            std::string key = entry.first.Scalar();
            if (reserved.count(key) != 0) {
                continue;
            }
            ReadField(key, entry.second, type, object, record, place);
        }
    }

    void ReadField(const std::string& key, const YAML::Node& value, const TypeInfo& type, Object* object,
                   void* record, const Place& place) {
        Place here = At(place, value);
        here.field = place.field.empty() ? type.Name() + "." + key : place.field + "." + key;
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            Fail(here, "unknown field: " + type.Name() + " has no field \"" + key + "\"");
        }
        void* owner = object != nullptr ? InstanceAs(*object, *field->declaringType)
                                        : type.UpcastTo(record, *field->declaringType);
        Read(value, *field->type, field->In(owner), here);
    }

private:
    static void ReadBool(const YAML::Node& node, void* target, const Place& place) {
        bool value = false;
        if (!node.IsScalar() || !YAML::convert<bool>::decode(node, value)) {
            Fail(place, "expected true or false, found \"" + Scalar(node) + "\"");
        }
        *static_cast<bool*>(target) = value;
    }

    template <typename T>
    static void ReadInt(const YAML::Node& node, void* target, const Place& place, const TypeInfo& type) {
        const std::string text = Scalar(node);
        errno = 0;
        char* end = nullptr;
        bool negative = !text.empty() && text[0] == '-';
        if constexpr (std::is_signed_v<T>) {
            long long value = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || *end != '\0' || errno == ERANGE || value < std::numeric_limits<T>::min() ||
                value > std::numeric_limits<T>::max()) {
                Fail(place,
                     "expected a whole number that fits a " + type.Name() + ", found \"" + text + "\"");
            }
            *static_cast<T*>(target) = static_cast<T>(value);
        } else {
            unsigned long long value = std::strtoull(text.c_str(), &end, 10);
            if (text.empty() || negative || *end != '\0' || errno == ERANGE ||
                value > std::numeric_limits<T>::max()) {
                Fail(place,
                     "expected a whole number that fits a " + type.Name() + ", found \"" + text + "\"");
            }
            *static_cast<T*>(target) = static_cast<T>(value);
        }
    }

    static double Number(const YAML::Node& node, const Place& place) {
        double value = 0;
        if (!node.IsScalar() || !YAML::convert<double>::decode(node, value)) {
            Fail(place, "expected a number, found \"" + Scalar(node) + "\"");
        }
        return value;
    }

    static void ReadEnum(const YAML::Node& node, const TypeInfo& type, void* target, const Place& place) {
        std::optional<std::int64_t> value = type.EnumeratorValue(Scalar(node));
        if (!value) {
            std::string names;
            for (const EnumeratorInfo& e : type.Enumerators()) {
                names += (names.empty() ? "" : ", ") + e.name;
            }
            Fail(place, "\"" + Scalar(node) + "\" is not a " + type.Name() + " (one of " + names + ")");
        }
        type.WriteEnum(target, *value);
    }

    template <typename V, int N>
    static void ReadVector(const YAML::Node& node, void* target, const Place& place) {
        if (!node.IsSequence() || node.size() != N) {
            Fail(place, "expected a list of " + std::to_string(N) + " numbers");
        }
        V value{};
        for (int i = 0; i < N; ++i) {
            value[i] = static_cast<float>(Number(node[i], At(place, node[i])));
        }
        *static_cast<V*>(target) = value;
    }

    static void ReadQuat(const YAML::Node& node, void* target, const Place& place) {
        if (node.IsSequence() && node.size() == 3) {
            glm::vec3 degrees;
            ReadVector<glm::vec3, 3>(node, &degrees, place);
            *static_cast<glm::quat*>(target) = EulerToQuat(degrees);
        } else if (node.IsSequence() && node.size() == 4) {
            glm::vec4 v;
            ReadVector<glm::vec4, 4>(node, &v, place);
            glm::quat q(v.w, v.x, v.y, v.z);
            if (glm::length(q) < 1e-6f) {
                Fail(place, "a rotation quaternion cannot be zero");
            }
            *static_cast<glm::quat*>(target) = glm::normalize(q);
        } else {
            Fail(place, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
        }
    }

    void ReadRecord(const YAML::Node& node, const TypeInfo& type, void* target, const Place& place) {
        if (type.IsObject()) {
            Fail(place, "a " + type.Name() + " is an object: refer to it with {ref: path}");
        }
        if (!node.IsMap()) {
            Fail(place, "expected the fields of a " + type.Name());
        }
        ReadFields(node, type, nullptr, target, place, {});
    }

    void ReadList(const YAML::Node& node, const TypeInfo& type, void* target, const Place& place) {
        if (!node.IsSequence()) {
            Fail(place, "expected a list");
        }
        type.Ops().clear(target);
        for (std::size_t i = 0; i < node.size(); ++i) {
            type.Ops().append(target);  // all first: element addresses stay put while references are noted
        }
        for (std::size_t i = 0; i < node.size(); ++i) {
            Place item = place;
            item.field += "[" + std::to_string(i) + "]";
            Read(node[i], *type.Element(), type.Ops().at(target, i), item);
        }
    }

    void ReadMap(const YAML::Node& node, const TypeInfo& type, void* target, const Place& place) {
        if (!node.IsMap()) {
            Fail(place, "expected a map");
        }
        type.Ops().clear(target);
        for (const auto& entry : node) {
            Place item = place;
            item.field += "[" + entry.first.Scalar() + "]";
            Read(entry.second, *type.Element(), type.Ops().insert(target, entry.first.Scalar()), item);
        }
    }

    void ReadRef(const YAML::Node& node, const TypeInfo& type, void* target, const Place& place) {
        if (node.IsNull()) {
            type.Ops().setRef(target, nullptr);
            return;
        }
        if (node.IsMap() && node.size() == 1 && node["template"]) {
            type.Ops().setRef(target, TemplateTarget(node["template"].Scalar(), *type.Element(), place));
            return;
        }
        if (node.IsMap() && node.size() == 1 && node["settings"]) {
            type.Ops().setRef(target, SettingsObject(node["settings"].Scalar(), *type.Element(), place));
            return;
        }
        if (!node.IsMap() || !node["ref"] || !node["ref"].IsScalar()) {
            Fail(place, "expected a reference {ref: path}, {template: path}, {settings: path} or null");
        }
        for (const auto& entry : node) {
            if (entry.first.Scalar() != "ref" && entry.first.Scalar() != "component") {
                Fail(place, "unknown key \"" + entry.first.Scalar() + "\" in a reference");
            }
        }
        std::string component = node["component"] ? node["component"].Scalar() : std::string();
        _refs.push_back({target, &type, node["ref"].Scalar(), component, _scope, place});
    }

    Object* TemplateTarget(const std::string& path, const TypeInfo& wanted, const Place& place) {
        std::shared_ptr<SceneObject> prototype;
        try {
            prototype = _content.Prototype(path);
        } catch (const ContentError& error) {
            Fail(place, "the template " + path + " cannot be built: " + error.what());
        }
        if (!prototype) {
            Fail(place, "dangling reference: no template " + path);
        }
        if (SceneObject::StaticType().DerivesFrom(wanted)) {
            return prototype.get();
        }
        for (const auto& component : prototype->Components()) {
            if (component->GetType().DerivesFrom(wanted)) {
                return component.get();
            }
        }
        Fail(place, "dangling reference: the template " + path + " has no " + wanted.Name() + " on its root");
    }

    std::shared_ptr<void> Settings(const std::string& path, const TypeInfo& wanted, const Place& place) {
        std::shared_ptr<void> asset;
        try {
            asset = _content.LoadSettings(path, wanted);
        } catch (const ContentError& error) {
            Fail(place, error.what());
        }
        if (!asset) {
            Fail(place, "dangling reference: no settings asset " + path);
        }
        return asset;
    }

    Object* SettingsObject(const std::string& path, const TypeInfo& wanted, const Place& place) {
        Settings(path, wanted, place);  // checks the type
        return static_cast<Object*>(Settings(path, Object::StaticType(), place).get());
    }

    void ReadPointer(const YAML::Node& node, const TypeInfo& type, void* target, const Place& place) {
        if (node.IsNull()) {
            type.Ops().setPointer(target, nullptr, nullptr);
            return;
        }
        if (node.IsMap() && node.size() == 1 && node["settings"]) {
            std::shared_ptr<void> asset = Settings(node["settings"].Scalar(), *type.Element(), place);
            void* element = asset.get();
            type.Ops().setPointer(target, std::move(asset), element);
            return;
        }
        if (!node.IsMap()) {
            Fail(place, "expected the fields of a " + type.Element()->Name());
        }
        const TypeInfo* dynamic = type.Element();
        if (node["type"]) {
            dynamic = TypeRegistry::Get().Find(node["type"].Scalar());
            if (dynamic == nullptr) {
                Fail(place, "unknown type \"" + node["type"].Scalar() + "\"");
            }
            if (!dynamic->DerivesFrom(*type.Element())) {
                Fail(place, "a " + dynamic->Name() + " is not a " + type.Element()->Name());
            }
        }
        if (dynamic->IsObject() || dynamic->IsAbstract()) {
            Fail(place, "a " + dynamic->Name() + " cannot be made here");
        }
        std::shared_ptr<void> record = dynamic->MakeValue();
        ReadFields(node, *dynamic, nullptr, record.get(), place, {"type"});
        void* element = dynamic->UpcastTo(record.get(), *type.Element());
        type.Ops().setPointer(target, std::move(record), element);
    }

    std::vector<PendingRef>& _refs;
    int _scope;
    Content& _content;
};

// ---------------------------------------------------------------------------------------------------------------
// Object trees as written, before anything is built

struct FieldSpec {
    std::string name;
    YAML::Node value;
    int scope;
    std::string file;
};

struct ComponentSpec {
    std::string type;
    std::vector<FieldSpec> fields;
    std::string file;
    int line = 0;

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
    std::deque<ObjectSpec> children;
    std::string file;
    int line = 0;
    std::vector<int> ownScopes;  // the scopes (template files) this object is the root of
};

const std::set<std::string> kObjectKeys = {"name",     "template", "active", "layer",      "tag",
                                           "position", "rotation", "scale",  "components", "children"};

class TreeReader {
public:
    explicit TreeReader(const std::filesystem::path& root) : _root(root) {}

    int NewScope() { return _scopeCount++; }

    YAML::Node LoadFile(const std::string& relative, const Place& from) {
        try {
            CheckInside(relative);
        } catch (const ContentError& error) {
            Fail(from, error.what());
        }
        std::filesystem::path path = _root / (relative + ".yaml");
        if (!std::filesystem::is_regular_file(path)) {
            Fail(from, "no content file " + relative + ".yaml");
        }
        try {
            return YAML::LoadFile(path.string());
        } catch (const YAML::Exception& error) {
            Fail(Place{relative + ".yaml", {}, {}, error.mark.line + 1}, "not valid YAML: " + error.msg);
        }
    }

    /// The expanded tree of template `path`, as the root of a new scope.
    ObjectSpec ExpandTemplate(const std::string& path, const Place& from) {
        if (std::find(_including.begin(), _including.end(), path) != _including.end()) {
            Fail(from, "the template " + path + " includes itself");
        }
        _including.push_back(path);
        YAML::Node node = LoadFile(path, from);
        std::string file = path + ".yaml";
        if (!node.IsMap()) {
            Fail(Place{file, {}, {}, 1}, "a template is one object node (a map)");
        }
        int scope = NewScope();
        ObjectSpec spec = ExpandNode(node, file, scope, "", true);
        if (spec.name.empty()) {
            spec.name = std::filesystem::path(path).filename().string();
        }
        spec.ownScopes.push_back(scope);
        _including.pop_back();
        return spec;
    }

    /// One object node of `file`; its references resolve in `scope`.
    ObjectSpec ExpandNode(const YAML::Node& node, const std::string& file, int scope,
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
            spec.file = file;
            spec.line = place.line;
        }
        Override(spec, node, file, scope, place);
        return spec;
    }

private:
    void Override(ObjectSpec& spec, const YAML::Node& node, const std::string& file, int scope,
                  const Place& place) {
        if (!node.IsMap()) {
            Fail(place, "an object node must be a map");
        }
        for (const auto& entry : node) {
            if (kObjectKeys.count(entry.first.Scalar()) == 0) {
                Fail(At(place, entry.first), "unknown key \"" + entry.first.Scalar() + "\" on an object");
            }
        }
        if (node["name"])
            spec.name = node["name"].Scalar();
        if (node["active"]) {
            bool active = true;
            if (!YAML::convert<bool>::decode(node["active"], active)) {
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
            const YAML::Node& children = node["children"];
            if (!children.IsSequence())
                Fail(At(place, children), "children must be a list of objects");
            std::string path = place.object;
            std::set<const ObjectSpec*> matched;
            for (const auto& child : children) {
                if (!child.IsMap()) {
                    Fail(At(place, child), "an object node must be a map");
                }
                std::string childName = child["name"] ? child["name"].Scalar() : std::string();
                ObjectSpec* existing = nullptr;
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
                    Override(*existing, child, file, scope, childPlace);
                } else {
                    spec.children.push_back(ExpandNode(child, file, scope, path));
                }
            }
        }
    }

    void OverrideComponents(ObjectSpec& spec, const YAML::Node& list, const std::string& file, int scope,
                            const Place& place) {
        if (!list.IsSequence())
            Fail(At(place, list), "components must be a list");
        std::map<std::string, int> seen;
        for (const auto& entry : list) {
            Place here = At(place, entry);
            if (!entry.IsMap() || !entry["type"] || !entry["type"].IsScalar()) {
                Fail(here, "a component needs a type");
            }
            std::string type = entry["type"].Scalar();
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
            for (const auto& field : entry) {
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

// ---------------------------------------------------------------------------------------------------------------
// Building objects from the expanded tree

class TreeBuilder {
public:
    explicit TreeBuilder(Content& content) : _content(content) {}

    /// Scope 0 is the file being built: for a scene its root objects, for a template its root.
    std::shared_ptr<SceneObject> Build(const ObjectSpec& spec, const std::string& parentPath) {
        std::string path = parentPath.empty() ? spec.name : parentPath + "/" + spec.name;
        auto object = SceneObject::MakeDetached(spec.name);
        for (int scope : spec.ownScopes) {
            _scopeRoots[scope] = object.get();
        }
        object->SetActive(spec.active);
        object->SetTag(spec.tag);
        if (!spec.layer.empty()) {
            int layer = LayerNames::NameToLayer(spec.layer);
            if (layer < 0) {
                Fail(Place{spec.file, path, "layer", spec.line},
                     "there is no layer named \"" + spec.layer + "\"");
            }
            object->SetLayer(layer);
        }
        ApplyFields(spec.transform, object->GetTransform(), path);
        for (const ComponentSpec& component : spec.components) {
            Place place{component.file, path, {}, component.line};
            const TypeInfo* type = TypeRegistry::Get().Find(component.type);
            if (type == nullptr) {
                Fail(place, "unknown type \"" + component.type + "\"");
            }
            if (!type->DerivesFrom(Component::StaticType()) || type == &Transform::StaticType()) {
                Fail(place, "the type " + component.type + " is not a component that can be added");
            }
            if (type->IsAbstract()) {
                Fail(place, "the type " + component.type + " is abstract");
            }
            Component& made = object->AddComponent(*type);
            ApplyFields(component, made, path);
        }
        for (const ObjectSpec& child : spec.children) {
            Build(child, path)->SetParent(object.get(), false);
        }
        return object;
    }

    void ResolveReferences(const std::vector<std::shared_ptr<SceneObject>>& sceneRoots) {
        for (const PendingRef& ref : _refs) {
            SceneObject* object = FindTarget(ref, sceneRoots);
            if (object == nullptr) {
                Fail(ref.place, "dangling reference: no object at \"" + ref.path + "\"");
            }
            ref.refType->Ops().setRef(ref.ref, PickTarget(*object, ref));
        }
    }

    void SetFileRoot(SceneObject* root) { _scopeRoots[0] = root; }

private:
    void ApplyFields(const ComponentSpec& spec, Component& component, const std::string& path) {
        const TypeInfo& type = component.GetType();
        for (const FieldSpec& field : spec.fields) {
            Place place{field.file, path, {}, 0};
            ValueReader reader(_refs, field.scope, _content);
            reader.ReadField(field.name, field.value, type, &component, nullptr, place);
        }
    }

    SceneObject* FindTarget(const PendingRef& ref,
                            const std::vector<std::shared_ptr<SceneObject>>& sceneRoots) {
        auto root = _scopeRoots.find(ref.scope);
        if (root != _scopeRoots.end() && root->second != nullptr) {
            return ref.path == "." || ref.path.empty() ? root->second : root->second->FindChild(ref.path);
        }
        std::string_view path = ref.path;
        std::string_view first = path.substr(0, path.find('/'));
        for (const auto& candidate : sceneRoots) {
            if (candidate->GetName() == first) {
                return first.size() == path.size() ? candidate.get()
                                                   : candidate->FindChild(path.substr(first.size() + 1));
            }
        }
        return nullptr;
    }

    Object* PickTarget(SceneObject& object, const PendingRef& ref) {
        const TypeInfo* wanted = ref.refType->Element();
        if (!ref.component.empty()) {
            wanted = TypeRegistry::Get().Find(ref.component);
            if (wanted == nullptr) {
                Fail(ref.place, "unknown type \"" + ref.component + "\"");
            }
            if (!wanted->DerivesFrom(*ref.refType->Element())) {
                Fail(ref.place, "a " + ref.component + " is not a " + ref.refType->Element()->Name());
            }
        }
        if (SceneObject::StaticType().DerivesFrom(*wanted)) {
            return &object;
        }
        for (const auto& component : object.Components()) {
            if (component->GetType().DerivesFrom(*wanted)) {
                return component.get();
            }
        }
        Fail(ref.place, "dangling reference: " + object.Path() + " has no " + wanted->Name());
    }

    Content& _content;
    std::vector<PendingRef> _refs;
    std::map<int, SceneObject*> _scopeRoots;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------------

Content::Content(std::filesystem::path root) : _root(std::move(root)) {}

Content::~Content() {
    UnloadSettings();
    if (g_main == this) {
        g_main = nullptr;
    }
}

std::filesystem::path Content::DefaultRoot() {
    if (const char* fromEnvironment = std::getenv("ORVO_CONTENT"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path("content") : program.parent_path().parent_path() / "content";
}

Content& Content::Main() {
    if (g_main == nullptr) {
        static Content fallback(DefaultRoot());
        g_main = &fallback;
    }
    return *g_main;
}

void Content::SetMain(Content* content) {
    g_main = content;
}

namespace {
// yaml-cpp reports misuse of a node's shape (a scalar where a map was expected) with its own exception.
template <typename F>
auto NamingFile(const std::string& file, F&& build) {
    try {
        return build();
    } catch (const YAML::Exception& error) {
        throw ContentError(file + ":" + std::to_string(error.mark.line + 1) + ": " + error.msg);
    }
}
}  // namespace

std::shared_ptr<SceneObject> Content::BuildTemplate(const std::string& path) {
    return NamingFile(path + ".yaml", [&] { return BuildTemplateUnchecked(path); });
}

std::vector<std::shared_ptr<SceneObject>> Content::BuildScene(const std::string& name) {
    return NamingFile("scenes/" + name + ".yaml", [&] { return BuildSceneUnchecked(name); });
}

std::shared_ptr<SceneObject> Content::BuildTemplateUnchecked(const std::string& path) {
    CheckInside(path);
    TreeReader reader(_root);
    if (!std::filesystem::is_regular_file(_root / (path + ".yaml"))) {
        throw ContentError("There is no template " + path + ": " + path + ".yaml is missing from " +
                           _root.string() + ".");
    }
    ObjectSpec spec = reader.ExpandTemplate(path, Place{path + ".yaml", {}, {}, 0});
    TreeBuilder builder(*this);
    std::shared_ptr<SceneObject> root = builder.Build(spec, "");
    builder.ResolveReferences({});
    return root;
}

std::vector<std::shared_ptr<SceneObject>> Content::BuildSceneUnchecked(const std::string& name) {
    TreeReader reader(_root);
    std::string relative = "scenes/" + name;
    CheckInside(relative);
    std::string file = relative + ".yaml";
    if (!std::filesystem::is_regular_file(_root / file)) {
        throw ContentError("There is no scene " + name + ": " + file + " is missing from " + _root.string() +
                           ".");
    }
    YAML::Node node = reader.LoadFile(relative, Place{file, {}, {}, 0});
    int scope = reader.NewScope();  // 0: the scene itself
    if (!node.IsMap() || (node["objects"] && !node["objects"].IsSequence())) {
        Fail(Place{file, {}, {}, 1}, "a scene is a map with a list `objects`");
    }
    for (const auto& entry : node) {
        if (entry.first.Scalar() != "objects") {
            Fail(At(Place{file, {}, {}, 0}, entry.first),
                 "unknown key \"" + entry.first.Scalar() + "\" in a scene");
        }
    }
    std::vector<ObjectSpec> specs;
    if (node["objects"]) {
        for (const auto& object : node["objects"]) {
            specs.push_back(reader.ExpandNode(object, file, scope, ""));
        }
    }
    TreeBuilder builder(*this);
    builder.SetFileRoot(nullptr);
    std::vector<std::shared_ptr<SceneObject>> roots;
    for (const ObjectSpec& spec : specs) {
        roots.push_back(builder.Build(spec, ""));
    }
    builder.ResolveReferences(roots);
    return roots;
}

Ref<SceneObject> Content::Instantiate(const std::string& templatePath, SceneObject* parent,
                                      SceneManager* manager) {
    std::shared_ptr<SceneObject> prototype = Prototype(templatePath);
    if (!prototype) {
        throw ContentError("There is no template " + templatePath + " to instantiate.");
    }
    std::shared_ptr<SceneObject> object = CopyTree(*prototype);
    object->SetName(prototype->GetName() + "(Clone)");
    if (parent != nullptr) {
        object->SetParent(parent, false);
    } else {
        SceneManager& target = manager != nullptr ? *manager : SceneManager::Main();
        Scene* scene =
            target.ActiveScene() != nullptr ? target.ActiveScene() : &target.CreateScene("Untitled");
        scene->AddRootObject(object);
    }
    return object;
}

void Content::InstallSceneSource(SceneManager& manager) {
    manager.SetSceneSource([this](const std::string& name) { return BuildScene(name); });
}

std::shared_ptr<SceneObject> Content::Prototype(const std::string& path) {
    if (auto found = _prototypes.find(path); found != _prototypes.end()) {
        return found->second;
    }
    CheckInside(path);
    if (!std::filesystem::is_regular_file(_root / (path + ".yaml"))) {
        return nullptr;
    }
    if (std::find(_building.begin(), _building.end(), path) != _building.end()) {
        throw ContentError(path + ".yaml: the template refers to itself through {template: ...}");
    }
    _building.push_back(path);
    std::shared_ptr<SceneObject> built;
    try {
        built = BuildTemplate(path);
    } catch (...) {
        _building.pop_back();
        throw;
    }
    _building.pop_back();
    return _prototypes.emplace(path, built).first->second;
}

const Content::Loaded* Content::LoadStored(const std::string& path) {
    return NamingFile("settings/" + path + ".yaml", [&] { return LoadStoredUnchecked(path); });
}

const Content::Loaded* Content::LoadStoredUnchecked(const std::string& path) {
    auto cached = _settings.find(path);
    if (cached != _settings.end() && !(cached->second.object && cached->second.object->IsDestroyed())) {
        return &cached->second;
    }
    CheckInside(path);
    std::filesystem::path file = _root / "settings" / (path + ".yaml");
    if (!std::filesystem::is_regular_file(file)) {
        return nullptr;
    }
    std::string name = "settings/" + path + ".yaml";
    YAML::Node node;
    try {
        node = YAML::LoadFile(file.string());
    } catch (const YAML::Exception& error) {
        Fail(Place{name, {}, {}, error.mark.line + 1}, "not valid YAML: " + error.msg);
    }
    if (!node.IsMap() || !node["type"]) {
        Fail(Place{name, {}, {}, 1}, "a settings asset starts with `type: <registered type>`");
    }
    const TypeInfo* stored = TypeRegistry::Get().Find(node["type"].Scalar());
    Place place = At(Place{name, {}, {}, 0}, node["type"]);
    if (stored == nullptr) {
        Fail(place, "unknown type \"" + node["type"].Scalar() + "\"");
    }
    if (stored->IsAbstract()) {
        Fail(place, "the type " + stored->Name() + " is abstract");
    }
    Loaded loaded;
    loaded.type = stored;
    std::vector<PendingRef> refs;
    ValueReader reader(refs, 0, *this);
    if (stored->IsObject()) {
        loaded.object = stored->MakeObject();
        loaded.object->SetName(std::filesystem::path(path).filename().string());
        reader.ReadFields(node, *stored, loaded.object.get(), nullptr, place, {"type"});
        loaded.value = std::shared_ptr<void>(loaded.object, InstanceAs(*loaded.object, *stored));
    } else {
        loaded.value = stored->MakeValue();
        reader.ReadFields(node, *stored, nullptr, loaded.value.get(), place, {"type"});
    }
    if (!refs.empty()) {
        Fail(refs.front().place, "a settings asset cannot refer to scene objects");
    }
    return &_settings.insert_or_assign(path, std::move(loaded)).first->second;
}

std::shared_ptr<void> Content::LoadSettings(const std::string& path, const TypeInfo& type) {
    const Loaded* loaded = LoadStored(path);
    if (loaded == nullptr) {
        return nullptr;
    }
    void* as = loaded->type->UpcastTo(loaded->value.get(), type);
    if (as == nullptr) {
        throw ContentError("settings/" + path + ".yaml: holds a " + loaded->type->Name() + ", not a " +
                           type.Name());
    }
    return std::shared_ptr<void>(loaded->value, as);
}

void Content::UnloadSettings() {
    for (auto& [path, loaded] : _settings) {
        if (loaded.object) {
            loaded.object->MarkDestroyed();
        }
    }
    _settings.clear();
}

void Content::LoadLayers() const {
    std::filesystem::path file = _root / "settings" / "Layers.yaml";
    if (!std::filesystem::is_regular_file(file)) {
        return;
    }
    Place place{"settings/Layers.yaml", {}, "layers", 0};
    YAML::Node node;
    try {
        node = YAML::LoadFile(file.string());
    } catch (const YAML::Exception& error) {
        Fail(Place{place.file, {}, {}, error.mark.line + 1}, "not valid YAML: " + error.msg);
    }
    if (!node["layers"] || !node["layers"].IsMap()) {
        Fail(place, "expected `layers:` mapping layer numbers to names");
    }
    for (const auto& entry : node["layers"]) {
        int index = -1;
        if (!YAML::convert<int>::decode(entry.first, index)) {
            Fail(At(place, entry.first), "\"" + entry.first.Scalar() + "\" is not a layer number");
        }
        try {
            LayerNames::Define(index, entry.second.Scalar());
        } catch (const std::invalid_argument& error) {
            Fail(At(place, entry.first), error.what());
        }
    }
}

std::vector<std::string> Content::CheckAll() {
    std::vector<std::string> problems;
    auto check = [&](const std::function<void()>& build) {
        try {
            build();
        } catch (const ContentError& error) {
            problems.emplace_back(error.what());
        } catch (const std::exception& error) {
            problems.emplace_back(error.what());
        }
    };
    check([&] { LoadLayers(); });
    auto each = [&](const std::string& folder, const std::function<void(const std::string&)>& visit) {
        std::filesystem::path dir = _root / folder;
        if (!std::filesystem::is_directory(dir)) {
            return;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
            if (entry.is_regular_file() && entry.path().extension() == ".yaml") {
                files.push_back(entry.path());
            }
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::string relative = std::filesystem::relative(file, dir).replace_extension().generic_string();
            check([&] { visit(relative); });
        }
    };
    each("templates", [&](const std::string& path) { BuildTemplate("templates/" + path); });
    each("scenes", [&](const std::string& name) { BuildScene(name); });
    each("settings", [&](const std::string& path) {
        if (path != "Layers") {
            LoadStored(path);
        }
    });
    UnloadSettings();
    return problems;
}

}  // namespace orvo
