// Local, inert models of both teams' footballers for the moments the match is not live (the goal
// celebration, the post-match stands): loaded and instantiated while the match is set up, stripped of all
// but their mesh, skeleton and animation, and kept hidden under the manager until a presentation needs one.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"
#include "match/core/bridge/gameplay_data.h"

namespace orvo {

class IAssetManagementFacade;
class IReadOnlyBasePlayer;

class LocalFootballerManager : public Behaviour {
public:
    LocalFootballerManager();

    void SetAssets(IAssetManagementFacade* assets) { _assets = assets; }
    /// Loads both teams' models (home, then away); ends with a failed load's error, keeping what was made.
    Task<> Initialize(GameplayData data);
    /// The model templates of a team: outfield footballers in line-up order, the goalkeeper last. All
    /// loads start before any is awaited.
    static Task<std::vector<std::shared_ptr<SceneObject>>> LoadTeamAsset(IAssetManagementFacade& assets,
                                                                         GameTeamData team);
    /// Instantiates `templates` in order, each stripped and hidden under the manager.
    std::vector<Ref<SceneObject>> InstantiateFootballers(const std::vector<std::shared_ptr<SceneObject>>& templates);
    void SetupPlayerGameObjectInstance(SceneObject& instance);
    void CleanupModelComponentsHelper(SceneObject& instance);

    /// The model of a match footballer (a goalkeeper's is its side's last); null for an index outside the
    /// line-up.
    SceneObject* GetLocalFootballerFromBasePlayer(const IReadOnlyBasePlayer& player) const;
    const std::vector<Ref<SceneObject>>& GetFootballersInTeam(TeamSide side) const;

    /// The layer the animated parts of a model are drawn on by the celebration's camera.
    static constexpr const char* CelebrationLayer = "GoalCelebration";

private:
    IAssetManagementFacade* _assets = nullptr;
    std::vector<Ref<SceneObject>> _homeTeamPlayerModelObjects, _awayTeamPlayerModelObjects;
    std::vector<std::string> _componentsToKeep;

    ORVO_TYPE(LocalFootballerManager, Behaviour);
};

}  // namespace orvo
