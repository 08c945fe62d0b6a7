/*
 * Turns an analytics service into its name, and ties the fields of the analytics, statistics,
 * advert and achievement records to text keys and wire names. The name lookup reads the
 * enumerators registered in the header, so a service added to the enum must be added to ORVO_ENUM
 * too.
 */
#include "metagame/model/configs/service_configs.h"

#include <stdexcept>

#include "foundation/serialization/wire_types.h"

namespace orvo {

std::string AnalyticsConfig::AnalyticsServiceAsString(AnalyticsService service) {
    // None is answered before the lookup, so it can never reach the throw below.
    if (service == AnalyticsService::None) {
        return "None";
    }
    std::string_view name = TypeInfoOf<AnalyticsService>().EnumeratorName(static_cast<std::int64_t>(service));
    // An empty name is taken to mean an unregistered value: BackEndTelemetry gives its own name,
    // while a value of 7 without one throws with "Analytics Service 7" in the message.
    if (name.empty()) {
        throw std::invalid_argument("Analytics Service " +
                                    std::to_string(static_cast<std::int32_t>(service)) +
                                    " does not have a value in AnalyticsServicesStringMapping");
    }
    // The copy gives the caller a string of its own instead of a view into the type information.
    return std::string(name);
}

ORVO_REGISTER(AnalyticsEventConfig) {
    type.Field("Key", &AnalyticsEventConfig::Key)
        .Field("ServicesToPushEventTo", &AnalyticsEventConfig::ServicesToPushEventTo);
}
ORVO_REGISTER(AnalyticsConfig) {
    type.Field("Events", &AnalyticsConfig::Events);
}
ORVO_REGISTER(PlayerStatConfig) {
    type.Field("StatType", &PlayerStatConfig::StatType)
        .Field("IconAssetName", &PlayerStatConfig::IconAssetName)
        .Field("LocalizedStatNameId", &PlayerStatConfig::LocalizedStatNameId);
}
// The advert types add no fields, so the bodies are empty and the kinds differ by type alone.
ORVO_REGISTER(RewardedAdConfig) {}
ORVO_REGISTER(RewardedAdConfigFlat) {}
ORVO_REGISTER(RewardedAdConfigGachaUpgrade) {}
ORVO_REGISTER(RewardedAdConfigRefreshChallenge) {}
ORVO_REGISTER(AchievementConfig) {}

// These wire names are separate from the enumerator names that AnalyticsServiceAsString returns;
// changing one does not change the other.
ORVO_WIRE_TYPE(AnalyticsService, "Orvo.Shared.Analytics.AnalyticsService", "Orvo.Shared")
ORVO_WIRE_TYPE(PlayerStatType, "Orvo.Shared.Data.PlayerStatType", "Orvo.Shared")
ORVO_WIRE_TYPE(AnalyticsEventConfig, "AnalyticsEventConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(AnalyticsConfig, "AnalyticsConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(PlayerStatConfig, "PlayerStatConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(RewardedAdConfig, "Orvo.Config.Ads.RewardedAdConfig", "Orvo.Shared")
ORVO_WIRE_TYPE(RewardedAdConfigFlat, "Orvo.Config.Ads.RewardedAdConfigFlat", "Orvo.Shared")
ORVO_WIRE_TYPE(RewardedAdConfigGachaUpgrade, "Orvo.Config.Ads.RewardedAdConfigGachaUpgrade", "Orvo.Shared")
ORVO_WIRE_TYPE(RewardedAdConfigRefreshChallenge, "Orvo.Config.Ads.RewardedAdConfigRefreshChallenge",
               "Orvo.Shared")
ORVO_WIRE_TYPE(AchievementConfig, "Orvo.AchievementConfig", "Orvo.Shared")

}  // namespace orvo
