/*
 * Registers the stored stats and the player type by name with the type system; the 0 to 1 values
 * are computed from them on demand.
 */
#include "match/footballers/shared/player_stats.h"

namespace orvo {

ORVO_REGISTER(MPSoccerPlayerStats) {
    type.Field("ShotBase", &MPSoccerPlayerStats::ShotBase)
        .Field("SpeedBase", &MPSoccerPlayerStats::SpeedBase)
        .Field("DefenceBase", &MPSoccerPlayerStats::DefenceBase)
        .Field("PassBase", &MPSoccerPlayerStats::PassBase)
        .Field("SkillBase", &MPSoccerPlayerStats::SkillBase)
        .Field("PlayerType", &MPSoccerPlayerStats::PlayerType);
}

}  // namespace orvo
