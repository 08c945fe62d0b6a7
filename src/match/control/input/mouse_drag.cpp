/*
 * Turns a mouse drag into a stick-like vector. At the first non-zero value the interaction writes
 * that point into the processor's two origin parameters, and the processor then measures later
 * values from it. The origin has to be cleared on cancel, because a non-zero value passes the
 * processor unchanged only while both parameters are near zero, and the next press point must be
 * read that way.
 */
#include "match/control/input/mouse_drag.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/input/actions/input_action.h"
#include "engine/input/actions/input_registry.h"

namespace orvo {

ORVO_INPUT_INTERACTION(OrvoMouseInteraction);
ORVO_INPUT_PROCESSOR(OrvoMouseProcessor);

namespace {

void SetOrigin(InputInteractionContext& context, glm::vec2 origin) {
    context.Action().ApplyParameterOverride("OrvoMouseProcessor:MousePositionOriginX", origin.x);
    context.Action().ApplyParameterOverride("OrvoMouseProcessor:MousePositionOriginY", origin.y);
}

}  // namespace

void OrvoMouseInteraction::Process(InputInteractionContext& context) {
    glm::vec2 v = context.ReadValue();
    if (HasNaN(v))
        return;
    switch (context.Phase()) {
        case InputActionPhase::Waiting:
            if (!IsZeroInput(v)) {
                SetOrigin(context, context.ReadValue());
                context.Started();
            }
            break;
        case InputActionPhase::Performed:
            if (IsZeroInput(v)) {
                SetOrigin(context, glm::vec2(0));
                context.Canceled();
                break;
            }
            // A held value takes the same threshold test as a started one, so it performs again on
            // each call that passes.
            [[fallthrough]];
        case InputActionPhase::Started:
            if (glm::dot(v, v) >= _minMagnitude * _minMagnitude)
                context.PerformedAndStayPerformed();
            break;
        case InputActionPhase::Canceled:
            SetOrigin(context, glm::vec2(0));
            context.Waiting();
            break;
        case InputActionPhase::Disabled:
            break;
    }
}

OrvoMouseProcessor::OrvoMouseProcessor() {
    Declare("MousePositionOriginX", &_mousePositionOriginX);
    Declare("MousePositionOriginY", &_mousePositionOriginY);
}

glm::vec2 OrvoMouseProcessor::Process(glm::vec2 value) {
    if (std::abs(_mousePositionOriginX) <= MouseInputEpsilon && std::abs(_mousePositionOriginY) <= MouseInputEpsilon)
        return value;
    // A released mouse must stay zero; subtracting the origin would turn it into a drag.
    if (IsZeroInput(value))
        return value;
    // Origin (300, 200) and value (330, 240) give d = (30, 40) of length 50, so the result is
    // (0.6, 0.8) * 0.5 = (0.3, 0.4).
    glm::vec2 d = value - glm::vec2(_mousePositionOriginX, _mousePositionOriginY);
    float length = glm::length(d);
    if (length <= MouseInputEpsilon)
        return glm::vec2(0);
    return d / length * std::min(length / MousePositionDeltaMax, 1.0f);
}

}  // namespace orvo
