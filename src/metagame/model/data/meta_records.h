// Small value records shared by the model, the commands and the screens.
#pragma once
#include <string>
#include <vector>

#include "engine/core/type_info.h"
#include "metagame/model/data/meta_enums.h"

namespace orvo {

/// An amount of one item: a currency, shards, a footballer, a cosmetic or a gacha box.
struct Item {
    // The id alone tells what the item is; the record stores no kind, so code that needs one has
    // to find it from the id.
    std::string Id;
    std::int32_t Amount = 0;

    // Declaring the two-argument constructor suppresses the implicit default one. Records that
    // hold an Item by value, and vectors that are resized, need it back.
    Item() = default;
    // The id is taken by value and moved, so a temporary string is not copied.
    Item(std::string id, std::int32_t amount) : Id(std::move(id)), Amount(amount) {}
    bool operator==(const Item&) const = default;
    ORVO_STRUCT(Item)
};

struct MetagameReward {
    std::string RewardUID;
    // Comparison of the list depends on order and on how amounts are split: one item with Amount 5
    // differs from two entries of 2 and 3 with the same Id.
    std::vector<Item> Rewards;
    bool operator==(const MetagameReward&) const = default;
    ORVO_STRUCT(MetagameReward)
};

struct ShopPurchaseDataStruct {
    std::string PackageId;
    std::string PartitionId;
    bool operator==(const ShopPurchaseDataStruct&) const = default;
    ORVO_STRUCT(ShopPurchaseDataStruct)
};

struct PurchaseShopPackageResult {
    std::string PackageId;
    // Starts false, so a result nobody filled in reads as a refusal rather than as a purchase that
    // may go ahead.
    bool IsPurchasable = false;
    bool IsPackageExpired = false;
    // Empty by default, which by itself doesn't mean that the package can be bought: the two flags
    // are separate fields.
    std::vector<Item> MissingItemsForPaying;
    bool operator==(const PurchaseShopPackageResult&) const = default;
    ORVO_STRUCT(PurchaseShopPackageResult)
};

struct MatchResultXPGainResult {
    MatchResultRewardGainItemType matchResultXpGainItemType = MatchResultRewardGainItemType::Victory;
    std::int32_t XPAmount = 0;
    bool operator==(const MatchResultXPGainResult&) const = default;
    ORVO_STRUCT(MatchResultXPGainResult)
};

struct PlayerEndMatchStats {
    // The default is the zero value, MyVictory, so a record whose outcome is never assigned reads
    // as a win with 0 goals to 0. Nothing here derives the outcome from the goals.
    PlayerEndMatchOutcome Outcome = PlayerEndMatchOutcome::MyVictory;
    std::int32_t MyGoalsScored = 0;
    std::int32_t OpponentGoalsScored = 0;
    std::int32_t NumberOfSuccessfulPasses = 0;
    std::int32_t NumberOfSuccessfulTackles = 0;
    std::int32_t AbilitiesTriggeredCount = 0;
    std::int32_t SkillsTriggeredCount = 0;
    std::int32_t OtherPlayerLeagueTrophies = 0;
    std::int32_t OtherPlayerMMR = 0;
    bool operator==(const PlayerEndMatchStats&) const = default;
    ORVO_STRUCT(PlayerEndMatchStats)
};

struct DataCollectionPopupResults {
    bool HasReceivedConsentPopup = false;
    bool IsUserSubjectToGDPR = false;
    bool ConsentForDataAdvertisingUsage = false;
    bool ConsentForDataAdPersonalization = false;
    bool ConsentForAdStorage = false;
    bool operator==(const DataCollectionPopupResults&) const = default;
    ORVO_STRUCT(DataCollectionPopupResults)
};

struct SquadMemberConfig {
    std::string SoccerPlayerId;
    // Levels count from 1 here, as in UserCharacterData, so a default member is not at level 0.
    std::int32_t Level = 1;
    std::string EquippedGoalCelebrationId;
    bool operator==(const SquadMemberConfig&) const = default;
    ORVO_STRUCT(SquadMemberConfig)
};

struct SquadPreset {
    std::vector<SquadMemberConfig> SoccerPlayerMemberConfigs;
    // Held by value, so it can't be absent: a preset without a chosen goalkeeper carries a default
    // record, with an empty SoccerPlayerId and Level 1.
    SquadMemberConfig GoalkeeperConfig;
    bool operator==(const SquadPreset&) const = default;
    ORVO_STRUCT(SquadPreset)
};

}  // namespace orvo
