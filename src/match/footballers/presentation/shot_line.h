// The predicted flight of the shot a footballer would take now, drawn as a line from his feet: opaque for a
// share of its length that grows with his shooting stat, fading out over the next tenth, with an arrow at
// its start.
#pragma once
#include <array>

#include <glm/vec3.hpp>

#include "engine/render/gradient.h"

namespace orvo {

class LineRenderer;
class MPSoccerPlayer;
class Transform;

class ShotLinePreview {
public:
    static constexpr int LineResolution = 20;  // trajectory samples after the start point

    /// Rebuilds the line for `shooter` holding the ball with the stick at `rawInput` after `chargeTime`;
    /// false, drawing nothing, when there is no shot to show (no ball, no kind of shot, no ball object).
    bool Draw(const MPSoccerPlayer& shooter, glm::vec2 rawInput, float chargeTime, LineRenderer& line,
              Transform* arrow);
    const std::array<glm::vec3, LineResolution + 1>& Points() const { return _shotPositions; }

    Color _lineStartColor = Color::White(), _lineEndColor = Color::White();
    float _minTrailLengthRatio = 0.4f, _maxTrailLengthRatio = 0.8f;
    float _shotLineStartRadius = 0.6f;  // metres from the feet to the line's first point

private:
    std::array<glm::vec3, LineResolution + 1> _shotPositions{};
    Gradient _shotGradient;
    const LineRenderer* _gradientLine = nullptr;  // the line last given the gradient, at this fade point
    float _gradientFadePoint = -1;
};

}  // namespace orvo
