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

void AIUserDifficulty::SetDifficulty(float difficulty) {
    if (_difficultyPoints.empty()) {
        throw std::invalid_argument("AIUserDifficulty: _difficultyPoints holds no point");
    }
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
        if (v <= d && (v > value(lower) || value(lower) > d)) {
            lower = i;
        }
        if (v >= d && (v < value(higher) || value(higher) < d)) {
            higher = i;
        }
    }
    if (value(higher) < value(lower)) {
        higher = lower;
    }
    const float span = value(higher) - value(lower);
    _difficultyLerp = span > 0.0f ? (d - value(lower)) / span : 0.0f;
    _lowerDifficultyPoint = lower;
    _higherDifficultyPoint = higher;
}

namespace {

const AIUserSettings& DefaultSettings() {
    static const std::shared_ptr<const AIUserSettings> defaults = std::make_shared<AIUserSettings>();
    return *defaults;
}

}  // namespace

const AIUserDifficulty::AIDifficultyPoint* AIUserDifficulty::Point(int index) const {
    if (index < 0 || index >= static_cast<int>(_difficultyPoints.size())) {
        return nullptr;
    }
    return &_difficultyPoints[index];
}

// A point whose set went missing after SetDifficulty reads as a new set's defaults rather than crashing.
const IAIUserSettings& AIUserDifficulty::Lower() const {
    const AIDifficultyPoint* point = Point(_lowerDifficultyPoint);
    return point != nullptr && point->Diffifulty() != nullptr ? *point->Diffifulty() : DefaultSettings();
}

const IAIUserSettings& AIUserDifficulty::Higher() const {
    const AIDifficultyPoint* point = Point(_higherDifficultyPoint);
    return point != nullptr && point->Diffifulty() != nullptr ? *point->Diffifulty() : DefaultSettings();
}

float AIUserDifficulty::Blend(float a, float b) const {
    const float t = std::clamp(_difficultyLerp, 0.0f, 1.0f);
    return a + (b - a) * t;
}

}  // namespace orvo::ai
