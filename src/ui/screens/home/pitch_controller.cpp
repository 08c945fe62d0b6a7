/*
 * Loads and unloads the two halves of the pitch as separate scenes, each run by its own
 * `PitchLoadHelper`. `PitchController` turns a pitch id, the active squad's pitch or a stored
 * preference into scene names and passes them to the halves. A model update writes both names to
 * the preferences, where `Preload` finds them on a later run before there is a model. Calls that
 * look up a pitch need `Initialize` first. Loads outlive the call that starts them, so the
 * helper's state is shared with its coroutines, and the controller's coroutines check a shared
 * `_alive` flag before raising the finished event.
 */
#include "ui/screens/home/pitch_controller.h"

#include <strings.h>

#include "assets/asset_management/i_asset_management_facade.h"
#include "engine/core/log.h"
#include "engine/platform/prefs_store.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo {

// Held by `shared_ptr` and passed by value to the coroutines, so a load that ends after the helper
// is destroyed still has valid state to write to. `assets` is only a reference and must outlive
// those loads.
struct PitchLoadHelper::State {
    IAssetManagementFacade& assets;
    SetActiveScene setActiveScene;
    // Set when a load is requested, not when it completes, so it also names a scene still on its
    // way.
    std::string currentPitchAssetName;
    CancellationSource cancellation;
    Ref<Scene> scene;
    std::shared_ptr<Task<Ref<Scene>>> curLoadTask;
    bool disposed = false;
};

PitchLoadHelper::PitchLoadHelper(IAssetManagementFacade& assets, SetActiveScene setActiveScene)
    : _state(std::make_shared<State>(State{assets, std::move(setActiveScene), {}, {}, {}, {}, false})) {}

const std::string& PitchLoadHelper::CurrentPitchAssetName() const {
    return _state->currentPitchAssetName;
}

PitchLoadHelper::~PitchLoadHelper() {
    Dispose();
}

// A repeated request completes at once even if the first is still loading: with "Pitch_A" under
// way, asking for "pitch_a" returns a completed task. To wait for the running load, use
// `LoadPitchTask`. A repeat also ignores its `setActiveScene`.
Task<> PitchLoadHelper::LoadPitch(std::string assetName, bool setActiveScene) {
    if (assetName.empty() || strcasecmp(assetName.c_str(), _state->currentPitchAssetName.c_str()) == 0 ||
        _state->disposed) {
        return Task<>::CompletedTask();
    }
    // The old scene is unloaded by the current name, so this must come before the new name is
    // stored.
    UnloadPitch();
    // Replaces the cancellation source before `Run` takes its token. The older load sees its token
    // cancelled, while the new one starts with a fresh token.
    Cancel();
    _state->currentPitchAssetName = assetName;
    return Run(_state, std::move(assetName), setActiveScene);
}

Task<Ref<Scene>> PitchLoadHelper::Load(std::shared_ptr<State> state, std::string assetName, CancellationToken token) {
    co_return co_await state->assets.LoadScene(std::move(assetName), LoadSceneMode::Additive, token);
}

Task<> PitchLoadHelper::Run(std::shared_ptr<State> state, std::string assetName, bool setActiveScene) {
    CancellationToken token = state->cancellation.Token();
    auto load = std::make_shared<Task<Ref<Scene>>>(Load(state, assetName, token));
    // Published so that `LoadPitchTask` can await the same load, and receive its exception, while
    // this coroutine swallows it.
    state->curLoadTask = load;
    try {
        Ref<Scene> scene = co_await *load;
        state->scene = scene;
        // A half replaced during its load must not become the active scene, so the token is
        // checked again after the await.
        if (!token.IsCancellationRequested() && setActiveScene && scene && state->setActiveScene) {
            state->setActiveScene(*scene);
        }
    } catch (const std::exception& error) {
        // After a cancellation the stored name may already belong to a newer load, so it is left
        // alone, and no warning is logged.
        if (!token.IsCancellationRequested()) {
            Log::Warning("pitch", "The pitch half {} did not load: {}", assetName, error.what());
        }
        // Forgotten, so that asking for it again loads it rather than keeping the half empty.
        if (state->currentPitchAssetName == assetName && !token.IsCancellationRequested()) {
            state->currentPitchAssetName.clear();
        }
    }
    // An older load may end after a newer one has begun; only the load still registered clears the
    // entry.
    if (state->curLoadTask == load) {
        state->curLoadTask.reset();
    }
}

