/*
 * Keeps one side's figures in networked fields and converts them to and from the plain structs
 * used outside the network. SetPlayers fills the id and level lists, whose positions match the
 * four character slots, and SlotOf maps such a position to its field for both reading and writing.
 * ToPlayerMatchStats joins lists and slots by that shared index, so the order of the ids must stay
 * the order of the player indices.
 */
#include "match/core/match/team_match_stats.h"

#include <fmt/format.h>

#include <stdexcept>

namespace orvo {

ORVO_REGISTER(MPCharacterMatchStats) {
    type.Field("Results", &MPCharacterMatchStats::Results);
}

ORVO_REGISTER(MPTeamMatchStats) {
    type.Field("_results", &MPTeamMatchStats::_results)
        .Field("_characterResultsZero", &MPTeamMatchStats::_characterResultsZero)
        .Field("_characterResultsOne", &MPTeamMatchStats::_characterResultsOne)
        .Field("_characterResultsTwo", &MPTeamMatchStats::_characterResultsTwo)
        .Field("_characterResultsThree", &MPTeamMatchStats::_characterResultsThree)
        .Field("_playerIds", &MPTeamMatchStats::_playerIds)
        .Field("_playerLevels", &MPTeamMatchStats::_playerLevels);
}

float MPTeamMatchStats::operator[](std::int32_t matchResultType) const {
    // The unsigned cast lets one comparison catch both ends: -1 becomes 4294967295 and fails like
    // any index that is too large.
    if (static_cast<std::uint32_t>(matchResultType) >= FigureCount)
        throw std::out_of_range(fmt::format("MPTeamMatchStats: no team figure {}", matchResultType));
    return _results.Get()[static_cast<std::size_t>(matchResultType)];
}

IMPTeamMatchStats::TeamFigures MPTeamMatchStats::Figures() const {
    // The array is taken out of the networked field once and then read from the local copy,
    // instead of being fetched again for each figure.
    const NetworkArray<float, FigureCount> results = _results.Get();
    TeamFigures figures{};
    for (std::size_t i = 0; i < FigureCount; ++i)
        figures[i] = results[i];
    return figures;
}

void MPTeamMatchStats::Set(MatchResultType type, float value) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= FigureCount)
        throw std::out_of_range(fmt::format("MPTeamMatchStats: no team figure {}", index));
    _results.Modify([&](auto& results) { results[index] = value; });
}

void MPTeamMatchStats::Initialize(const GameTeamData& teamData) {
    std::vector<std::string> ids;
    std::vector<std::int32_t> levels;
    for (const GameSoccerPlayerData& player : teamData.SoccerPlayers) {
        ids.push_back(player.Character.CharacterId);
        levels.push_back(player.Character.CharacterLevel);
    }
    SetPlayers(ids, levels);
}

// Both lists are built locally and replace the old ones whole, so nothing stays from an earlier,
// longer line-up. A refused Add ends the loop before a level is added, which keeps the lists
// equally long: five ids give four ids and four levels. A missing level becomes 0, so three ids
// with levels 7 and 5 give 7, 5, 0.
void MPTeamMatchStats::SetPlayers(const std::vector<std::string>& ids, const std::vector<std::int32_t>& levels) {
    NetworkLinkedList<NetworkString<IdCapacity>, SlotCount> idList;
    NetworkLinkedList<std::int32_t, SlotCount> levelList;
    // The networked lists hold four; the footballers past them have no slot either.
    for (std::size_t i = 0; i < ids.size() && idList.Add(NetworkString<IdCapacity>(ids[i])); ++i)
        levelList.Add(i < levels.size() ? levels[i] : 0);
    _playerIds = idList;
    _playerLevels = levelList;
}

const Networked<MPCharacterMatchStats>& MPTeamMatchStats::SlotOf(std::int32_t playerIndex) const {
    switch (playerIndex) {
        case 0:
            return _characterResultsZero;
        case 1:
            return _characterResultsOne;
        case 2:
            return _characterResultsTwo;
        case 3:
            return _characterResultsThree;
        default:
            throw std::out_of_range(fmt::format(
                "No Character Stats for player index {} (Has the number of players on a team changed?)", playerIndex));
    }
}

MPCharacterMatchStats MPTeamMatchStats::GetCharacterStatsStruct(std::int32_t playerIndex) const {
    return SlotOf(playerIndex).Get();
}

void MPTeamMatchStats::SetCharacterStatsStruct(std::int32_t playerIndex, const MPCharacterMatchStats& stats) {
    // SlotOf is const so that reading and writing share one mapping. Casting the const away is
    // allowed because this method is not const, so the slot belongs to an object that may be
    // changed.
    const_cast<Networked<MPCharacterMatchStats>&>(SlotOf(playerIndex)).Set(stats);
}

PlayerMatchStats MPTeamMatchStats::ToPlayerMatchStats() const {
    PlayerMatchStats stats;
    const auto results = _results.Get();
    std::copy(results.begin(), results.end(), stats.MatchTrackerResults.begin());
    const auto ids = _playerIds.Get();
    const auto levels = _playerLevels.Get();
    // The id list decides how many entries are made, and its capacity of four keeps `slot` within
    // what SlotOf accepts. Slots without an id are left out. Levels are a separate networked
    // field, hence their own bounds test with 0 as the fallback.
    for (std::size_t slot = 0; slot < ids.Count(); ++slot) {
        CharacterMatchStats entry(ids[slot].ToString(), slot < levels.Count() ? levels[slot] : 0);
        const MPCharacterMatchStats figures = GetCharacterStatsStruct(static_cast<std::int32_t>(slot));
        std::copy(figures.Results.begin(), figures.Results.end(), entry.CharacterResults.begin());
        stats.CharacterResults.push_back(std::move(entry));
    }
    return stats;
}

}  // namespace orvo
