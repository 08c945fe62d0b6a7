/*
 * Keeps one process-wide list of weak references to loaded singleton assets and runs their
 * destruction handlers at quit. Assets are added as they load and removed by their handlers, while
 * the start hook connects the quit pass to the application's notice.
 */
#include "foundation/singletons/scriptable_object_singleton_destroyer.h"

#include "engine/core/disposable.h"
#include "engine/scene/application.h"

namespace orvo {

std::vector<std::weak_ptr<IScriptableObjectSingletonDestroyer>>&
ScriptableObjectSingletonDestroyer::AllInstanceToDestroy() {
    // Never destroyed: assets unloaded by statics torn down at exit (the process's own content) still
    // unregister through it.
    static auto* m_AllInstanceToDestroy =
        new std::vector<std::weak_ptr<IScriptableObjectSingletonDestroyer>>();
    return *m_AllInstanceToDestroy;
}

void ScriptableObjectSingletonDestroyer::AddInstanceToDestroy(
    const std::shared_ptr<IScriptableObjectSingletonDestroyer>& instance) {
    AllInstanceToDestroy().push_back(instance);
}

void ScriptableObjectSingletonDestroyer::RemoveInstanceToDestroy(
    const IScriptableObjectSingletonDestroyer* instance) {
    auto& entries = AllInstanceToDestroy();
    auto first = std::find_if(entries.begin(), entries.end(), [instance](const auto& entry) {
        // The null test matters: an expired entry locks to null and would otherwise match a null
        // argument.
        return instance != nullptr && entry.lock().get() == instance;
    });
    if (first != entries.end()) {
        entries.erase(first);
    }
}

void ScriptableObjectSingletonDestroyer::OnApplicationStart() {
    // Held for the whole process, never released: at exit the quit notice may already be gone.
    static Disposable* subscription = nullptr;
    // Starts can repeat within one process; a second subscription would run the quit pass twice.
    if (subscription == nullptr) {
        subscription = new Disposable(Application::Quitting().Subscribe([] { OnApllicationQuit(); }));
    }
}

void ScriptableObjectSingletonDestroyer::OnApllicationQuit() {
    auto& entries = AllInstanceToDestroy();
    std::erase_if(entries, [](const auto& entry) { return entry.expired(); });
    // Handlers erase from the shared list, which would invalidate a loop over it. With A and B
    // listed, A's handler removes A and the copy still reaches B.
    std::vector<std::weak_ptr<IScriptableObjectSingletonDestroyer>> copy = entries;
    for (const auto& entry : copy) {
        // The lock keeps the asset alive while its handler runs, and skips one freed by an earlier
        // handler.
        if (auto instance = entry.lock()) {
            instance->OnDestroy();
        }
    }
}

// The returned pointers own nothing and last only as long as the assets do.
std::vector<IScriptableObjectSingletonDestroyer*> ScriptableObjectSingletonDestroyer::Entries() {
    std::vector<IScriptableObjectSingletonDestroyer*> live;
    for (const auto& entry : AllInstanceToDestroy()) {
        if (auto instance = entry.lock()) {
            live.push_back(instance.get());
        }
    }
    return live;
}

ORVO_APP_START(AfterFirstSceneLoad, &ScriptableObjectSingletonDestroyer::OnApplicationStart);

}  // namespace orvo
