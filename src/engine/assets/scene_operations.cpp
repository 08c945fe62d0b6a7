/*
 * Wraps the scene manager's direct load and unload calls in operations that finish frames later.
 * Each public function creates a handle, starts a coroutine on a copy of it and returns; the
 * coroutine then completes the operation. A pending load holds the manager by raw pointer, so the
 * manager must outlive it.
 */
#include "engine/assets/scene_operations.h"

#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene.h"

namespace orvo {

namespace {

// The name is taken by value because the coroutine runs on after the caller's string may be gone.
Task<> RunBuiltInLoad(OperationHandle handle, SceneManager* manager, std::string name) {
    co_await Scheduler::NextFrame();
    try {
        handle.SetPercent(0.9f);
        Scene& scene = manager->LoadScene(name, LoadSceneMode::Additive);
        // The Ref turns null when the scene is destroyed, so an unload during the wait below is
        // noticed, where the plain reference would dangle.
        Ref<Scene> loaded(&scene);
        co_await Scheduler::NextFrame();  // activation
        if (loaded == nullptr || !loaded->IsLoaded()) {
            throw std::runtime_error("The scene " + name + " was unloaded while it loaded.");
        }
        handle.Succeed(std::make_shared<Ref<Scene>>(loaded));
    } catch (const std::exception& error) {
        Log::Error("Scenes", "The scene {} could not be loaded: {}", name, error.what());
        handle.Fail(std::current_exception());
    }
}

Task<> RunBuiltInUnload(OperationHandle handle, Ref<Scene> scene) {
    co_await Scheduler::Until([scene] { return scene == nullptr; });  // destroyed at the end of a frame
    handle.Succeed(nullptr, typeid(void));
}

}  // namespace

OperationHandle LoadBuiltInSceneAsync(SceneManager& manager, const std::string& name) {
    OperationHandle handle = OperationHandle::Create(name);
    RunBuiltInLoad(handle, &manager, name).Forget();
    return handle;
}

OperationHandle UnloadBuiltInSceneAsync(SceneManager& manager, const std::string& name) {
    Scene* scene = manager.GetScene(name);
    if (scene == nullptr || !scene->IsLoaded()) {
        throw std::invalid_argument("No loaded scene is called " + name + ".");
    }
    Ref<Scene> unloading(scene);
    manager.UnloadScene(*scene);
    OperationHandle handle = OperationHandle::Create("unload " + name);
    RunBuiltInUnload(handle, unloading).Forget();
    return handle;
}

}  // namespace orvo
