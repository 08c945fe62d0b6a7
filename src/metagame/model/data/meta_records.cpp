/*
 * Describes the small shared records to the type system, so that generic code can reach their
 * fields by name without knowing the structs. Each record is handled twice: a registration block
 * pairs quoted field names with member pointers, and a wire-type line further down ties the C++
 * type to its name in serialized data. Records that nest others, such as a reward holding items or
 * a preset holding squad members, list only their own fields and leave the inner ones to the inner
 * type's block. The blocks are kept by hand and have to follow the structs in the header.
 */
#include "metagame/model/data/meta_records.h"

#include "foundation/serialization/wire_types.h"

namespace orvo {

// Comparison with == is defaulted in the struct and picks up a new field by itself, but this list
// doesn't: a field added to the struct has to be added here as well.
ORVO_REGISTER(Item) {
    type.Field("Id", &Item::Id).Field("Amount", &Item::Amount);
}
ORVO_REGISTER(MetagameReward) {
    type.Field("RewardUID", &MetagameReward::RewardUID).Field("Rewards", &MetagameReward::Rewards);
}
// Both ids are registered because a purchase names the partition as well as the package.
ORVO_REGISTER(ShopPurchaseDataStruct) {
    type.Field("PackageId", &ShopPurchaseDataStruct::PackageId)
        .Field("PartitionId", &ShopPurchaseDataStruct::PartitionId);
}
ORVO_REGISTER(PurchaseShopPackageResult) {
    type.Field("PackageId", &PurchaseShopPackageResult::PackageId)
        .Field("IsPurchasable", &PurchaseShopPackageResult::IsPurchasable)
        .Field("IsPackageExpired", &PurchaseShopPackageResult::IsPackageExpired)
        .Field("MissingItemsForPaying", &PurchaseShopPackageResult::MissingItemsForPaying);
}
// The first field name starts with a lower-case letter, unlike its neighbours. The quoted text is
// a literal, so tidying the member's spelling would not change it, and changing the text alters
// the registered name.
ORVO_REGISTER(MatchResultXPGainResult) {
    type.Field("matchResultXpGainItemType", &MatchResultXPGainResult::matchResultXpGainItemType)
        .Field("XPAmount", &MatchResultXPGainResult::XPAmount);
}
ORVO_REGISTER(PlayerEndMatchStats) {
    using S = PlayerEndMatchStats;
    // The alias S only shortens the member pointers; the registered names are the quoted texts.
    type.Field("Outcome", &S::Outcome)
        .Field("MyGoalsScored", &S::MyGoalsScored)
        .Field("OpponentGoalsScored", &S::OpponentGoalsScored)
        .Field("NumberOfSuccessfulPasses", &S::NumberOfSuccessfulPasses)
        .Field("NumberOfSuccessfulTackles", &S::NumberOfSuccessfulTackles)
        .Field("AbilitiesTriggeredCount", &S::AbilitiesTriggeredCount)
        .Field("SkillsTriggeredCount", &S::SkillsTriggeredCount)
        .Field("OtherPlayerLeagueTrophies", &S::OtherPlayerLeagueTrophies)
        .Field("OtherPlayerMMR", &S::OtherPlayerMMR);
}
// The same five names are registered for DataCollectionData, the stored counterpart of this
// record, so a consent flag added to one usually concerns both.
ORVO_REGISTER(DataCollectionPopupResults) {
    using R = DataCollectionPopupResults;
    type.Field("HasReceivedConsentPopup", &R::HasReceivedConsentPopup)
        .Field("IsUserSubjectToGDPR", &R::IsUserSubjectToGDPR)
        .Field("ConsentForDataAdvertisingUsage", &R::ConsentForDataAdvertisingUsage)
        .Field("ConsentForDataAdPersonalization", &R::ConsentForDataAdPersonalization)
        .Field("ConsentForAdStorage", &R::ConsentForAdStorage);
}
ORVO_REGISTER(SquadMemberConfig) {
    type.Field("SoccerPlayerId", &SquadMemberConfig::SoccerPlayerId)
        .Field("Level", &SquadMemberConfig::Level)
        .Field("EquippedGoalCelebrationId", &SquadMemberConfig::EquippedGoalCelebrationId);
}
// The goalkeeper is registered apart from the outfield list, as a single nested record, so code
// that walks only the list misses him.
ORVO_REGISTER(SquadPreset) {
    type.Field("SoccerPlayerMemberConfigs", &SquadPreset::SoccerPlayerMemberConfigs)
        .Field("GoalkeeperConfig", &SquadPreset::GoalkeeperConfig);
}

// The wire names are literal text and not built from the C++ names. Renaming a struct should leave
// its string alone, or data written under the old name no longer matches. Each record registered
// above has its line here.
ORVO_WIRE_TYPE(Item, "Orvo.Shared.Data.Item", "Orvo.Shared")
ORVO_WIRE_TYPE(MetagameReward, "Orvo.Shared.Data.MetagameReward", "Orvo.Shared")
ORVO_WIRE_TYPE(ShopPurchaseDataStruct, "Orvo.Shared.Data.ShopPurchaseDataStruct", "Orvo.Shared")
ORVO_WIRE_TYPE(PurchaseShopPackageResult, "Orvo.Shared.Data.PurchaseShopPackageResult", "Orvo.Shared")
ORVO_WIRE_TYPE(MatchResultXPGainResult, "Orvo.Shared.Data.MatchResultXPGainResult", "Orvo.Shared")
ORVO_WIRE_TYPE(PlayerEndMatchStats, "Orvo.Shared.Data.PlayerEndMatchStats", "Orvo.Shared")
ORVO_WIRE_TYPE(DataCollectionPopupResults, "Orvo.Shared.Data.DataCollectionPopupResults", "Orvo.Shared")
ORVO_WIRE_TYPE(SquadMemberConfig, "Orvo.Shared.Data.SquadMemberConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(SquadPreset, "Orvo.Shared.Data.SquadPreset", "Orvo.Shared")

}  // namespace orvo
