// The pitch of a match scene: where the ball starts and where each side's footballers stand.
#pragma once
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/behaviour.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

/// A point a footballer of `PlayerType` stands on at a kick-off; the kick-off taker's point is marked.
struct PlayerSpawnPoint {
    glm::vec3 Position{0};
    glm::quat Rotation{1, 0, 0, 0};
    GameplayPlayerType PlayerType = GameplayPlayerType::Freestyler;
    bool IsKickOffPoint = false;
    ORVO_STRUCT(PlayerSpawnPoint)
};

class PitchBehaviour : public Behaviour {
public:
    glm::vec3 BallSpawnPosition{0, 0.11f, 0};
    glm::quat BallSpawnRotation{1, 0, 0, 0};
    /// Home at negative x, away at positive x; one goalkeeper point per side among them.
    std::vector<PlayerSpawnPoint> HomeSpawnPoints;
    std::vector<PlayerSpawnPoint> AwaySpawnPoints;

    const std::vector<PlayerSpawnPoint>& HomeTeamSpawnPoints() const { return HomeSpawnPoints; }
    const std::vector<PlayerSpawnPoint>& AwayTeamSpawnPoints() const { return AwaySpawnPoints; }
    /// The home list for Home, the away list for every other side.
    const std::vector<PlayerSpawnPoint>& GetPlayerSpawnPointsForTeam(TeamSide side) const {
        return side == TeamSide::Home ? HomeSpawnPoints : AwaySpawnPoints;
    }

    ORVO_TYPE(PitchBehaviour, Behaviour);
};

}  // namespace orvo
