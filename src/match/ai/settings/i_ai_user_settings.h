// Every tuning value of the computer opponent: 77 numbers and 14 curve lookups (a curve's value at one
// input, unclamped). Distances in metres, times in seconds, chances and scores as fractions. Readers never
// hold a single settings set: they read the match's blend of two (AIUserDifficulty).
#pragma once
#include "match/ai/settings/ai_user_settings_members.h"

namespace orvo::ai {

class IAIUserSettings {
public:
    virtual ~IAIUserSettings() = default;

#define ORVO_AI_DECLARE_FLOAT(NAME, FIELD, DEFAULT) virtual float NAME() const = 0;
#define ORVO_AI_DECLARE_CURVE(NAME, FIELD, DEFAULT) virtual float NAME(float input) const = 0;
    ORVO_AI_USER_SETTINGS_MEMBERS(ORVO_AI_DECLARE_FLOAT, ORVO_AI_DECLARE_CURVE)
#undef ORVO_AI_DECLARE_FLOAT
#undef ORVO_AI_DECLARE_CURVE
};

}  // namespace orvo::ai
