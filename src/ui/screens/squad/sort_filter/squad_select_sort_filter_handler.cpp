/*
 * Turns a sort and filter choice into the ordered list of footballer ids for the bench. The
 * constructor prepares the selectable options and a default payload; confirming, resetting and
 * filtering by archetype all end in the same pass over the item list. That pass filters by
 * configuration, drops the squad found on the blackboard, computes one 64-bit sort value per id
 * from the current model and sorts by it. The free functions look up the player's record and stats
 * row that those values come from.
 */
#include "ui/screens/squad/sort_filter/squad_select_sort_filter_handler.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "foundation/blackboard/blackboard.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/helpers/text_helpers.h"

namespace orvo {

// Scans the player's records in order and returns a reference into the model's data, so a caller
// keeps the model alive while using it.
const UserCharacterData& PlayerFootballer(const IReadMetaGameModel& model, const std::string& id) {
    for (const UserCharacterData& character : model.GetUserData().CharactersData) {
        if (TextHelpers::EqualsIgnoringCase(character.Id, id))
            return character;
    }
    throw std::runtime_error("No character found with id: " + id);
}

// Goes from the footballer's configuration to its stats table and takes the row whose level is
// exactly equal; there is no fallback to a neighbouring level.
const CharacterStats& FootballerStatsAtLevel(const IReadMetaGameModel& model, const std::string& id, int level) {
    auto config = model.Configs().Get<CharacterConfig>(id);
    auto stats = model.Find<CharacterStatsConfig>(config->CharacterStatsId);
    if (stats != nullptr) {
        for (const CharacterStats& row : stats->CharacterStats) {
            if (row.Level == level)
                return row;  // the configuration outlives every model made from it
        }
    }
    // Reached both when the stats table is missing and when it has no row for the level; the
    // message names the table, not the level.
    throw std::runtime_error("No character stats found with id: " + config->CharacterStatsId);
}

int OutfieldRating(const CharacterStats& stats) {
    return stats.Attack + stats.Speed + stats.Defence + stats.Pass + stats.Skill;
}

int GoalkeeperRating(const CharacterStats& stats) {
    return stats.Diving + stats.Handling + stats.Passing + stats.Recovery;
}

// The type held in Value, not Key, decides which property is compared. The pointer form of
// any_cast gives null on a mismatch instead of throwing, so an item that is not a std::string
// simply does not match.
bool SquadSelectFilterOption::Matches(IDataModel& dataModel, const std::any& item) const {
    const std::string* id = std::any_cast<std::string>(&item);
    if (id == nullptr)
        return false;
    auto config = dataModel.Configs().Get<CharacterConfig>(*id);
    if (const PlayerType* type = std::any_cast<PlayerType>(&Value))
        return config->Type == *type;
    if (const ContentRarity* rarity = std::any_cast<ContentRarity>(&Value))
        return config->Rarity == *rarity;
    // A value of any other type matches nobody, so such an option alone under its key empties the
    // list.
    return false;
}

SquadSelectSortFilterHandler::SquadSelectSortFilterHandler(IDataModel& dataModel,
                                                           std::vector<std::string> allSquadMembers,
                                                           const Blackboard& blackboard)
    : _dataModel(&dataModel), _blackboard(&blackboard), _allItems(std::move(allSquadMembers)) {
    _filteredItems = _allItems;
    auto& types = _filterOptions[SquadSelectFilterKeys::Type];
    // The order here is the order of the options offered. An archetype added to the enumeration
    // gets no option until it is listed here too.
    for (PlayerType type : {PlayerType::Freestyler, PlayerType::Finisher, PlayerType::Protector,
                            PlayerType::Interceptor, PlayerType::Playmaker, PlayerType::GoalKeeper,
                            PlayerType::Captain}) {
        // Payloads compare options by pointer, so an option can be switched off only with the
        // object that switched it on. Keeping one shared object per value makes that possible.
        types.push_back(std::make_shared<SquadSelectFilterOption>(SquadSelectFilterKeys::Type, type));
    }
    auto& rarities = _filterOptions[SquadSelectFilterKeys::Rarity];
    for (ContentRarity rarity :
         {ContentRarity::Common, ContentRarity::Rare, ContentRarity::Epic, ContentRarity::Legendary}) {
        rarities.push_back(std::make_shared<SquadSelectFilterOption>(SquadSelectFilterKeys::Rarity, rarity));
    }
    for (SquadSelectSortKeys key : {SquadSelectSortKeys::Power, SquadSelectSortKeys::Level,
                                    SquadSelectSortKeys::Obtained, SquadSelectSortKeys::Rarity}) {
        SquadSelectSortOption option;
        option.Key = key;
        _sortOptions.push_back(option);
    }
    SquadSelectSortOption byRarity;
    byRarity.Key = SquadSelectSortKeys::Rarity;
    // The payload copies the option, so passing the address of a local is enough. No filter is
    // added, so the default narrows nothing.
    _defaultSortFilterPayload.SetSortOption(&byRarity);
}

// Replaces only the source list; the new items take effect at the next apply call.
void SquadSelectSortFilterHandler::UpdateItemList(std::vector<std::string> items) { _allItems = std::move(items); }

std::vector<std::string> SquadSelectSortFilterHandler::ApplyDefaultFilterSort() {
    return ApplyFilterSort(_defaultSortFilterPayload);
}

// Makes a fresh option object, which a payload treats as different from the listed option of the
// same archetype. The sort option is copied, so changing the result leaves the default payload
// alone.
std::unique_ptr<SquadSelectPayload> SquadSelectSortFilterHandler::BuildPayloadByPlayerType(PlayerType type) const {
    auto payload = std::make_unique<SquadSelectPayload>();
    payload->AddFilterOption(std::make_shared<SquadSelectFilterOption>(SquadSelectFilterKeys::Type, type));
    payload->SetSortOption(_defaultSortFilterPayload.GetSortOption());
    return payload;
}

std::vector<std::string> SquadSelectSortFilterHandler::ApplyFilterSort(const ISortFilterPayload& payload) {
    // Options of one key are alternatives; every key present must hold.
    std::map<SquadSelectFilterKeys, std::vector<const SquadSelectFilterOption*>> byKey;
    for (const auto& option : payload.GetFilters()) {
        // Options of another class are skipped and do not narrow the list.
        if (auto* squadOption = dynamic_cast<const SquadSelectFilterOption*>(option.get()))
            byKey[squadOption->Key].push_back(squadOption);
    }
    std::vector<std::string> kept;
    for (const std::string& id : _allItems) {
        // With Finisher, Captain and Epic switched on, an epic captain passes and a rare captain
        // fails on the rarity key. With no filters the map is empty, all_of is true and every id
        // passes.
        const bool passes = std::all_of(byKey.begin(), byKey.end(), [&](const auto& entry) {
            return std::any_of(entry.second.begin(), entry.second.end(),
                               [&](const SquadSelectFilterOption* option) {
                                   return option->Matches(*_dataModel, std::any(id));
                               });
        });
        if (passes)
            kept.push_back(id);
    }
    // A dynamic_cast of null yields null, so a payload without a sort option and one with a
    // foreign sort option end in the same exception.
    auto* sort = dynamic_cast<const SquadSelectSortOption*>(payload.GetSortOption());
    if (sort == nullptr)
        throw std::runtime_error("Sort Option not supported inside SquadSelectSortFilterHandler::ApplyFilterSort");

    std::vector<std::string> team;
    // Both locals start empty and the lookups' return values go unchecked, so an absent squad is
    // not an error here.
    _blackboard->TryGetValue(SquadBlackboardKeys::CurrentlyDisplayingTeam, team);
    std::string goalkeeper;
    _blackboard->TryGetValue(SquadBlackboardKeys::CurrentlyDisplayingGoalkeeper, goalkeeper);
    std::erase_if(kept, [&](const std::string& id) {
        return id == goalkeeper || std::find(team.begin(), team.end(), id) != team.end();
    });

    auto model = _dataModel->Current();
    std::vector<std::pair<std::int64_t, std::string>> keyed;
    keyed.reserve(kept.size());
    // Each value is computed once up front, because it costs a scan of the player's records and a
    // stats lookup that would otherwise repeat in every comparison.
    for (std::string& id : kept) {
        const std::int64_t value = SortValue(*model, id, sort->Key);
        keyed.emplace_back(value, std::move(id));
    }
    const bool ascending = sort->Direction == SortDirection::Ascending;
    // Equal values keep their order from the item list in both directions, which reversing an
    // ascending result would not do. For a=3, b=1, c=3 descending gives a, c, b and ascending
    // gives b, a, c.
    std::stable_sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.first < b.first : a.first > b.first;
    });
    _filteredItems.clear();
    for (auto& [value, id] : keyed)
        _filteredItems.push_back(std::move(id));
    return _filteredItems;
}

// The record and stats row are fetched whatever the key, so a missing one throws even when sorting
// by rarity.
std::int64_t SquadSelectSortFilterHandler::SortValue(const IReadMetaGameModel& model, const std::string& id,
                                                     SquadSelectSortKeys key) const {
    auto config = model.Configs().Get<CharacterConfig>(id);
    const UserCharacterData& character = PlayerFootballer(model, id);
    const CharacterStats& stats = FootballerStatsAtLevel(model, id, character.Level);
    switch (key) {
        case SquadSelectSortKeys::Power: return OutfieldRating(stats);
        case SquadSelectSortKeys::Level: return character.Level;
        case SquadSelectSortKeys::Obtained: return character.ObtainedTimestamp.ticks;
        // Uses the enumeration's number, so the order of rarities follows the values declared
        // there.
        case SquadSelectSortKeys::Rarity: return static_cast<std::int64_t>(config->Rarity);
    }
    // Reached only for a key outside the four enumerators; all ids then tie and keep their list
    // order.
    return 0;
}

}  // namespace orvo
