/*
 * Loads a named scene additively, makes it active and hides the front end; Unload reverses this.
 * The loading coroutine shares ownership of State, so its data stays valid even if the slot is
 * destroyed during a wait. Load and Unload both renew the cancellation source, and the coroutine
 * checks its own token after its waits, so a superseded load changes nothing more.
 */
#include "ui/framework/character/lighting_scene_slot.h"

#include <optional>

#include "assets/asset_management/i_asset_management_facade.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

struct LightingSceneSlot::State {
    std::string sceneName;
    std::function<void(bool)> showFrontEnd;
    std::shared_ptr<CancellationSource> cts;
    Ref<Scene> previousActiveScene;
    Ref<Scene> scene;
    // Kept so that the next load can wait for it; empty until the first unload.
    std::optional<Task<>> unloadTask;
    bool frontEndHidden = false;

    /// A fresh source for the next load; the one before is cancelled.
    std::shared_ptr<CancellationSource> Renew() {
        if (cts)
            cts->Cancel();
        cts = std::make_shared<CancellationSource>();
        return cts;
    }
    void ShowFrontEnd(bool shown) {
        // Acts only on a change: showing a front end that was not hidden returns here, so an
        // Unload without a finished load does not call the owner.
        if (frontEndHidden == !shown)
            return;
        frontEndHidden = !shown;
        if (showFrontEnd)
            showFrontEnd(shown);
    }
};

namespace {

Task<> LoadInto(std::shared_ptr<LightingSceneSlot::State> state, SceneManager& scenes, IAssetManagementFacade& assets,
                CancellationToken lifetime);

}  // namespace

LightingSceneSlot::LightingSceneSlot(std::string sceneName, std::function<void(bool)> showFrontEnd)
    : _state(std::make_shared<State>()) {
    _state->sceneName = std::move(sceneName);
    _state->showFrontEnd = std::move(showFrontEnd);
}

LightingSceneSlot::~LightingSceneSlot() {
    if (_state->cts)
        _state->cts->Cancel();
}

// The reference can be set while its scene is no longer loaded, hence both tests.
bool LightingSceneSlot::IsLoaded() const { return _state->scene && _state->scene->IsLoaded(); }

SceneObject* LightingSceneSlot::Root(const std::string& name) const {
    if (!IsLoaded())
        return nullptr;
    for (const auto& root : _state->scene->RootObjects())
        if (root->GetName() == name)
            return root.get();
    return nullptr;
}

Camera* LightingSceneSlot::FindCamera() const {
    if (!IsLoaded())
        return nullptr;
    for (const auto& root : _state->scene->RootObjects())
        if (auto* camera = root->GetComponentInChildren<Camera>(true))
            return camera;
    return nullptr;
}

Task<> LightingSceneSlot::Load(SceneManager& scenes, IAssetManagementFacade& assets, CancellationToken lifetime) {
    return LoadInto(_state, scenes, assets, std::move(lifetime));
}

namespace {

Task<> LoadInto(std::shared_ptr<LightingSceneSlot::State> state, SceneManager& scenes, IAssetManagementFacade& assets,
                CancellationToken lifetime) {
    // Renewed before the first wait, so an earlier load is cancelled at once. The local pointer
    // keeps this load's source alive after a later call replaces the one in State.
    std::shared_ptr<CancellationSource> source = state->Renew();
    const CancellationToken token = source->Token();
    // `token` ends with a later Load, an Unload or the slot's destruction, `lifetime` with the
    // caller. LoadScene is given only `token`, so the end of `lifetime` is noticed here.
    auto check = [&] {
        if (token.IsCancellationRequested() || lifetime.IsCancellationRequested())
            throw OperationCancelled();
    };
    if (state->unloadTask && !state->unloadTask->IsCompleted()) {
        try {
            co_await *state->unloadTask;
        } catch (const std::exception&) {
            // The unload's failure was the last showing's; this one loads anew.
        }
    }
    check();
    // Read after the wait, since the active scene may have changed while the unload ran.
    state->previousActiveScene = Ref<Scene>(scenes.ActiveScene());
    Ref<Scene> scene = co_await assets.LoadScene(state->sceneName, LoadSceneMode::Additive, token);
    // Throws before State or the active scene is touched, so a superseded load cannot overwrite
    // what the newer call has set.
    check();
    state->scene = scene;
    if (scene && scene->IsLoaded()) {
        scenes.SetActiveScene(*scene);
        state->ShowFrontEnd(false);
    }
}

}  // namespace

void LightingSceneSlot::Unload(SceneManager& scenes, IAssetManagementFacade& assets) {
    State& state = *_state;
    state.Renew();  // a load in flight stops
    // The active scene is switched back before the unload begins, so the scene being unloaded is
    // not the active one if the previous is still loaded.
    if (state.previousActiveScene && state.previousActiveScene->IsLoaded())
        scenes.SetActiveScene(*state.previousActiveScene);
    state.previousActiveScene = {};
    if (state.scene && state.scene->IsLoaded())
        state.unloadTask.emplace(assets.UnloadScene(state.sceneName));
    state.scene = {};
    state.ShowFrontEnd(true);
}

}  // namespace orvo
