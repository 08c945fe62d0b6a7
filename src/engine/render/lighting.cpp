#include "engine/render/lighting.h"

namespace orvo {

RenderSettings& RenderSettings::Active() {
    static RenderSettings settings;
    return settings;
}

}  // namespace orvo
