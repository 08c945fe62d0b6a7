// The tutorial match's small records and enumerations: step results, time scores, task texts and the
// instruction bubbles a step shows.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "match/core/shared/match_enums.h"

namespace orvo::ftue {

enum class FTUEInstructionPresenterType : std::int32_t {
    Wevra = 0,
    Junip = 1,
    Brask = 2,
    Pemi = 3,
    NoPresenter = 4
};
enum class FTUEAIUserStates : std::int32_t {
    Idle = 0,
    TackleBallOwner = 1,
    TacklingTutorial = 2,
    TacklingTutorialShooting = 3
};

struct FTUEStepResult {
    FTUEStepResult() = default;
    FTUEStepResult(std::int32_t score, std::int32_t percentage) : Score(score), Percentage(percentage) {}
    std::int32_t Score = 0;
    std::int32_t Percentage = 0;
    bool operator==(const FTUEStepResult&) const = default;
};

/// Time thresholds for a timed step: PercentageByScore[k] is shown for score k + 1.
struct FTUETimeScoreStepConfig {
    std::vector<float> TimeTresholdsInSeconds;
    std::vector<std::int32_t> PercentageByScore;
};

/// A localized text reference: table and entry key.
struct LocalizedTextRef {
    std::string Table;
    std::string Key;
    bool IsSet() const { return !Table.empty() || !Key.empty(); }
};

struct FTUETaskTrackerConfig {
    LocalizedTextRef TaskString;
};

struct FTUEGameplayInstructionConfig {
    LocalizedTextRef TextID;
    UIInputHighlightElement Highlight = UIInputHighlightElement::None;
};
using InstructionSequence = std::vector<FTUEGameplayInstructionConfig>;

/// A place on the pitch set in the tutorial's layout: position and facing (degrees about the up axis).
struct Marker {
    glm::vec3 Position{0};
    float Yaw = 0;
};

/// A footballer of the tutorial match, by side and team order; index -1 is the side's goalkeeper.
struct FootballerId {
    TeamSide Side = TeamSide::None;
    std::int32_t Index = -1;
    bool IsGoalkeeper() const { return Index < 0; }
    bool IsValid() const { return Side == TeamSide::Home || Side == TeamSide::Away; }
    bool operator==(const FootballerId&) const = default;
    static FootballerId None() { return {}; }
    static FootballerId Goalkeeper(TeamSide side) { return {side, -1}; }
};

}  // namespace orvo::ftue
