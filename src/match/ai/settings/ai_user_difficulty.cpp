/*
 * Chooses the two settings sets that the blended getters read, and how far to lean towards the
 * higher one. SetDifficulty checks the points, searches them for a bracket around the requested
 * value and stores the sets, their indices and the blend factor together. Until it has run, both
 * sets are the shared defaults and the indices are -1, so the getters already have something to
 * read while the point accessors answer null.
 */
#include "match/ai/settings/ai_user_difficulty.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <fmt/format.h>

namespace orvo::ai {

ORVO_REGISTER(AIUserDifficulty::AIDifficultyPoint) {
    type.Field("_difficultyValue", &AIUserDifficulty::AIDifficultyPoint::_difficultyValue)
        .Field("_difficulty", &AIUserDifficulty::AIDifficultyPoint::_difficulty);
}

ORVO_REGISTER(AIUserDifficulty) {
    type.Field("_difficultyPoints", &AIUserDifficulty::_difficultyPoints);
}

// With points at 0, 0.5 and 1, a difficulty of 0.75 picks 0.5 and 1 with a lerp of (0.75 - 0.5) /
// 0.5 = 0.5. A difficulty of exactly 0.5 picks the middle point on both sides and a lerp of 0. It
// can be called again; each call searches afresh.
void AIUserDifficulty::SetDifficulty(float difficulty) {
    if (_difficultyPoints.empty()) {
        throw std::invalid_argument("AIUserDifficulty: _difficultyPoints holds no point");
    }
    // All points are checked before any member is written, so a throw leaves the previous choice
    // in force. The check also covers points that would not be chosen.
    for (std::size_t i = 0; i < _difficultyPoints.size(); ++i) {
        if (_difficultyPoints[i]._difficulty == nullptr) {
            throw std::invalid_argument(
                fmt::format("AIUserDifficulty: _difficultyPoints[{}] has no settings", i));
        }
    }
    const float d = difficulty;
    const auto value = [this](int index) { return _difficultyPoints[index].DifficultyValue(); };
    int lower = 0;
    int higher = 0;
    for (int i = 1; i < static_cast<int>(_difficultyPoints.size()); ++i) {
        const float v = value(i);
        // Point 0 starts as the candidate even when it lies above the difficulty; the second half
        // of the test lets the first point that does qualify displace it. The strict comparison
        // keeps the earlier of two equal values.
        if (v <= d && (v > value(lower) || value(lower) > d)) {
            lower = i;
        }
        if (v >= d && (v < value(higher) || value(higher) < d)) {
            higher = i;
        }
    }
    // Above the largest point nothing qualifies as higher and the search leaves point 0 there.
    // With points 0, 0.5 and 1 and a difficulty of 1.5, lower is the third point and higher still
    // the first, so both become the third and its settings apply unblended.
    if (value(higher) < value(lower)) {
        higher = lower;
    }
    const float span = value(higher) - value(lower);
    // Equal values leave no span to divide by; the lerp is then 0 and the lower set counts alone.
    _difficultyLerp = span > 0.0f ? (d - value(lower)) / span : 0.0f;
    _lowerDifficultyPoint = lower;
    _higherDifficultyPoint = higher;
    _lowerSet = _difficultyPoints[lower]._difficulty;
    _higherSet = _difficultyPoints[higher]._difficulty;
    _blendFactor = std::clamp(_difficultyLerp, 0.0f, 1.0f);
}

// One set is built on first use and shared by every instance. It is never null, which lets the
// getters dereference their sets without a check even before SetDifficulty.
std::shared_ptr<const IAIUserSettings> AIUserDifficulty::DefaultSet() {
    static const std::shared_ptr<const IAIUserSettings> defaults = std::make_shared<AIUserSettings>();
    return defaults;
}

// The index is tested against the list as it is now, so -1 and an index left over after the list
// shrank both answer null. The returned pointer refers into the vector and is invalid once the
// vector reallocates.
const AIUserDifficulty::AIDifficultyPoint* AIUserDifficulty::Point(int index) const {
    if (index < 0 || index >= static_cast<int>(_difficultyPoints.size())) {
        return nullptr;
    }
    return &_difficultyPoints[index];
}

}  // namespace orvo::ai
