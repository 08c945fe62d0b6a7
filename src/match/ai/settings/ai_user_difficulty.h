// The computer opponent's settings at a continuous difficulty: the designers pin complete settings sets to
// difficulty values, and every member answers the linear blend of the two sets that bracket the match's
// difficulty (a curve lookup blends the two curves' values at the same input). A settings asset; the
// opponent's controller calls SetDifficulty once before anything reads a member. SetDifficulty chooses the
// two sets once: a member read blends their current values, and a point replaced in _difficultyPoints
// afterwards counts from the next SetDifficulty.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "match/ai/settings/ai_user_settings.h"

namespace orvo::ai {

class AIUserDifficulty : public Object, public IAIUserSettings {
public:
    struct AIDifficultyPoint {
        float _difficultyValue = 0.0f;
        std::shared_ptr<AIUserSettings> _difficulty;

        float DifficultyValue() const { return _difficultyValue; }
        const IAIUserSettings* Diffifulty() const { return _difficulty.get(); }

        ORVO_STRUCT(AIDifficultyPoint);
    };

    /// Picks the largest point not above `difficulty` and the smallest not below it (the earlier one among
    /// equal values; the first point is a candidate from the start) and the blend factor between them.
    /// Throws std::invalid_argument when there is no point or a point has no settings set.
    void SetDifficulty(float difficulty);

#define ORVO_AI_BLEND_FLOAT(NAME, FIELD, DEFAULT) \
    float NAME() const override { return Blend(Lower().NAME(), Higher().NAME()); }
#define ORVO_AI_BLEND_CURVE(NAME, FIELD, DEFAULT) \
    float NAME(float input) const override { return Blend(Lower().NAME(input), Higher().NAME(input)); }
    ORVO_AI_USER_SETTINGS_MEMBERS(ORVO_AI_BLEND_FLOAT, ORVO_AI_BLEND_CURVE)
#undef ORVO_AI_BLEND_FLOAT
#undef ORVO_AI_BLEND_CURVE

    float DifficultyLerp() const { return _difficultyLerp; }
    /// The chosen points (null before SetDifficulty).
    const AIDifficultyPoint* LowerPoint() const { return Point(_lowerDifficultyPoint); }
    const AIDifficultyPoint* HigherPoint() const { return Point(_higherDifficultyPoint); }

    std::vector<AIDifficultyPoint> _difficultyPoints;

private:
    /// The chosen sets; before SetDifficulty (a caller's mistake) the defaults of a new settings set.
    const IAIUserSettings& Lower() const { return *_lowerSet; }
    const IAIUserSettings& Higher() const { return *_higherSet; }
    float Blend(float a, float b) const { return a + (b - a) * _blendFactor; }
    const AIDifficultyPoint* Point(int index) const;
    static std::shared_ptr<const IAIUserSettings> DefaultSet();

    float _difficultyLerp = 0.0f;
    // What SetDifficulty chose, kept so that a member read looks nothing up: the two sets (held, so a
    // point replaced afterwards cannot take them away) and the lerp clamped to [0, 1].
    std::shared_ptr<const IAIUserSettings> _lowerSet = DefaultSet();
    std::shared_ptr<const IAIUserSettings> _higherSet = _lowerSet;
    float _blendFactor = 0.0f;
    // Indices into _difficultyPoints, -1 before SetDifficulty.
    int _lowerDifficultyPoint = -1;
    int _higherDifficultyPoint = -1;

    ORVO_TYPE(AIUserDifficulty, Object);
};

}  // namespace orvo::ai
