/*
 * Turns a list of points into a line mesh and offers it as a single draw item. The setters just
 * store values and mark the batch dirty; the next CollectDrawItems rebuilds it, so several changes
 * between frames cost one rebuild. The colour, or the gradient multiplied by it, is baked into the
 * segments.
 */
#include "engine/render/components/line_renderer.h"

#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(LineRenderer) {
    type.Field("positions", &LineRenderer::_positions)
        .Field("color", &LineRenderer::_color)
        .Field("loop", &LineRenderer::_loop)
        .Field("useWorldSpace", &LineRenderer::_useWorldSpace);
}

void LineRenderer::SetPositions(std::vector<glm::vec3> positions) {
    _positions = std::move(positions);
    _dirty = true;
}

void LineRenderer::AssignPositions(std::span<const glm::vec3> positions) {
    _positions.assign(positions.begin(), positions.end());
    _dirty = true;
}

void LineRenderer::SetColor(Color color) {
    _color = color;
    _dirty = true;
}

// Drops the material because its blend and depth settings depend on whether a gradient is set;
// CollectDrawItems creates a new one to match.
void LineRenderer::SetColorGradient(Gradient gradient) {
    _gradient = std::move(gradient);
    _dirty = true;
    _material.reset();
}

void LineRenderer::SetLoop(bool loop) {
    _loop = loop;
    _dirty = true;
}

void LineRenderer::CollectDrawItems(std::vector<DrawItem>& items) {
    if (_dirty) {
        _batch.Clear();
        if (_gradient.IsEmpty()) {
            _batch.AddPolyline(_positions, _color, _loop);
        } else {
            AddGradientSegments();
        }
        _dirty = false;
    }
    // Checked after the rebuild, so a line with no segments adds no item and creates no material.
    if (_batch.SegmentCount() == 0)
        return;
    if (!_material) {
        _material = Material::Create("Orvo/Unlit", "Lines");
        if (!_gradient.IsEmpty()) {
            _material->blend = BlendMode::Alpha;
            _material->depthWrite = false;
        }
    }
    // World-space points are already placed, so they get the identity matrix and ignore the
    // object's transform.
    glm::mat4 world = _useWorldSpace ? glm::mat4(1) : GetTransform().LocalToWorldMatrix();
    items.push_back({_batch.GetMesh().get(), _material.get(), BlockOrNull(), world, GetSceneObject().Layer(),
                     _sortingOrder});
}

void LineRenderer::AddGradientSegments() {
    // Works on a copy so that closing the loop doesn't add a point to the authored ones. Two
    // points are left open, since closing them would retrace the same segment.
    std::vector<glm::vec3> points = _positions;
    if (_loop && points.size() > 2)
        points.push_back(points.front());
    float total = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        total += glm::distance(points[i - 1], points[i]);
    float along = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float length = glm::distance(points[i - 1], points[i]);
        // Each segment takes the gradient at its middle: a caller wanting a smooth fade gives short segments.
        const Color tint = _gradient.Evaluate(total > 0 ? (along + length * 0.5f) / total : 0);
        _batch.Add(points[i - 1], points[i],
                   Color(_color.r * tint.r, _color.g * tint.g, _color.b * tint.b, _color.a * tint.a));
        along += length;
    }
}

}  // namespace orvo
