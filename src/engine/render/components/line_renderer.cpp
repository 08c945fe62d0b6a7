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

void LineRenderer::SetColor(Color color) {
    _color = color;
    _dirty = true;
}

void LineRenderer::SetLoop(bool loop) {
    _loop = loop;
    _dirty = true;
}

void LineRenderer::CollectDrawItems(std::vector<DrawItem>& items) {
    if (_dirty) {
        _batch.Clear();
        _batch.AddPolyline(_positions, _color, _loop);
        _dirty = false;
    }
    if (_batch.SegmentCount() == 0)
        return;
    if (!_material)
        _material = Material::Create("Orvo/Unlit", "Lines");
    glm::mat4 world = _useWorldSpace ? glm::mat4(1) : GetTransform().LocalToWorldMatrix();
    items.push_back({_batch.GetMesh().get(), _material.get(), BlockOrNull(), world, GetSceneObject().Layer(),
                     _sortingOrder});
}

}  // namespace orvo
