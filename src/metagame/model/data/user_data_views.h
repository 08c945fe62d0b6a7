// The read-only views of the player's data the screens are written against: the records themselves, const.
#pragma once
#include "metagame/model/data/user_data.h"

namespace orvo {

using IReadUserData = const UserData;
using IReadCharacterData = const UserCharacterData;
using IReadUserSquadData = const UserSquadData;
using IReadSquadData = const SquadData;
using IReadUserProfileData = const UserProfileData;
using IReadUserLeagueData = const UserLeagueData;
using IReadUserPBPData = const UserPBPData;
using IReadUserChallengeData = const UserChallengeData;
using IReadChallengeData = const ChallengeData;
using IReadShopData = const UserShopData;
using IShopPackageData = const ShopPackageData;
using IShopPartitionData = const ShopPartitionData;
using IShopSubPartitionData = const ShopSubPartitionData;
using IReadUserGameSettingsData = const UserGameSettingsData;
using IReadPitchData = const OwnedItemData;
using IReadGoalExplosionData = const OwnedItemData;
using IReadGoalCelebrationData = const OwnedItemData;
using IReadCharacterSkinData = const OwnedItemData;
using IReadProfileAvatarData = const ProfileItemData;
using IReadProfileBannerData = const ProfileItemData;
using IReadProfileTitleData = const ProfileItemData;

}  // namespace orvo
