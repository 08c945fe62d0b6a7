// A named node of a scene: a Transform, other components and child objects, all owned by it.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"

namespace orvo {

class Scene;
class SceneManager;

class SceneObject final : public Object {
public:
    SceneObject();
    ~SceneObject() override;

    /// A new, empty object outside any scene; it becomes live (callbacks run) once it enters one.
    static std::shared_ptr<SceneObject> MakeDetached(std::string name);

    Transform& GetTransform() const { return *_transform; }
    /// The scene the object lives in; null while detached.
    Scene* GetScene() const { return _scene; }
    SceneManager* Manager() const;

    // Activity
    bool IsActiveSelf() const { return _activeSelf; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    // Layer and tag
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    /// Sets the layer on the object and all its descendants.
    void SetLayerRecursively(int layer);
    /// By name from LayerNames; throws std::invalid_argument naming an unknown layer.
    void SetLayerByName(std::string_view name, bool recursive = false);
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }

    // Hierarchy
    SceneObject* Parent() const { return _parent; }
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return _children; }
    /// Moves the object under `parent` (null: to the root of its scene, or of `parent`'s scene).
    void SetParent(SceneObject* parent, bool keepWorldPose = true);
    /// Place among the parent's children (or the scene's roots), first 0; user interfaces draw later
    /// siblings on top.
    int GetSiblingIndex() const;
    /// Moves the object to `index` among its siblings, clamped to their range.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }
    /// Slash-separated names from the scene root ("Stadium/Goal").
    std::string Path() const;
    /// A descendant by name or path, inactive ones included.
    SceneObject* FindChild(std::string_view path) const;

    // Components
    /// Adds a component of type T; on a live, active object its Awake and OnEnable run at once.
    template <typename T>
    T& AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T&>(AddComponent(std::make_shared<T>()));
    }
    /// Adds a component made by type name through the registry; throws TypeError when unknown.
    Component& AddComponent(const TypeInfo& type);
    Component& AddComponent(std::shared_ptr<Component> component);
    const std::vector<std::shared_ptr<Component>>& Components() const { return _components; }
    /// A new number each time a component is added or removed, unique across all objects: a cache of what
    /// the components are, kept with the object and this stamp, is current while the two still match.
    std::uint64_t ComponentsStamp() const { return _componentsStamp; }

    /// The first live component that is a T. Answers are remembered per type until a component is added
    /// or removed (a type lookup across the program's libraries costs string comparisons each time).
    template <typename T>
    T* GetComponent() const {
        const void* key = &ComponentLookupKey<T>;
        for (const Lookup& lookup : _lookups) {
            if (lookup.key == key) {
                if (lookup.component == nullptr)
                    return nullptr;
                if (!lookup.component->IsDestroyed())
                    return static_cast<T*>(lookup.match);
                break;  // a destroyed answer: look again
            }
        }
        T* found = nullptr;
        Component* owner = nullptr;
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) {
                found = match;
                owner = component.get();
                break;
            }
        }
        Remember(key, owner, found);
        return found;
    }
    /// The first component whose registered type is `type` or derives from it.
    Component* GetComponent(const TypeInfo& type) const;
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : _components) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !component->IsDestroyed()) {
                found.push_back(match);
            }
        }
        return found;
    }
    /// On this object or a descendant, depth first; skips inactive objects unless asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy()) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : _children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    /// On this object or an ancestor, nearest first; skips inactive objects unless asked.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
            if (includeInactive || object->IsActiveInHierarchy()) {
                if (T* found = object->GetComponent<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    /// Visits this object and every descendant, parents before children.
    template <typename F>
    void ForEachInTree(F&& visit) {
        visit(*this);
        for (std::size_t i = 0; i < _children.size(); ++i) {
            _children[i]->ForEachInTree(visit);
        }
    }

private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class Behaviour;

    template <typename T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !IsActiveInHierarchy()) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            found.push_back(own);
        }
        for (const auto& child : _children) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    void AttachComponent(const std::shared_ptr<Component>& component);
    std::shared_ptr<SceneObject> DetachFromParent();
    void SetSceneRecursively(Scene* scene);
    bool IsLive() const;
    /// Throws std::logic_error when the object's destruction has begun: it cannot `action` any more.
    void RefuseIfDying(const std::string& action) const;

    std::shared_ptr<Transform> _transform;
    template <typename T>
    static inline const char ComponentLookupKey = 0;  // its address names T in the lookups
    struct Lookup {
        const void* key;
        Component* component;  // null when the object has no T
        void* match;           // the component as a T
    };
    void Remember(const void* key, Component* component, void* match) const;
    /// After a component was added or removed: the remembered lookups go and the stamp moves on.
    void ComponentsChanged();

    std::vector<std::shared_ptr<Component>> _components;  // the Transform first
    mutable std::vector<Lookup> _lookups;
    std::uint64_t _componentsStamp = 0;
    std::vector<std::shared_ptr<SceneObject>> _children;
    SceneObject* _parent = nullptr;
    Scene* _scene = nullptr;
    bool _activeSelf = true;
    bool _destroyQueued = false;
    bool _dying = false;  // its destruction has begun
    int _layer = 0;
    std::string _tag = "Untagged";

    ORVO_TYPE(SceneObject, Object);
};

template <typename T>
T* Component::GetComponent() const {
    return GetSceneObject().GetComponent<T>();
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return GetSceneObject().GetComponentInChildren<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return GetSceneObject().GetComponentInParent<T>(includeInactive);
}

}  // namespace orvo
