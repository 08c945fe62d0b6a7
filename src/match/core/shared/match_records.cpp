/*
 * Registers the fields of the goal and camera shake records by name, so that generic code can
 * reach them through their type descriptions.
 */
#include "match/core/shared/match_records.h"

namespace orvo {

ORVO_REGISTER(GoalScoredData) {
    type.Field("ScoringPlayer", &GoalScoredData::ScoringPlayer).Field("ScoringTeam", &GoalScoredData::ScoringTeam);
}

ORVO_REGISTER(MPCameraShakeData) {
    type.Field("Amplitude", &MPCameraShakeData::Amplitude)
        .Field("Frequency", &MPCameraShakeData::Frequency)
        .Field("Duration", &MPCameraShakeData::Duration);
}

}  // namespace orvo
