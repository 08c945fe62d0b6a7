// Coloured line segments gathered into one line mesh; drawn with an unlit material (one pixel wide).
#pragma once
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/render/mesh.h"

namespace orvo {

class LineBatch {
public:
    void Add(glm::vec3 from, glm::vec3 to, Color color);
    /// Segments between consecutive points; `closed` joins the last to the first.
    void AddPolyline(const std::vector<glm::vec3>& points, Color color, bool closed = false);
    void Clear();
    std::size_t SegmentCount() const { return _positions.size() / 2; }
    /// The batch as a line mesh, rebuilt only after a change.
    const std::shared_ptr<Mesh>& GetMesh();

private:
    std::vector<glm::vec3> _positions;
    std::vector<Color> _colors;
    std::shared_ptr<Mesh> _mesh = std::make_shared<Mesh>("Lines");
    bool _dirty = true;
};

}  // namespace orvo
