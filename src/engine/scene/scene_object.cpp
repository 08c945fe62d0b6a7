/*
 * Implements the tree of scene objects: shared pointers own downwards, to children and components,
 * and raw pointers lead back up to parent, scene and owner. Each object's parent link is mirrored
 * in its Transform, and the two must change together. A move first checks, then detaches, relinks,
 * updates the scene of the whole subtree and finally tells the manager, so callbacks see the
 * finished state. Changes to the component list drop the remembered lookups and take a new stamp
 * from a program-wide counter.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>

#include <atomic>

#include "engine/scene/behaviour.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/scene_manager.h"

namespace orvo {

void RestoreWorldPose(Transform& transform, const glm::vec3& position, const glm::quat& rotation,
                      const glm::vec3& scale);

namespace {
// Starts at 1, so no constructed object carries the field's default of 0. Relaxed ordering is
// enough, since the numbers only have to be unique across threads.
std::atomic<std::uint64_t> g_nextComponentsStamp{1};
}  // namespace

// The Transform is placed first in _components and is its own _ownerTransform, so it is reached
// the same way from every component.
SceneObject::SceneObject() : _transform(std::make_shared<Transform>()) {
    _transform->_owner = this;
    _transform->_ownerTransform = _transform.get();
    _components.push_back(_transform);
    _componentsStamp = g_nextComponentsStamp.fetch_add(1, std::memory_order_relaxed);
}

SceneObject::~SceneObject() {
    // What outlives this object (held elsewhere) must not point at it.
    for (const auto& component : _components) {
        component->_owner = nullptr;
        component->_ownerTransform = nullptr;
    }
    for (const auto& child : _children) {
        child->_parent = nullptr;
        child->_transform->_parent = nullptr;
    }
}

// Objects have to be owned by a shared_ptr: DetachFromParent calls shared_from_this, which throws
// for one that is not.
std::shared_ptr<SceneObject> SceneObject::MakeDetached(std::string name) {
    auto object = std::make_shared<SceneObject>();
    object->SetName(std::move(name));
    return object;
}

SceneManager* SceneObject::Manager() const {
    return _scene != nullptr ? _scene->_manager : nullptr;
}

// Says nothing about activity, which callers test separately. A true result guarantees a scene, so
// they may go on to use Manager().
bool SceneObject::IsLive() const {
    return _scene != nullptr && _scene->IsLoaded() && !IsDestroyed() && !_dying;
}

// `action` completes the sentence, as in "Goal cannot move: it is being destroyed." An object that
// is merely queued for destruction still passes.
void SceneObject::RefuseIfDying(const std::string& action) const {
    if (_dying || IsDestroyed()) {
        throw std::logic_error(GetName() + " cannot " + action + ": it is being destroyed.");
    }
}

bool SceneObject::IsActiveInHierarchy() const {
    for (const SceneObject* object = this; object != nullptr; object = object->_parent) {
        if (!object->_activeSelf) {
            return false;
        }
    }
    return true;
}

// The flag changes first because IsActiveInHierarchy reads it. Activating an object below an
// inactive ancestor only records the flag, whereas deactivating a live object always calls Leave,
// even if an ancestor had already made it inactive.
void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    if (!IsLive()) {
        return;
    }
    if (active && IsActiveInHierarchy()) {
        Manager()->Enter(*this);
    } else if (!active) {
        Manager()->Leave(*this);
    }
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer >= LayerNames::kCount) {
        throw std::invalid_argument(fmt::format("Layer {} of {} is outside 0 to 31.", layer, GetName()));
    }
    _layer = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
    // This object is visited first, so a layer out of range throws before any object has changed.
    ForEachInTree([layer](SceneObject& object) { object.SetLayer(layer); });
}

void SceneObject::SetLayerByName(std::string_view name, bool recursive) {
    int layer = LayerNames::NameToLayer(name);
    if (layer < 0) {
        throw std::invalid_argument("There is no layer named \"" + std::string(name) + "\".");
    }
    recursive ? SetLayerRecursively(layer) : SetLayer(layer);
}

std::string SceneObject::Path() const {
    return _parent != nullptr ? _parent->Path() + "/" + GetName() : GetName();
}

// Takes one name per round: "Stadium/Goal" looks for "Stadium" with "Goal" left over, then for
// "Goal" with nothing left. An empty path gives this object itself. There is no going back: if two
// children share a name, only the first is followed, even if the rest of the path exists only
// under the second.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (!path.empty() && current != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const SceneObject* next = nullptr;
        for (const auto& child : current->_children) {
            if (child->GetName() == name && !child->IsDestroyed()) {
                next = child.get();
                break;
            }
        }
        current = next;
    }
    return const_cast<SceneObject*>(current);
}

// `self` is taken before the erase, which may drop the last other owner; the caller must keep the
// result until the object is linked again. _scene is left as it was, because SetParent still
// compares it with the new scene.
std::shared_ptr<SceneObject> SceneObject::DetachFromParent() {
    auto self = std::static_pointer_cast<SceneObject>(shared_from_this());
    if (_parent != nullptr) {
        std::erase(_parent->_children, self);
    } else if (_scene != nullptr) {
        std::erase(_scene->_roots, self);
    }
    _parent = nullptr;
    _transform->_parent = nullptr;
    return self;
}

void SceneObject::SetSceneRecursively(Scene* scene) {
    ForEachInTree([scene](SceneObject& object) { object._scene = scene; });
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPose) {
    // An object already in place returns here and so keeps its position among its siblings instead
    // of moving to the end.
    if (parent == _parent && (parent != nullptr || _scene != nullptr)) {
        return;
    }
    // Starting at `parent` itself also catches an object put under itself. A cycle would make the
    // upward walks endless and let the objects own each other for good.
    for (SceneObject* ancestor = parent; ancestor != nullptr; ancestor = ancestor->_parent) {
        if (ancestor == this) {
            throw std::invalid_argument("Cannot put " + GetName() + " under " + parent->GetName() +
                                        ", which is inside it.");
        }
    }
    // Managers are compared only when both sides have one, so a detached tree can join any
    // manager.
    if (parent != nullptr && parent->Manager() != nullptr && Manager() != nullptr &&
        parent->Manager() != Manager()) {
        throw std::invalid_argument("Cannot put " + GetName() + " under " + parent->GetName() +
                                    ": they belong to different scene managers.");
    }
    RefuseIfDying("move");
    if (parent != nullptr) {
        parent->RefuseIfDying("take " + GetName() + " as a child");
    }
    // The world pose must be read before detaching, which cuts the Transform's link to its parent.
    glm::vec3 position = _transform->Position();
    glm::quat rotation = _transform->Rotation();
    glm::vec3 scale = _transform->LossyScale();

    auto self = DetachFromParent();
    // With no parent the object stays in its scene as a root. If it has no scene either, nothing
    // in the tree owns it afterwards, and it lives only as long as someone else holds it.
    Scene* scene = parent != nullptr ? parent->_scene : _scene;
    if (parent != nullptr) {
        parent->_children.push_back(self);
        _parent = parent;
        _transform->_parent = parent->_transform.get();
    } else if (scene != nullptr) {
        scene->_roots.push_back(self);
    }
    if (scene != _scene) {
        SetSceneRecursively(scene);
    }
    if (keepWorldPose) {
        RestoreWorldPose(*_transform, position, rotation, scale);
    }
    // Comes last so that callbacks see the new parent, scene and pose. An active object moved
    // under an inactive parent goes through Leave.
    if (IsLive()) {
        IsActiveInHierarchy() ? Manager()->Enter(*this) : Manager()->Leave(*this);
    }
}

// An object with neither parent nor scene has no siblings and reports 0.
int SceneObject::GetSiblingIndex() const {
    const auto* siblings =
        _parent != nullptr ? &_parent->_children : (_scene != nullptr ? &_scene->_roots : nullptr);
    if (siblings == nullptr)
        return 0;
    for (std::size_t i = 0; i < siblings->size(); ++i)
        if ((*siblings)[i].get() == this)
            return static_cast<int>(i);
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    auto* siblings =
        _parent != nullptr ? &_parent->_children : (_scene != nullptr ? &_scene->_roots : nullptr);
    // An empty list would give std::clamp an upper bound of -1, below its lower bound.
    if (siblings == nullptr || siblings->empty())
        return;
    int from = GetSiblingIndex();
    // The target is the place after removal: in A, B, C, D, moving A to 2 leaves B, C, D and then
    // gives B, C, A, D. The largest int clamps to 3, which is the end once the object has been
    // taken out.
    int to = std::clamp(index, 0, static_cast<int>(siblings->size()) - 1);
    if (from == to)
        return;
    std::shared_ptr<SceneObject> self = (*siblings)[static_cast<std::size_t>(from)];
    siblings->erase(siblings->begin() + from);
    siblings->insert(siblings->begin() + to, std::move(self));
}

Component& SceneObject::AddComponent(const TypeInfo& type) {
    if (!type.DerivesFrom(Component::StaticType())) {
        throw TypeError("The type " + type.Name() + " is not a component.");
    }
    auto component = std::dynamic_pointer_cast<Component>(type.MakeObject());
    return AddComponent(std::move(component));
}

// Every check runs before the first change, so a refused component is left as it was. The pointer
// must not be null. Refusing a second Transform keeps the one at the front of _components the only
// one.
void SceneObject::AttachComponent(const std::shared_ptr<Component>& component) {
    if (component->_owner != nullptr) {
        throw std::invalid_argument("The component is already on " + component->_owner->GetName() + ".");
    }
    if (dynamic_cast<Transform*>(component.get()) != nullptr) {
        throw std::invalid_argument(GetName() + " already has its Transform.");
    }
    RefuseIfDying("take a component");
    component->_owner = this;
    component->_ownerTransform = _transform.get();
    _components.push_back(component);
    ComponentsChanged();
}

void SceneObject::ComponentsChanged() {
    // Needed above all for remembered misses: GetComponent trusts a stored null without looking
    // again, so a newly added component would stay invisible.
    _lookups.clear();
    _componentsStamp = g_nextComponentsStamp.fetch_add(1, std::memory_order_relaxed);
}

// Replaces the entry when the remembered component was destroyed and looked up afresh. `match` is
// stored beside `component` because the same object seen as a T can have another address. As this
// writes from const lookups, two threads must not look up on one object at once.
void SceneObject::Remember(const void* key, Component* component, void* match) const {
    for (Lookup& lookup : _lookups) {
        if (lookup.key == key) {
            lookup.component = component;
            lookup.match = match;
            return;
        }
    }
    if (_lookups.size() >= 64)
        _lookups.clear();  // bounded: an object asked for very many types starts over
    _lookups.push_back({key, component, match});
}

// Attaching comes first so that the behaviour has its owner when its callbacks run. On a detached
// or inactive object nothing is entered yet.
Component& SceneObject::AddComponent(std::shared_ptr<Component> component) {
    AttachComponent(component);
    if (auto* behaviour = component->AsBehaviour(); behaviour && IsLive() && IsActiveInHierarchy()) {
        Manager()->EnterBehaviour(*behaviour);
    }
    return *component;
}

// Matches by registered type and scans on each call; unlike the template version it remembers
// nothing.
Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& component : _components) {
        if (!component->IsDestroyed() && component->GetType().DerivesFrom(type)) {
            return component.get();
        }
    }
    return nullptr;
}

void Destroy(SceneObject& object) {
    ManagerOf(object).Destroy(object);
}

void Destroy(Component& component) {
    ManagerOf(component.GetSceneObject()).Destroy(component);
}

SceneManager& ManagerOf(const SceneObject& object) {
    SceneManager* manager = object.Manager();
    // Main() creates a manager if there is none, so the result is always valid, and destroying a
    // detached object queues it there.
    return manager != nullptr ? *manager : SceneManager::Main();
}

ORVO_REGISTER(SceneObject) {}

}  // namespace orvo
