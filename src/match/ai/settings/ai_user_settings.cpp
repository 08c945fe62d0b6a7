/*
 * Expands the shared member list twice: once to register each field under its own name, once to
 * collect the curves that hold no key. A member added to the list is therefore covered by both
 * without a change here.
 */
#include "match/ai/settings/ai_user_settings.h"

namespace orvo::ai {

// The serialized order is the interface's, except that _shootBuildupRange comes before
// _shootBuildupFromCurve.
ORVO_REGISTER(AIUserSettings){
// Skips the one field that the curve macro below registers out of turn; without the test it would
// be registered twice.
#define ORVO_AI_REGISTER_FLOAT(NAME, FIELD, DEFAULT)        \
    if (std::string_view(#FIELD) != "_shootBuildupRange") { \
        type.Field(#FIELD, &AIUserSettings::FIELD);         \
    }
// The list names _shootBuildupFromCurve before _shootBuildupRange, so the range is registered
// here, just ahead of its curve. Renaming either field means changing these string literals too,
// since the comparison is by text.
#define ORVO_AI_REGISTER_CURVE(NAME, FIELD, DEFAULT)                           \
    if (std::string_view(#FIELD) == "_shootBuildupFromCurve") {                \
        type.Field("_shootBuildupRange", &AIUserSettings::_shootBuildupRange); \
    }                                                                          \
    type.Field(#FIELD, &AIUserSettings::FIELD);
    ORVO_AI_USER_SETTINGS_MEMBERS(ORVO_AI_REGISTER_FLOAT, ORVO_AI_REGISTER_CURVE)
#undef ORVO_AI_REGISTER_FLOAT
#undef ORVO_AI_REGISTER_CURVE
}

// Names come back in list order. A newly created set reports the nine curves declared with
// NoCurve, from _tackleChanceCurve to _shootBuildupFromCurve; a curve with default keys is
// reported too if its keys were emptied.
std::vector<std::string> AIUserSettings::MissingCurves() const {
    std::vector<std::string> missing;
#define ORVO_AI_SKIP_FLOAT(NAME, FIELD, DEFAULT)
#define ORVO_AI_CHECK_CURVE(NAME, FIELD, DEFAULT) \
    if (FIELD.keys.empty()) {                     \
        missing.emplace_back(#FIELD);             \
    }
    ORVO_AI_USER_SETTINGS_MEMBERS(ORVO_AI_SKIP_FLOAT, ORVO_AI_CHECK_CURVE)
#undef ORVO_AI_SKIP_FLOAT
#undef ORVO_AI_CHECK_CURVE
    return missing;
}

}  // namespace orvo::ai
