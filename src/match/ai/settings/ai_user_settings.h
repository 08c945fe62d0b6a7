// One complete set of the computer opponent's tuning for one level of play (a settings asset). A field left
// out of the asset keeps its default; the curves without a default must come from the asset.
#pragma once
#include <string>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/core/object.h"
#include "match/ai/settings/i_ai_user_settings.h"

namespace orvo::ai {

class AIUserSettings : public Object, public IAIUserSettings {
public:
#define ORVO_AI_GET_FLOAT(NAME, FIELD, DEFAULT) \
    float NAME() const override { return FIELD; }
#define ORVO_AI_GET_CURVE(NAME, FIELD, DEFAULT) \
    float NAME(float input) const override { return FIELD.Evaluate(input); }
    ORVO_AI_USER_SETTINGS_MEMBERS(ORVO_AI_GET_FLOAT, ORVO_AI_GET_CURVE)
#undef ORVO_AI_GET_FLOAT
#undef ORVO_AI_GET_CURVE

    /// The names of the curve fields that hold no key (a lookup on one answers 0).
    std::vector<std::string> MissingCurves() const;

private:
    static AnimationCurve NoCurve() { return AnimationCurve(); }
    static AnimationCurve Keys(std::initializer_list<glm::vec2> points) {
        return AnimationCurve::EaseThrough(points);
    }

public:
#define ORVO_AI_FIELD_FLOAT(NAME, FIELD, DEFAULT) float FIELD = static_cast<float>(DEFAULT);
#define ORVO_AI_FIELD_CURVE(NAME, FIELD, DEFAULT) AnimationCurve FIELD = DEFAULT;
    ORVO_AI_USER_SETTINGS_MEMBERS(ORVO_AI_FIELD_FLOAT, ORVO_AI_FIELD_CURVE)
#undef ORVO_AI_FIELD_FLOAT
#undef ORVO_AI_FIELD_CURVE

    ORVO_TYPE(AIUserSettings, Object);
};

}  // namespace orvo::ai