Task<> PitchLoadHelper::LoadPitchTask() {
    // The local copy keeps the task alive during the await, as `Run` drops its own reference when
    // the load ends.
    std::shared_ptr<Task<Ref<Scene>>> load = _state->curLoadTask;
    if (!load) {
        co_return;
    }
    co_await *load;
}

// Parameters are taken by value where they must last: the caller has already emptied its stored
// name when the unload runs.
Task<> PitchLoadHelper::UnloadQuietly(IAssetManagementFacade& assets, std::string sceneName) {
    try {
        co_await assets.UnloadScene(std::move(sceneName));
    } catch (const std::exception& error) {
        // A half whose load never finished has nothing to unload.
        Log::Debug("pitch", "No pitch half to unload: {}", error.what());
    }
}

void PitchLoadHelper::UnloadPitch() {
    if (_state->currentPitchAssetName.empty()) {
        return;
    }
    // The name is emptied in the same step that hands it over, so a second call does nothing and
    // the same scene can be requested again. The unload is not awaited, so it may still be running
    // when the next load starts.
    UnloadQuietly(_state->assets, std::exchange(_state->currentPitchAssetName, std::string())).Forget();
    _state->scene = Ref<Scene>();
}

void PitchLoadHelper::Cancel() {
    _state->cancellation.Cancel();
    _state->cancellation = CancellationSource();
}

// Once the flag is set, `LoadPitch` returns a completed task without loading. The destructor calls
// this too, so disposing twice has no effect.
void PitchLoadHelper::Dispose() {
    if (_state->disposed) {
        return;
    }
    Cancel();
    UnloadPitch();
    _state->disposed = true;
}

// Acts only on the scene held now. The status is not remembered, so a half that loads later does
// not receive it.
void PitchLoadHelper::SetRootObjectsActiveStatus(bool isActive) {
    if (!_state->scene) {
        return;
    }
    for (const auto& root : _state->scene->RootObjects()) {
        root->SetActive(isActive);
    }
}

PitchController::PitchController(IAssetManagementFacade& assets, PitchLoadHelper::SetActiveScene setActiveScene,
                                 PrefsStore* prefs)
    : _assets(assets), _prefs(prefs), _homeHalf(assets, setActiveScene), _awayHalf(assets, setActiveScene) {}

PitchController::~PitchController() {
    *_alive = false;
    Deinitialize();
}

PrefsStore& PitchController::Prefs() const {
    return _prefs != nullptr ? *_prefs : PrefsStore::Main();
}

// Needs no data model. A key that was never stored leaves its half as it is; only the home half
// asks to become the active scene.
Task<> PitchController::Preload() {
    PrefsStore& prefs = Prefs();
    Task<> home = prefs.HasKey(SELECTED_HOME_PITCH_KEY)
                      ? _homeHalf.LoadPitch(prefs.GetString(SELECTED_HOME_PITCH_KEY), true)
                      : Task<>::CompletedTask();
    Task<> away = prefs.HasKey(SELECTED_AWAY_PITCH_KEY)
                      ? _awayHalf.LoadPitch(prefs.GetString(SELECTED_AWAY_PITCH_KEY), false)
                      : Task<>::CompletedTask();
    co_await home;
    co_await away;
}

void PitchController::Initialize(IDataModel& dataModel) {
    _dataModel = &dataModel;
    // Drops any earlier subscription, so initialising again does not leave two handlers reloading
    // the pitch.
    _dataModelUpdatesSub.Dispose();
    std::shared_ptr<bool> alive = _alive;
    _dataModelUpdatesSub = dataModel.Updates().Subscribe(
        [this, alive](const MetaModelSnapshot&) { PitchUpdate(this, alive).Forget(); });
}

// The halves are cancelled and unloaded but not disposed, so they can load again after another
// `Initialize`.
void PitchController::Deinitialize() {
    _homeHalf.Cancel();
    _homeHalf.UnloadPitch();
    _awayHalf.Cancel();
    _awayHalf.UnloadPitch();
    _dataModel = nullptr;
    _dataModelUpdatesSub.Dispose();
}

