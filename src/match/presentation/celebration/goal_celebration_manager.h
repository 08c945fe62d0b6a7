// The goal celebrations of a match: when the match is set up it loads one instance of every celebration
// the squads use (goalkeepers' too) plus the own-goal reaction, and the override clips; after a goal it
// stands the scorer's model at its side's spot and plays the celebration. Celebrations come from the
// content catalogue only, by key: one that is unknown or fails to load is left out with a warning, and a
// goal whose celebration is missing plays the default one, so a cosmetic never ends or stalls a match.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/presentation/celebration/goal_celebration_component.h"
#include "match/presentation/celebration/local_footballer_manager.h"

namespace orvo {

class IClassicCameraController;
class NetworkRunner;

/// Where celebrations come from: the asset catalogue in the game, a table in a test.
class ICelebrationSource {
public:
    virtual ~ICelebrationSource() = default;
    /// The celebration's template, or null when the key is unknown or its load failed.
    virtual Task<std::shared_ptr<SceneObject>> LoadCelebration(const std::string& key) = 0;
};

class GoalCelebrationManager : public Behaviour {
public:
    Ref<SceneObject> _footballerSpawnPointHomeTransform, _footballerSpawnPointAwayTransform;
    Ref<SceneObject> _celebrationHomeTransform, _celebrationAwayTransform;
    IClassicCameraController* cameras = nullptr;  // the match camera
    ICelebrationSource* source = nullptr;         // the asset catalogue when none is set

    Task<> Initialize(GameplayData gameplayData, presentation::LocalFootballerManager* localFootballer);
    void SetNetworkRunner(NetworkRunner* runner) { _networkRunner = runner; }
    /// The scorer is looked up by `soccerPlayerId` among the runner's behaviours.
    GoalCelebrationComponent* Play(const std::string& goalCelebrationId, NetworkBehaviourID soccerPlayerId,
                                   const std::optional<std::string>& goalCelebrationAnimOverrideId);
    /// The same with the scorer's view at hand.
    GoalCelebrationComponent* Play(const std::string& goalCelebrationId, const IReadOnlyBasePlayer& scorer,
                                   const std::optional<std::string>& goalCelebrationAnimOverrideId);
    void CleanupAndDisable();

    bool HasCelebration(const std::string& id) const { return _gcDict.count(id) != 0; }
    bool HasOverride(const std::string& id) const { return _gcOverrideAnimsDict.count(id) != 0; }
    std::size_t CelebrationCount() const { return _gcDict.size(); }
    GoalCelebrationComponent* Current() const { return _currentPlayingComponent.Get(); }

private:
    NetworkRunner* _networkRunner = nullptr;
    GameplayData _gameplayData;
    std::map<std::string, Ref<GoalCelebrationComponent>> _gcDict;
    std::map<std::string, bool> _gcOverrideAnimsDict;
    Ref<GoalCelebrationComponent> _currentPlayingComponent;
    presentation::LocalFootballerManager* _localFootballerManager = nullptr;

    ORVO_TYPE(GoalCelebrationManager, Behaviour);
};

}  // namespace orvo
