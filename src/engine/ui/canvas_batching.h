// Fewer draw calls for a canvas: consecutive draw items that draw alike (one material and texture, one
// clip rectangle and stencil use) become one mesh, their tints baked into its vertex colours and their
// placements into its positions. The order of drawing does not change. A software rasteriser pays for
// every draw call, so a screen of hundreds of widgets draws in tens of calls.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/draw_item.h"

namespace orvo {

class CanvasBatcher {
public:
    /// `items` merged into `out`; what `out` points to stays valid until the next Merge.
    void Merge(const std::vector<DrawItem>& items, std::vector<DrawItem>& out);

private:
    struct Batch {
        std::unique_ptr<Mesh> mesh;
        std::unique_ptr<MaterialPropertyBlock> block;
    };
    Batch& NextBatch();

    std::vector<Batch> _batches;
    std::size_t _used = 0;
};

}  // namespace orvo
