// Content scenes: one platform scene per name, shared by every caller, unloaded for everybody at once.
#include "assets/asset_management/asset_manager.h"
#include "engine/scene/scene.h"

namespace orvo {

namespace {

// A handle without a stored instance gives an empty Ref rather than a null dereference.
Ref<Scene> SceneOf(const OperationHandle& handle) {
    std::shared_ptr<SceneInstance> instance = handle.ResultAs<SceneInstance>();
    return instance ? instance->Scene : Ref<Scene>();
}

}  // namespace

Task<Ref<Scene>> AssetManager::LoadScene(std::string sceneName, LoadSceneMode mode, CancellationToken token) {
    if (sceneName.empty()) {
        throw std::invalid_argument("Scene name cannot be null or empty.");
    }
    const AssetKey key(sceneName);
    // Joins a load already under way instead of starting a second one. The handle is copied
    // because RecordSceneCompletion erases the map entry during the wait, which would leave the
    // iterator dangling.
    if (auto pending = _pendingHandles.find(key); pending != _pendingHandles.end()) {
        OperationHandle shared = pending->second;
        co_await shared.ToTask();
        token.ThrowIfCancelled();
    }
    // A shared load that failed leaves no entry here, so the caller that waited for it goes on to
    // start a load of its own.
    if (auto completed = _completedHandles.find(key); completed != _completedHandles.end()) {
        co_return SceneOf(completed->second);
    }

    OperationHandle handle = Platform().LoadSceneAsync(key, mode, true, 100, true);
    handle.OnCompleted([this, key](const OperationHandle& done) { RecordSceneCompletion(key, done); });
    _pendingHandles[key] = handle;
    co_await handle.ToTask();

    // Cancelling does not stop the platform load: the token is read once the load has ended, and a
    // scene that did arrive is then unloaded again.
    if (token.IsCancellationRequested()) {
        if (handle.Status() == OperationStatus::Succeeded) {
            // Forgotten with the unload, so that a later load does not find a scene that is going away.
            if (auto completed = _completedHandles.find(key);
                completed != _completedHandles.end() && completed->second == handle) {
                _completedHandles.erase(completed);
            }
            Platform().UnloadSceneAsync(handle, true, true);
        }
        throw OperationCancelled();
    }
    if (handle.Status() != OperationStatus::Succeeded) {
        if (handle.OperationException()) {
            std::rethrow_exception(handle.OperationException());
        }
        throw ContentOperationError("Scene " + sceneName + " failed to load");
    }
    co_return SceneOf(handle);
}

void AssetManager::RecordSceneCompletion(const AssetKey& key, const OperationHandle& handle) {
    if (auto pending = _pendingHandles.find(key);
        pending != _pendingHandles.end() && pending->second == handle) {
        _pendingHandles.erase(pending);
    }
    // Only a success is kept for sharing; after a failure the name is in neither map, so the next
    // LoadScene starts afresh.
    if (handle.Status() == OperationStatus::Succeeded) {
        _completedHandles[key] = handle;
    } else {
        handle.Release();
    }
}

Task<> AssetManager::UnloadScene(std::string sceneName) {
    const AssetKey key(sceneName);
    // An unload asked for during a load waits for it to end; if that load fails, the lookup below
    // finds nothing and throws.
    if (auto pending = _pendingHandles.find(key); pending != _pendingHandles.end()) {
        OperationHandle shared = pending->second;
        co_await shared.ToTask();
    }
    auto completed = _completedHandles.find(key);
    if (completed == _completedHandles.end()) {
        throw std::runtime_error("Scene " + sceneName + " is not currently loaded.");
    }
    OperationHandle handle = completed->second;
    // Erased before the wait, so a LoadScene arriving during the unload starts a new load instead
    // of receiving the departing scene.
    _completedHandles.erase(completed);
    OperationHandle unload = Platform().UnloadSceneAsync(handle, true, true);
    co_await unload.ToTask();
}

}  // namespace orvo
