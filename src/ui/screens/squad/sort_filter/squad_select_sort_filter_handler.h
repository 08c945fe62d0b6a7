// Which footballers the squad screen's bench lists, and in which order: filters by archetype and rarity,
// one sort key with a direction, and never a footballer of the squad being shown.
#pragma once
#include <map>

#include "metagame/model/data/meta_enums.h"
#include "ui/screens/squad/sort_filter/sort_filter_options.h"

namespace orvo {

class Blackboard;
class IReadMetaGameModel;
struct CharacterStats;
struct UserCharacterData;

enum class SquadSelectSortKeys : std::int32_t { Power = 0, Level = 1, Obtained = 2, Rarity = 3 };
ORVO_ENUM(SquadSelectSortKeys, Power, Level, Obtained, Rarity)
enum class SquadSelectFilterKeys : std::int32_t { Type = 0, Rarity = 1 };
ORVO_ENUM(SquadSelectFilterKeys, Type, Rarity)

/// Names the squad as it is shown on the squad screen, on the user interface's blackboard.
struct SquadBlackboardKeys {
    static constexpr const char* CurrentlyDisplayingTeam = "CurrentlyDisplayingTeam";
    static constexpr const char* CurrentlyDisplayingGoalkeeper = "CurrentlyDisplayingGoalkeeper";
    static constexpr const char* SortFilterResults = "SortFilterResultsBlackboardKey";
};

/// Matches a footballer id whose configuration has the option's PlayerType or ContentRarity.
class SquadSelectFilterOption final : public FilterOption<SquadSelectFilterKeys> {
public:
    using FilterOption::FilterOption;
    bool Matches(IDataModel& dataModel, const std::any& item) const override;
};

using SquadSelectSortOption = SortOption<SquadSelectSortKeys>;
using SquadSelectPayload = FilterSortFilterPayLoad<SquadSelectFilterKeys, SquadSelectSortKeys>;

class SquadSelectSortFilterHandler final : public ISortFilterHandler<std::string> {
public:
    /// `blackboard` holds the shown squad; it outlives the handler.
    SquadSelectSortFilterHandler(IDataModel& dataModel, std::vector<std::string> allSquadMembers,
                                 const Blackboard& blackboard);

    void UpdateItemList(std::vector<std::string> items) override;
    std::vector<std::string> ApplyDefaultFilterSort() override;
    /// Throws "Sort Option not supported inside SquadSelectSortFilterHandler::ApplyFilterSort" without a
    /// squad sort option; a footballer the player lacks, or its stats row, throws naming it.
    std::vector<std::string> ApplyFilterSort(const ISortFilterPayload& payload) override;
    /// The Type option of that archetype, sorted by rarity, descending.
    std::unique_ptr<SquadSelectPayload> BuildPayloadByPlayerType(PlayerType type) const;

    const SquadSelectPayload& DefaultSortFilterPayload() const { return _defaultSortFilterPayload; }
    /// Type: one option per PlayerType; Rarity: Common to Legendary.
    const std::map<SquadSelectFilterKeys, std::vector<std::shared_ptr<SquadSelectFilterOption>>>& FilterOptions()
        const {
        return _filterOptions;
    }
    /// Power, Level, Obtained, Rarity, each descending.
    const std::vector<SquadSelectSortOption>& SortOptions() const { return _sortOptions; }
    const std::vector<std::string>& Items() const { return _allItems; }

private:
    std::int64_t SortValue(const IReadMetaGameModel& model, const std::string& id, SquadSelectSortKeys key) const;

    IDataModel* _dataModel;
    const Blackboard* _blackboard;
    SquadSelectPayload _defaultSortFilterPayload;
    std::vector<std::string> _allItems;
    std::vector<std::string> _filteredItems;
    std::map<SquadSelectFilterKeys, std::vector<std::shared_ptr<SquadSelectFilterOption>>> _filterOptions;
    std::vector<SquadSelectSortOption> _sortOptions;
};

/// The stats row of a footballer's configuration at a level; throws "No character stats found with id: "
/// and the stats id when there is none.
const CharacterStats& FootballerStatsAtLevel(const IReadMetaGameModel& model, const std::string& id,
                                                    int level);
/// The player's record of a footballer (id compared ignoring case); throws "No character found with id: ".
const UserCharacterData& PlayerFootballer(const IReadMetaGameModel& model, const std::string& id);
/// Attack + Speed + Defence + Pass + Skill.
int OutfieldRating(const CharacterStats& stats);
/// Diving + Handling + Passing + Recovery.
int GoalkeeperRating(const CharacterStats& stats);

}  // namespace orvo
