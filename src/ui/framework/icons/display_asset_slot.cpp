/*
 * Loads a named asset, makes an object of it under a holder and gives the asset's use back when
 * the object goes. `Show` empties the slot through `Release`, records the new name and hands over
 * to `Load`, which runs on shared state and so can finish after the slot itself is gone. A request
 * number ties them together: `Release` raises it, and a load that finds a number other than its
 * own makes no object.
 */
#include "ui/framework/icons/display_asset_slot.h"

#include <stdexcept>

#include "assets/asset_management/asset_management_facade.h"
#include "engine/core/cancellation.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

namespace {
IAssetManagementFacade* g_assets = nullptr;
IAssetManagementFacade& Assets() { return g_assets != nullptr ? *g_assets : AssetManagementFacade::Instance(); }
}  // namespace

struct DisplayAssetSlot::State {
    // The facade the load went to, kept so that the use is returned to the same one even if
    // `SetAssets` is called in between.
    IAssetManagementFacade* assets = nullptr;
    std::string assetName;       // shown, or being loaded
    std::string heldName;        // the name whose use the shown object holds
    Ref<SceneObject> instance;
    std::uint64_t request = 0;   // the latest request; an older load that ends finds it changed
    bool loading = false;
};

void DisplayAssetSlot::SetAssets(IAssetManagementFacade* assets) { g_assets = assets; }

DisplayAssetSlot::DisplayAssetSlot() : _state(std::make_shared<State>()) {}
DisplayAssetSlot::~DisplayAssetSlot() { Release(); }

const std::string& DisplayAssetSlot::AssetName() const { return _state->assetName; }
SceneObject* DisplayAssetSlot::Instance() const { return _state->instance.Get(); }
bool DisplayAssetSlot::IsLoading() const { return _state->loading; }

void DisplayAssetSlot::Release() {
    State& state = *_state;
    // On a new slot Show("A") raises the number to 1 and Show("B") to 2; when A's load ends it
    // still holds 1, sees 2 and unloads A.
    ++state.request;
    state.loading = false;
    state.assetName.clear();
    if (state.instance)
        state.instance->Manager()->Destroy(*state.instance);
    state.instance = {};
    // Empty while a load is in flight, so only the use of a finished object is returned here;
    // `Load` returns its own.
    if (!state.heldName.empty()) {
        state.assets->UnloadAsset(AssetKey(state.heldName));
        state.heldName.clear();
    }
}

Task<> DisplayAssetSlot::Show(std::string assetName, Ref<SceneObject> holder, std::string what) {
    State& state = *_state;
    if (!assetName.empty() && assetName == state.assetName) {
        if (state.instance)
            state.instance->SetActive(true);
        co_return;  // shown already, or its load in flight shows it when it ends
    }
    Release();
    if (assetName.empty())
        co_return;
    state.assets = &Assets();
    state.assetName = assetName;
    state.loading = true;
    co_await Load(_state, state.request, std::move(assetName), std::move(holder), std::move(what));
}

Task<> DisplayAssetSlot::Load(std::shared_ptr<State> state, std::uint64_t request, std::string assetName,
                              Ref<SceneObject> holder, std::string what) {
    IAssetManagementFacade& assets = *state->assets;
    std::shared_ptr<SceneObject> prototype;
    try {
        prototype = co_await assets.LoadAsset<SceneObject>(AssetKey(assetName));
    } catch (const std::exception& error) {
        assets.UnloadAsset(AssetKey(assetName));  // a failed load still took its use
        // Only the latest request may clear the name and the flag; otherwise they already belong
        // to a newer one.
        if (state->request == request) {
            state->loading = false;
            state->assetName.clear();
        }
        if (dynamic_cast<const OperationCancelled*>(&error) != nullptr)
            co_return;
        throw std::runtime_error("Failed to load " + what + " " + assetName + " with exception: " + error.what());
    }
    const bool superseded = state->request != request || !holder;
    if (superseded) {
        if (prototype)
            assets.UnloadAsset(AssetKey(assetName));
        co_return;
    }
    state->loading = false;
    if (!prototype) {
        state->assetName.clear();
        throw std::runtime_error("Failed to load " + what + " " + assetName + " with exception: there is no such asset.");
    }
    // From here on the use belongs to the slot, and `Release` has to give it back.
    state->heldName = assetName;
    state->instance = holder->Manager()->Instantiate(*prototype, holder.Get());
    state->instance->SetAsFirstSibling();
    state->instance->SetActive(true);
}

}  // namespace orvo
