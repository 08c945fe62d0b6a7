// How much one remote content transfer may take, authored at settings "ContentDelivery"
// (content/settings/ContentDelivery.yaml); the platform's defaults stand when the asset is absent.
#pragma once
#include <cstdint>

#include "engine/assets/asset_delivery.h"
#include "engine/core/object.h"

namespace orvo {

class ContentDeliverySettings : public Object {
public:
    /// The settings path the game reads.
    static constexpr const char* Path = "ContentDelivery";

    /// The largest remote catalog taken, in bytes.
    std::uint64_t maxCatalogBytes = 32 * 1024 * 1024;
    /// A transfer fails after this many seconds without a byte.
    double stallSeconds = 30;
    /// A transfer may take baseSeconds plus its size at minimumBytesPerSecond.
    double baseSeconds = 60;
    double minimumBytesPerSecond = 16 * 1024;

    void ApplyTo(AssetDelivery::Options& options) const;

    ORVO_TYPE(ContentDeliverySettings, Object);
};

}  // namespace orvo
