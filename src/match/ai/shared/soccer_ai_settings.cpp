/*
 * Registers the teammates' tuning fields under their names and gives readers one settings set to
 * use, whether or not the content has an asset.
 */
#include "match/ai/shared/soccer_ai_settings.h"

namespace orvo::ai {

// Each string matches its member's name; a new tuning field needs a line here as well as its
// declaration.
ORVO_REGISTER(SoccerAISettings) {
    type.Field("_targetCatchupDist", &SoccerAISettings::_targetCatchupDist)
        .Field("_minRandomStopDist", &SoccerAISettings::_minRandomStopDist)
        .Field("_maxRandomStopDist", &SoccerAISettings::_maxRandomStopDist)
        .Field("_targetUpdateTime", &SoccerAISettings::_targetUpdateTime)
        .Field("_minMoveDist", &SoccerAISettings::_minMoveDist)
        .Field("_minMoveStartDelay", &SoccerAISettings::_minMoveStartDelay)
        .Field("_maxMoveStartDelay", &SoccerAISettings::_maxMoveStartDelay)
        .Field("_switchTargetDist", &SoccerAISettings::_switchTargetDist)
        .Field("_moveInputLerpSpeed", &SoccerAISettings::_moveInputLerpSpeed)
        .Field("_minChangeNoiseTimer", &SoccerAISettings::_minChangeNoiseTimer)
        .Field("_maxChangeNoiseTimer", &SoccerAISettings::_maxChangeNoiseTimer)
        .Field("_defenderMarkDist", &SoccerAISettings::_defenderMarkDist)
        .Field("_midfielderMarkDist", &SoccerAISettings::_midfielderMarkDist)
        .Field("_cuttingCooldown", &SoccerAISettings::_cuttingCooldown)
        .Field("_cuttingPeriod", &SoccerAISettings::_cuttingPeriod)
        .Field("_cuttingDist", &SoccerAISettings::_cuttingDist);
}

const SoccerAISettings& SoccerAISettings::Get() {
    // Built once, on the first call, from the member initialisers, so the fallback reference stays
    // valid for later callers.
    static const SoccerAISettings defaults;
    Ref<SoccerAISettings> asset = Instance();
    // The caller gets a reference, not a handle, so it is usable only while the asset lives.
    return asset ? *asset : defaults;
}

}  // namespace orvo::ai
