// Builds scene objects from an expanded tree and resolves the references noted on the way.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/tree_reader.h"
#include "engine/content/value_reader.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/scene_object.h"

namespace orvo::content_detail {

// Turns an expanded object tree into detached scene objects in two passes: Build makes objects,
// components and plain values, and ResolveReferences then links the references noted on the way.
// ResolveReferences has to come after the last Build, because a reference may name an object that
// is built later. Both passes share _refs, filled through the ValueReader made for each field, and
// _scopeRoots, which tells where a file's paths start. Both hold bare addresses into the built
// objects, so those objects must stay alive, with their lists unchanged in size, until the
// references are resolved.
class TreeBuilder {
public:
    explicit TreeBuilder(Content& content) : _content(content) {}

    /// Scope 0 is the file being built: for a scene its root objects, for a template its root.
    std::shared_ptr<SceneObject> Build(const ObjectSpec& spec, const std::string& parentPath) {
        std::string path = parentPath.empty() ? spec.name : parentPath + "/" + spec.name;
        auto object = SceneObject::MakeDetached(spec.name);
        // One object can be the root of several files. When template A is expanded first and its
        // root node starts from template B, A takes scope 0 and B scope 1; ownScopes ends as {1,
        // 0} and both numbers lead to this object.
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
        // The transform comes with the object, so its fields go onto the existing one; the loop
        // below therefore refuses Transform as a component to add.
        ApplyFields(spec.transform, object->GetTransform(), path);
        for (const ComponentSpec& component : spec.components) {
            auto place = [&] { return Place{component.file, path, {}, component.line}; };  // for a fault
            const TypeInfo* type = TypeRegistry::Get().Find(component.type);
            if (type == nullptr) {
                Fail(place(), "unknown type \"" + component.type + "\"");
            }
            if (!type->DerivesFrom(Component::StaticType()) || type == &Transform::StaticType()) {
                Fail(place(), "the type " + component.type + " is not a component that can be added");
            }
            if (type->IsAbstract()) {
                Fail(place(), "the type " + component.type + " is abstract");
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

    // With a null root, FindTarget treats scope 0 as having no single root and looks through the
    // scene's root objects by name instead.
    void SetFileRoot(SceneObject* root) { _scopeRoots[0] = root; }

private:
    void ApplyFields(const ComponentSpec& spec, Component& component, const std::string& path) {
        const TypeInfo& type = component.GetType();
        auto* transform = dynamic_cast<Transform*>(&component);
        Place place{{}, path, {}, 0};  // the file changes only where an including template overrides a field
        for (const FieldSpec& field : spec.fields) {
            if (place.file != field.file) {
                place.file = field.file;
            }
            // Scope belongs to the field, not to the component: a value the template wrote
            // resolves its references inside the template, an overriding one inside the including
            // file.
            ValueReader reader(_refs, field.scope, _content);
            reader.ReadField(field.name, field.value, type, &component, nullptr, place);
            if (transform != nullptr) {
                RefuseNonFinite(*transform, field, path);
            }
        }
    }

    /// NaN or an infinite number in a pose poisons every matrix computed from it.
    static void RefuseNonFinite(const Transform& transform, const FieldSpec& field, const std::string& path) {
        auto finite = [](const auto& v) { return !glm::any(glm::isnan(v)) && !glm::any(glm::isinf(v)); };
        const glm::quat& rotation = transform.LocalRotation();
        if (finite(transform.LocalPosition()) && finite(transform.LocalScale()) &&
            finite(glm::vec4(rotation.x, rotation.y, rotation.z, rotation.w))) {
            return;
        }
        Fail(At(Place{field.file, path, "Transform." + field.name, 0}, field.value),
             "a transform must be finite, not NaN or infinite");
    }

    SceneObject* FindTarget(const PendingRef& ref,
                            const std::vector<std::shared_ptr<SceneObject>>& sceneRoots) {
        auto root = _scopeRoots.find(ref.scope);
        if (root != _scopeRoots.end() && root->second != nullptr) {
            return ref.path == "." || ref.path.empty() ? root->second : root->second->FindChild(ref.path);
        }
        std::string_view path = ref.path;
        // For "Goal/Left/Post" first is "Goal", and the search goes on below that root with
        // "Left/Post" (from index 5). For plain "Goal" there is no slash, so first is the whole
        // path and the root itself is the answer. With two roots of one name, the first in the
        // list decides.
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
            // The named type may narrow the field's element type but not leave it, since the
            // result is stored in that field.
            if (!wanted->DerivesFrom(*ref.refType->Element())) {
                Fail(ref.place, "a " + ref.component + " is not a " + ref.refType->Element()->Name());
            }
        }
        // A field whose wanted type is SceneObject or a base of it gets the object itself; for
        // another type the first matching component in the object's own order is taken.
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

}  // namespace orvo::content_detail
