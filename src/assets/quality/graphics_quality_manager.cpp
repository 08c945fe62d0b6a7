/*
 * Keeps the player's graphics setting in a stored preference and turns it into frame-rate
 * settings. Start passes the stored value back through ChangeGraphicsQuality, so the saved choice
 * takes effect at launch.
 */
#include "assets/quality/graphics_quality_manager.h"

#include "engine/render/quality/quality_settings.h"

namespace orvo {

ORVO_REGISTER(GraphicsQualityManager) {}

void GraphicsQualityManager::EnsurePref() {
    // Made once, on first need, so ChangeGraphicsQuality also works when it is called before
    // Start.
    if (!_prefGraphicsQuality)
        _prefGraphicsQuality = Pref::CreateEnum(_selectedGraphicsQuality, GraphicsQualitySettings::Medium);
}

GraphicsQualitySettings GraphicsQualityManager::CurrentGraphicQualitySettings() const {
    // Before Start the stored setting is read afresh, so that an early reader sees the player's choice.
    return _prefGraphicsQuality
               ? _prefGraphicsQuality->GetEnum<GraphicsQualitySettings>()
               : Pref::CreateEnum(_selectedGraphicsQuality, GraphicsQualitySettings::Medium)
                     .GetEnum<GraphicsQualitySettings>();
}

void GraphicsQualityManager::ChangeGraphicsQuality(GraphicsQualitySettings value) {
    EnsurePref();
    if (value == GraphicsQualitySettings::High) {
        QualitySettings::SetVSyncCount(0);
        QualitySettings::SetTargetFrameRate(60);
    } else if (value == GraphicsQualitySettings::Medium) {
        QualitySettings::SetVSyncCount(0);
        QualitySettings::SetTargetFrameRate(30);
    }
    // Reached for every value: one that is neither High nor Medium would be stored with the frame
    // settings left as they were.
    _prefGraphicsQuality->SetEnum(value);
}

void GraphicsQualityManager::Start() {
    EnsurePref();
    ChangeGraphicsQuality(_prefGraphicsQuality->GetEnum<GraphicsQualitySettings>());
}

}  // namespace orvo
