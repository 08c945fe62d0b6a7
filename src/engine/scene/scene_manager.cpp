#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_copy.h"

namespace orvo {

namespace {
SceneManager* g_main = nullptr;

SceneSource& DefaultSource() {
    static SceneSource source;
    return source;
}

bool Before(int rank, std::uint64_t sequence, int otherRank, std::uint64_t otherSequence) {
    return rank != otherRank ? rank < otherRank : sequence < otherSequence;
}

/// Sorts the entries from `firstNew` on and merges them into the sorted ones before them.
template <typename Entry>
void MergeNewEntries(std::vector<Entry>& entries, std::size_t firstNew) {
    if (firstNew == entries.size()) {
        return;
    }
    auto byRank = [](const Entry& a, const Entry& b) { return Before(a.rank, a.sequence, b.rank, b.sequence); };
    auto middle = entries.begin() + static_cast<std::ptrdiff_t>(firstNew);
    std::sort(middle, entries.end(), byRank);
    std::inplace_merge(entries.begin(), middle, entries.end(), byRank);
}

/// Nulls the entry of `behaviour` in a list sorted by rank and sequence; false when it holds none.
template <typename Entry>
bool NullEntry(std::vector<Entry>& entries, const Behaviour& behaviour, int rank, std::uint64_t sequence) {
    auto it = std::lower_bound(entries.begin(), entries.end(), std::pair(rank, sequence),
                               [](const Entry& e, const std::pair<int, std::uint64_t>& key) {
                                   return Before(e.rank, e.sequence, key.first, key.second);
                               });
    if (it != entries.end() && it->behaviour == &behaviour) {
        it->behaviour = nullptr;
        return true;
    }
    return false;
}
}  // namespace

SceneManager::SceneManager() : _source(DefaultSource()) {}

SceneManager::~SceneManager() {
    // Nothing made from here on would get its whole lifecycle: new scenes (and objects without one) are
    // refused.
    _tearingDown = true;
    for (auto& scene : std::vector<std::shared_ptr<Scene>>(_scenes)) {
        UnloadNow(*scene);
    }
    if (_persistent) {
        UnloadNow(*_persistent);
    }
    for (const Started& started : _started) {
        if (started.behaviour != nullptr) {
            started.behaviour->_updatingIn = nullptr;  // may outlive the manager (held elsewhere)
        }
    }
    if (g_main == this) {
        g_main = nullptr;
    }
}

SceneManager& SceneManager::Main() {
    if (g_main == nullptr) {
        static SceneManager fallback;
        g_main = &fallback;
    }
    return *g_main;
}

void SceneManager::SetMain(SceneManager* manager) {
    g_main = manager;
}

void SceneManager::SetDefaultSceneSource(SceneSource source) {
    DefaultSource() = std::move(source);
}

// Scenes

Scene& SceneManager::CreateScene(const std::string& name) {
    RefuseWhileTearingDown(name);
    auto scene = std::make_shared<Scene>();
    scene->SetName(name);
    scene->_manager = this;
    _scenes.push_back(scene);
    if (_active == nullptr) {
        _active = scene.get();
    }
    return *scene;
}

Scene& SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    RefuseWhileTearingDown(name);
    if (!_source) {
        throw std::logic_error("No scene source is installed: cannot load the scene " + name + ".");
    }
    std::vector<std::shared_ptr<SceneObject>> roots = _source(name);  // throws before anything changes
    if (mode == LoadSceneMode::Single) {
        for (auto& other : _scenes) {
            UnloadScene(*other);
        }
        _active = nullptr;
    }
    Scene& scene = CreateScene(name);
    if (mode == LoadSceneMode::Single) {
        _active = &scene;
    }
    for (auto& root : roots) {
        scene.AddRootObject(std::move(root));
    }
    SceneLoaded.Invoke(scene);
    return scene;
}

Task<Ref<Scene>> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
    co_await Scheduler::NextFrame();
    co_return Ref<Scene>(&LoadScene(name, mode));
}

Task<> SceneManager::UnloadSceneAsync(Scene& scene) {
    Ref<Scene> target = &scene;
    UnloadScene(scene);
    while (target) {  // null once the unload has taken effect
        co_await Scheduler::NextFrame();
    }
}

