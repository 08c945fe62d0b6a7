// Configuration records of what a player can own besides footballers: pitches, goal effects, profile items.
#pragma once
#include <string>
#include <vector>

#include "foundation/configs/config_entity.h"
#include "metagame/model/data/meta_enums.h"

namespace orvo {

/// The base of the item records: the id is the item type that reward items carry.
struct UnlockableContentConfig : ConfigEntityBase {
    std::vector<ContentSourceType> Sources;
    std::string SourceSeasonPassID;
    std::int32_t DisplayPriority = 0;
    ORVO_STRUCT_DERIVED(UnlockableContentConfig, ConfigEntityBase)
};

struct PitchConfig : UnlockableContentConfig {
    std::string IconNameId;
    std::string PitchNameLocalizedTextId;
    ContentRarity Rarity = ContentRarity::Common;
    std::string CarouselAddressableAssetName;
    std::string PitchAddressableAssetName;
    /// The two additive scenes of the front-end stadium and the sky both share.
    std::string HomeHalfPitchAddressableAssetName;
    std::string AwayHalfPitchAddressableAssetName;
    std::string HalfPitchSkyboxAddressableAssetName;
    ORVO_STRUCT_DERIVED(PitchConfig, UnlockableContentConfig)
};

struct GoalExplosionConfig : UnlockableContentConfig {
    std::string DisplayNameLocalizedTextId;
    ContentRarity Rarity = ContentRarity::Common;
    std::string IconNameId;
    float VisualizationDuration = 2.0f;  // seconds
    GoalExplosionPositioningType PositioningType = GoalExplosionPositioningType::BallPosition;
    ORVO_STRUCT_DERIVED(GoalExplosionConfig, UnlockableContentConfig)
};

struct GoalCelebrationConfig : UnlockableContentConfig {
    std::string DisplayNameLocalizedTextId;
    ContentRarity Rarity = ContentRarity::Common;
    std::string IconNameId;
    float AnimationDuration = 3.0f;  // seconds
    std::string AnimationAssetID;
    std::string AudioEventPath;
    ORVO_STRUCT_DERIVED(GoalCelebrationConfig, UnlockableContentConfig)
};

struct PlayerAvatarConfig : UnlockableContentConfig {
    bool UsePrefab = false;
    std::string PrefabAddressableAssetName;
    std::string IconAssetName;
    std::string DisplayNameLocalizedTextId;
    ORVO_STRUCT_DERIVED(PlayerAvatarConfig, UnlockableContentConfig)
};

struct PlayerBannerConfig : UnlockableContentConfig {
    std::string BigPrefabAssetName;
    std::string SmallPrefabAssetName;
    std::string IconAssetName;
    std::string DisplayNameLocalizedTextId;
    ORVO_STRUCT_DERIVED(PlayerBannerConfig, UnlockableContentConfig)
};

struct PlayerTitleConfig : UnlockableContentConfig {
    std::string LocalizedTitleId;
    std::string TextHexColor;
    std::string IconAssetName;
    ORVO_STRUCT_DERIVED(PlayerTitleConfig, UnlockableContentConfig)
};

}  // namespace orvo
