/*
 * Answers questions about the player's squads, characters, upgrades and footballer collections,
 * joining owned characters with their configuration by id. Team validation prices the squad first
 * and then checks its shape, ownership and roles, reporting the first problem found. Upgrade
 * checks go from the character to its cost table, add shards to the row's base cost and end in a
 * payment check. Collection claims rest on the count of unlocked footballers and the list of
 * claimed rewards. Several lookups return pointers into player data or configuration, which
 * callers must not outlive.
 */
#include <algorithm>

#include "metagame/model/helpers/text_helpers.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo {

using TextHelpers::Contains;
using TextHelpers::EqualsIgnoringCase;
namespace {

// Replaces only the first occurrence of each placeholder. When the second value is omitted, a
// "{1}" in the text is removed.
std::string Format2(std::string text, const std::string& first, const std::string& second = {}) {
    if (auto at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, first);
    }
    if (auto at = text.find("{1}"); at != std::string::npos) {
        text.replace(at, 3, second);
    }
    return text;
}

}  // namespace

// The pointer refers to the player's own list, so it must not be kept across changes to the
// squads. Null means that the index is out of range.
const SquadData* IReadMetaGameModel::GetPlayerSquadAtIndex(int index) const {
    const auto& squads = GetUserData().SquadData.Squads;
    // An index equal to the count is past the end too.
    if (index < 0 || index >= static_cast<int>(squads.size())) {
        return nullptr;
    }
    return &squads[static_cast<std::size_t>(index)];
}

// Null means the player has no entry for the character. An entry alone does not mean ownership:
// callers must also check IsUnlocked.
const UserCharacterData* IReadMetaGameModel::FindCharacter(const std::string& id) const {
    const auto& characters = GetUserData().CharactersData;
    auto it = std::find_if(characters.begin(), characters.end(), [&](const auto& c) { return c.Id == id; });
    return it != characters.end() ? &*it : nullptr;
}

// The price depends on rarity alone: the rarity's name is the id of the cost config. Either config
// missing throws, because a default of zero would let the footballer into a squad for free.
std::int32_t IReadMetaGameModel::GetTeamPointCostOfFootballer(const std::string& footballerId) const {
    auto character = Find<CharacterConfig>(footballerId);
    if (character == nullptr) {
        throw MetaGameModelError("characterConfig for " + footballerId + " is null!");
    }
    const std::string rarity = EnumName(character->Rarity);
    auto cost = Find<CharacterRarityToTeamPointCostConfig>(rarity);
    if (cost == nullptr) {
        throw MetaGameModelError(Format2("rarityToTeamPointCostConfig for {0} is null!", rarity));
    }
    return cost->TeamPointCost;
}

// Empty ids are free slots and cost nothing, so an unfinished squad can be priced. Repeated ids
// are charged each time: costs of 3, 3 and a goalkeeper of 4 make 10.
std::int32_t IReadMetaGameModel::GetTeamPointCostOfSquad(const std::vector<std::string>& footballerIds,
                                                         const std::string& goalkeeperId) const {
    std::int32_t total = 0;
    for (const std::string& id : footballerIds) {
        if (!id.empty()) {
            total += GetTeamPointCostOfFootballer(id);
        }
    }
    if (!goalkeeperId.empty()) {
        total += GetTeamPointCostOfFootballer(goalkeeperId);
    }
    return total;
}