void SceneManager::UnloadScene(Scene& scene) {
    if (scene._unloadQueued) {
        return;
    }
    scene._unloadQueued = true;
    _destroyQueue.push_back(scene.weak_from_this());
    if (_active == &scene) {
        _active = nullptr;
        for (auto& other : _scenes) {
            if (!other->_unloadQueued) {
                _active = other.get();
                break;
            }
        }
    }
}

Scene* SceneManager::GetScene(std::string_view name) const {
    for (const auto& scene : _scenes) {
        if (scene->GetName() == name && scene->IsLoaded()) {
            return scene.get();
        }
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::Scenes() const {
    std::vector<Scene*> scenes;
    for (const auto& scene : _scenes) {
        if (scene->IsLoaded()) {
            scenes.push_back(scene.get());
        }
    }
    return scenes;
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (&scene.Manager() != this || !scene.IsLoaded() || scene.IsPersistent()) {
        throw std::invalid_argument("The scene " + scene.GetName() + " cannot be the active scene.");
    }
    _active = &scene;
}

Scene& SceneManager::PersistentScene() {
    if (!_persistent) {
        RefuseWhileTearingDown("DontDestroyOnLoad");
        _persistent = std::make_shared<Scene>();
        _persistent->SetName("DontDestroyOnLoad");
        _persistent->_manager = this;
        _persistent->_persistent = true;
    }
    return *_persistent;
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    if (object.Parent() != nullptr) {
        throw std::invalid_argument("Only a root object can outlive its scene: " + object.Path() +
                                    " has a parent.");
    }
    Scene& persistent = PersistentScene();
    if (object.GetScene() == &persistent) {
        return;
    }
    object.RefuseIfDying("outlive its scene");
    persistent.RefuseIfUnloading(object);
    auto self = object.DetachFromParent();
    object.SetSceneRecursively(&persistent);
    persistent._roots.push_back(self);
    if (object.IsActiveInHierarchy()) {
        Enter(object);
    }
}

void SceneManager::RefuseWhileTearingDown(const std::string& what) const {
    if (_tearingDown) {
        throw std::logic_error("Cannot make the scene " + what + ": its scene manager is being destroyed.");
    }
}

// Objects

Ref<SceneObject> SceneManager::CreateObject(std::string name) {
    Scene* scene = _active != nullptr ? _active : &CreateScene("Untitled");
    return scene->CreateObject(std::move(name));
}

Ref<SceneObject> SceneManager::Instantiate(const SceneObject& original, SceneObject* parent) {
    std::shared_ptr<SceneObject> copy = CopyTree(original);
    copy->SetName(original.GetName() + "(Clone)");
    if (parent != nullptr) {
        copy->SetParent(parent, false);
    } else {
        Scene* scene = _active != nullptr ? _active : &CreateScene("Untitled");
        scene->AddRootObject(copy);
    }
    return copy;
}

void SceneManager::Destroy(Object& target) {
    if (target.IsDestroyed()) {
        return;
    }
    if (dynamic_cast<Transform*>(&target) != nullptr) {
        throw std::invalid_argument("A Transform cannot be destroyed on its own: destroy its object " +
                                    static_cast<Transform&>(target).GetSceneObject().GetName() + ".");
    }
    if (auto* scene = dynamic_cast<Scene*>(&target)) {
        UnloadScene(*scene);
        return;
    }
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        if (object->_destroyQueued) {
            return;
        }
        object->_destroyQueued = true;
    }
    _destroyQueue.push_back(target.weak_from_this());
}

void SceneManager::DestroyImmediately(SceneObject& object) {
    if (object.IsDestroyed() || object._dying)
        return;
    DestroyNow(object);
}

SceneObject* SceneManager::Find(std::string_view path) const {
    std::string_view rootName = path.substr(0, path.find('/'));
    std::string_view rest =
        rootName.size() < path.size() ? path.substr(rootName.size() + 1) : std::string_view{};
    SceneObject* found = nullptr;
    VisitLive(false, [&](SceneObject& object) {
        if (object.GetName() == rootName) {
            SceneObject* candidate = rest.empty() ? &object : object.FindChild(rest);
            if (candidate != nullptr && candidate->IsActiveInHierarchy()) {
                found = candidate;
            }
        }
        return found == nullptr;
    });
    return found;
}

void SceneManager::VisitLive(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const {
    std::function<bool(SceneObject&)> walk = [&](SceneObject& object) {
        if (object.IsDestroyed() || (!includeInactive && !object._activeSelf)) {
            return true;
        }
        if (!visit(object)) {
            return false;
        }
        for (std::size_t i = 0; i < object._children.size(); ++i) {
            if (!walk(*object._children[i])) {
                return false;
            }
        }
        return true;
    };
    auto walkScene = [&](const Scene& scene) {
        for (std::size_t i = 0; i < scene._roots.size(); ++i) {
            if (!walk(*scene._roots[i])) {
                return false;
            }
        }
        return true;
    };
    for (const auto& scene : _scenes) {
        if (scene->IsLoaded() && !walkScene(*scene)) {
            return;
        }
    }
    if (_persistent) {
        walkScene(*_persistent);
    }
}

// Lifecycle

template <typename F>
void SceneManager::Call(Behaviour& behaviour, const char* callback, std::int64_t& counter, F&& call) {
    ++counter;
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("scene", "{}.{} on {} failed: {}: {}", behaviour.GetType().Name(), callback,
                   behaviour.GetSceneObject().Path(), DemangledName(typeid(error)), error.what());
    }
}

void SceneManager::Enter(SceneObject& root) {
    if (!root.IsActiveInHierarchy() || !root.IsLive()) {
        return;
    }
    // Components and children added by a callback are visited too; inactive subtrees are skipped.
    for (std::size_t i = 0; i < root._components.size(); ++i) {
        std::shared_ptr<Component> component = root._components[i];
        if (auto* behaviour = component->AsBehaviour()) {
            if (!root.IsActiveInHierarchy() || !root.IsLive()) {
                return;
            }
            EnterBehaviour(*behaviour);
        }
    }
    for (std::size_t i = 0; i < root._children.size(); ++i) {
        std::shared_ptr<SceneObject> child = root._children[i];
        Enter(*child);
    }
}

void SceneManager::EnterBehaviour(Behaviour& behaviour) {
    if (behaviour.IsDestroyed() || behaviour.GetSceneObject()._dying) {
        return;
    }
    auto keep = behaviour.shared_from_this();
    if (!behaviour._awoken) {
        behaviour._awoken = true;
        Call(behaviour, "Awake", _counts.awake, [&] { behaviour.Awake(); });
    }
    if (behaviour._enabled && !behaviour._onEnableCalled && !behaviour.IsDestroyed() &&
        behaviour.GetSceneObject().IsActiveInHierarchy()) {
        behaviour._onEnableCalled = true;
        Call(behaviour, "OnEnable", _counts.onEnable, [&] { behaviour.OnEnable(); });
        if (!behaviour._started) {
            QueueStart(behaviour);
        }
    }
}

void SceneManager::Leave(SceneObject& root) {
    for (std::size_t i = 0; i < root._components.size(); ++i) {
        if (auto* behaviour = root._components[i]->AsBehaviour()) {
            LeaveBehaviour(*behaviour);
        }
    }
    for (std::size_t i = 0; i < root._children.size(); ++i) {
        std::shared_ptr<SceneObject> child = root._children[i];
        Leave(*child);
    }
}

void SceneManager::LeaveBehaviour(Behaviour& behaviour) {
    if (!behaviour._onEnableCalled) {
        return;
    }
    auto keep = behaviour.shared_from_this();
    behaviour._onEnableCalled = false;
    behaviour.StopRoutines();
    Call(behaviour, "OnDisable", _counts.onDisable, [&] { behaviour.OnDisable(); });
}

void SceneManager::QueueStart(Behaviour& behaviour) {
    _unstarted.push_back(std::static_pointer_cast<Behaviour>(behaviour.shared_from_this()));
}

void SceneManager::RunStarts() {
    std::vector<std::weak_ptr<Behaviour>> pending;
    pending.swap(_unstarted);
    const std::size_t firstNew = _started.size();
    const std::size_t firstNewUpdating = _updating.size();
    const std::size_t firstNewLateUpdating = _lateUpdating.size();
    for (auto& weak : pending) {
        std::shared_ptr<Behaviour> behaviour = weak.lock();
        // A behaviour disabled before its first frame is queued again by its next OnEnable.
        if (!behaviour || behaviour->IsDestroyed() || behaviour->_started || !behaviour->_onEnableCalled) {
            continue;
        }
        behaviour->_started = true;
        behaviour->_rank = behaviour->ExecutionOrder();
        behaviour->_sequence = _nextSequence++;
        behaviour->_updatingIn = this;
        const Started entry{behaviour->_rank, behaviour->_sequence, behaviour.get()};
        _started.push_back(entry);
        _updating.push_back(entry);
        _lateUpdating.push_back(entry);
        Call(*behaviour, "Start", _counts.start, [&] { behaviour->Start(); });
    }
    MergeNewEntries(_started, firstNew);
    MergeNewEntries(_updating, firstNewUpdating);
    MergeNewEntries(_lateUpdating, firstNewLateUpdating);
}

template <typename F>
void SceneManager::RunPass(std::vector<Started>& entries, const char* callback, std::int64_t& counter,
                           bool Behaviour::*inherited, F&& call) {
    // Index walk: a callback may start behaviours (they join next frame) or destroy some (entries go null).
    bool left = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Behaviour* behaviour = entries[i].behaviour;
        if (behaviour == nullptr || !behaviour->_onEnableCalled) {
            continue;
        }
        Call(*behaviour, callback, counter, [&] { call(*behaviour); });
        // Still the entry's (a behaviour freed by its own callback has been nulled by Forget).
        if (i < entries.size() && entries[i].behaviour == behaviour && behaviour->*inherited) {
            entries[i].behaviour = nullptr;
            left = true;
        }
    }
    if (left) {
        std::erase_if(entries, [](const Started& s) { return s.behaviour == nullptr; });
    }
}

