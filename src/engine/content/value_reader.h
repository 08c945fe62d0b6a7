// Reads YAML values into fields of registered types; references to scene objects are noted for later.
#pragma once
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/content/content.h"
#include "engine/content/content_place.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/scene_object.h"

namespace orvo::content_detail {

// Decodes YAML values into typed memory, choosing the reader by the kind in TypeInfo and recursing
// through lists, maps, optionals, records and pointers. The public calls wrap a Place in a Where,
// and each nested value adds a link to that chain on the call stack, which becomes text when an
// error is raised or a reference is noted. Templates and settings assets are fetched from Content
// and set at once. A reference to a scene object cannot be set yet, so its address, path and scope
// go into a PendingRef list owned by the caller, and the address must stay valid until that list
// is resolved.
struct PendingRef {
    void* ref;
    const TypeInfo* refType;
    std::string path;
    std::string component;  // a type name, or empty for the field's own element type
    int scope;
    Place place;
};

/// Where a value being read is: a chain on the reader's stack, put into a Place's words only when the value
/// is at fault (reading a value makes no text).
struct Where {
    const Place* base = nullptr;     // the outermost: file, object and the field written so far
    const Where* parent = nullptr;   // every other
    const TypeInfo* type = nullptr;  // a field `key` of `type` ("Type.key" first, ".key" after)
    std::string_view key;
    const std::string* mapKey = nullptr;  // a map's value: "[key]"
    std::size_t index = 0;                // a list's item: "[index]", when `isItem`
    bool isItem = false;
    int line = 0;

    // Keeps the address of place, so place has to outlive this Where and every link that hangs on
    // it.
    static Where Of(const Place& place) {
        return Where{&place, nullptr, nullptr, {}, nullptr, 0, false, place.line};
    }
    /// The same place at `node`'s line, when it has one.
    Where At(const YamlNode& node) const {
        Where here = *this;
        if (node.Line() > 0) {
            here.line = node.Line();
        }
        return here;
    }
    // The new link points back at this one and must not outlive it; ValueReader keeps to that by
    // passing links only down the call stack. A value without a line of its own takes the line of
    // its parent.
    Where Field(const TypeInfo& of, std::string_view name, const YamlNode& value) const {
        Where here{nullptr, this, &of, name, nullptr, 0, false, value.Line() > 0 ? value.Line() : line};
        return here;
    }
    Where Item(std::size_t i) const { return Where{nullptr, this, nullptr, {}, nullptr, i, true, line}; }
    Where Entry(const std::string& name) const {
        return Where{nullptr, this, nullptr, {}, &name, 0, false, line};
    }

    Place Describe() const {
        Place place = Root();
        place.field = FieldText();
        place.line = line;
        return place;
    }

private:
    const Place& Root() const { return base != nullptr ? *base : parent->Root(); }
    // Builds the text from the outermost link inwards. With an empty base field, a key offset in
    // item 2 of GoalNet's list posts grows from "GoalNet.posts" to "GoalNet.posts[2]" and then
    // "GoalNet.posts[2].offset"; the type name appears only while the text is still empty.
    std::string FieldText() const {
        if (base != nullptr) {
            return base->field;
        }
        std::string text = parent->FieldText();
        if (type != nullptr) {
            text = text.empty() ? type->Name() + "." + std::string(key) : text + "." + std::string(key);
        } else if (mapKey != nullptr) {
            text += "[" + *mapKey + "]";
        } else if (isItem) {
            text += "[" + std::to_string(index) + "]";
        }
        return text;
    }
};

[[noreturn]] inline void Fail(const Where& where, const std::string& problem) {
    Fail(where.Describe(), problem);
}

// A reader serves one scope: each reference it notes carries _scope, so values written in
// different files need separate readers.
class ValueReader {
public:
    ValueReader(std::vector<PendingRef>& refs, int scope, Content& content)
        : _refs(refs), _scope(scope), _content(content) {}

    void Read(const YamlNode& node, const TypeInfo& type, void* target, const Place& place) {
        Read(node, type, target, Where::Of(place));
    }

