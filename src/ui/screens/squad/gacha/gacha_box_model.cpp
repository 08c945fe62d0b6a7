/*
 * Loads the lighting scene, creates a helper per box state from its prefab and switches models,
 * helpers and timeline objects to match the current rarity and state. Initialize must come first:
 * it chooses the current helper, which SetGachaBoxState and UpgradeGachaBox rely on when they
 * re-enable the model. A timeline's end travels from its director through the helper's event to
 * StateAnimationFinishedEvent, which the panel listens to. Loading and unloading share _cts,
 * _lightingScene and _unloadSceneTask, which tell whether a load is running, a scene is up or an
 * unload is still under way.
 */
#include "ui/screens/squad/gacha/gacha_box_model.h"

#include <stdexcept>

#include "assets/asset_management/i_asset_management_facade.h"
#include "engine/animation/animator.h"
#include "engine/animation/playable_director.h"
#include "engine/render/components/camera.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "foundation/lifetime/task_utils.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/home/front_end_services.h"
#include "ui/screens/home/pitch_controller.h"

namespace orvo {

ORVO_REGISTER(GachaBoxAssetHelper) {
    type.Field("playableDirector", &GachaBoxAssetHelper::_playableDirector)
        .Field("tapVfxConfig", &GachaBoxAssetHelper::_tapVfxConfig)
        .Field("rarityVfxConfig", &GachaBoxAssetHelper::_rarityVfxConfig);
}

ORVO_REGISTER(UIGachaBoxModel) {
    type.Field("container", &UIGachaBoxModel::_container)
        .Field("gachaBoxModelConfig", &UIGachaBoxModel::_gachaBoxModelConfig)
        .Field("statePrefabs", &UIGachaBoxModel::_statePrefabs)
        .Field("stateTimelineObjects", &UIGachaBoxModel::_stateTimelineObjects)
        .Field("stage", &UIGachaBoxModel::_stage)
        .Field("stageAnchorName", &UIGachaBoxModel::_stageAnchorName)
        .Method("Hide", &UIGachaBoxModel::Hide);
}

// ---- GachaBoxAssetHelper

void GachaBoxAssetHelper::OnEnable() {
    // The lambda reads _state when the timeline stops, not when it subscribes, so a SetState that
    // follows this call still decides which state is reported.
    if (_playableDirector)
        _stopped = _playableDirector->Stopped().Subscribe(*this, [this](PlayableDirector&) {
            _timelineFinished.Invoke(_state);
        });
    // A tap effect left on from an earlier use would otherwise show again as soon as the state
    // comes back.
    for (auto& [rarity, effect] : _tapVfxConfig)
        if (effect)
            effect->SetActive(false);
}

void GachaBoxAssetHelper::OnDisable() {
    // Switched off by a state change: the timeline stops without reporting an end.
    _stopped.Dispose();
    if (_playableDirector) {
        // The subscription is already gone here, so this Stop cannot pass for a finished timeline.
        // Time 0 clears the position reached, so a state cut short does not keep its halfway
        // point.
        _playableDirector->Stop();
        _playableDirector->SetTime(0);
    }
}

// Shows the effect whose key is the rarity's name and hides the others; a rarity with no entry
// leaves them all off. The Loop helper ignores the call, and so does a helper that was never given
// a state, as _state starts as Loop.
void GachaBoxAssetHelper::ActivateRarityVFX(ContentRarity rarity) {
    if (_state == GachaBoxState::Loop)
        return;
    for (auto& [key, effect] : _rarityVfxConfig) {
        if (!effect)
            continue;
        // Switched off even when it is the wanted one, so that a repeated call turns it off and on
        // again instead of leaving it running.
        if (effect->IsActiveSelf())
            effect->SetActive(false);
        if (key == EnumName(rarity))
            effect->SetActive(true);
    }
}

void GachaBoxAssetHelper::PerformTap(ContentRarity rarity, glm::vec3 worldPoint) {
    for (auto& [key, effect] : _tapVfxConfig) {
        if (!effect)
            continue;
        if (effect->IsActiveSelf())
            effect->SetActive(false);
        if (key == EnumName(rarity)) {
            Transform& place = effect->GetTransform();
            // Takes x and y from the tap but keeps the effect's own depth: a tap at (2, 3, -10)
            // with the effect at z 5 puts it at (2, 3, 5). It is moved before it is switched on,
            // so it never shows at its old place.
            place.SetPosition({worldPoint.x, worldPoint.y, place.Position().z});
            effect->SetActive(true);
        }
    }
}

// ---- UIGachaBoxModel

Animator* UIGachaBoxModel::CurrentModelAnimator() const { return _currentModelAnimator.Get(); }

bool UIGachaBoxModel::HasLightingScene() const { return _lightingScene && _lightingScene->IsLoaded(); }

// Can be called for every opening: the scene is loaded each time, the helpers are built once. A
// cancelled load ends quietly, so the steps after it still run; the caller has to check for itself
// whether it is still wanted.
Task<> UIGachaBoxModel::Initialize(ContentRarity rarity) {
    // Fetched before the load, which hides the pitch through it.
    _pitchController = FrontEndServices::PitchController();
    co_await LoadLightingScene();
    if (!_gachaBoxStateHelpers) {
        _gachaBoxStateHelpers.emplace();
        SceneManager& scenes =
            GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
        SceneObject* parent = _container ? _container.Get() : &GetSceneObject();
        for (GachaBoxState state : {GachaBoxState::Appear, GachaBoxState::Loop, GachaBoxState::Reveal}) {
            auto entry = _statePrefabs.find(EnumName(state));
            // A state without a prefab, or whose prefab has no helper component, gets no entry in
            // the map. If that state is Appear, no current helper is chosen here.
            if (entry == _statePrefabs.end() || !entry->second)
                continue;
            const Ref<SceneObject>& prefab = entry->second;
            Ref<SceneObject> made = scenes.Instantiate(*prefab, parent);
            made->GetTransform().SetLocalPosition(glm::vec3(0));
            made->GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
            made->GetTransform().SetLocalScale(glm::vec3(1));
            auto* helper = made->GetComponent<GachaBoxAssetHelper>();
            if (helper == nullptr)
                continue;
            helper->SetState(state);
            // Appear is the state an opening starts with, so the other helpers wait switched off
            // until SetGachaBoxState picks them.
            made->SetActive(state == GachaBoxState::Appear);
            (*_gachaBoxStateHelpers)[state] = Ref<GachaBoxAssetHelper>(helper);
            if (state == GachaBoxState::Appear)
                _currentGachaStateHelper = Ref<GachaBoxAssetHelper>(helper);
        }
    }
    // Cleared first so that a second Initialize does not report each finished timeline twice. This
    // also restores the subscriptions that OnDisable dropped; enabling the object again does not.
    _helperSubscriptions.clear();
    for (auto& [state, helper] : *_gachaBoxStateHelpers)
        if (helper)
            _helperSubscriptions.push_back(helper->TimelineFinishedEvent().Subscribe(
                *this, [this](GachaBoxState finished) { _stateAnimationFinished.Invoke(finished); }));
    EnableGachaModelByRarity(rarity);
}

void UIGachaBoxModel::OnDisable() { _helperSubscriptions.clear(); }

Task<> UIGachaBoxModel::LoadLightingScene() {
    // The scene is loaded and unloaded by the same name, so a quick reopening waits for the unload
    // to end before it asks for the scene again.
    if (_unloadSceneTask && !_unloadSceneTask->IsCompleted()) {
        try {
            co_await *_unloadSceneTask;
        } catch (const std::exception&) {
            // The last unload's failure belongs to the last opening.
        }
    }
    // The local copy identifies this load. Comparing it with _cts later shows whether the load is
    // still the current one, because an unload empties _cts and a newer load puts its own source
    // there.
    std::shared_ptr<CancellationSource> source =
        TaskUtils::RefreshCancellationTokenSource(_cts, GetDestroyCancellationToken());
    SceneManager& scenes = GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    // Noted before the load, so that UnloadLightingScene can make this scene active again.
    _previousActiveScene = scenes.ActiveScene();
    Ref<UIManager> manager = UIManager::Instance();
    if (!manager)
        throw std::runtime_error("UIGachaBoxModel: no UIManager to load the lighting scene through");
    try {
        Ref<Scene> scene = co_await manager->AssetFacade().LoadScene(_lightingSceneAssetName, LoadSceneMode::Additive,
                                                                     source->Token());
        // A load can finish although it was cancelled in the meantime; it then takes the cancelled
        // path and neither moves the stage nor hides the pitch.
        source->Token().ThrowIfCancelled();
        _lightingScene = scene;
    } catch (const OperationCancelled&) {
        // Clears the member only if it still holds this load's source, so a newer load keeps its
        // own.
        if (_cts == source)
            _cts.reset();
        co_return;  // hidden, or loaded again, meanwhile: ends quietly
    }
    if (_lightingScene && _lightingScene->IsLoaded()) {
        scenes.SetActiveScene(*_lightingScene);
        // Looks at the scene's root objects only; an anchor deeper in the scene is not found, and
        // the stage then stays where it is.
        if (_stage)
            for (const auto& root : _lightingScene->RootObjects())
                if (root->GetName() == _stageAnchorName)
                    _stage->SetParent(root.get(), false);
        if (_pitchController != nullptr)
            _pitchController->SetRootObjectsActiveStatus(false);
    }
    // An empty _cts means that no load is running. UnloadLightingScene depends on this: with a
    // source still there it would cancel instead of unloading the scene.
    if (_cts == source)
        _cts.reset();
}

void UIGachaBoxModel::ReturnStage() {
    if (_stage && _stage->Parent() != &GetSceneObject())
        _stage->SetParent(&GetSceneObject(), false);
}

// Ends either a running load, by cancelling it, or a loaded scene, by unloading it. With neither,
// it still puts back the stage, the active scene and the pitch, so a second call does no harm.
void UIGachaBoxModel::UnloadLightingScene() {
    // Must come before the unload: the stage hangs under a root of the lighting scene and would go
    // with it.
    ReturnStage();
    if (_cts) {
        // Moved out before Cancel, so that a load resuming inside that call finds _cts no longer
        // its own.
        std::shared_ptr<CancellationSource> loading = std::move(_cts);
        loading->Cancel();
    } else if (_lightingScene && _lightingScene->IsLoaded()) {
        // The task is kept for the next LoadLightingScene to wait on.
        if (Ref<UIManager> manager = UIManager::Instance())
            _unloadSceneTask.emplace(manager->AssetFacade().UnloadScene(_lightingSceneAssetName));
    }
    _lightingScene = {};
    SceneManager& scenes = GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
    if (_previousActiveScene != nullptr && _previousActiveScene->IsLoaded())
        scenes.SetActiveScene(*_previousActiveScene);
    if (_pitchController != nullptr)
        _pitchController->SetRootObjectsActiveStatus(true);
}

// Switches to the model whose key is the rarity's name and starts its idle animation from the
// beginning. The model is turned off and on even if it already shows, and the rarity is remembered
// for later state changes.
void UIGachaBoxModel::EnableGachaModelByRarity(ContentRarity rarity) {
    if (!_currentGachaStateHelper)
        throw std::runtime_error("Tried to enable a gacha model with no state helper available. This shouldn't happen!");
    for (auto& [key, model] : _gachaBoxModelConfig) {
        if (!model)
            continue;
        if (model->IsActiveSelf())
            model->SetActive(false);
        if (key == EnumName(rarity)) {
            model->SetActive(true);
            if (Animator* animator = model->GetComponentInChildren<Animator>()) {
                _currentModelAnimator = Ref<Animator>(animator);
                animator->Play(_idleAnimationName, 0, 0.0f);
            }
        }
    }
    // Goes to the current helper alone, so a state change has to choose its helper before calling
    // this.
    _currentGachaStateHelper->ActivateRarityVFX(rarity);
    _currentRarity = rarity;
}

void UIGachaBoxModel::SetGachaBoxState(GachaBoxState state) {
    if (_gachaBoxStateHelpers) {
        for (auto& [key, helper] : *_gachaBoxStateHelpers) {
            if (!helper)
                continue;
            // Switching the old helper off runs its OnDisable, which stops its timeline without a
            // report. Going from Appear to Loop early therefore sends no finished event for
            // Appear.
            helper->GetSceneObject().SetActive(key == state);
            if (key == state)
                _currentGachaStateHelper = helper;
        }
    }
    // Runs after the helper has changed, so the rarity effects appear on the new state's helper.
    EnableGachaModelByRarity(_currentRarity);
    for (auto& [key, object] : _stateTimelineObjects)
        if (object)
            object->SetActive(key == EnumName(state));
}

// The model's tap animation plays in any state, but the tap effect needs the Loop helper to be
// active. A caller that taps and then changes state must do it in that order.
void UIGachaBoxModel::PerformTap(ContentRarity gachaRarity, glm::vec2 screenPosition) {
    if (_currentModelAnimator)
        _currentModelAnimator->Play(_tapAnimationName, 0, 0.0f);
    if (!_gachaBoxStateHelpers)
        return;
    auto loop = _gachaBoxStateHelpers->find(GachaBoxState::Loop);
    if (loop == _gachaBoxStateHelpers->end() || !loop->second || !loop->second->GetSceneObject().IsActiveSelf())
        return;
    // Without a main camera the effect is placed at x 0 and y 0. The depth does not matter here,
    // as the helper keeps its own.
    glm::vec3 world(0);
    if (Camera* camera = Camera::Main())
        world = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, 0});
    loop->second->PerformTap(gachaRarity, world);
}

void UIGachaBoxModel::UpgradeGachaBox(ContentRarity newRarity) {
    if (_currentModelAnimator)
        _currentModelAnimator->Play(_idleAnimationName, 0, 0.0f);
    EnableGachaModelByRarity(newRarity);
}

}  // namespace orvo
