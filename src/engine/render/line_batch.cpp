/*
 * Gathers segments as pairs of vertices in parallel position and colour arrays. Changes only mark
 * the batch dirty, so many of them cost a single mesh rebuild when the mesh is next asked for.
 */
#include "engine/render/line_batch.h"

#include <numeric>

namespace orvo {

void LineBatch::Add(glm::vec3 from, glm::vec3 to, Color color) {
    _positions.insert(_positions.end(), {from, to});
    _colors.insert(_colors.end(), {color, color});
    _dirty = true;
}

void LineBatch::AddPolyline(const std::vector<glm::vec3>& points, Color color, bool closed) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        Add(points[i], points[i + 1], color);
    // With two points the closing segment would repeat the first one.
    if (closed && points.size() > 2)
        Add(points.back(), points.front(), color);
}

void LineBatch::Clear() {
    _positions.clear();
    _colors.clear();
    _dirty = true;
}

const std::shared_ptr<Mesh>& LineBatch::GetMesh() {
    if (_dirty) {
        std::vector<std::uint32_t> indices(_positions.size());
        // Segments share no vertices, so the indices simply count up.
        std::iota(indices.begin(), indices.end(), 0u);
        _mesh->Clear();
        _mesh->SetPositions(_positions);
        _mesh->SetColors(_colors);
        _mesh->SetIndices(std::move(indices), MeshTopology::Lines);
        _dirty = false;
    }
    return _mesh;
}

}  // namespace orvo
