// An outfield footballer's stats for the match, from its line-up record.
#pragma once
#include "engine/core/type_info.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

// Holds whole-number stats and hands them out as fractions: each accessor divides its base by 100,
// so a ShotBase of 75 reads as 0.75. Nothing clamps, so a base of 120 would read as 1.2.
struct MPSoccerPlayerStats {
    std::int32_t ShotBase = 0, SpeedBase = 0, DefenceBase = 0, PassBase = 0, SkillBase = 0;  // 0 to 100
    GameplayPlayerType PlayerType = GameplayPlayerType::Freestyler;

    float Shot() const { return static_cast<float>(ShotBase) / 100.0f; }
    float Speed() const { return static_cast<float>(SpeedBase) / 100.0f; }
    float Defence() const { return static_cast<float>(DefenceBase) / 100.0f; }
    float Pass() const { return static_cast<float>(PassBase) / 100.0f; }
    float Skill() const { return static_cast<float>(SkillBase) / 100.0f; }

    ORVO_STRUCT(MPSoccerPlayerStats);
};

}  // namespace orvo
