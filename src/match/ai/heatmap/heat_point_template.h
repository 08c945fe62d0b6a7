// Heat points and the heat map as authored: the kind of each heat point and its intensity, radius and step
// come from a content template, the owner gives it its layer.
#pragma once
#include <memory>
#include <string>

#include "match/ai/heatmap/heatmap_layer.h"

namespace orvo {
class Content;
class SceneObject;
}  // namespace orvo

namespace orvo::ai {

/// The footballer's own heat and a teammate's target heat.
inline constexpr const char* kFootballerHeatPointTemplate = "templates/ai/FootballerHeatPoint";
inline constexpr const char* kTargetHeatPointTemplate = "templates/ai/TargetHeatPoint";
/// The match's heat map (cell size, debug colours, static layers).
inline constexpr const char* kHeatmapTemplate = "templates/ai/Heatmap";

/// A detached copy of the template at `path` named `name`, its heat point writing to `layer` (one layer).
/// Throws ContentError naming the template when it holds no heat point, or `layer` is not a single layer.
std::shared_ptr<SceneObject> BuildHeatPoint(Content& content, const std::string& path, const std::string& name,
                                            HeatmapLayer layer);

}  // namespace orvo::ai
