/*
 * Keeps one list of models per side, Home in slot 0 and Away in slot 1, and finds a player's model
 * by its place in that list; other sides are ignored or give an empty list.
 */
#include "match/presentation/celebration/local_footballer_manager.h"

namespace orvo::presentation {

void LocalFootballerManager::SetFootballersInTeam(TeamSide side, std::vector<Ref<SceneObject>> models) {
    if (side == TeamSide::Home || side == TeamSide::Away) {
        _models[side == TeamSide::Home ? 0 : 1] = std::move(models);
    }
}

const std::vector<Ref<SceneObject>>& LocalFootballerManager::GetFootballersInTeam(TeamSide side) const {
    static const std::vector<Ref<SceneObject>> none;
    if (side != TeamSide::Home && side != TeamSide::Away) {
        return none;
    }
    return _models[side == TeamSide::Home ? 0 : 1];
}

SceneObject* LocalFootballerManager::GetLocalFootballerFromBasePlayer(const IReadOnlyBasePlayer& player) const {
    const std::vector<Ref<SceneObject>>& models = GetFootballersInTeam(player.TeamSide());
    if (models.empty()) {
        return nullptr;
    }
    // The goalkeeper's model is the last in its list: with 11 models it is at index 10, whatever
    // the keeper's PlayerIndex.
    if (dynamic_cast<const IReadOnlyGoalKeeper*>(&player) != nullptr) {
        return models.back().Get();
    }
    std::int32_t index = player.PlayerIndex();
    // A negative index or one past the end gives null.
    return index >= 0 && static_cast<std::size_t>(index) < models.size() ? models[index].Get() : nullptr;
}

}  // namespace orvo::presentation
