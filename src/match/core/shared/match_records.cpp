#include "match/core/shared/match_records.h"

namespace orvo {

ORVO_REGISTER(GoalScoredData) {
    type.Field("ScoringPlayer", &GoalScoredData::ScoringPlayer).Field("ScoringTeam", &GoalScoredData::ScoringTeam);
}

}  // namespace orvo
