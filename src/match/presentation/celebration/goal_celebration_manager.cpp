/*
 * Initialize gathers the ids both squads use, loads each celebration once and keeps an inactive
 * instance of it under its id. Play closes the celebration under way, finds the scorer's model and
 * the instance, places both at the side's spots and hands over to the component.
 * _currentPlayingComponent remembers which instance has to be closed next. Play depends on the
 * footballer manager that Initialize stores last, so until a first Initialize has finished it
 * returns null.
 */
#include "match/presentation/celebration/goal_celebration_manager.h"

#include "assets/asset_management/asset_management_facade.h"
#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(GoalCelebrationManager) {
    type.Field("_footballerSpawnPointHomeTransform",
               &GoalCelebrationManager::_footballerSpawnPointHomeTransform)
        .Field("_footballerSpawnPointAwayTransform",
               &GoalCelebrationManager::_footballerSpawnPointAwayTransform)
        .Field("_celebrationHomeTransform", &GoalCelebrationManager::_celebrationHomeTransform)
        .Field("_celebrationAwayTransform", &GoalCelebrationManager::_celebrationAwayTransform);
}

namespace {

class CatalogueCelebrations : public ICelebrationSource {
public:
    Task<std::shared_ptr<SceneObject>> LoadCelebration(const std::string& key) override {
        co_return co_await AssetManagementFacade::Instance().LoadAsset<SceneObject>(AssetKey(key));
    }
};

// An unset spot leaves the object where it stands.
void Place(SceneObject& object, const Ref<SceneObject>& spot) {
    if (SceneObject* at = spot.Get()) {
        object.GetTransform().SetPosition(at->GetTransform().Position());
        object.GetTransform().SetRotation(at->GetTransform().Rotation());
    }
}

}  // namespace

// The data is taken by value because the coroutine can suspend at each load, when a caller's
// object might already be gone.
Task<> GoalCelebrationManager::Initialize(GameplayData gameplayData,
                                          presentation::LocalFootballerManager* localFootballer) {
    static CatalogueCelebrations catalogue;
    ICelebrationSource& from = source != nullptr ? *source : catalogue;
    _gameplayData = std::move(gameplayData);
    _gcDict.clear();
    _gcOverrideAnimsDict.clear();
    std::vector<std::string> ids, overrides;
    auto collect = [&](const GoalCelebrationGameData& data) {
        if (!data.GoalCelebrationId.empty()) {
            ids.push_back(data.GoalCelebrationId);
        }
        if (data.GoalCelebrationOverrideId && !data.GoalCelebrationOverrideId->empty()) {
            overrides.push_back(*data.GoalCelebrationOverrideId);
        }
    };
    for (const GameTeamData* team : {&_gameplayData.homeTeam, &_gameplayData.awayTeam}) {
        for (const GameSoccerPlayerData& player : team->SoccerPlayers) {
            collect(player.GoalCelebrationData);
        }
        collect(team->Goalkeeper.GoalCelebrationData);  // a goalkeeper may score too
    }
    // These two are added whatever the squads use, so an own goal and the fallback in Play do not
    // depend on a player having chosen them.
    ids.push_back(GoalCelebrationGameData::OwnGoalReactId);
    ids.push_back(GoalCelebrationGameData::DefaultGoalCelebrationId);  // what a missing celebration plays

    for (const std::string& id : ids) {
        // Squads often share an id: for A, B, A the second A is skipped. An id that failed is not
        // in the map, so its repeat is tried and warned about again.
        if (_gcDict.count(id) != 0) {
            continue;
        }
        std::shared_ptr<SceneObject> asset = co_await from.LoadCelebration(id);
        GoalCelebrationComponent* component =
            asset != nullptr ? asset->GetComponent<GoalCelebrationComponent>() : nullptr;
        // Covers both a failed load and a template that lacks the component.
        if (component == nullptr) {
            Log::Warning("GoalCelebrationManager",
                         "celebration \"{}\" is not in the catalogue; the default plays instead", id);
            continue;
        }
        Ref<SceneObject> instance = SceneManager::Main().Instantiate(*asset, &GetSceneObject());
        GoalCelebrationComponent* placed =
            instance != nullptr ? instance->GetComponent<GoalCelebrationComponent>() : nullptr;
        if (placed == nullptr) {
            continue;
        }
        placed->Initialize(id);
        // The instance waits inactive under this object until the component's Play activates it,
        // which starts its timeline.
        instance->SetActive(false);
        _gcDict[id] = Ref<GoalCelebrationComponent>(placed);
    }
    // HasOverride tests only whether the id is present, so an override no squad member brought is
    // ignored by Play.
    for (const std::string& id : overrides) {
        if (_gcOverrideAnimsDict.count(id) != 0) {
            continue;
        }
        _gcOverrideAnimsDict[id] = true;
    }
    _localFootballerManager = localFootballer;
}

