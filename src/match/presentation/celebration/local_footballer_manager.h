// The local footballer models of a match: the characters the client shows in celebrations and after the
// match, per side, outfield models in index order and the goalkeeper's last.
#pragma once
#include <array>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

// Its own namespace: the client's module has a behaviour of the same name (the models it loads), and two
// classes of one name in one program would share one set of symbols.
namespace presentation {

class LocalFootballerManager {
public:
    void SetFootballersInTeam(TeamSide side, std::vector<Ref<SceneObject>> models);
    /// Empty for a side other than Home or Away.
    const std::vector<Ref<SceneObject>>& GetFootballersInTeam(TeamSide side) const;
    /// The side's last model for a goalkeeper, else the model at the footballer's index; null when the
    /// side has no such model.
    SceneObject* GetLocalFootballerFromBasePlayer(const IReadOnlyBasePlayer& player) const;

private:
    std::array<std::vector<Ref<SceneObject>>, 2> _models;
};

}  // namespace presentation
}  // namespace orvo