void SceneManager::RunUpdates() {
    RunPass(_updating, "Update", _counts.update, &Behaviour::_updateInherited,
            [](Behaviour& behaviour) { behaviour.Update(); });
}

void SceneManager::RunLateUpdates() {
    RunPass(_lateUpdating, "LateUpdate", _counts.lateUpdate, &Behaviour::_lateUpdateInherited,
            [](Behaviour& behaviour) { behaviour.LateUpdate(); });
}

std::size_t SceneManager::StartedBehaviourCount() const {
    return static_cast<std::size_t>(std::count_if(_started.begin(), _started.end(),
                                                  [](const Started& s) { return s.behaviour != nullptr; }));
}

void SceneManager::Forget(Behaviour& behaviour) {
    if (behaviour._updatingIn != this) {
        return;
    }
    behaviour._updatingIn = nullptr;
    bool nulled = NullEntry(_started, behaviour, behaviour._rank, behaviour._sequence);
    nulled = NullEntry(_updating, behaviour, behaviour._rank, behaviour._sequence) || nulled;
    nulled = NullEntry(_lateUpdating, behaviour, behaviour._rank, behaviour._sequence) || nulled;
    _startedHasGaps = _startedHasGaps || nulled;
}

// Destruction

void SceneManager::FlushDestroyed() {
    // A callback may destroy more: keep going until the queue stays empty.
    while (!_destroyQueue.empty()) {
        std::vector<std::weak_ptr<Object>> batch;
        batch.swap(_destroyQueue);
        for (auto& weak : batch) {
            std::shared_ptr<Object> target = weak.lock();
            if (!target || target->IsDestroyed()) {
                continue;
            }
            if (auto* scene = dynamic_cast<Scene*>(target.get())) {
                UnloadNow(*scene);
            } else if (auto* object = dynamic_cast<SceneObject*>(target.get())) {
                DestroyNow(*object);
            } else if (auto* component = dynamic_cast<Component*>(target.get())) {
                DestroyComponentNow(*component);
            }
        }
        SweepDestroyed();
    }
    if (_startedHasGaps) {
        auto gone = [](const Started& s) { return s.behaviour == nullptr; };
        std::erase_if(_started, gone);
        std::erase_if(_updating, gone);
        std::erase_if(_lateUpdating, gone);
        _startedHasGaps = false;
    }
}

