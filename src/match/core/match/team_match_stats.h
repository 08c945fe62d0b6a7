// One side's match statistics as every peer sees them: the 14 team figures, 20 figures for each of the
// four footballer slots, and the footballers' character ids and levels, in the game mode's networked
// state. The host's tracker writes them as it books; clients read them in their frames.
#pragma once
#include <string>
#include <vector>

#include "engine/net/network_behaviour.h"
#include "engine/net/networked.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/core/bridge/gameplay_result.h"
#include "match/core/shared/read_only_views.h"

namespace orvo {

/// One footballer slot's 20 figures, by CharacterMatchResultType.
struct MPCharacterMatchStats {
    static constexpr std::size_t Count = static_cast<std::size_t>(CharacterMatchResultType::COUNT);
    NetworkArray<float, Count> Results;

    float operator[](CharacterMatchResultType type) const { return Results[Index(type)]; }
    void SetResultsStat(CharacterMatchResultType type, float value) { Results[Index(type)] = value; }
    void AddToResultsStat(CharacterMatchResultType type, float value) { Results[Index(type)] += value; }
    void RemoveFromResultsStat(CharacterMatchResultType type, float value) { Results[Index(type)] -= value; }
    bool operator==(const MPCharacterMatchStats&) const = default;

    ORVO_STRUCT(MPCharacterMatchStats)

private:
    static std::size_t Index(CharacterMatchResultType type) { return static_cast<std::size_t>(type); }
};

class MPTeamMatchStats : public NetworkBehaviour, public IMPTeamMatchStats {
public:
    static constexpr std::int32_t SlotCount = 4;
    static constexpr std::size_t IdCapacity = 32;
    static constexpr std::size_t FigureCount = static_cast<std::size_t>(MatchResultType::COUNT);
    static_assert(FigureCount == TeamFigureCount);

    /// The team figure; an index outside the 14 figures throws std::out_of_range naming it.
    float operator[](std::int32_t matchResultType) const override;
    float operator[](MatchResultType type) const { return (*this)[static_cast<std::int32_t>(type)]; }
    /// One decode of the networked figures.
    TeamFigures Figures() const override;
    void Set(MatchResultType type, float value);
    /// The ids and levels of the side's first four footballers (ids cut at 32 bytes); the figures stay.
    void Initialize(const GameTeamData& teamData);
    void SetPlayers(const std::vector<std::string>& ids, const std::vector<std::int32_t>& levels);

    static bool IsValidCharacterStatsIndex(std::int32_t playerIndex) {
        return static_cast<std::uint32_t>(playerIndex) < static_cast<std::uint32_t>(SlotCount);
    }
    /// The slot's figures; any index but 0 to 3 throws std::out_of_range.
    MPCharacterMatchStats GetCharacterStatsStruct(std::int32_t playerIndex) const;
    void SetCharacterStatsStruct(std::int32_t playerIndex, const MPCharacterMatchStats& stats);
    std::size_t PlayerCount() const { return _playerIds.Get().Count(); }

    /// The 14 team figures and one character entry per footballer listed (up to four).
    PlayerMatchStats ToPlayerMatchStats() const;

private:
    const Networked<MPCharacterMatchStats>& SlotOf(std::int32_t playerIndex) const;

    Networked<NetworkArray<float, FigureCount>> _results;
    Networked<MPCharacterMatchStats> _characterResultsZero;
    Networked<MPCharacterMatchStats> _characterResultsOne;
    Networked<MPCharacterMatchStats> _characterResultsTwo;
    Networked<MPCharacterMatchStats> _characterResultsThree;
    Networked<NetworkLinkedList<NetworkString<IdCapacity>, SlotCount>> _playerIds;
    Networked<NetworkLinkedList<std::int32_t, SlotCount>> _playerLevels;

    ORVO_TYPE(MPTeamMatchStats, NetworkBehaviour);
};

}  // namespace orvo
