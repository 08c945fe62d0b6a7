/*
 * Gathers debug lines in one shared batch while switched on, until the batch is cleared or the
 * segment limit is reached.
 */
#include "engine/render/debug_draw.h"

#include "engine/render/line_batch.h"

namespace orvo::DebugDraw {

namespace {

bool g_enabled = false;

LineBatch& Batch() {
    static LineBatch batch;
    return batch;
}

}  // namespace

void SetEnabled(bool on) {
    g_enabled = on;
    // Segments already gathered go too, so none are drawn after switching off.
    if (!on)
        Clear();
}

bool Enabled() { return g_enabled; }

void Line(glm::vec3 from, glm::vec3 to, Color color) {
    if (!g_enabled || Batch().SegmentCount() >= kMaxSegments)
        return;
    Batch().Add(from, to, color);
}

LineBatch& Lines() { return Batch(); }

void Clear() {
    if (Batch().SegmentCount() != 0)
        Batch().Clear();
}

}  // namespace orvo::DebugDraw
