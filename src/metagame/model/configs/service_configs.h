// Configuration records the session services read: analytics routing, profile statistics, rewarded adverts
// and achievements.
#pragma once
#include <string>
#include <vector>

#include "foundation/configs/config_entity.h"

namespace orvo {

enum class AnalyticsService : std::int32_t { None = 0, GameAnalytics = 1, BackEndTelemetry = 2 };
ORVO_ENUM(AnalyticsService, None, GameAnalytics, BackEndTelemetry)

struct AnalyticsEventConfig {
    std::string Key;
    std::vector<AnalyticsService> ServicesToPushEventTo;
    ORVO_STRUCT(AnalyticsEventConfig)
};

/// The record "AnalyticsConfig": which services hear each event.
struct AnalyticsConfig : ConfigEntityBase {
    std::vector<AnalyticsEventConfig> Events;

    /// The service's registered name, "None" for none; throws std::invalid_argument "Analytics Service {0}
    /// does not have a value in AnalyticsServicesStringMapping" for a value without one.
    static std::string AnalyticsServiceAsString(AnalyticsService service);
    ORVO_STRUCT_DERIVED(AnalyticsConfig, ConfigEntityBase)
};

enum class PlayerStatType : std::int32_t {
    WinCount = 0,
    WinRate = 1,
    CurrentLeague = 2,
    LeagueTrophies = 3,
    UnlockedCharacters = 4
};
ORVO_ENUM(PlayerStatType, WinCount, WinRate, CurrentLeague, LeagueTrophies, UnlockedCharacters)

struct PlayerStatConfig : ConfigEntityBase {
    PlayerStatType StatType = PlayerStatType::WinCount;
    std::string IconAssetName;
    std::string LocalizedStatNameId;
    ORVO_STRUCT_DERIVED(PlayerStatConfig, ConfigEntityBase)
};

/// A rewarded advert's placement; the kinds below say what it grants.
struct RewardedAdConfig : ConfigEntityBase {
    ORVO_STRUCT_DERIVED(RewardedAdConfig, ConfigEntityBase)
};
struct RewardedAdConfigFlat : RewardedAdConfig {
    ORVO_STRUCT_DERIVED(RewardedAdConfigFlat, RewardedAdConfig)
};
struct RewardedAdConfigGachaUpgrade : RewardedAdConfig {
    ORVO_STRUCT_DERIVED(RewardedAdConfigGachaUpgrade, RewardedAdConfig)
};
struct RewardedAdConfigRefreshChallenge : RewardedAdConfig {
    ORVO_STRUCT_DERIVED(RewardedAdConfigRefreshChallenge, RewardedAdConfig)
};

/// A platform achievement the meta game tracks (progress 0..100).
struct AchievementConfig : ConfigEntityBase {
    ORVO_STRUCT_DERIVED(AchievementConfig, ConfigEntityBase)
};

}  // namespace orvo
