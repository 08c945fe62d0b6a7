/*
 * Registers the fields of the pitch and of its spawn points under fixed names; the spawn point
 * type has its own registration because both team lists are made of it.
 */
#include "match/core/match/pitch_behaviour.h"

namespace orvo {

ORVO_REGISTER(PlayerSpawnPoint) {
    type.Field("Position", &PlayerSpawnPoint::Position)
        .Field("Rotation", &PlayerSpawnPoint::Rotation)
        .Field("PlayerType", &PlayerSpawnPoint::PlayerType)
        .Field("IsKickOffPoint", &PlayerSpawnPoint::IsKickOffPoint);
}

ORVO_REGISTER(PitchBehaviour) {
    type.Field("BallSpawnPosition", &PitchBehaviour::BallSpawnPosition)
        .Field("BallSpawnRotation", &PitchBehaviour::BallSpawnRotation)
        .Field("HomeSpawnPoints", &PitchBehaviour::HomeSpawnPoints)
        .Field("AwaySpawnPoints", &PitchBehaviour::AwaySpawnPoints);
}

}  // namespace orvo
