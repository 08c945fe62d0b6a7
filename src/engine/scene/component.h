// A part of a SceneObject: data, behaviour or both. Owned by its object; reached elsewhere through Ref.
#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/type_info.h"

namespace orvo {

class Behaviour;
class SceneObject;
class Transform;

class Component : public Object {
public:
    /// The object the component is on. Throws NullReferenceError for a component that is on none (never
    /// added, or its object was freed while something still held the component).
    SceneObject& GetSceneObject() const {
        if (_owner == nullptr) {
            ThrowWithoutObject();
        }
        return *_owner;
    }
    Transform& GetTransform() const {
        if (_ownerTransform == nullptr) {  // set and cleared with the object
            ThrowWithoutObject();
        }
        return *_ownerTransform;
    }

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// This component as a Behaviour, or null (cheaper than a dynamic_cast on every frame's walks).
    Behaviour* AsBehaviour() const { return _behaviour; }

    /// The component together with its scene object: a member coroutine can use both while it runs.
    std::shared_ptr<const Object> KeepAlive() const override;
    /// The same two references, held apart so that nothing is allocated: for an engine walk whose callbacks
    /// may destroy the component or unload its scene, held until the walk returns.
    struct Held {
        std::shared_ptr<const Object> component, object;
    };
    Held Hold() const;

protected:
    Component() = default;

private:
    [[noreturn]] void ThrowWithoutObject() const;

    friend class SceneObject;
    friend class Behaviour;
    SceneObject* _owner = nullptr;
    // The owner's, set and cleared with it (an object keeps its Transform for life).
    Transform* _ownerTransform = nullptr;
    Behaviour* _behaviour = nullptr;

    ORVO_TYPE(Component, Object);
};

}  // namespace orvo