void SceneManager::DestroyNow(SceneObject& object) {
    auto keep = std::static_pointer_cast<SceneObject>(object.shared_from_this());
    const bool live = object.IsLive();
    // From here the tree takes no new components or children and moves nowhere: anything added now would
    // miss its OnDisable and OnDestroy.
    object.ForEachInTree([](SceneObject& node) { node._dying = true; });
    if (live) {
        Leave(object);
    }
    // Leaves its parent's list (or the scene's) in one sweep after the batch: many siblings may go at once.
    if (object._parent != nullptr) {
        _sweepParents.push_back(std::static_pointer_cast<SceneObject>(object._parent->shared_from_this()));
    } else if (object._scene != nullptr) {
        _sweepScenes.push_back(std::static_pointer_cast<Scene>(object._scene->shared_from_this()));
    }
    MarkTreeDestroyed(object);
}

void SceneManager::SweepDestroyed() {
    auto destroyed = [](const std::shared_ptr<SceneObject>& o) { return o->IsDestroyed(); };
    for (auto& weak : _sweepParents) {
        if (auto parent = weak.lock()) {
            std::erase_if(parent->_children, destroyed);
        }
    }
    for (auto& weak : _sweepScenes) {
        if (auto scene = weak.lock()) {
            std::erase_if(scene->_roots, destroyed);
        }
    }
    _sweepParents.clear();
    _sweepScenes.clear();
}

