// Loads by key and type, label queries, and content scenes.
#include <algorithm>

#include "engine/assets/asset_delivery_internal.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene.h"

namespace orvo {

using namespace delivery;

namespace {

// A dot counts only after the last slash: "textures/hero.png" becomes "textures/hero", while
// "pack.v2/hero" has its last dot in a folder name and stays whole. Only the last extension goes,
// so "a.b.c" becomes "a.b".
std::string WithoutExtension(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path
                                                                                   : path.substr(0, dot);
}

std::shared_ptr<void> LoadTemplate(const LoadContext& context) {
    return context.content.BuildTemplate(WithoutExtension(context.location.Path));
}

std::shared_ptr<void> LoadSettingsAsset(const LoadContext& context, const TypeInfo& type) {
    std::string path = WithoutExtension(context.location.Path);
    // rfind from position 0 is a prefix test, and 9 is the length of "settings/":
    // "settings/audio/mix.json" reaches LoadSettings as "audio/mix". A path without the prefix is
    // passed on with only its extension removed.
    if (path.rfind("settings/", 0) == 0) {
        path = path.substr(9);
    }
    std::shared_ptr<void> asset = context.content.LoadSettings(path, type);
    // A null asset is turned into an exception so that RunLoad fails the handle instead of
    // succeeding with nothing in it.
    if (!asset) {
        throw ContentOperationError("The settings asset " + context.file.string() + " is missing.");
    }
    return asset;
}

}  // namespace

// ---- loading

OperationHandle AssetDelivery::LoadAssetAsync(const AssetKey& key, const AssetType& type) {
    // Counted at the call, before the key is looked up, so loads that later fail are included.
    ++_loadCounts[key];
    OperationHandle handle = OperationHandle::Create(key.ToString());
    RunLoad(handle, key, type).Forget();
    return handle;
}

Task<bool> AssetDelivery::FetchMissingBundles(std::shared_ptr<const ContentLocation> location, AssetKey key,
                                              OperationHandle handle) {
    // The platform can be destroyed while a download is awaited. This weak reference lives in the
    // coroutine frame and can still be asked afterwards, when no member may be touched.
    std::weak_ptr<bool> alive = _alive;
    InternalIdOf(*location);
    LocationList missing = MissingBundles({location});
    // Local content and bundles already on disk leave here without suspending.
    if (missing.empty()) {
        co_return true;
    }
    std::string error;
    try {
        // The transfer reports progress on a handle of its own; the caller's handle is only
        // touched to fail it.
        error = co_await DownloadBundles(missing, OperationHandle::Create(key.ToString()));
    } catch (const OperationCancelled&) {
        // Uses nothing but the handle, so it is valid even when the transfers were cancelled
        // because the platform is going away.
        handle.Fail(std::current_exception());
        co_return false;
    }
    if (alive.expired()) {
        co_return false;
    }
    if (!error.empty()) {
        Log::Error(LogCategory, "{}", error);
        FailWith(handle, error);
        co_return false;
    }
    co_return true;
}

Task<> AssetDelivery::RunLoad(OperationHandle handle, AssetKey key, AssetType type) {
    std::weak_ptr<bool> alive = _alive;
    co_await Scheduler::NextFrame();
    if (alive.expired()) {
        co_return;
    }
    // The lookup happens after the frame wait, so the catalogs in effect at that moment decide,
    // not those at the time of the call.
    std::shared_ptr<const ContentLocation> location = Locate(key, type.name);
    if (!location) {
        const std::string message =
            "No content of key \"" + key.ToString() + "\" and type " + type.name + " is in any catalog.";
        Log::Error(LogCategory, "{}", message);
        FailWith(handle, message);
        co_return;
    }
    // On false the handle has already failed or the platform is gone, so neither may be used from
    // here.
    if (!co_await FetchMissingBundles(location, key, handle)) {
        co_return;
    }
    // Nothing below suspends, so one check of the platform's life, made by FetchMissingBundles,
    // covers the rest of the load.
    try {
        Content& content = ContentOf(*location);
        // The context holds references to the location and the content; a loader must use them
        // during its call and not keep them.
        LoadContext context{*location, content.Root() / location->Path, content};
        std::shared_ptr<void> asset;
        auto loader = Loaders().find(type.name);
        // A registered loader comes first, so it can also replace the built-in handling of
        // "SceneObject" or of a type in the registry.
        if (loader != Loaders().end()) {
            asset = loader->second(context);
        } else if (type.name == "SceneObject") {
            asset = LoadTemplate(context);
        } else if (const TypeInfo* registered = TypeRegistry::Get().Find(type.name)) {
            asset = LoadSettingsAsset(context, *registered);
        } else {
            throw ContentOperationError("No loader reads content of type " + type.name + " (key \"" +
                                        key.ToString() + "\").");
        }
        handle.Succeed(std::move(asset), type.cppType);
    } catch (const std::exception& error) {
        Log::Error(LogCategory, "The content \"{}\" could not be loaded: {}", key.ToString(), error.what());
        handle.Fail(std::current_exception());
    }
}

OperationHandle AssetDelivery::LoadResourceLocationsAsync(const std::string& label, const std::string& type) {
    OperationHandle handle = OperationHandle::Create(label);
    LocationList found;
    // The search runs during the call and only the completion waits a frame, so a catalog change
    // in between doesn't alter the result.
    for (const auto& catalog : _catalogs) {
        for (const auto& [key, locations] : catalog->locator->Locations()) {
            for (const auto& location : locations) {
                const bool labelled = std::find(location->Labels.begin(), location->Labels.end(), label) !=
                                      location->Labels.end();
                // A key that an earlier catalog also holds is that catalog's.
                if (labelled && location->ResourceType == type && Locate(key, type) == location) {
                    // Locate answers with the winning location, compared by address. If the remote
                    // and the local catalog both hold "ui/logo", the remote one comes first in
                    // _catalogs and the local entry is left out.
                    found.push_back(location);
                }
            }
        }
    }
    CompleteNextFrame(handle,
                      [found = std::move(found)](const OperationHandle& done) { SucceedWith(done, found); });
    return handle;
}

void AssetDelivery::CompleteNextFrame(OperationHandle handle,
                                      std::function<void(const OperationHandle&)> complete) {
    // The lambda captures nothing on purpose: its closure is a temporary that is gone once the
    // coroutine first suspends, while parameters are copied into the coroutine frame and survive.
    [](OperationHandle handle, std::function<void(const OperationHandle&)> complete,
       std::weak_ptr<bool> alive) -> Task<> {
        co_await Scheduler::NextFrame();
        // Callbacks passed in may capture `this`, so they run only while the platform still
        // exists.
        if (!alive.expired()) {
            complete(handle);
        }
    }(std::move(handle), std::move(complete), _alive)
                                         .Forget();
}

// ---- scenes

OperationHandle AssetDelivery::LoadSceneAsync(const AssetKey& key, LoadSceneMode mode, bool activateOnLoad,
                                              int priority, bool releaseOnUnload) {
    ++_loadCounts[key];
    OperationHandle handle = OperationHandle::Create(key.ToString());
    RunSceneLoad(handle, key, mode, releaseOnUnload).Forget();
    return handle;
}

Task<> AssetDelivery::RunSceneLoad(OperationHandle handle, AssetKey key, LoadSceneMode mode,
                                   bool releaseOnUnload) {
    std::weak_ptr<bool> alive = _alive;
    co_await Scheduler::NextFrame();
    if (alive.expired()) {
        co_return;
    }
    std::shared_ptr<const ContentLocation> location = Locate(key, "Scene");
    if (!location) {
        const std::string message = "No scene of key \"" + key.ToString() + "\" is in any catalog.";
        Log::Error(LogCategory, "{}", message);
        FailWith(handle, message);
        co_return;
    }
    if (!co_await FetchMissingBundles(location, key, handle)) {
        co_return;
    }
    try {
        Content& content = ContentOf(*location);
        // The 7 characters of "scenes/" and the extension are cut: "scenes/town/square.json" is
        // built as "town/square". Building comes before any unloading, so a scene that fails to
        // build leaves the current scenes in place.
        std::vector<std::shared_ptr<SceneObject>> roots = content.BuildScene(WithoutExtension(
            location->Path.rfind("scenes/", 0) == 0 ? location->Path.substr(7) : location->Path));
        SceneManager& manager = SceneManager::Main();
        if (mode == LoadSceneMode::Single) {
            // The old scenes must go before CreateScene, or this loop would unload the new one
            // too.
            for (Scene* other : manager.Scenes()) {
                manager.UnloadScene(*other);
            }
        }
        Scene& scene = manager.CreateScene(location->PrimaryKey);
        for (auto& root : roots) {
            scene.AddRootObject(std::move(root));
        }
        if (mode == LoadSceneMode::Single) {
            manager.SetActiveScene(scene);
        }
        if (releaseOnUnload) {
            Scene* loaded = &scene;
            _sceneReleases[loaded] =
                manager.SceneUnloading.Subscribe([this, loaded, handle](Scene& unloading) {
                    // The event reports every scene the manager unloads, so the handler acts on
                    // its own scene only.
                    if (&unloading == loaded) {
                        handle.Release();
                        _sceneReleases.erase(loaded);
                    }
                });
        }
        SucceedWith(handle, SceneInstance{Ref<Scene>(&scene)});
    } catch (const std::exception& error) {
        Log::Error(LogCategory, "The scene \"{}\" could not be loaded: {}", key.ToString(), error.what());
        handle.Fail(std::current_exception());
    }
}

OperationHandle AssetDelivery::UnloadSceneAsync(const OperationHandle& sceneHandle,
                                                bool unloadEmbeddedObjects, bool autoRelease) {
    OperationHandle handle = OperationHandle::Create("unload " + sceneHandle.Name());
    // A handle without a scene result gives an empty reference; nothing is unloaded then, and the
    // returned handle still succeeds.
    std::shared_ptr<SceneInstance> instance = sceneHandle.ResultAs<SceneInstance>();
    Ref<Scene> scene = instance ? instance->Scene : Ref<Scene>();
    if (scene != nullptr && scene->IsLoaded()) {
        scene->Manager().UnloadScene(*scene.Get());
    }
    ReleaseWhenDone(handle, autoRelease);
    // The scene's objects go at the end of a frame; the unload is done at the next frame start after that.
    [](OperationHandle done, Ref<Scene> gone) -> Task<> {
        // Waiting a frame first keeps the handle from completing inside the call, even when the
        // scene is already gone. The coroutine uses no member of the platform, so it needs no
        // check that it is alive.
        co_await Scheduler::NextFrame();
        co_await Scheduler::Until([gone] { return gone == nullptr; });
        done.Succeed(nullptr, typeid(void));
    }(handle, scene)
                                                     .Forget();
    return handle;
}

}  // namespace orvo
