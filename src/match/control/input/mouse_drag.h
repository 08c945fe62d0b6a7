// Dragging with the mouse as a stick: the press point becomes the origin, the drag from it the direction.
#pragma once
#include "engine/input/actions/input_pipeline.h"

namespace orvo {

/// Starts at the first non-zero value, noting it as the press origin for OrvoMouseProcessor; performs while
/// the value is at least MinMagnitude; cancels when the value returns to zero.
class OrvoMouseInteraction : public InputInteraction {
public:
    OrvoMouseInteraction() { Declare("MinMagnitude", &_minMagnitude); }
    void Process(InputInteractionContext& context) override;

private:
    float _minMagnitude = 0;
};

/// The drag from the press origin as a direction whose length grows with the distance, reaching 1 at
/// MousePositionDeltaMax units. Without an origin the value passes unchanged.
class OrvoMouseProcessor : public InputProcessor {
public:
    static constexpr float MousePositionDeltaMax = 100;
    static constexpr float MouseInputEpsilon = 0.001f;

    OrvoMouseProcessor();
    glm::vec2 Process(glm::vec2 value) override;

private:
    float _mousePositionOriginX = 0, _mousePositionOriginY = 0;
};

}  // namespace orvo