    /// The fields of a record or object from the keys of `node` (skipping `reserved` keys).
    void ReadFields(const YamlNode& node, const TypeInfo& type, Object* object, void* record,
                    const Place& place, const std::set<std::string>& reserved) {
        ReadFields(node, type, object, record, Where::Of(place), reserved);
    }

    // Pass either object or record and leave the other null: object for a registered Object,
    // record for a plain value of the given type.
    void ReadField(const std::string& key, const YamlNode& value, const TypeInfo& type, Object* object,
                   void* record, const Place& place) {
        ReadField(key, value, type, object, record, Where::Of(place));
    }

private:
    // The target must point to a live value of exactly the given type, since the cases cast the
    // untyped address without a check. The place moves to this node's line first, so an error in a
    // nested value points at the innermost line known.
    void Read(const YamlNode& node, const TypeInfo& type, void* target, const Where& place) {
        const Where here = place.At(node);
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
                *static_cast<float*>(target) = Single(node, here);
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
                // Null empties the optional. Otherwise emplace makes the contained value first and
                // returns its address, and the node is read into that as the element type.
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

    // The node must already be known to be a map, as ReadRecord and ReadPointer make sure. Fields
    // without a key in it keep the values they had.
    void ReadFields(const YamlNode& node, const TypeInfo& type, Object* object, void* record,
                    const Where& place, const std::set<std::string>& reserved) {
        for (const auto& entry : node.MapEntries()) {
            const std::string& key = entry.first.Scalar();
            if (!reserved.empty() && reserved.count(key) != 0) {
                continue;
            }
            ReadField(key, entry.second, type, object, record, place);
        }
    }

    void ReadField(const std::string& key, const YamlNode& value, const TypeInfo& type, Object* object,
                   void* record, const Where& place) {
        const Where here = place.Field(type, key, value);
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            Fail(here, "unknown field: " + type.Name() + " has no field \"" + key + "\"");
        }
        // A field may be declared in a base type, and that base part can lie at another address
        // than the whole object. The owner is therefore converted to the declaring type before the
        // field's address is taken from it.
        void* owner = object != nullptr ? InstanceAs(*object, *field->declaringType)
                                        : type.UpcastTo(record, *field->declaringType);
        Read(value, *field->type, field->In(owner), here);
    }

    static void ReadBool(const YamlNode& node, void* target, const Where& place) {
        bool value = false;
        if (!node.IsScalar() || !DecodeBool(node, value)) {
            Fail(place, "expected true or false, found \"" + Scalar(node) + "\"");
        }
        *static_cast<bool*>(target) = value;
    }

