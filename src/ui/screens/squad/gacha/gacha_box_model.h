// The gacha box on its stage: a lighting scene ("GachaLighting") loaded on top of the front-end stadium,
// one box model per rarity, and one state helper per box state (appear, loop, reveal), each owning that
// state's timeline and its rarity and tap effects and reporting when its timeline has stopped.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/cancellation.h"
#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"
#include "metagame/model/data/meta_enums.h"

namespace orvo {

class Animator;
class IPitchController;
class PlayableDirector;
class Scene;

enum class GachaBoxState : std::int32_t { Appear = 0, Loop = 1, Reveal = 2 };
ORVO_ENUM(GachaBoxState, Appear, Loop, Reveal)

class GachaBoxAssetHelper : public Behaviour {
public:
    void SetState(GachaBoxState state) { _state = state; }
    GachaBoxState State() const { return _state; }
    void ActivateRarityVFX(ContentRarity rarity);
    void PerformTap(ContentRarity rarity, glm::vec3 worldPoint);
    Event<GachaBoxState>& TimelineFinishedEvent() { return _timelineFinished; }

    Ref<PlayableDirector> _playableDirector;
    /// By the rarity's name ("Epic").
    std::map<std::string, Ref<SceneObject>> _tapVfxConfig;
    std::map<std::string, Ref<SceneObject>> _rarityVfxConfig;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    GachaBoxState _state = GachaBoxState::Loop;
    Disposable _stopped;
    Event<GachaBoxState> _timelineFinished;
    ORVO_TYPE(GachaBoxAssetHelper, Behaviour);
};

class UIGachaBoxModel : public Behaviour {
public:
    /// Loads the lighting scene, builds the state helpers once and shows the box of that rarity.
    Task<> Initialize(ContentRarity rarity);
    void SetGachaBoxState(GachaBoxState state);
    void PerformTap(ContentRarity gachaRarity, glm::vec2 screenPosition);
    void UpgradeGachaBox(ContentRarity newRarity);
    /// Unloads the lighting scene.
    void Hide() { UnloadLightingScene(); }
    void UnloadLightingScene();
    Event<GachaBoxState>& StateAnimationFinishedEvent() { return _stateAnimationFinished; }

    GachaBoxAssetHelper* CurrentStateHelper() const { return _currentGachaStateHelper.Get(); }
    ContentRarity CurrentRarity() const { return _currentRarity; }
    Animator* CurrentModelAnimator() const;
    bool HasLightingScene() const;

    // Authored.
    Ref<SceneObject> _container;
    /// By the rarity's and the state's names.
    std::map<std::string, Ref<SceneObject>> _gachaBoxModelConfig;
    std::map<std::string, Ref<SceneObject>> _statePrefabs;
    std::map<std::string, Ref<SceneObject>> _stateTimelineObjects;
    /// The part of the box's world that stands on the lighting scene's stage while it is loaded.
    Ref<SceneObject> _stage;
    std::string _stageAnchorName = "GachaStage";

    static constexpr const char* _lightingSceneAssetName = "GachaLighting";
    static constexpr const char* _idleAnimationName = "Idle";
    static constexpr const char* _tapAnimationName = "Tap";

protected:
    void OnDisable() override;

private:
    Task<> LoadLightingScene();
    void EnableGachaModelByRarity(ContentRarity rarity);
    void ReturnStage();

    std::optional<std::map<GachaBoxState, Ref<GachaBoxAssetHelper>>> _gachaBoxStateHelpers;
    Ref<GachaBoxAssetHelper> _currentGachaStateHelper;
    ContentRarity _currentRarity = ContentRarity::None;
    Ref<Animator> _currentModelAnimator;
    IPitchController* _pitchController = nullptr;
    Scene* _previousActiveScene = nullptr;
    Ref<Scene> _lightingScene;
    std::optional<Task<>> _unloadSceneTask;
    std::shared_ptr<CancellationSource> _cts;
    std::vector<Disposable> _helperSubscriptions;
    Event<GachaBoxState> _stateAnimationFinished;
    ORVO_TYPE(UIGachaBoxModel, Behaviour);
};

}  // namespace orvo
