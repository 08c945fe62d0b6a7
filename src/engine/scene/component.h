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
    /// The object the component is on. Valid for the component's whole life.
    SceneObject& GetSceneObject() const { return *_owner; }
    Transform& GetTransform() const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    /// This component as a Behaviour, or null (cheaper than a dynamic_cast on every frame's walks).
    Behaviour* AsBehaviour() const { return _behaviour; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Behaviour;
    SceneObject* _owner = nullptr;
    Behaviour* _behaviour = nullptr;

    ORVO_TYPE(Component, Object);
};

}  // namespace orvo