// The order of the checks decides which problem is reported when there are several. Pricing comes
// first, so an id without a character or cost config throws from there and gives no result code.
ValidateTeamResult IReadMetaGameModel::ValidateTeam(const std::vector<std::string>& soccerPlayerIds,
                                                    const std::string& goalkeeperId,
                                                    std::string& problemMsg) const {
    const std::int32_t teamPoints = GetCurrencyAmountByType("TeamPoints");
    const std::int32_t required = GetTeamPointCostOfSquad(soccerPlayerIds, goalkeeperId);
    if (teamPoints < required) {
        problemMsg = Format2(
            "Not Enough TeamPoints to set this squad. user TeamPoints: {0}. Squad TeamPoints Required: {1}",
            std::to_string(teamPoints), std::to_string(required));
        return ValidateTeamResult::NotEnoughTeamPoints;
    }
    // Pricing skipped empty slots, so they have to be caught here; a list of the right length with
    // a gap in it is still refused.
    const bool anyEmpty = std::any_of(soccerPlayerIds.begin(), soccerPlayerIds.end(),
                                      [](const auto& id) { return id.empty(); });
    if (static_cast<int>(soccerPlayerIds.size()) != GetGameplayConfig()->MaxSoccerPlayersCount || anyEmpty) {
        problemMsg = Format2("Attempting to set invalid number of soccer players of {0} into Squad Data!",
                             std::to_string(soccerPlayerIds.size()));
        return ValidateTeamResult::InvalidNumberOfPlayers;
    }
    if (goalkeeperId.empty()) {
        problemMsg = "Attempting to set an empty Goalkeeper Id!";
        return ValidateTeamResult::EmptyGoalKeeperId;
    }
    // A character the player has no entry for counts as locked.
    auto isLocked = [&](const std::string& id) {
        const UserCharacterData* character = FindCharacter(id);
        return character == nullptr || !character->IsUnlocked;
    };
    // A missing config counts as not a goalkeeper.
    auto isGoalkeeper = [&](const std::string& id) {
        auto config = Find<CharacterConfig>(id);
        return config != nullptr && config->Type == PlayerType::GoalKeeper;
    };
    for (const std::string& id : soccerPlayerIds) {
        if (isLocked(id)) {
            problemMsg = "Attempting to set a locked character " + id + " to the Squad!";
            return ValidateTeamResult::LockedFootballer;
        }
        if (isGoalkeeper(id)) {
            problemMsg = "Attempting to set a goalkeeper character " + id + " to the Footballers!";
            return ValidateTeamResult::GoalKeeperOntoFootballerSlot;
        }
    }
    if (isLocked(goalkeeperId)) {
        problemMsg = "Attempting to set a locked character " + goalkeeperId + " to the Goalkeeper!";
        return ValidateTeamResult::LockedGoalkeeper;
    }
    if (!isGoalkeeper(goalkeeperId)) {
        problemMsg = "Attempting to set a non-goalkeeper character " + goalkeeperId + " to the Goalkeeper!";
        return ValidateTeamResult::NonGoalKeeperOntoGoalkeeperSlot;
    }
    // Comparing the footballers among themselves is enough: the loops above have kept goalkeepers
    // out of these slots and the other slot holds one, so the goalkeeper cannot be a duplicate.
    for (std::size_t i = 0; i < soccerPlayerIds.size(); ++i) {
        for (std::size_t j = i + 1; j < soccerPlayerIds.size(); ++j) {
            if (soccerPlayerIds[i] == soccerPlayerIds[j]) {
                problemMsg = "Duplicated footballer " + soccerPlayerIds[i] + " in Team";
                return ValidateTeamResult::DuplicateFootballer;
            }
        }
    }
    // Clears any text left from an earlier call, so an empty message goes with OK.
    problemMsg.clear();
    return ValidateTeamResult::OK;
}

// Level is the one being upgraded to, as CanUpgradeCharacter passes the current level plus one.
// Null covers a missing character, a missing table and a level without a row.
const UpgradeLevelCostConfig* IReadMetaGameModel::GetUpgradeCost(const std::string& characterId,
                                                                 int level) const {
    auto character = Find<CharacterConfig>(characterId);
    if (character == nullptr) {
        return nullptr;
    }
    auto table = Find<CharacterUpgradeCostConfig>(character->CharacterUpgradeId);
    if (table == nullptr) {
        return nullptr;
    }
    for (const UpgradeLevelCostConfig& row : table->UpgradeCostTable) {
        if (row.Level == level) {
            return &row;  // the table lives as long as the configuration
        }
    }
    return nullptr;
}

// An empty string means no shards config names this character; callers have to test for it before
// using the id as an item.
std::string IReadMetaGameModel::GetShardsItemId(const std::string& characterId) const {
    for (const auto& shards : Configs().GetAll<CharacterShardsConfig>()) {
        if (shards->CharacterId == characterId) {
            return shards->Id;
        }
    }
    return {};
}

