/*
 * Walks the debug slices in order and turns each visible one into a closed loop of four corners,
 * reading nothing but the slices' plain data and appending to what the batch already holds.
 */
#include "match/ai/heatmap/heatmap_debug_lines.h"

#include "engine/render/line_batch.h"
#include "match/ai/heatmap/heatmap.h"
#include "match/ai/heatmap/heatmap_debug_view.h"

namespace orvo::ai {

int AddHeatmapDebugLines(const Heatmap& heatmap, LineBatch& lines) {
    int added = 0;
    for (const HeatmapSlice& slice : heatmap.DebugSlices()) {
        if (!slice.visible) {
            continue;
        }
        // Tiles lie flat on the pitch: scale x along world x, scale z along world z.
        const float halfX = slice.scale.x * 0.5f;
        const float halfZ = slice.scale.z * 0.5f;
        const glm::vec3 c = slice.position + glm::vec3(0, kHeatmapTileLift + 0.005f, 0);  // just above the tiles
        // Alpha is fixed at 1, so a half-transparent tile still gets a full-strength outline.
        const Color color(slice.color.x, slice.color.y, slice.color.z, 1.0f);
        lines.AddPolyline({c + glm::vec3(-halfX, 0, -halfZ), c + glm::vec3(halfX, 0, -halfZ),
                           c + glm::vec3(halfX, 0, halfZ), c + glm::vec3(-halfX, 0, halfZ)},
                          color, true);
        // With the default colours, GetHeatColor makes heat 0.5 red 0.75 and blue 0.25, which gets
        // a cross; heat 0 gives 0.5 of each and stays plain.
        if (slice.color.x > slice.color.z) {
            lines.Add(c + glm::vec3(-halfX, 0, -halfZ), c + glm::vec3(halfX, 0, halfZ), color);
            lines.Add(c + glm::vec3(-halfX, 0, halfZ), c + glm::vec3(halfX, 0, -halfZ), color);
        }
        ++added;
    }
    return added;
}

}  // namespace orvo::ai
