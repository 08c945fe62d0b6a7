// One footballer as a 3D model in a menu: the footballer information screen, the skin and celebration
// selects and the shop's preview. It loads the footballer's front-end model (or a skin's) by asset name,
// strips the copy down to what a menu needs, puts its meshes on the "CharactersUI" rendering layer, keeps
// the model's animator for idle, trigger and parameter animation, finds the ball bone, and plays goal
// celebrations: a clip loaded by id and looped through a playable graph, with the celebration's sound while
// the menu music is turned down. The lighting and any greying-out belong to the screens that use it.
//
// Loads: a request for another model cancels the one in flight, which ends quietly; a repeated request for
// the model still loading waits for that load, so the latest request is the one shown. The view holds one
// use of the model it shows and one of the celebration clip it plays, and gives each back when it lets go.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/playable_graph.h"
#include "engine/core/cancellation.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Animator;
class IAssetManagementFacade;
class SkinnedMeshRenderer;
class Transform;
struct CharacterConfig;
struct CharacterSkinConfig;

class UICharacterModel : public Behaviour {
public:
    UICharacterModel();

    /// Shows the config's front-end model; a missing config completes at once and changes nothing.
    Task<> SetCharacterConfig(const CharacterConfig* config);
    /// Shows the skin's model; a missing config completes at once.
    Task<> SetCharacterSkin(const CharacterSkinConfig* config);
    /// Shows the model of that asset name (what both setters do). Fails with "Failed to load asset name into
    /// UICharacterModel with exception: " and the cause when the model cannot be loaded; a load superseded
    /// by another request completes quietly without showing anything.
    Task<> ShowModel(std::string assetName);

    void PlayAnimation(const std::string& stateName);
    void SetAnimationTrigger(const std::string& triggerName);
    void SetAnimationInteger(const std::string& name, int value);
    /// The animator float "Random" := a random value in [0, 1].
    void InitRandomAnimation();
    /// The ball attach bone, or null.
    Transform* PropBone() const;

    /// Starts the celebration without waiting: its clip (the settings asset
    /// "Animation/Celebrations/<id>") looped over the model, and its sound.
    void TriggerGoalCelebration(std::string celebrationAnimationClipID, std::string audioEventPath);
    /// Ends the celebration and returns to idle.
    void HideGoalCelebration();
    /// Ends the celebration: its clip, its sound and the turned-down music.
    void CleanupGoalCelebration() { CleanupCelebration(); }
    /// Back to the standing idle.
    void PlayIdleAnimation() { PlayIdle(); }

    /// Where the model stands; the screen may move it (a lighting scene's stage).
    void SetContainer(Transform* container);
    /// The asset facade loads go through; by default the user interface's, else the process's.
    void SetAssets(IAssetManagementFacade* assets) { _assets = assets; }

    const std::string& AssetName() const { return _assetName; }
    Ref<SceneObject> CharacterAsset() const { return _characterAsset; }
    Animator* GetAnimator() const;
    const std::string& CurrentGoalCelebrationID() const { return _currentGoalCelebrationID; }
    const std::vector<Ref<SkinnedMeshRenderer>>& SkinnedMeshRenderers() const { return _skinnedMeshRenderers; }
    bool IsCelebrationPlaying() const { return _celebrationPlayableGraph.IsPlaying(); }
    double CelebrationTime() const { return _celebrationClipPlayable.GetTime(); }

    // Authored.
    Ref<Transform> _container;
    float _menuMusicVolumeModifierDuringCelebrationAudio = 0.25f;

    static constexpr const char* _propBoneTag = "ControlBallBone";
    static constexpr const char* _charactersUILabel = "CharactersUI";
    static constexpr const char* _celebrationClipFolder = "Animation/Celebrations/";

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    IAssetManagementFacade& Assets() const;
    Task<> PlayCelebration(std::string clipId, std::string audioEventPath);
    void ReleaseModel();
    void StripInstance(SceneObject& instance);
    void FindPropBone();
    void PlayIdle();
    void CleanupCelebration();

    IAssetManagementFacade* _assets = nullptr;
    float _menuMusicVolumeOriginal = 0;
    std::shared_ptr<CancellationSource> _cts;
    std::string _assetName;
    /// The name whose use the shown instance holds; empty when none is held.
    std::string _heldAssetName;
    /// Completes when the load of _assetName ends, shown or not.
    std::shared_ptr<TaskCompletionSource<bool>> _loadDone;
    Ref<SceneObject> _characterAsset;
    Ref<Animator> _animator;
    Ref<Transform> _propBone;
    std::vector<Ref<SkinnedMeshRenderer>> _skinnedMeshRenderers;
    std::string _currentGoalCelebrationID;
    /// The key of the celebration clip whose use is held; empty when none.
    std::string _celebrationClipKey;
    PlayableGraph _celebrationPlayableGraph;
    AnimationClipPlayable _celebrationClipPlayable;
    std::vector<std::string> _componentsToKeep;
    int _speedParameter = 0;
    int _randomParameter = 0;
    bool _musicTurnedDown = false;

    ORVO_TYPE(UICharacterModel, Behaviour);
};

}  // namespace orvo
