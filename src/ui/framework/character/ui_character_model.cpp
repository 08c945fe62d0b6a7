/*
 * Shows one character prefab under a container and plays goal celebrations on it. Config and skin
 * requests both end in ShowModel, which loads, instantiates and strips the prefab and finds its
 * animator, prop bone and renderers; ReleaseModel undoes that. A celebration has its own path:
 * PlayCelebration loads a clip, runs it in a playable graph, lowers the menu music and adds a
 * sound emitter, Update loops the clip, and CleanupCelebration reverses it. Both paths check after
 * loading whether the result is still wanted, because another request or destruction can come
 * during the wait.
 */
#include "ui/framework/character/ui_character_model.h"

#include <algorithm>
#include <stdexcept>

#include "assets/asset_management/asset_management_facade.h"
#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/skinned_mesh_renderer.h"
#include "engine/render/skinned_clip_asset.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "foundation/audio/runtime_manager.h"
#include "foundation/audio/studio_event_emitter.h"
#include "foundation/lifetime/task_utils.h"
#include "metagame/model/configs/character_configs.h"
#include "ui/framework/manager/ui_manager.h"

namespace orvo {

ORVO_REGISTER(UICharacterModel) {
    type.Field("container", &UICharacterModel::_container)
        .Field("menuMusicVolumeModifierDuringCelebrationAudio",
               &UICharacterModel::_menuMusicVolumeModifierDuringCelebrationAudio);
}

// The two animator parameter names are hashed once here instead of at each use.
UICharacterModel::UICharacterModel()
    : _componentsToKeep{"Transform", "MeshFilter", "MeshRenderer", "Rigidbody", "CapsuleCollider"},
      _speedParameter(Animator::StringToHash("Speed")),
      _randomParameter(Animator::StringToHash("Random")) {}

void UICharacterModel::Awake() {
    // Read once: this is the base for the lowered volume and the value restored after a
    // celebration.
    if (!RuntimeManager::TryGetMenuMusicVolume(_menuMusicVolumeOriginal))
        _menuMusicVolumeOriginal = 0;
}

// Picks the facade set on this object, else the UI manager's, else the global one. It is asked
// again at unload time, so the choice must not change while an asset is held, or the use would go
// back to a different facade.
IAssetManagementFacade& UICharacterModel::Assets() const {
    if (_assets != nullptr)
        return *_assets;
    if (Ref<UIManager> manager = UIManager::Instance())
        return manager->AssetFacade();
    return AssetManagementFacade::Instance();
}

void UICharacterModel::SetContainer(Transform* container) {
    _container = Ref<Transform>(container);
    // A model already shown moves to the new container; with a null container it stays where it
    // is.
    if (_characterAsset && container != nullptr)
        _characterAsset->SetParent(&container->GetSceneObject(), false);
}

Task<> UICharacterModel::SetCharacterConfig(const CharacterConfig* config) {
    // No config leaves the present model in place; it does not clear it.
    if (config == nullptr)
        return Task<>::CompletedTask();
    return ShowModel(config->CharacterFrontendPrefabAddressableAssetName);
}

Task<> UICharacterModel::SetCharacterSkin(const CharacterSkinConfig* config) {
    if (config == nullptr)
        return Task<>::CompletedTask();
    return ShowModel(config->SkinAddressableAssetName);
}

// The name is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone.
Task<> UICharacterModel::ShowModel(std::string name) {
    // An empty _assetName means nothing is shown or loading. The local `done` keeps the completion
    // source alive if another request replaces _loadDone during the wait.
    if (!_assetName.empty() && name == _assetName) {
        // Shown already, or still loading: a repeat waits for that load rather than cancelling it.
        if (std::shared_ptr<TaskCompletionSource<bool>> done = _loadDone; done && !done->IsCompleted())
            co_await done->GetTask();
        co_return;
    }
    std::shared_ptr<CancellationSource> source =
        TaskUtils::RefreshCancellationTokenSource(_cts, GetDestroyCancellationToken());
    // Must come before _assetName is set, since ReleaseModel clears it.
    ReleaseModel();
    // Callers waiting on the earlier load are woken here, as that load's model will not be shown.
    if (_loadDone && !_loadDone->IsCompleted())
        _loadDone->TrySetResult(false);
    _assetName = name;
    auto done = std::make_shared<TaskCompletionSource<bool>>();
    _loadDone = done;
    const CancellationToken token = source->Token();
    // Held across the wait, so a load that comes to nothing is given back to the same facade it
    // came from.
    IAssetManagementFacade& assets = Assets();
    const AssetKey key(name);
    std::shared_ptr<SceneObject> prototype;
    try {
        prototype = co_await assets.LoadAsset<SceneObject>(key, token);
    } catch (const OperationCancelled&) {
        // Superseded (or the view destroyed): the load's use goes back and nothing is shown.
        assets.UnloadAsset(key);
        // _assetName is left alone: it may already hold the name of the request that took over.
        done->TrySetResult(false);
        co_return;
    } catch (const std::exception& error) {
        assets.UnloadAsset(key);
        done->TrySetResult(false);
        // Cleared only if no other request has changed it meanwhile; an empty name lets the same
        // asset be asked for again.
        if (_assetName == name)
            _assetName.clear();
        throw std::runtime_error(std::string("Failed to load asset name into UICharacterModel with exception: ") +
                                 error.what());
    }
    // A load can complete although it was cancelled in the meantime, without throwing, so the
    // token is tested again. Only a prototype that arrived has a use to give back.
    if (token.IsCancellationRequested() || IsDestroyed()) {
        if (prototype)
            assets.UnloadAsset(key);
        done->TrySetResult(false);
        co_return;
    }
    if (!prototype) {
        // The load failed and gave its use back itself; a later request for the name tries again.
        _assetName.clear();
        done->TrySetResult(false);
        co_return;
    }
    try {
        SceneManager& scenes =
            GetSceneObject().Manager() != nullptr ? *GetSceneObject().Manager() : SceneManager::Main();
        SceneObject* parent = _container ? &_container->GetSceneObject() : &GetSceneObject();
        Ref<SceneObject> instance = scenes.Instantiate(*prototype, parent);
        // _assetName is what was asked for; _heldAssetName is what ReleaseModel must unload. They
        // differ while a load is running.
        _heldAssetName = name;
        _characterAsset = instance;
        Transform& placed = instance->GetTransform();
        placed.SetLocalPosition(glm::vec3(0));
        // glm's quaternion constructor takes w first, so this is the identity rotation.
        placed.SetLocalRotation(glm::quat(1, 0, 0, 0));
        placed.SetLocalScale(glm::vec3(1));
        StripInstance(*instance);
        FindPropBone();
        PlayIdle();
        instance->SetActive(true);
    } catch (const std::exception& error) {
        // Also clears _assetName, so a later request for this name starts a new load instead of
        // counting as shown.
        ReleaseModel();
        done->TrySetResult(false);
        throw std::runtime_error(std::string("Failed to load asset name into UICharacterModel with exception: ") +
                                 error.what());
    }
    TaskUtils::RefreshCancellationTokenSource(_cts, GetDestroyCancellationToken());
    // Completed last, so callers waiting for the same name resume with the model in place.
    done->TrySetResult(true);
}

// Can be called with nothing shown. A load still running is not unloaded here, because
// _heldAssetName is set only after instantiation; that load gives back its own use.
void UICharacterModel::ReleaseModel() {
    if (!_heldAssetName.empty()) {
        Assets().UnloadAsset(AssetKey(_heldAssetName));
        _heldAssetName.clear();
    }
    if (_characterAsset)
        Destroy(*_characterAsset);
    _characterAsset = {};
    _animator = {};
    _propBone = {};
    _skinnedMeshRenderers.clear();
    _assetName.clear();
}

void UICharacterModel::StripInstance(SceneObject& instance) {
    // Components are collected first and destroyed afterwards, so the list is not changed while it
    // is being walked. Only the root's own components are stripped, by type name.
    std::vector<Component*> strip;
    for (const auto& component : instance.Components())
        if (std::find(_componentsToKeep.begin(), _componentsToKeep.end(), component->GetType().Name()) ==
            _componentsToKeep.end())
            strip.push_back(component.get());
    for (Component* component : strip)
        Destroy(*component);
    // Direct children without an animator are switched off. If several have one, the last is used.
    for (const auto& child : instance.Children()) {
        if (Animator* animator = child->GetComponent<Animator>())
            _animator = Ref<Animator>(animator);
        else
            child->SetActive(false);
    }
    for (Camera* camera : instance.GetComponentsInChildren<Camera>())
        camera->GetSceneObject().SetActive(false);
    _skinnedMeshRenderers.clear();
    const std::uint32_t mask = RenderingLayers::MaskOf(_charactersUILabel);
    for (SkinnedMeshRenderer* renderer : instance.GetComponentsInChildren<SkinnedMeshRenderer>()) {
        renderer->SetUsesLightProbes(false);
        renderer->SetRenderingLayerMask(mask);
        _skinnedMeshRenderers.emplace_back(renderer);
    }
}

void UICharacterModel::FindPropBone() {
    _propBone = {};
    std::vector<SceneObject*> open{&GetSceneObject()};
    // With a container elsewhere the model is not a direct child of this object, so it is added as
    // a second start. If the container lies below this object the model may be visited twice,
    // which does not change the result.
    if (_characterAsset && _characterAsset->GetTransform().Parent() != &GetTransform())
        open.push_back(_characterAsset.Get());
    // Breadth-first over active objects, this one first.
    for (std::size_t i = 0; i < open.size(); ++i) {
        // Walked by index because push_back below can move the vector's storage and would
        // invalidate an iterator.
        SceneObject* object = open[i];
        // Skipping an inactive object skips its whole subtree, whose objects are not active in the
        // hierarchy either.
        if (!object->IsActiveInHierarchy())
            continue;
        if (object->Tag() == _propBoneTag) {
            _propBone = Ref<Transform>(&object->GetTransform());
            return;
        }
        for (const auto& child : object->Children())
            open.push_back(child.get());
    }
}

Transform* UICharacterModel::PropBone() const { return _propBone.Get(); }

Animator* UICharacterModel::GetAnimator() const { return _animator.Get(); }

void UICharacterModel::PlayIdle() {
    // Without a model, or with one that has no animator on a direct child, this and the animation
    // calls below do nothing.
    if (_animator)
        _animator->SetFloat(_speedParameter, 0.0f);
}

void UICharacterModel::PlayAnimation(const std::string& stateName) {
    if (_animator)
        _animator->Play(stateName);
}

void UICharacterModel::SetAnimationTrigger(const std::string& triggerName) {
    if (_animator)
        _animator->SetTrigger(triggerName);
}

void UICharacterModel::SetAnimationInteger(const std::string& name, int value) {
    if (_animator)
        _animator->SetInteger(name, value);
}

void UICharacterModel::InitRandomAnimation() {
    if (_animator)
        _animator->SetFloat(_randomParameter, Random::Main().Value());
}

void UICharacterModel::TriggerGoalCelebration(std::string clipId, std::string audioEventPath) {
    // Nobody awaits the task, so callers get no completion and no exception from it.
    PlayCelebration(std::move(clipId), std::move(audioEventPath)).Forget();
}

Task<> UICharacterModel::PlayCelebration(std::string clipId, std::string audioEventPath) {
    // A repeat of the current ID, playing or still loading, does not restart it. An empty ID
    // equals the state after a cleanup and returns here too.
    if (clipId == _currentGoalCelebrationID)
        co_return;
    // Must precede the assignment below, because the cleanup clears the current ID.
    CleanupCelebration();
    _currentGoalCelebrationID = clipId;
    IAssetManagementFacade& assets = Assets();
    const std::string key = _celebrationClipFolder + clipId;
    // This load takes no cancellation token; the ID comparison below does that work. If B is
    // requested while A loads, A resumes, finds B as the current ID and gives its clip back.
    std::shared_ptr<AnimationClipAsset> asset = co_await assets.LoadAsset<AnimationClipAsset>(AssetKey(key));
    if (IsDestroyed() || _currentGoalCelebrationID != clipId) {
        // Replaced, hidden or gone while loading: nothing plays, and the clip's use goes back.
        if (asset)
            assets.UnloadAsset(AssetKey(key));
        co_return;
    }
    if (!asset)
        throw std::runtime_error("There is no animation clip for celebration with ID " + clipId + "!");
    // Recorded once the clip is accepted; from here the cleanup unloads it, while the branch above
    // returns its own.
    _celebrationClipKey = key;
    std::shared_ptr<const SkeletalClip> clip = asset->Clip();
    if (_animator) {
        _animator->SetApplyRootMotion(false);
        _celebrationPlayableGraph = PlayableGraph::Create("Celebration_" + clipId);
        _celebrationClipPlayable = _celebrationPlayableGraph.CreateClipPlayable(clip);
        _celebrationPlayableGraph.SetOutput(*_animator, _celebrationClipPlayable);
        _celebrationPlayableGraph.Play();
    }
    // Computed from the original volume, not the current one, so celebrations in a row do not
    // lower it further: 0.8 with a modifier of 0.5 gives 0.4 each time.
    RuntimeManager::SetMenuMusicVolume(_menuMusicVolumeOriginal * _menuMusicVolumeModifierDuringCelebrationAudio);
    _musicTurnedDown = true;
    StudioEventEmitter& emitter = GetSceneObject().AddComponent<StudioEventEmitter>();
    emitter.Stop();
    emitter.SetEvent(audioEventPath);
    if (emitter.GetEventReference().IsNull())
        co_return;  // no sound; the music stays turned down until the cleanup
    try {
        emitter.Play();
    } catch (const std::exception&) {
        // A sound that cannot play leaves the celebration silent.
    }
}

void UICharacterModel::Update() {
    // Loops the clip by hand. A clip of 2 seconds found at 2.03 restarts from 0, and the extra
    // 0.03 is dropped.
    if (_celebrationPlayableGraph.IsValid() && _celebrationClipPlayable.IsValid() &&
        _celebrationClipPlayable.GetTime() >= _celebrationClipPlayable.Duration()) {
        _celebrationClipPlayable.SetTime(0);
        _celebrationPlayableGraph.Play();
    }
}

// Runs before a new celebration and on hide, disable and destroy. Each part tests its own state,
// so calling it with nothing playing, or twice, changes nothing.
void UICharacterModel::CleanupCelebration() {
    if (_celebrationClipPlayable.IsValid())
        _celebrationClipPlayable.Destroy();
    if (_celebrationPlayableGraph.IsValid()) {
        _celebrationPlayableGraph.Stop();
        _celebrationPlayableGraph.Destroy();
    }
    _celebrationClipPlayable = {};
    _celebrationPlayableGraph = {};
    // This also tells a clip load still in flight that it is no longer wanted: its ID will not
    // match when it resumes.
    _currentGoalCelebrationID.clear();
    if (!_celebrationClipKey.empty()) {
        Assets().UnloadAsset(AssetKey(_celebrationClipKey));
        _celebrationClipKey.clear();
    }
    if (auto* emitter = GetSceneObject().GetComponent<StudioEventEmitter>()) {
        emitter->Stop();
        Destroy(*emitter);
    }
    // The volume is restored only if this object lowered it; otherwise disabling an idle model
    // would overwrite a volume set elsewhere.
    if (_musicTurnedDown) {
        RuntimeManager::SetMenuMusicVolume(_menuMusicVolumeOriginal);
        _musicTurnedDown = false;
    }
}

void UICharacterModel::HideGoalCelebration() {
    // The celebration's graph is removed before the idle speed is set on the animator.
    CleanupCelebration();
    PlayIdle();
}

void UICharacterModel::OnDisable() {
    // With neither set, a load may be running and is left to finish. Calling ReleaseModel then
    // would clear _assetName, and a repeat of the same name would start a second load instead of
    // waiting for the first.
    if (!_heldAssetName.empty() || _characterAsset)
        ReleaseModel();
    CleanupCelebration();
}

void UICharacterModel::OnDestroy() {
    ReleaseModel();
    CleanupCelebration();
}

}  // namespace orvo
