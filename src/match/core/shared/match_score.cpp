/*
 * Registers both score fields by name, home first like the networked words.
 */
#include "match/core/shared/match_score.h"

namespace orvo {

ORVO_REGISTER(MatchScore) {
    type.Field("HomeScore", &MatchScore::HomeScore).Field("AwayScore", &MatchScore::AwayScore);
}

}  // namespace orvo
