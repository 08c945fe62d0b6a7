/*
 * Copies trees of scene objects and calls methods by name, working through registered type
 * information instead of compile-time types. CopyTree makes two passes: the first builds the nodes
 * and components and records which copy stands for which original, the second uses that map to
 * point references inside the tree at the copies. InstanceAs supplies the adjusted address that
 * field and method access need.
 */
#include "engine/scene/object_copy.h"

#include <unordered_map>

#include "engine/scene/scene_object.h"

namespace orvo {

void* InstanceAs(Object& object, const TypeInfo& type) {
    const TypeInfo& own = object.GetType();
    void* mostDerived = dynamic_cast<void*>(&object);
    // The registered offsets are applied to the most-derived address, so going up to Object must
    // lead back to `object`. If it does not, they do not fit this object and would give wrong
    // pointers.
    if (own.UpcastTo(mostDerived, Object::StaticType()) != static_cast<void*>(&object)) {
        throw TypeError("The class of " + DemangledName(typeid(object)) +
                        " is not registered with ORVO_TYPE.");
    }
    void* as = own.UpcastTo(mostDerived, type);
    if (as == nullptr) {
        throw TypeError("A " + own.Name() + " is not a " + type.Name() + ".");
    }
    return as;
}

void ForEachRef(void* value, const TypeInfo& type,
                const std::function<void(void* ref, const TypeInfo& refType)>& visit) {
    switch (type.Kind()) {
        case TypeKind::Ref:
            visit(value, type);
            break;
        case TypeKind::Class:
            for (const FieldInfo* field : type.AllFields()) {
                // A field may be declared by a base class, so it is located from the address of
                // that base part.
                void* owner = type.UpcastTo(value, *field->declaringType);
                ForEachRef(field->In(owner), *field->type, visit);
            }
            break;
        case TypeKind::List: {
            std::size_t count = type.Ops().size(value);
            for (std::size_t i = 0; i < count; ++i) {
                ForEachRef(type.Ops().at(value, i), *type.Element(), visit);
            }
            break;
        }
        case TypeKind::Map:
            type.Ops().forEach(value, [&](const std::string&, void* element) {
                ForEachRef(element, *type.Element(), visit);
            });
            break;
        default:
            break;
    }
}

namespace {

void CopyFields(Object& from, Object& to) {
    const TypeInfo& type = from.GetType();
    for (const FieldInfo* field : type.AllFields()) {
        const void* source = field->In(InstanceAs(from, *field->declaringType));
        void* target = field->In(InstanceAs(to, *field->declaringType));
        field->type->CopyValue(source, target);
    }
}

std::shared_ptr<SceneObject> CopyNode(const SceneObject& original,
                                      std::unordered_map<const Object*, Object*>& map) {
    auto copy = SceneObject::MakeDetached(original.GetName());
    map[&original] = copy.get();
    copy->SetActive(original.IsActiveSelf());
    copy->SetLayer(original.Layer());
    copy->SetTag(original.Tag());
    for (const auto& component : original.Components()) {
        if (component->IsDestroyed()) {
            continue;
        }
        // The new object already has its Transform, so that one is filled in rather than a second
        // one added.
        Component* made = &copy->GetTransform();
        if (dynamic_cast<const Transform*>(component.get()) == nullptr) {
            auto fresh = std::dynamic_pointer_cast<Component>(component->GetType().MakeObject());
            copy->AddComponent(fresh);
            made = fresh.get();
        }
        CopyFields(*component, *made);
        map[component.get()] = made;
    }
    for (const auto& child : original.Children()) {
        if (!child->IsDestroyed()) {
            CopyNode(*child, map)->SetParent(copy.get(), false);
        }
    }
    return copy;
}

void RedirectRefs(SceneObject& copy, const std::unordered_map<const Object*, Object*>& map) {
    copy.ForEachInTree([&](SceneObject& object) {
        for (const auto& component : object.Components()) {
            const TypeInfo& type = component->GetType();
            ForEachRef(InstanceAs(*component, type), type, [&](void* ref, const TypeInfo& refType) {
                // A reference can point at something copied later, such as a parent's component
                // naming a child, so this waits until the map is complete. Null and references
                // that lead out of the tree are not in the map and keep their value.
                auto it = map.find(refType.Ops().getRef(ref));
                if (it != map.end()) {
                    refType.Ops().setRef(ref, it->second);
                }
            });
        }
    });
}

}  // namespace

std::shared_ptr<SceneObject> CopyTree(const SceneObject& original) {
    std::unordered_map<const Object*, Object*> map;
    auto copy = CopyNode(original, map);
    RedirectRefs(*copy, map);
    return copy;
}

std::any CallMethod(Object& target, std::string_view name, const std::vector<std::any>& arguments) {
    for (const TypeInfo* type = &target.GetType(); type != nullptr; type = type->Base()) {
        const MethodInfo* method = type->FindMethod(name);
        if (method == nullptr) {
            break;
        }
        // FindMethod also sees inherited methods, so the walk goes up to the type that declares
        // this one, whose address the call needs. With C derived from B and B from A, a method
        // declared in B is found from C and from B but not from A, so it is invoked on the B part.
        if (type->Base() == nullptr || type->Base()->FindMethod(name) != method) {
            return method->invoke(InstanceAs(target, *type), arguments);
        }
    }
    throw TypeError("The type " + target.GetType().Name() + " has no method " + std::string(name) + ".");
}

}  // namespace orvo
