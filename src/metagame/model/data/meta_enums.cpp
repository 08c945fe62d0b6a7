#include "metagame/model/data/meta_enums.h"

#include "foundation/serialization/wire_types.h"

namespace orvo {

// PlayerType and CharacterAbility are the match's own enumerations: their wire names, if any, are the match's
// to give; as fields they travel as numbers and need none.

ORVO_WIRE_TYPE(ContentRarity, "Orvo.Shared.Data.ContentRarity", "Orvo.Shared")
ORVO_WIRE_TYPE(ContentSourceType, "Orvo.Shared.Data.ContentSourceType", "Orvo.Shared")
ORVO_WIRE_TYPE(CharacterCountry, "Orvo.Shared.Data.CharacterCountry", "Orvo.Shared")
ORVO_WIRE_TYPE(TrophyRoadLeagueTier, "Orvo.Shared.Data.TrophyRoadLeagueTier", "Orvo.Shared")
ORVO_WIRE_TYPE(ValidateTeamResult, "Orvo.Shared.Data.ValidateTeamResult", "Orvo.Shared")
ORVO_WIRE_TYPE(ChallengeType, "Orvo.Shared.Data.ChallengeType", "Orvo.Shared")
ORVO_WIRE_TYPE(ShopPartitionType, "Orvo.Shared.Data.ShopPartitionType", "Orvo.Shared")
ORVO_WIRE_TYPE(ShopPackageVisualType, "Orvo.Shared.Data.ShopPackageVisualType", "Orvo.Shared")
ORVO_WIRE_TYPE(MatchResultRewardGainItemType, "Orvo.Shared.Data.MatchResultRewardGainItemType", "Orvo.Shared")
ORVO_WIRE_TYPE(GoalExplosionPositioningType, "Orvo.Shared.Data.GoalExplosionConfig+PositioningType",
               "Orvo.Shared")
ORVO_WIRE_TYPE(PlayerEndMatchOutcome, "Orvo.Shared.Data.PlayerEndMatchStats+MatchOutcome", "Orvo.Shared")

}  // namespace orvo
