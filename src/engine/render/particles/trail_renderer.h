// A ribbon behind a moving object: a point is dropped each time the object has moved far enough, and each
// point fades out over `time` seconds. Drawn as a strip facing the main camera. Colour and width run along
// the trail by a point's age, from the newest (0) to the oldest (1): the colour from `colorGradient` (or
// from `startColor` to `endColor` when it has no keys), the width from `widthCurve` (or from `startWidth` to
// `endWidth` when it has no keys), both times `widthMultiplier`.
#pragma once
#include <deque>

#include <glm/vec3.hpp>

#include "engine/animation/curve.h"
#include "engine/render/components/renderer.h"
#include "engine/render/gradient.h"

namespace orvo {

class TrailRenderer : public Renderer {
public:
    struct Point {
        glm::vec3 position{0};
        float born = 0;  // trail time at which the point was dropped
    };

    /// Removes every point: a reused object starts without its old trail.
    void Clear();
    float Time() const { return _time; }
    void SetTime(float seconds) { _time = std::max(0.01f, seconds); }
    float WidthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(float multiplier) { _widthMultiplier = std::max(0.0f, multiplier); }
    bool Emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    const std::deque<Point>& Points() const { return _points; }
    /// Width at a point `age01` of the way from newest (0) to oldest (1), the multiplier applied.
    float WidthAt(float age01) const;
    /// Colour at a point `age01` of the way from newest (0) to oldest (1).
    Color ColorAt(float age01) const;
    const Gradient& ColorGradient() const { return _colorGradient; }
    void SetColorGradient(Gradient gradient) { _colorGradient = std::move(gradient); }
    void SetWidthCurve(AnimationCurve curve) { _widthCurve = std::move(curve); }

    /// Advances the trail by `seconds`: drops a point if the object moved, forgets expired ones.
    void Advance(float seconds);

    void CollectDrawItems(std::vector<DrawItem>& items) override;
    const std::shared_ptr<Material>& SharedMaterial() const;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void BuildMesh();

    float _time = 0.4f;  // seconds a point lives
    float _startWidth = 0.3f;
    float _endWidth = 0;
    float _widthMultiplier = 1;
    float _minVertexDistance = 0.1f;
    Color _startColor = Color::White();
    Color _endColor = Color(1, 1, 1, 0);
    Gradient _colorGradient;     // with keys, in place of the two colours
    AnimationCurve _widthCurve;  // with keys, in place of the two widths
    BlendMode _blend = BlendMode::Additive;
    bool _emitting = true;

    std::deque<Point> _points;
    float _clock = 0;
    std::shared_ptr<Mesh> _mesh;

    ORVO_TYPE(TrailRenderer, Renderer);
};

}  // namespace orvo
