// A coloured polyline through authored points, in the object's space or the world's.
#pragma once
#include <span>

#include "engine/render/components/renderer.h"
#include "engine/render/gradient.h"
#include "engine/render/line_batch.h"

namespace orvo {

class LineRenderer : public Renderer {
public:
    void SetPositions(std::vector<glm::vec3> positions);
    /// The same, copied into the points it holds: no allocation once it has held as many.
    void AssignPositions(std::span<const glm::vec3> positions);
    const std::vector<glm::vec3>& Positions() const { return _positions; }
    void SetColor(Color color);
    /// Tints the line along its length (0 at its first point, 1 at its last) over its colour; a gradient
    /// with alpha below 1 draws the line blended. An empty gradient is the plain colour.
    void SetColorGradient(Gradient gradient);
    const Gradient& ColorGradient() const { return _gradient; }
    void SetLoop(bool loop);
    void CollectDrawItems(std::vector<DrawItem>& items) override;

private:
    void AddGradientSegments();

    std::vector<glm::vec3> _positions;
    Color _color = Color::White();
    Gradient _gradient;
    bool _loop = false;
    bool _useWorldSpace = false;

    LineBatch _batch;
    bool _dirty = true;
    std::shared_ptr<Material> _material;

    ORVO_TYPE(LineRenderer, Renderer);
};

}  // namespace orvo
