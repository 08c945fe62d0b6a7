// A match's GameplayData as JSON, for the dedicated host: an object whose members are the record's own
// names (FusionGameMode as its number or name, homeTeam and awayTeam with PlayerProfile, SoccerPlayers,
// Goalkeeper, ...). Unknown members are refused, sizes and counts are bounded.
#pragma once
#include <string>

#include "match/core/bridge/gameplay_data.h"

namespace orvo {

struct GameplayDataLimits {
    static constexpr std::size_t MaxBytes = 256 * 1024;
    static constexpr std::size_t MaxText = 256;       // characters of one text member
    static constexpr std::size_t MaxFootballers = 4;  // outfield footballers of a side
    static constexpr int MaxDepth = 8;
};

/// Throws std::invalid_argument naming the member at fault ("homeTeam.SoccerPlayers[2].Stats.ShotBase: ...").
GameplayData ReadGameplayData(const std::string& json);
/// The record as the reader takes it (the authentication values are left out: they are secrets).
std::string WriteGameplayData(const GameplayData& data);

}  // namespace orvo