    // Accepts a whole decimal number with nothing after it and within the range of T. "3.5" stops
    // at the point and is refused, and so is 200 for an Int8, whose highest value is 127. An empty
    // text needs its own test, since it would otherwise end cleanly and count as 0. A list or map
    // becomes "(not a scalar)", which fails at its first character.
    template <typename T>
    static void ReadInt(const YamlNode& node, void* target, const Where& place, const TypeInfo& type) {
        const std::string text = Scalar(node);
        // The conversion sets errno on overflow but does not clear it on success, so an old ERANGE
        // would make a good number fail.
        errno = 0;
        char* end = nullptr;
        // Needed for the unsigned branch: strtoull accepts "-1" and wraps it to
        // 18446744073709551615, which would pass the range test of a UInt64.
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

    /// A finite number: NaN and the infinities spread through every sum and comparison they meet.
    static double Number(const YamlNode& node, const Where& place) {
        double value = 0;
        if (!node.IsScalar() || !DecodeDouble(node, value)) {
            Fail(place, "expected a number, found \"" + Scalar(node) + "\"");
        }
        // Tested apart from the decoding, so that a value which reads as a number but is infinite
        // or NaN gets its own message.
        if (!std::isfinite(value)) {
            Fail(place, "expected a finite number, found \"" + Scalar(node) + "\"");
        }
        return value;
    }

    /// A float from content (a size, a speed, a time, a tuning value) lies within ±kMaxSingle: its square
    /// and its product with another such stay finite, and as a whole number it fits an int.
    static constexpr double kMaxSingle = 1e9;

    static float Single(const YamlNode& node, const Where& place) {
        const double value = Number(node, place);
        // Compared while still a double, before narrowing: 1e39 is a finite double but lies beyond
        // a float's largest value of about 3.4e38. At the limit itself the square is 1e18, well
        // inside that range, and 1e9 is below an int's 2147483647.
        if (std::abs(value) > kMaxSingle) {
            Fail(place, "the number \"" + Scalar(node) + "\" is out of range (at most 1e9 either way)");
        }
        return static_cast<float>(value);
    }

    // Enumerators are written by name in content. A list or map reaches the lookup as "(not a
    // scalar)", so it ends in the same error, which lists the names the type knows.
    static void ReadEnum(const YamlNode& node, const TypeInfo& type, void* target, const Where& place) {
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
    static void ReadVector(const YamlNode& node, void* target, const Where& place) {
        if (!node.IsSequence() || node.size() != N) {
            Fail(place, "expected a list of " + std::to_string(N) + " numbers");
        }
        // Filled apart from the target, so a bad number in the middle leaves the field as it was.
        V value{};
        for (int i = 0; i < N; ++i) {
            value[i] = Single(node[i], place.At(node[i]));
        }
        *static_cast<V*>(target) = value;
    }

    static void ReadQuat(const YamlNode& node, void* target, const Where& place) {
        if (node.IsSequence() && node.size() == 3) {
            glm::vec3 degrees;
            ReadVector<glm::vec3, 3>(node, &degrees, place);
            *static_cast<glm::quat*>(target) = EulerToQuat(degrees);
        } else if (node.IsSequence() && node.size() == 4) {
            glm::vec4 v;
            ReadVector<glm::vec4, 4>(node, &v, place);
            // Content writes w last, while the constructor takes it first: [0, 2, 0, 2] becomes w
            // 2, x 0, y 2, z 0. Its length is about 2.83, so the value stored after normalising
            // has w and y near 0.707.
            glm::quat q(v.w, v.x, v.y, v.z);
            const float length = glm::length(q);
            if (!std::isfinite(length)) {
                Fail(place, "a rotation quaternion must be finite");  // normalising it would give zero or NaN
            }
            // A quaternion this short has no usable direction, and normalising divides by its
            // length; [0, 0, 0, 0] would be a division by zero.
            if (length < 1e-6f) {
                Fail(place, "a rotation quaternion cannot be zero");
            }
            *static_cast<glm::quat*>(target) = glm::normalize(q);
        } else {
            Fail(place, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
        }
    }

    void ReadRecord(const YamlNode& node, const TypeInfo& type, void* target, const Where& place) {
        if (type.IsObject()) {
            Fail(place, "a " + type.Name() + " is an object: refer to it with {ref: path}");
        }
        if (!node.IsMap()) {
            Fail(place, "expected the fields of a " + type.Name());
        }
        // The record is read over its present value, not reset first: when only one field is
        // listed, the others keep their defaults or earlier values.
        ReadFields(node, type, nullptr, target, place, {});
    }

    void ReadList(const YamlNode& node, const TypeInfo& type, void* target, const Where& place) {
        if (!node.IsSequence()) {
            Fail(place, "expected a list");
        }
        // Unlike a record, a list is replaced as a whole: earlier items are dropped, and an empty
        // list in the file leaves the field empty.
        type.Ops().clear(target);
        for (std::size_t i = 0; i < node.size(); ++i) {
            type.Ops().append(target);  // all first: element addresses stay put while references are noted
        }
        for (std::size_t i = 0; i < node.size(); ++i) {
            Read(node[i], *type.Element(), type.Ops().at(target, i), place.Item(i));
        }
    }

    void ReadMap(const YamlNode& node, const TypeInfo& type, void* target, const Where& place) {
        if (!node.IsMap()) {
            Fail(place, "expected a map");
        }
        type.Ops().clear(target);
        for (const auto& entry : node.MapEntries()) {
            // Each value is read as soon as its key is inserted. A reference noted inside an
            // earlier value keeps that value's address, so the container must not move its values
            // when later keys go in.
            Read(entry.second, *type.Element(), type.Ops().insert(target, entry.first.Scalar()),
                 place.Entry(entry.first.Scalar()));
        }
    }

    void ReadRef(const YamlNode& node, const TypeInfo& type, void* target, const Where& place) {
        if (node.IsNull()) {
            type.Ops().setRef(target, nullptr);
            return;
        }
        // The template and settings forms allow no second key. {template: X, component: Y} has
        // size 2, falls through to the test for ref and fails there, while a component key beside
        // ref is accepted.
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
        for (const auto& entry : node.MapEntries()) {
            if (entry.first.Scalar() != "ref" && entry.first.Scalar() != "component") {
                Fail(place, "unknown key \"" + entry.first.Scalar() + "\" in a reference");
            }
        }
        std::string component = node["component"] ? node["component"].Scalar() : std::string();
        // The place is turned into text now because the Where chain is gone once the calls return,
        // while the PendingRef waits until the whole tree is built.
        _refs.push_back({target, &type, node["ref"].Scalar(), component, _scope, place.Describe()});
    }

    // Follows the same order as TreeBuilder::PickTarget: the root object itself if the field can
    // hold it, else its first matching component; children are not searched. The result is a bare
    // pointer, valid because Content keeps the prototype after the local shared_ptr is gone.
    Object* TemplateTarget(const std::string& path, const TypeInfo& wanted, const Where& place) {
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

    std::shared_ptr<void> Settings(const std::string& path, const TypeInfo& wanted, const Where& place) {
        std::shared_ptr<void> asset;
        // A bad asset file throws and a missing one gives null. Both end as an error at the
        // referring field; the first also carries the inner message, so the reader sees where the
        // asset itself is wrong.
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

    Object* SettingsObject(const std::string& path, const TypeInfo& wanted, const Where& place) {
        Settings(path, wanted, place);  // checks the type
        // The asset is asked for again as an Object because the first result is an untyped address
        // viewed as the wanted type, which need not be where the Object part starts. Casting that
        // one to Object* could give a wrong pointer. Content holds the asset, so the pointer stays
        // valid after the temporary shared_ptr ends.
        return static_cast<Object*>(Settings(path, Object::StaticType(), place).get());
    }

    void ReadPointer(const YamlNode& node, const TypeInfo& type, void* target, const Where& place) {
        if (node.IsNull()) {
            type.Ops().setPointer(target, nullptr, nullptr);
            return;
        }
        if (node.IsMap() && node.size() == 1 && node["settings"]) {
            std::shared_ptr<void> asset = Settings(node["settings"].Scalar(), *type.Element(), place);
            // Taken before the move: inside one call the order of evaluating arguments is not
            // fixed, and asset could already be empty when get() runs.
            void* element = asset.get();
            type.Ops().setPointer(target, std::move(asset), element);
            return;
        }
        if (!node.IsMap()) {
            Fail(place, "expected the fields of a " + type.Element()->Name());
        }
        // The element type is the default, and a type key may choose one derived from it. A field
        // whose element type is abstract therefore needs that key, or the test below refuses it.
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
        // The type key has done its work above and is skipped here; otherwise ReadField would look
        // for a field of that name and fail.
        ReadFields(node, *dynamic, nullptr, record.get(), place, {"type"});
        // The record was made as the dynamic type, but the field sees it as its element type,
        // whose part may start at another address. setPointer gets both: the owner that keeps the
        // record alive and the address to use.
        void* element = dynamic->UpcastTo(record.get(), *type.Element());
        type.Ops().setPointer(target, std::move(record), element);
    }

    std::vector<PendingRef>& _refs;
    int _scope;
    Content& _content;
};

}  // namespace orvo::content_detail
