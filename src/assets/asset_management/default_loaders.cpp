// The loaders of pictures and sounds, and the platform's defaults: the player's cache folder, the remote
// catalog of ORVO_CONTENT_URL, the transfer limits of settings "ContentDelivery", and the HTTP client.
#include <cstdlib>

#include "assets/asset_management/asset_types.h"
#include "assets/asset_management/content_delivery_settings.h"
#include "assets/asset_management/http_content_fetcher.h"
#include "engine/assets/asset_delivery.h"
#include "engine/audio/audio_core.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/platform/paths.h"
#include "engine/render/texture.h"

namespace orvo {

namespace {

// The bool exists so that this lambda runs during static initialization. It only registers
// callbacks: no file, setting or environment variable is read until the platform calls them.
const bool g_installed = [] {
    AssetDelivery::RegisterLoader(AssetTypeName<Texture2D>::Get(), [](const LoadContext& context) {
        std::shared_ptr<Texture2D> texture = Texture2D::Load(context.file);
        texture->SetName(context.location.PrimaryKey);
        // The loader gives up the static type, so the type name it is registered under is what
        // tells users which type to cast back to.
        return std::static_pointer_cast<void>(texture);
    });
    AssetDelivery::RegisterLoader(AssetTypeName<AudioSound>::Get(), [](const LoadContext& context) {
        return std::static_pointer_cast<void>(detail::LoadWavSound(context.file));
    });
    AssetDelivery::SetDefaultOptionsProvider([] {
        AssetDelivery::Options options;
        options.localContent = Content::DefaultRoot();
        options.cacheFolder = Paths::CacheFolder() / "assets";
        const char* url = std::getenv("ORVO_CONTENT_URL");
        // getenv returns null for an unset variable, and a std::string must not be built from
        // null.
        options.remoteCatalogUrl = url != nullptr ? url : "";
        // Broken settings must not stop the platform from getting its options: the error is logged
        // and the limits keep their defaults, as they do when no settings are found.
        try {
            if (auto limits =
                    Content::Main().LoadSettings<ContentDeliverySettings>(ContentDeliverySettings::Path)) {
                limits->ApplyTo(options);
            }
        } catch (const std::exception& error) {
            Log::Error("Assets", "The content delivery settings are not used: {}", error.what());
        }
        return options;
    });
    AssetDelivery::SetDefaultFetcher(&HttpContentFetcher::Main());
    return true;
}();

}  // namespace

}  // namespace orvo
