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
    struct Entry {
        std::size_t index;
        int depth;
        int key;           // equal keys draw alike; -1 never merges
        glm::vec4 bounds;  // min x, min y, max x, max y on the canvas
        Color tint;
    };
    Batch& NextBatch();
    void AssignDepths(glm::vec4 all);

    std::vector<Batch> _batches;
    std::size_t _used = 0;
    // Kept between merges, so that a frame's merge allocates little.
    std::vector<Entry> _entries;
    std::vector<std::pair<const DrawItem*, const Texture*>> _keys;
    std::vector<std::vector<std::size_t>> _cells;
    std::vector<std::size_t> _seen;
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec2> _uvs;
    std::vector<Color> _colors;
    std::vector<std::uint32_t> _indices;
};

}  // namespace orvo