GoalCelebrationComponent* GoalCelebrationManager::Play(const std::string& goalCelebrationId,
                                                       NetworkBehaviourID soccerPlayerId,
                                                       const std::optional<std::string>& overrideId) {
    // With no runner, an unknown id or a behaviour that is not a player, the result is null and
    // the celebration under way keeps running, since the other overload is not reached.
    NetworkBehaviour* behaviour =
        _networkRunner != nullptr ? _networkRunner->FindBehaviour(soccerPlayerId) : nullptr;
    const auto* scorer = dynamic_cast<const IReadOnlyBasePlayer*>(behaviour);
    return scorer != nullptr ? Play(goalCelebrationId, *scorer, overrideId) : nullptr;
}

GoalCelebrationComponent* GoalCelebrationManager::Play(const std::string& goalCelebrationId,
                                                       const IReadOnlyBasePlayer& scorer,
                                                       const std::optional<std::string>& overrideId) {
    // Closed before the new one is set up, because closing hides the old model and that may be the
    // same footballer, or the same instance, about to be shown. Stop goes first so the original
    // clips are back before the instance is reused.
    if (GoalCelebrationComponent* current = _currentPlayingComponent.Get()) {
        current->Stop();
        current->CleanupAndDisable();
    }
    _currentPlayingComponent = Ref<GoalCelebrationComponent>();
    SceneObject* model = _localFootballerManager != nullptr
                             ? _localFootballerManager->GetLocalFootballerFromBasePlayer(scorer)
                             : nullptr;
    auto found = _gcDict.find(goalCelebrationId);
    // An id that was never loaded, or whose instance has since been destroyed, falls back to the
    // default, which is checked the same way below.
    if (found == _gcDict.end() || found->second == nullptr) {
        found = _gcDict.find(GoalCelebrationGameData::DefaultGoalCelebrationId);
    }
    // The previous celebration is already closed at this point, so a null result leaves none
    // current.
    if (model == nullptr || found == _gcDict.end() || found->second == nullptr) {
        return nullptr;  // nothing to show: the goal-celebration state runs on without a celebration
    }
    bool away = scorer.TeamSide() == TeamSide::Away;
    Place(*model, away ? _footballerSpawnPointAwayTransform : _footballerSpawnPointHomeTransform);
    GoalCelebrationComponent* celebration = found->second.Get();
    _currentPlayingComponent = found->second;
    // The component's Play then moves the celebration to the model's position, so what lasts from
    // this spot is its rotation.
    Place(celebration->GetSceneObject(), away ? _celebrationAwayTransform : _celebrationHomeTransform);
    // An override is a state of the footballer's own animator; one the model does not have is not played.
    std::string clip =
        overrideId && !overrideId->empty() && HasOverride(*overrideId) ? *overrideId : std::string();
    Animator* animator = model->GetComponentInChildren<Animator>(true);
    // With the clip cleared, the celebration plays the timeline's own clips instead.
    if (!clip.empty() && animator != nullptr && !animator->HasState(0, Animator::StringToHash(clip))) {
        clip.clear();
    }
    celebration->Play(*model, scorer.TeamSide(), clip, cameras);
    return celebration;
}

// Forgets the celebration as well as hiding it, so Current gives null and the next Play finds
// nothing to close.
void GoalCelebrationManager::CleanupAndDisable() {
    if (GoalCelebrationComponent* current = _currentPlayingComponent.Get()) {
        current->CleanupAndDisable();
    }
    _currentPlayingComponent = Ref<GoalCelebrationComponent>();
}

}  // namespace orvo