// Needs an unlocked character below both the player's profile level and the table's last level, a
// row for the next level, and the means to pay for it.
bool IReadMetaGameModel::CanUpgradeCharacter(const std::string& id) const {
    const UserCharacterData* character = FindCharacter(id);
    auto config = Find<CharacterConfig>(id);
    if (character == nullptr || !character->IsUnlocked || config == nullptr) {
        return false;
    }
    auto table = Find<CharacterUpgradeCostConfig>(config->CharacterUpgradeId);
    if (table == nullptr || table->UpgradeCostTable.empty()) {
        return false;
    }
    // Takes the last row as the highest level, so the table must be in ascending order.
    const int lastLevel = table->UpgradeCostTable.back().Level;
    // A character can reach the profile level but not pass it: at profile level 5, level 4 may be
    // upgraded and level 5 may not.
    if (character->Level >= GetUserData().ProfileData.Level || character->Level >= lastLevel) {
        return false;
    }
    const UpgradeLevelCostConfig* row = GetUpgradeCost(id, character->Level + 1);
    if (row == nullptr) {
        return false;
    }
    // A copy, because the shards are appended below and the configured cost must stay as it is.
    std::vector<Item> cost = row->BaseCost;
    if (row->ShardsCost > 0) {
        const std::string shards = GetShardsItemId(id);
        // Shards are required but no item stands for them, so the price cannot be met; leaving
        // them out would make the upgrade too cheap.
        if (shards.empty()) {
            return false;
        }
        cost.emplace_back(shards, row->ShardsCost);
    }
    return CanPay(cost);
}

// The limit here is the player's profile level; the end of the upgrade table is not considered. A
// character without an entry gives false.
bool IReadMetaGameModel::IsCharacterAtMaxUpgradableLevel(const std::string& id) const {
    const UserCharacterData* character = FindCharacter(id);
    return character != nullptr && character->Level >= GetUserData().ProfileData.Level;
}

std::shared_ptr<FootballerCollectionConfig> IReadMetaGameModel::GetFootballerCollectionConfigByPage(
    int page) const {
    return Find<FootballerCollectionConfig>("FootballerCollectionConfig_" + std::to_string(page));
}

// Returns unlocked first, then the total. A listed footballer the player has no entry for still
// counts towards the total.
std::pair<int, int> IReadMetaGameModel::GetCollectionProgress(const std::string& collectionId) const {
    auto collection = Configs().Get<FootballerCollectionConfig>(collectionId);
    int unlocked = 0;
    for (const std::string& id : collection->FootballerIds) {
        const UserCharacterData* character = FindCharacter(id);
        unlocked += character != nullptr && character->IsUnlocked ? 1 : 0;
    }
    return {unlocked, static_cast<int>(collection->FootballerIds.size())};
}

// A reward id foreign to the collection throws instead of returning false, so it cannot be
// mistaken for one not yet claimed.
bool IReadMetaGameModel::IsCollectionRewardClaimed(const std::string& collectionId,
                                                   const std::string& rewardId) const {
    auto collection = Configs().Get<FootballerCollectionConfig>(collectionId);
    if (!EqualsIgnoringCase(collection->Rewards.RewardUID, rewardId)) {
        throw MetaGameModelError("Attempting to claim the reward id " + rewardId +
                                 " that does not belong to this collection of " + collectionId);
    }
    const auto& claimed = GetUserData().CollectionData.ClaimedRewardIds;
    return std::any_of(claimed.begin(), claimed.end(),
                       [&](const auto& id) { return EqualsIgnoringCase(id, rewardId); });
}

bool IReadMetaGameModel::CanClaimCollectionReward(const std::string& collectionId,
                                                  const std::string& rewardId) const {
    auto [unlocked, total] = GetCollectionProgress(collectionId);
    // The claimed check runs only for a complete collection, so a foreign reward id gives false
    // while footballers are missing and throws once all are unlocked.
    return unlocked == total && !IsCollectionRewardClaimed(collectionId, rewardId);
}

// On false the output is null, whatever the caller passed in. Ids without a config are skipped,
// and the first override made for this celebration wins.
bool IReadMetaGameModel::HasGoalCelebrationOverrideAnimation(
    const std::string& characterId, const std::string& goalCelebrationId,
    std::shared_ptr<GoalCelebrationOverrideConfig>& overrideConfig) const {
    overrideConfig = nullptr;
    auto character = Find<CharacterConfig>(characterId);
    if (character == nullptr) {
        return false;
    }
    for (const std::string& id : character->GoalCelebrationOverrideIDs) {
        auto candidate = Find<GoalCelebrationOverrideConfig>(id);
        if (candidate != nullptr && candidate->OriginalCelebrationID == goalCelebrationId) {
            overrideConfig = candidate;
            return true;
        }
    }
    return false;
}

}  // namespace orvo
