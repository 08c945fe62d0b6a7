/*
 * Keeps the list of scenes, decides which one is active, and turns unload and destroy requests
 * into entries of one queue. A request takes effect in two steps: flags and the active scene
 * change at once, while the objects stay until the queue is worked off. New objects reach a scene
 * through the active scene, a given parent or the persistent scene, which is held apart from the
 * list. Searches share one depth-first walk over the live objects. Scenes own their roots, so the
 * queue and the active scene are non-owning.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/scheduler.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/object_copy.h"
#include "engine/scene/scene_manager_call.h"

namespace orvo {

namespace {
SceneManager* g_main = nullptr;

SceneSource& DefaultSource() {
    static SceneSource source;
    return source;
}

}  // namespace

SceneManager::SceneManager() : _source(DefaultSource()) {}

SceneManager::~SceneManager() {
    // Nothing made from here on would get its whole lifecycle: new scenes (and objects without one) are
    // refused.
    _tearingDown = true;
    // Iterating over a copy keeps each scene alive and the loop valid even if _scenes changes
    // while a scene unloads.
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
    // Another manager that has been made main in the meantime stays main.
    if (g_main == this) {
        g_main = nullptr;
    }
}

SceneManager& SceneManager::Main() {
    if (g_main == nullptr) {
        // Never destroyed: an exit() from inside a frame (the display library's handler when the X server
        // goes away) would otherwise tear the live scenes down after the statics their behaviours use.
        // A normal shutdown unloads the scenes through the loop first.
        static SceneManager* fallback = new SceneManager();
        g_main = fallback;
    }
    return *g_main;
}

void SceneManager::SetMain(SceneManager* manager) {
    g_main = manager;
}

// Each manager copies the source when it is constructed, so one that already exists, the fallback
// included, keeps what it has.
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
        // UnloadScene only queues, so _scenes does not change under this loop and old and new
        // objects exist side by side for a while. The new scene must be created after the loop, or
        // it would be unloaded with the rest.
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

// The name is taken by value because the coroutine reads it after a suspension, when a caller's
// string could be gone. The manager itself must also live until the task completes.
Task<Ref<Scene>> SceneManager::LoadSceneAsync(std::string name, LoadSceneMode mode) {
    co_await Scheduler::NextFrame();
    co_return Ref<Scene>(&LoadScene(name, mode));
}

Task<> SceneManager::UnloadSceneAsync(Scene& scene) {
    // After the first wait only this Ref is read, never the `scene` reference, which may dangle by
    // then. If the unload was already queued, the task simply waits for it.
    Ref<Scene> target = &scene;
    UnloadScene(scene);
    while (target) {  // null once the unload has taken effect
        co_await Scheduler::NextFrame();
    }
}

// The flag gives a scene a single queue entry however often this is called. An active scene hands
// over at once to the first scene not being unloaded: with A active, B queued and C loaded,
// unloading A makes C active. If none is left, there is no active scene.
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

// Names need not be unique; the first loaded match in list order is returned.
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

// Made on first use and kept out of _scenes, which is why single loads, GetScene, Scenes and the
// choice of the next active scene pass it by. Code that must reach it, such as VisitLive, handles
// it separately.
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
    // Both refusals come before the first change to the object, so one that is turned away stays
    // where it was.
    object.RefuseIfDying("outlive its scene");
    persistent.RefuseIfUnloading(object);
    // `self` holds the object while no list owns it. Detaching has to come before the scene
    // change, because it finds the roots list to leave through the object's current scene.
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
    // The scene made here becomes the active one, so later calls reuse it.
    Scene* scene = _active != nullptr ? _active : &CreateScene("Untitled");
    return scene->CreateObject(std::move(name));
}

// The copy stays detached until it is named and placed, so its behaviours cannot wake under the
// old name. Under a parent it keeps its local pose, not its world pose. A copy of "Ball" is
// "Ball(Clone)", and a copy of that is "Ball(Clone)(Clone)".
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
    // Scenes take the UnloadScene path so that the active scene is replaced and their own queued
    // flag is honoured.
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

// An object already queued by Destroy is still destroyed here; only one whose destruction has
// begun is skipped, which also stops a repeated call from its own callbacks.
void SceneManager::DestroyImmediately(SceneObject& object) {
    if (object.IsDestroyed() || object._dying)
        return;
    DestroyNow(object);
}

// The first name may match an object at any depth, not just a root. "Stadium/Goal" splits into
// "Stadium" and "Goal", and the rest is looked up below each "Stadium" until an active match turns
// up. The activity check is needed because FindChild also returns inactive objects.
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

// `visit` returns false to end the whole walk. A destroyed or skipped inactive object takes its
// subtree with it, so testing _activeSelf is enough: its ancestors were tested on the way down.
// Indexed loops let `visit` append children or roots, but it must not add or remove scenes. The
// persistent scene comes last, so matches elsewhere win.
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

}  // namespace orvo
