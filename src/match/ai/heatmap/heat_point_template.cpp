/*
 * Builds a heat point's scene object from a content template, checking the layer before the build
 * and the component after it, so a caller gets either a usable point or a ContentError.
 */
#include "match/ai/heatmap/heat_point_template.h"

#include <fmt/format.h>

#include "engine/content/content.h"
#include "engine/content/content_error.h"
#include "engine/scene/scene_object.h"
#include "match/ai/heatmap/heat_point.h"

namespace orvo::ai {

std::shared_ptr<SceneObject> BuildHeatPoint(Content& content, const std::string& path, const std::string& name,
                                            HeatmapLayer layer) {
    // The heat map skips a point whose target has no single bit, so an empty or combined layer
    // would otherwise add no heat and raise no error.
    if (BitOfLayer(layer) < 0) {
        throw ContentError(fmt::format("{}: a heat point writes to one layer, not {}", path,
                                       static_cast<std::uint32_t>(layer)));
    }
    std::shared_ptr<SceneObject> object = content.BuildTemplate(path);
    auto* point = object->GetComponent<BaseHeatPoint>();
    if (point == nullptr) {
        throw ContentError(fmt::format("{}: the template holds no heat point", path));
    }
    object->SetName(name);
    // Overwrites whatever layer the template's point carried.
    point->SetTargetLayer(layer);
    return object;
}

}  // namespace orvo::ai
