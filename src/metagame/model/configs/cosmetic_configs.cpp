/*
 * Registers the records of ownable items other than footballers under their field names and wire
 * names. The classes share UnlockableContentConfig as base, which is what makes the validator's
 * item check accept their ids in rewards and costs. Their asset and text names are plain strings
 * that nothing here resolves.
 */
#include "metagame/model/configs/cosmetic_configs.h"

#include "foundation/serialization/wire_types.h"

namespace orvo {

// The blocks below list only their own members; these three belong to the base that each class
// names in ORVO_STRUCT_DERIVED.
ORVO_REGISTER(UnlockableContentConfig) {
    type.Field("Sources", &UnlockableContentConfig::Sources)
        .Field("SourceSeasonPassID", &UnlockableContentConfig::SourceSeasonPassID)
        .Field("DisplayPriority", &UnlockableContentConfig::DisplayPriority);
}
ORVO_REGISTER(PitchConfig) {
    type.Field("IconNameId", &PitchConfig::IconNameId)
        .Field("PitchNameLocalizedTextId", &PitchConfig::PitchNameLocalizedTextId)
        .Field("Rarity", &PitchConfig::Rarity)
        .Field("CarouselAddressableAssetName", &PitchConfig::CarouselAddressableAssetName)
        .Field("PitchAddressableAssetName", &PitchConfig::PitchAddressableAssetName)
        .Field("HomeHalfPitchAddressableAssetName", &PitchConfig::HomeHalfPitchAddressableAssetName)
        .Field("AwayHalfPitchAddressableAssetName", &PitchConfig::AwayHalfPitchAddressableAssetName)
        .Field("HalfPitchSkyboxAddressableAssetName", &PitchConfig::HalfPitchSkyboxAddressableAssetName);
}
// A default-constructed record lasts 2 seconds and is placed at BallPosition.
ORVO_REGISTER(GoalExplosionConfig) {
    type.Field("DisplayNameLocalizedTextId", &GoalExplosionConfig::DisplayNameLocalizedTextId)
        .Field("Rarity", &GoalExplosionConfig::Rarity)
        .Field("IconNameId", &GoalExplosionConfig::IconNameId)
        .Field("VisualizationDuration", &GoalExplosionConfig::VisualizationDuration)
        .Field("PositioningType", &GoalExplosionConfig::PositioningType);
}
// GoalCelebrationOverrideConfig.OriginalCelebrationID must name a record of this class; both
// classes carry an AnimationAssetID, so take care which one is meant.
ORVO_REGISTER(GoalCelebrationConfig) {
    type.Field("DisplayNameLocalizedTextId", &GoalCelebrationConfig::DisplayNameLocalizedTextId)
        .Field("Rarity", &GoalCelebrationConfig::Rarity)
        .Field("IconNameId", &GoalCelebrationConfig::IconNameId)
        .Field("AnimationDuration", &GoalCelebrationConfig::AnimationDuration)
        .Field("AnimationAssetID", &GoalCelebrationConfig::AnimationAssetID)
        .Field("AudioEventPath", &GoalCelebrationConfig::AudioEventPath);
}
// The prefab and icon names are separate fields, both registered whatever UsePrefab says; the flag
// defaults to false. Unlike pitches and goal effects, avatars, banners and titles have no Rarity.
ORVO_REGISTER(PlayerAvatarConfig) {
    type.Field("UsePrefab", &PlayerAvatarConfig::UsePrefab)
        .Field("PrefabAddressableAssetName", &PlayerAvatarConfig::PrefabAddressableAssetName)
        .Field("IconAssetName", &PlayerAvatarConfig::IconAssetName)
        .Field("DisplayNameLocalizedTextId", &PlayerAvatarConfig::DisplayNameLocalizedTextId);
}
ORVO_REGISTER(PlayerBannerConfig) {
    type.Field("BigPrefabAssetName", &PlayerBannerConfig::BigPrefabAssetName)
        .Field("SmallPrefabAssetName", &PlayerBannerConfig::SmallPrefabAssetName)
        .Field("IconAssetName", &PlayerBannerConfig::IconAssetName)
        .Field("DisplayNameLocalizedTextId", &PlayerBannerConfig::DisplayNameLocalizedTextId);
}
// The colour stays text here and is not parsed, so a malformed value does not show up at this
// point.
ORVO_REGISTER(PlayerTitleConfig) {
    type.Field("LocalizedTitleId", &PlayerTitleConfig::LocalizedTitleId)
        .Field("TextHexColor", &PlayerTitleConfig::TextHexColor)
        .Field("IconAssetName", &PlayerTitleConfig::IconAssetName);
}

// The base has a wire name of its own, next to those of the classes derived from it. A new item
// class needs its registration block above and a line here.
ORVO_WIRE_TYPE(UnlockableContentConfig, "UnlockableContentConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(PitchConfig, "PitchConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(GoalExplosionConfig, "GoalExplosionConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(GoalCelebrationConfig, "GoalCelebrationConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(PlayerAvatarConfig, "PlayerAvatarConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(PlayerBannerConfig, "PlayerBannerConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(PlayerTitleConfig, "PlayerTitleConfig", "Orvo.Shared")

}  // namespace orvo
