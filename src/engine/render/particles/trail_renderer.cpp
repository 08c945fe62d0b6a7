/*
 * Keeps a queue of dropped positions, oldest at the front, and turns it into a camera-facing
 * ribbon when draw items are collected. LateUpdate feeds the frame time to Advance, which ages
 * points out and drops new ones; CollectDrawItems then has BuildMesh rebuild the strip from what
 * is left. Ages are differences against _clock, so emptying the queue needs no clock reset.
 */
#include "engine/render/particles/trail_renderer.h"

#include <glm/geometric.hpp>

#include "engine/core/clock.h"
#include "engine/render/particles/particle_drawing.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(TrailRenderer) {
    type.Field("time", &TrailRenderer::_time)
        .Field("startWidth", &TrailRenderer::_startWidth)
        .Field("endWidth", &TrailRenderer::_endWidth)
        .Field("widthMultiplier", &TrailRenderer::_widthMultiplier)
        .Field("minVertexDistance", &TrailRenderer::_minVertexDistance)
        .Field("startColor", &TrailRenderer::_startColor)
        .Field("endColor", &TrailRenderer::_endColor)
        .Field("colorGradient", &TrailRenderer::_colorGradient)
        .Field("widthCurve", &TrailRenderer::_widthCurve)
        .Field("blend", &TrailRenderer::_blend)
        .Field("emitting", &TrailRenderer::_emitting);
}

namespace {
constexpr int kRibbonSprite = 4;
}

void TrailRenderer::Clear() {
    _points.clear();
}

float TrailRenderer::WidthAt(float age01) const {
    // With the default widths, age 0.5 gives 0.3 + (0 - 0.3) * 0.5 = 0.15. A curve that dips below
    // zero is cut to 0 before the multiplier.
    float width = _widthCurve.keys.empty() ? _startWidth + (_endWidth - _startWidth) * age01
                                           : _widthCurve.Evaluate(age01);
    return std::max(0.0f, width) * _widthMultiplier;
}

Color TrailRenderer::ColorAt(float age01) const {
    if (!_colorGradient.IsEmpty())
        return _colorGradient.Evaluate(age01);
    const Color& a = _startColor;
    const Color& b = _endColor;
    return {a.r + (b.r - a.r) * age01, a.g + (b.g - a.g) * age01, a.b + (b.b - a.b) * age01,
            a.a + (b.a - a.a) * age01};
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    _points.clear();
}

void TrailRenderer::LateUpdate() {
    Advance(Clock::Main().DeltaTime());
}

void TrailRenderer::Advance(float seconds) {
    _clock += std::max(0.0f, seconds);
    // Points are pushed at the back while the clock cannot run backwards, so the loop may stop at
    // the first live one. With _time 0.4, a point born at 1.0 goes once the clock reaches 1.4.
    // Expiry comes before the _emitting test, so a trail that stops emitting still runs out.
    while (!_points.empty() && _clock - _points.front().born >= _time)
        _points.pop_front();
    if (!_emitting)
        return;
    glm::vec3 here = GetTransform().Position();
    // Distance is measured from the last dropped point, not the last frame, so slow movement adds
    // up until it earns a point.
    if (_points.empty() || glm::distance(_points.back().position, here) >= _minVertexDistance)
        _points.push_back({here, _clock});
}

void TrailRenderer::BuildMesh() {
    if (!_mesh)
        _mesh = std::make_shared<Mesh>("Trail");
    const ViewBasis view = ViewBasis::OfMainCamera();
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint32_t> indices;
    // Newest point first.
    std::vector<glm::vec3> path;
    std::vector<float> ages;
    for (auto it = _points.rbegin(); it != _points.rend(); ++it) {
        path.push_back(it->position);
        ages.push_back(std::clamp((_clock - it->born) / _time, 0.0f, 1.0f));
    }
    const std::size_t count = path.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The chord between both neighbours; at either end the point itself stands in for the
        // missing one.
        glm::vec3 tangent = path[std::min(i + 1, count - 1)] - path[i == 0 ? 0 : i - 1];
        glm::vec3 toCamera = view.position - path[i];
        glm::vec3 side = glm::cross(tangent, toCamera);
        float length = glm::length(side);
        // The cross product vanishes when the trail runs straight at the camera, and dividing by
        // it would give NaN.
        side = length > 1e-6f ? side / length : view.right;
        float half = WidthAt(ages[i]) * 0.5f;
        Color color = ColorAt(ages[i]);
        float v = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0;
        positions.push_back(path[i] - side * half);
        positions.push_back(path[i] + side * half);
        uvs.push_back({v, 0});
        uvs.push_back({v, 1});
        colors.push_back(color);
        colors.push_back(color);
        if (i > 0) {
            auto base = static_cast<std::uint32_t>(2 * (i - 1));
            // Two triangles join point i - 1 to point i: for i = 1, base is 0 and they are 0, 1, 3
            // and 0, 3, 2.
            indices.insert(indices.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
    }
    _mesh->Clear();
    _mesh->SetPositions(std::move(positions));
    _mesh->SetUvs(std::move(uvs));
    _mesh->SetColors(std::move(colors));
    _mesh->SetIndices(std::move(indices));
}

const std::shared_ptr<Material>& TrailRenderer::SharedMaterial() const {
    return ParticleMaterial(kRibbonSprite, _blend);
}

void TrailRenderer::CollectDrawItems(std::vector<DrawItem>& items) {
    if (_points.size() < 2)
        return;
    BuildMesh();
    // The item borrows raw pointers, so _mesh has to outlive its use. The matrix is identity
    // because the vertices come from stored transform positions, not offsets from the object.
    items.push_back({_mesh.get(), ParticleMaterial(kRibbonSprite, _blend).get(), BlockOrNull(), glm::mat4(1),
                     GetSceneObject().Layer(), _sortingOrder});
}

}  // namespace orvo
