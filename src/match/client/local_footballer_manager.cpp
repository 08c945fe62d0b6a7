/*
 * Prepares a local model for every footballer of both line-ups and finds the model that belongs to
 * a match footballer. Initialize loads the templates, instantiates them, strips them to the
 * components worth keeping and parks them inactive under this object. Each team's list holds the
 * outfield players in line-up order with the goalkeeper last, and the lookup depends on that
 * order. Until Initialize has finished a list may be empty, and lookups in it return null.
 */
#include "match/client/local_footballer_manager.h"

#include <algorithm>
#include <stdexcept>

#include "assets/asset_management/i_asset_management_facade.h"
#include "engine/animation/animator.h"
#include "engine/render/components/camera.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

ORVO_REGISTER(LocalFootballerManager) {}

// These are compared with the components' type names, so a renamed type would be stripped from the
// models.
LocalFootballerManager::LocalFootballerManager()
    : _componentsToKeep{"Transform", "MeshFilter", "MeshRenderer", "Rigidbody"} {}

Task<> LocalFootballerManager::Initialize(GameplayData data) {
    if (_assets == nullptr)
        throw std::logic_error("LocalFootballerManager: no asset facade to load the footballers' models from");
    // Both teams load side by side, and nothing is instantiated unless both succeed.
    auto [home, away] = co_await WhenAll(LoadTeamAsset(*_assets, data.homeTeam), LoadTeamAsset(*_assets, data.awayTeam));
    _homeTeamPlayerModelObjects = InstantiateFootballers(home);
    _awayTeamPlayerModelObjects = InstantiateFootballers(away);
}

// The team is taken by value so that the coroutine has its own copy, still valid for the error
// message after the wait.
Task<std::vector<std::shared_ptr<SceneObject>>> LocalFootballerManager::LoadTeamAsset(IAssetManagementFacade& assets,
                                                                                      GameTeamData team) {
    std::vector<Task<std::shared_ptr<SceneObject>>> loads;
    for (const GameSoccerPlayerData& player : team.SoccerPlayers)
        loads.push_back(assets.LoadAsset<SceneObject>(AssetKey(player.Character.PrefabName)));
    // Added last, which puts the goalkeeper at the end of the team's list.
    loads.push_back(assets.LoadAsset<SceneObject>(AssetKey(team.Goalkeeper.Character.PrefabName)));
    std::vector<std::shared_ptr<SceneObject>> templates = co_await WhenAll(std::move(loads));
    for (std::size_t i = 0; i < templates.size(); ++i)
        if (templates[i] == nullptr) {
            // Results stand in the order of the loads, so with four outfield players index 4 is
            // the goalkeeper's.
            const std::string& key = i < team.SoccerPlayers.size() ? team.SoccerPlayers[i].Character.PrefabName
                                                                   : team.Goalkeeper.Character.PrefabName;
            throw std::runtime_error("the footballer model \"" + key + "\" could not be loaded");
        }
    co_return templates;
}

std::vector<Ref<SceneObject>> LocalFootballerManager::InstantiateFootballers(
    const std::vector<std::shared_ptr<SceneObject>>& templates) {
    SceneManager& scenes = SceneManager::Main();
    Ref<SceneObject> temp = scenes.CreateObject("temp");
    temp->SetParent(&GetSceneObject(), false);
    temp->SetActive(false);  // the instances wake up only when a presentation shows them
    std::vector<Ref<SceneObject>> instances;
    for (const auto& original : templates) {
        Ref<SceneObject> instance = scenes.Instantiate(*original, temp.Get());
        // Moves the instance from the temporary parent to this object, which has to happen before
        // that parent is destroyed below.
        SetupPlayerGameObjectInstance(*instance);
        instances.push_back(instance);
    }
    Destroy(*temp);
    return instances;
}

void LocalFootballerManager::SetupPlayerGameObjectInstance(SceneObject& instance) {
    CleanupModelComponentsHelper(instance);
    instance.SetParent(&GetSceneObject(), false);
    instance.SetActive(false);
}

void LocalFootballerManager::CleanupModelComponentsHelper(SceneObject& instance) {
    // Collected first and destroyed afterwards, so the component list is not altered while it is
    // being walked. Only the instance's own components are stripped, not those of its children.
    std::vector<Component*> strip;
    for (const auto& component : instance.Components())
        if (std::find(_componentsToKeep.begin(), _componentsToKeep.end(), component->GetType().Name()) ==
            _componentsToKeep.end())
            strip.push_back(component.get());
    for (Component* component : strip)
        Destroy(*component);
    int layer = LayerNames::NameToLayer(CelebrationLayer);
    for (const auto& child : instance.Children()) {
        // Only children with an Animator stay visible; the others are switched off and keep their
        // layer.
        if (child->GetComponent<Animator>() == nullptr) {
            child->SetActive(false);
            continue;
        }
        if (layer < 0)
            continue;  // a build without the celebration layer draws the models on their own layers
        child->SetLayer(layer);
        // The layer is set one level further down and no deeper.
        for (const auto& grandChild : child->Children())
            grandChild->SetLayer(layer);
    }
    // The instance waits under an inactive parent: its cameras are searched for by their own active state.
    for (Camera* camera : instance.GetComponentsInChildren<Camera>(true))
        camera->GetSceneObject().SetActive(false);
}

SceneObject* LocalFootballerManager::GetLocalFootballerFromBasePlayer(const IReadOnlyBasePlayer& player) const {
    const std::vector<Ref<SceneObject>>& team = GetFootballersInTeam(player.TeamSide());
    if (team.empty())
        return nullptr;
    // The goalkeeper is found by position in the list, not by player index.
    if (player.AsGoalKeeper() != nullptr)
        return team.back().Get();
    std::int32_t index = player.PlayerIndex();
    // The added 1 keeps the goalkeeper's slot out of reach. In a list of five, index 3 gives 4 >=
    // 5 and passes, while index 4 gives 5 >= 5 and returns null.
    if (index < 0 || static_cast<std::size_t>(index) + 1 >= team.size())
        return nullptr;
    return team[static_cast<std::size_t>(index)].Get();
}

const std::vector<Ref<SceneObject>>& LocalFootballerManager::GetFootballersInTeam(TeamSide side) const {
    // Any side other than Home gets the away list.
    return side == TeamSide::Home ? _homeTeamPlayerModelObjects : _awayTeamPlayerModelObjects;
}

}  // namespace orvo