void SceneManager::MarkTreeDestroyed(SceneObject& object) {
    // Children before parents, components in reverse order of addition.
    for (std::size_t i = object._children.size(); i-- > 0;) {
        if (i < object._children.size()) {
            std::shared_ptr<SceneObject> child = object._children[i];
            MarkTreeDestroyed(*child);
        }
    }
    for (std::size_t i = object._components.size(); i-- > 0;) {
        std::shared_ptr<Component> component = object._components[i];
        if (auto* behaviour = component->AsBehaviour()) {
            LeaveBehaviour(*behaviour);
            if (behaviour->_awoken && !behaviour->IsDestroyed()) {
                Call(*behaviour, "OnDestroy", _counts.onDestroy, [&] { behaviour->OnDestroy(); });
            }
            Forget(*behaviour);
            behaviour->StopRoutines();
        }
        component->MarkDestroyed();
    }
    object.MarkDestroyed();
    // A destroyed object may outlive its parent and scene (a routine holding it): it points at neither.
    object._parent = nullptr;
    object._scene = nullptr;
}

void SceneManager::DestroyComponentNow(Component& component) {
    auto keep = component.shared_from_this();
    if (auto* behaviour = component.AsBehaviour()) {
        LeaveBehaviour(*behaviour);
        if (behaviour->_awoken) {
            Call(*behaviour, "OnDestroy", _counts.onDestroy, [&] { behaviour->OnDestroy(); });
        }
        Forget(*behaviour);
        behaviour->StopRoutines();
    }
    component.MarkDestroyed();
    std::erase(component.GetSceneObject()._components, keep);
    component.GetSceneObject().ComponentsChanged();
}

void SceneManager::UnloadNow(Scene& scene) {
    auto keep = std::static_pointer_cast<Scene>(scene.shared_from_this());
    scene._unloading = true;  // new roots are refused: they would be dropped with the list below
    SceneUnloading.Invoke(scene);
    for (std::size_t i = scene._roots.size(); i-- > 0;) {
        if (i < scene._roots.size()) {
            std::shared_ptr<SceneObject> root = scene._roots[i];
            DestroyNow(*root);
        }
    }
    scene._roots.clear();
    scene._loaded = false;
    scene.MarkDestroyed();
    std::erase(_scenes, keep);
    if (_active == &scene) {
        _active = _scenes.empty() ? nullptr : _scenes.front().get();
    }
}

void SceneManager::Quit() {
    QuitBehaviours();
    UnloadAll();
}

void SceneManager::QuitBehaviours() {
    std::vector<std::shared_ptr<Behaviour>> awake;
    VisitLive(true, [&](SceneObject& object) {
        for (const auto& component : object._components) {
            if (auto behaviour = std::dynamic_pointer_cast<Behaviour>(component);
                behaviour && behaviour->_awoken) {
                awake.push_back(behaviour);
            }
        }
        return true;
    });
    for (auto& behaviour : awake) {
        Call(*behaviour, "OnApplicationQuit", _counts.onApplicationQuit,
             [&] { behaviour->OnApplicationQuit(); });
    }
}

void SceneManager::UnloadAll() {
    for (auto& scene : std::vector<std::shared_ptr<Scene>>(_scenes)) {
        UnloadNow(*scene);
    }
    if (_persistent) {
        UnloadNow(*_persistent);
        _persistent.reset();
    }
    FlushDestroyed();
}

}  // namespace orvo
