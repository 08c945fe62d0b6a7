/*
 * Plays a goal explosion in a loop and, separately, loads one explosion prefab at a time.
 * TriggerGoalExplosion stores the id and calls Play, which starts the effect and a routine that
 * waits for the configured duration. When the routine sets _finishedPlayingExplosion, Update
 * counts the rest time and then calls Release and Play for the next round. Release is the common
 * way out for a new trigger, hiding, a restart and destruction. Initialize must have supplied a
 * data model before the first trigger.
 */
#include "ui/screens/customisation/goal_explosion/goal_explosion_visualizer.h"

#include <stdexcept>

#include "assets/asset_management/asset_management_facade.h"
#include "assets/vfx/fx_key.h"
#include "assets/vfx/fx_manager.h"
#include "assets/vfx/vfx_component.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/render/particles/particle_system.h"
#include "engine/scene/scene_object.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "ui/screens/customisation/items/ui_customisation_record_item.h"

namespace orvo {

ORVO_REGISTER(GoalExplosionVisualizer) {
    type.Field("visualizationResetTime", &GoalExplosionVisualizer::_visualizationResetTime)
        .Field("goalExplosionHolder", &GoalExplosionVisualizer::_goalExplosionHolder);
}

// Returns a reference to the static pointer, so Awake and OnDestroy can assign through the call.
IGoalExplosionVisualizer*& IGoalExplosionVisualizer::Current() {
    static IGoalExplosionVisualizer* current = nullptr;
    return current;
}

void GoalExplosionVisualizer::Awake() { Current() = this; }

Transform* GoalExplosionVisualizer::ExplosionPoint() const {
    return _goalExplosionHolder ? &_goalExplosionHolder->GetTransform() : &GetSceneObject().GetTransform();
}

void GoalExplosionVisualizer::OnDestroy() {
    Release();
    // A newer visualizer may have put itself here already; clearing without the check would remove
    // that one.
    if (Current() == this)
        Current() = nullptr;
}

VFXComponent* GoalExplosionVisualizer::CurrentEffect() const { return _currentGoalExplosionVFX.Get(); }

void GoalExplosionVisualizer::TriggerGoalExplosion(const std::optional<std::string>& goalExplosionID) {
    // Two empty optionals are equal as well, so a trigger without an id does nothing while none is
    // set.
    if (goalExplosionID == _currentGoalExplosionID)
        return;  // the one shown keeps looping
    Release();
    _finishedPlayingExplosion = false;
    _currentGoalExplosionID = goalExplosionID;
    Play();
}

void GoalExplosionVisualizer::HideGoalExplosion() {
    Release();
    // Without the reset, the next trigger of the same id would be taken for the one already shown
    // and return early.
    _currentGoalExplosionID.reset();
}

void GoalExplosionVisualizer::Play() {
    const std::string id = _currentGoalExplosionID.value_or(std::string());
    FXManager* effects = FXManager::Instance().Get();
    const FXKey key = GoalExplosionKey(id);
    // If the effect is not loaded, nothing is shown but the timing below still runs. Each round
    // asks again, so the effect appears in the first round after it has loaded.
    if (effects != nullptr && effects->IsLoaded(key)) {
        Transform* holder = _goalExplosionHolder ? &_goalExplosionHolder->GetTransform() : &GetSceneObject().GetTransform();
        _currentGoalExplosionVFX = Ref<VFXComponent>(&effects->PlayVfx(key, holder));
        ++_playCount;
    }
    std::shared_ptr<GoalExplosionConfig> config;
    if (_dataModel != nullptr)
        config = _dataModel->Current()->Find<GoalExplosionConfig>(id);
    if (!config)
        throw std::runtime_error("[GoalExplosionVisualizer] Cannot find goal explosion " + id);
    _finishedPlayingExplosion = false;
    // The lambda takes parameters instead of captures because a coroutine copies its parameters
    // into its frame, while captures would die with the temporary lambda. The raw self is guarded
    // by Release, which stops the routine when the object is destroyed.
    _wait = StartRoutine([](GoalExplosionVisualizer* self, float seconds) -> Task<> {
        co_await Scheduler::Seconds(seconds);
        self->_elapsedCooldownTime = 0;
        self->_finishedPlayingExplosion = true;
    }(this, config->VisualizationDuration));
}

void GoalExplosionVisualizer::Update() {
    if (!_finishedPlayingExplosion)
        return;
    // With a reset time of 1 and frames of 0.25 seconds, four updates bring the elapsed time to
    // 1.0 and the fifth restarts the effect. A reset time of 0 restarts it on the first update
    // after the duration.
    if (_elapsedCooldownTime < _visualizationResetTime) {
        _elapsedCooldownTime += Clock::Main().DeltaTime();
        return;
    }
    Release();
    Play();
}

// May be called with nothing playing. The routine has to stop here, or an old wait could end
// during the next effect and cut it short. The id is kept so that Update can play it again.
void GoalExplosionVisualizer::Release() {
    _finishedPlayingExplosion = false;
    _wait.Stop();
    if (VFXComponent* effect = _currentGoalExplosionVFX.Get())
        if (FXManager* effects = FXManager::Instance().Get())
            effects->ReleaseVFXComponent(effect);
    _currentGoalExplosionVFX = {};
}

GoalExplosionLoadHelper::GoalExplosionLoadHelper() = default;
GoalExplosionLoadHelper::~GoalExplosionLoadHelper() { Dispose(); }

Task<> GoalExplosionLoadHelper::LoadGoalExplosion(std::string assetName) {
    // The same name returns at once even while its first load is still running, so a finished call
    // does not prove that the prefab is there.
    if (assetName.empty() || SameBenchId(assetName, _currentGoalExplosionAssetName))
        co_return;
    Cancel();
    UnloadGoalExplosion();
    // Set after the unload, which needs the old name to release the old asset and then clears it.
    _currentGoalExplosionAssetName = assetName;
    IAssetManagementFacade& assets = AssetManagementFacade::Instance();
    try {
        _goalExplosionPrefab = co_await assets.LoadAsset<SceneObject>(AssetKey(assetName), _cancellationTokenSource.Token());
    } catch (const std::exception& error) {
        throw std::runtime_error("Failed to load goal explosion " + assetName + " with exception: " + error.what());
    }
}

void GoalExplosionLoadHelper::Cancel() {
    _cancellationTokenSource.Cancel();
    // A cancelled source stays cancelled, so the next load needs a new one for its token.
    _cancellationTokenSource = CancellationSource();
}

void GoalExplosionLoadHelper::UnloadGoalExplosion() {
    // The name marks that an asset was requested, so a second call does nothing.
    if (_currentGoalExplosionAssetName.empty())
        return;
    AssetManagementFacade::Instance().UnloadAsset(AssetKey(_currentGoalExplosionAssetName));
    _currentGoalExplosionAssetName.clear();
    _goalExplosionPrefab.reset();
}

void GoalExplosionLoadHelper::Dispose() {
    Cancel();
    UnloadGoalExplosion();
}

}  // namespace orvo