// Takes the first config with this id. Without a data model the search finds nothing and fails
// just as an unknown id does: id "p7" with the message "cannot find pitch " throws "cannot find
// pitch p7".
std::shared_ptr<const PitchConfig> PitchController::FindPitch(const std::string& id, const char* message) const {
    std::shared_ptr<const PitchConfig> pitch;
    if (_dataModel != nullptr) {
        for (const auto& config : _dataModel->Configs().GetAll<PitchConfig>()) {
            if (config->Id == id) {
                pitch = config;
                break;
            }
        }
    }
    if (!pitch) {
        throw std::runtime_error(message + id);
    }
    return pitch;
}

// A missing model is a `logic_error`, a misuse by the caller; an active squad index without a
// squad is a `runtime_error`, a problem in the data.
std::string PitchController::UserPitchId() const {
    if (_dataModel == nullptr) {
        throw std::logic_error("The pitch controller has no data model: Initialize it first");
    }
    MetaModelSnapshot model = _dataModel->Current();
    const SquadData* squad = model->GetPlayerSquadAtIndex(model->GetUserData().SquadData.ActiveSquadIndex);
    if (squad == nullptr) {
        throw std::runtime_error("cannot find active pitch of squad " +
                                 std::to_string(model->GetUserData().SquadData.ActiveSquadIndex));
    }
    return squad->ActivePitchId;
}

// Static, with `self` and the flag passed in, so that after the awaits the flag can be read
// without touching the controller.
Task<> PitchController::PitchUpdate(PitchController* self, std::shared_ptr<bool> alive) {
    if (!self->_reloadOnUpdate) {
        co_return;
    }
    // Raised on each update that passes the check above, even if the pitch is unchanged. Both
    // loads then complete at once and the finished event follows.
    self->_loadStarted.Invoke();
    std::shared_ptr<const PitchConfig> pitch = self->FindPitch(self->UserPitchId(), "cannot find active pitch ");
    // Both names are stored before loading, so they are remembered even if a load fails.
    self->Prefs().SetString(SELECTED_HOME_PITCH_KEY, pitch->HomeHalfPitchAddressableAssetName);
    self->Prefs().SetString(SELECTED_AWAY_PITCH_KEY, pitch->AwayHalfPitchAddressableAssetName);
    Task<> home = self->_homeHalf.LoadPitch(pitch->HomeHalfPitchAddressableAssetName, true);
    Task<> away = self->_awayHalf.LoadPitch(pitch->AwayHalfPitchAddressableAssetName, false);
    co_await home;
    co_await away;
    if (*alive) {
        self->_loadFinished.Invoke();
    }
}

// Not a coroutine: an unknown id throws straight from the call, not from the returned task. The
// same holds for the three loaders below.
Task<> PitchController::LoadHomePitch(std::string pitchId) {
    return _homeHalf.LoadPitch(FindPitch(pitchId, "cannot find active pitch ")->HomeHalfPitchAddressableAssetName, true);
}

Task<> PitchController::LoadUserHomePitch(bool setActiveScene) {
    return _homeHalf.LoadPitch(FindPitch(UserPitchId(), "cannot find active pitch ")->HomeHalfPitchAddressableAssetName,
                               setActiveScene);
}

// Does not write the preferences, so an opponent's half shown this way is not what `Preload`
// brings back.
Task<> PitchController::LoadAwayPitch(std::string pitchId) {
    return _awayHalf.LoadPitch(FindPitch(pitchId, "cannot find pitch ")->AwayHalfPitchAddressableAssetName, false);
}

Task<> PitchController::LoadUserAwayPitch() {
    return _awayHalf.LoadPitch(FindPitch(UserPitchId(), "cannot find pitch ")->AwayHalfPitchAddressableAssetName, false);
}

Task<> PitchController::LoadUserFullPitch(bool homeHalfSetActiveScene) {
    // Copied into the coroutine because the member itself is gone once the controller is
    // destroyed.
    std::shared_ptr<bool> alive = _alive;
    _loadStarted.Invoke();
    Task<> home = LoadUserHomePitch(homeHalfSetActiveScene);
    Task<> away = LoadUserAwayPitch();
    co_await home;
    co_await away;
    // A half that failed to load still counts as finished, since the helper swallows the failure.
    if (*alive) {
        _loadFinished.Invoke();
    }
}

void PitchController::SetRootObjectsActiveStatus(bool isActive) {
    _homeHalf.SetRootObjectsActiveStatus(isActive);
    _awayHalf.SetRootObjectsActiveStatus(isActive);
}

}  // namespace orvo
