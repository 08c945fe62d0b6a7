// The world of scene objects: loaded scenes, the lifecycle of their behaviours, deferred destruction.
//
// Each frame the loop calls RunStarts, RunUpdates, RunLateUpdates and, after rendering, FlushDestroyed.
// Destroy only queues: the object and its components stay usable until FlushDestroyed, after which every
// Ref to them reads as null.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"

namespace orvo {

class Behaviour;

enum class LoadSceneMode { Single, Additive };

/// How many times each lifecycle callback has run, over the manager's life. A behaviour whose type has no
/// Update (or LateUpdate) of its own is called once and then left out of that pass.
struct CallbackCounts {
    std::int64_t awake = 0;
    std::int64_t onEnable = 0;
    std::int64_t start = 0;
    std::int64_t update = 0;
    std::int64_t lateUpdate = 0;
    std::int64_t onDisable = 0;
    std::int64_t onDestroy = 0;
    std::int64_t onApplicationQuit = 0;
};

/// Builds the root objects of a scene by name (content loading installs one). The objects come back
/// detached and fully formed; an error throws and leaves nothing behind.
using SceneSource = std::function<std::vector<std::shared_ptr<SceneObject>>(const std::string& name)>;

class SceneManager {
public:
    SceneManager();
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    /// The manager the game runs in; tests inject their own.
    static SceneManager& Main();
    static void SetMain(SceneManager* manager);
    /// The source new managers start with (content loading installs itself here).
    static void SetDefaultSceneSource(SceneSource source);

    // Scenes
    void SetSceneSource(SceneSource source) { _source = std::move(source); }
    /// Loads the scene's objects now (Awake and OnEnable run). Single also unloads every other scene but
    /// the persistent one, at the end of the frame, and makes the new scene active.
    Scene& LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads at the next frame start (on the main scheduler); the scene's objects are awake when the task
    /// completes. A bad scene faults the task and loads nothing.
    Task<Ref<Scene>> LoadSceneAsync(std::string name, LoadSceneMode mode = LoadSceneMode::Additive);
    /// Unloads, and completes at the first frame start after the unload took effect.
    Task<> UnloadSceneAsync(Scene& scene);
    /// An empty scene, added and made active when there was none.
    Scene& CreateScene(const std::string& name);
    /// Destroys the scene's objects at the end of the frame; IsLoaded is false from then on.
    void UnloadScene(Scene& scene);
    Scene* GetScene(std::string_view name) const;
    /// Loaded scenes in load order, the persistent scene excluded.
    std::vector<Scene*> Scenes() const;
    Scene* ActiveScene() const { return _active; }
    void SetActiveScene(Scene& scene);
    /// Moves a root object into the scene that single loads leave alone.
    void DontDestroyOnLoad(SceneObject& object);
    Scene& PersistentScene();

    // Objects
    /// A new empty object at the root of the active scene (made when there is none).
    Ref<SceneObject> CreateObject(std::string name);
    /// Copies `original` (fields through the registry; references inside the copied tree point into the
    /// copy) under `parent`, or at the root of the active scene.
    Ref<SceneObject> Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
    /// Queues a SceneObject, a component or a scene for destruction at the end of the frame.
    /// Queuing twice is harmless. A Transform cannot be destroyed on its own.
    void Destroy(Object& target);
    /// Destroys `object` and its tree now: OnDisable and OnDestroy run inside the call and references to
    /// it read null at once; it leaves its scene's or parent's list at the end of the frame. For objects
    /// whose owner has already let them go (a despawned networked object), so nothing reaches them later.
    void DestroyImmediately(SceneObject& object);
    /// An active object by name or path ("Stadium/Goal") in any loaded scene.
    SceneObject* Find(std::string_view path) const;
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitLive(includeInactive, [&](SceneObject& object) {
            if (found == nullptr) {
                found = object.GetComponent<T>();
            }
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        VisitLive(includeInactive, [&](SceneObject& object) {
            for (T* component : object.GetComponents<T>()) {
                found.push_back(component);
            }
            return true;
        });
        return found;
    }

    // Frame steps
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroyed();
    /// OnApplicationQuit for every awake behaviour, then every scene is destroyed at once.
    void Quit();
    /// The two halves of Quit, for a loop that raises its own notice between them.
    void QuitBehaviours();
    void UnloadAll();

    /// After a scene's objects are in place and awake.
    Event<Scene&> SceneLoaded;
    /// When an unload takes effect, before the scene's objects are destroyed.
    Event<Scene&> SceneUnloading;

    const CallbackCounts& Counts() const { return _counts; }

    /// Behaviours that have started and not been destroyed.
    std::size_t StartedBehaviourCount() const;

private:
    friend class SceneObject;
    friend class Scene;
    friend class Behaviour;

    struct Started {
        int rank;
        std::uint64_t sequence;
        Behaviour* behaviour;
    };

    void Enter(SceneObject& root);
    void Leave(SceneObject& root);
    void EnterBehaviour(Behaviour& behaviour);
    void LeaveBehaviour(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    void Forget(Behaviour& behaviour);
    void DestroyNow(SceneObject& object);
    void SweepDestroyed();
    void DestroyComponentNow(Component& component);
    void UnloadNow(Scene& scene);
    void MarkTreeDestroyed(SceneObject& object);
    /// Throws std::logic_error naming `what` once the manager is being destroyed.
    void RefuseWhileTearingDown(const std::string& what) const;
    void VisitLive(bool includeInactive, const std::function<bool(SceneObject&)>& visit) const;
    template <typename F>
    void Call(Behaviour& behaviour, const char* callback, std::int64_t& counter, F&& call);
    /// Update or LateUpdate over `entries`; a behaviour found to have none of its own leaves the list.
    /// `checked`: every entry is known to have a callback of its own (the flag need not be read).
    template <typename F>
    void RunPass(std::vector<Started>& entries, bool& checked, const char* callback, std::int64_t& counter,
                 bool Behaviour::*inherited, F&& call);

    std::vector<std::shared_ptr<Scene>> _scenes;
    std::shared_ptr<Scene> _persistent;
    Scene* _active = nullptr;
    SceneSource _source;
    std::vector<std::weak_ptr<Behaviour>> _unstarted;
    // Each in update order (rank, then start sequence). Every started behaviour is in _started; _updating
    // and _lateUpdating hold those whose Update (LateUpdate) may do something. Entries of destroyed ones,
    // and of ones found to have none, go null (Forget, the passes) and are erased in FlushDestroyed.
    std::vector<Started> _started;
    std::vector<Started> _updating;
    std::vector<Started> _lateUpdating;
    /// Each of _updating (_lateUpdating) ran its own callback in a pass since entries were last added.
    bool _updatingChecked = false;
    bool _lateUpdatingChecked = false;
    std::uint64_t _passEntriesAdded = 0;  // bumped whenever starts add entries to the passes
    bool _startedHasGaps = false;
    std::uint64_t _nextSequence = 1;
    std::vector<std::weak_ptr<Object>> _destroyQueue;
    std::vector<std::weak_ptr<SceneObject>> _sweepParents;
    std::vector<std::weak_ptr<Scene>> _sweepScenes;
    CallbackCounts _counts;
    bool _tearingDown = false;
};

/// The manager of the scene `object` lives in, or the main manager for a detached object.
SceneManager& ManagerOf(const SceneObject& object);
/// Queues the object (with its children) or the component for destruction at the end of the frame.
void Destroy(SceneObject& object);
void Destroy(Component& component);

}  // namespace orvo
