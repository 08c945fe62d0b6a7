/*
 * Registers the four transfer limits under the field names that settings are read by, and copies
 * them into the platform's options, leaving the other options untouched; a new limit needs a line
 * in both functions.
 */
#include "assets/asset_management/content_delivery_settings.h"

namespace orvo {

ORVO_REGISTER(ContentDeliverySettings) {
    type.Field("maxCatalogBytes", &ContentDeliverySettings::maxCatalogBytes)
        .Field("stallSeconds", &ContentDeliverySettings::stallSeconds)
        .Field("baseSeconds", &ContentDeliverySettings::baseSeconds)
        .Field("minimumBytesPerSecond", &ContentDeliverySettings::minimumBytesPerSecond);
}

void ContentDeliverySettings::ApplyTo(AssetDelivery::Options& options) const {
    options.maxCatalogBytes = maxCatalogBytes;
    options.stallSeconds = stallSeconds;
    options.baseSeconds = baseSeconds;
    options.minimumBytesPerSecond = minimumBytesPerSecond;
}

}  // namespace orvo
