/*
 * Registers the fog fields by name and keeps one process-wide settings object, created on first
 * use, which callers read and change through a reference.
 */
#include "engine/render/lighting.h"

namespace orvo {

ORVO_REGISTER(FogSettings) {
    type.Field("enabled", &FogSettings::enabled)
        .Field("mode", &FogSettings::mode)
        .Field("color", &FogSettings::color)
        .Field("density", &FogSettings::density)
        .Field("startDistance", &FogSettings::startDistance)
        .Field("endDistance", &FogSettings::endDistance);
}

RenderSettings& RenderSettings::Active() {
    static RenderSettings settings;
    return settings;
}

}  // namespace orvo
