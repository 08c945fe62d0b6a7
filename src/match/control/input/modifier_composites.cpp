/*
 * Gates input values by modifier buttons. OrvoModifierComposite decides through IsValid, and also
 * keeps the ungated magnitude in a declared parameter that the stick interactions read back
 * through the action. Vector2WithModifiersComposite builds a vector from four axes and, through
 * ModifierCheck, remembers when the vector was seen off rest, so its result depends on earlier
 * reads as well as on the current input.
 */
#include "match/control/input/modifier_composites.h"

#include <glm/geometric.hpp>

#include "engine/input/actions/input_registry.h"

namespace orvo {

ORVO_INPUT_COMPOSITE(OrvoModifierComposite);
ORVO_INPUT_COMPOSITE(Vector2WithModifiersComposite);

namespace {

int SizeOf(ControlLayout layout) { return layout == ControlLayout::Vector2 ? 8 : 4; }

/// Whether a value of layout `outer` can hold one of `inner`: a vector holds an axis, an axis a button.
bool CanHold(ControlLayout outer, ControlLayout inner) { return static_cast<int>(outer) >= static_cast<int>(inner); }

}  // namespace

OrvoModifierComposite::OrvoModifierComposite() { Declare("unmodifiedMagnitude", &_unmodifiedMagnitude); }

std::vector<std::string> OrvoModifierComposite::PartNames() const {
    return {"pressedModifier1", "unpressedModifier1", "unpressedModifier2", "unpressedModifier3", "binding"};
}

// Picks the widest layout bound to `binding` and its size: a Button and a Vector2 together give
// Vector2 and 8 bytes. With nothing bound the size is 0 and the layout stays as it was.
void OrvoModifierComposite::FinishSetup(InputCompositeContext& context) {
    auto layouts = context.Layouts("binding");
    _valueSize = 0;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        // Every layout here nests in the next, so the widest one always holds the others.
        if (i == 0 || CanHold(layouts[i], _valueLayout))
            _valueLayout = layouts[i];
        _valueSize = std::max(_valueSize, SizeOf(layouts[i]));
    }
}

// A part with nothing bound sets no condition, so a composite without modifiers is valid at all
// times.
bool OrvoModifierComposite::IsValid(InputCompositeContext& context) const {
    if (context.IsBound("pressedModifier1") && !context.IsPressed("pressedModifier1"))
        return false;
    for (const char* part : {"unpressedModifier1", "unpressedModifier2", "unpressedModifier3"}) {
        if (context.IsBound(part) && context.IsPressed(part))
            return false;
    }
    return true;
}

glm::vec2 OrvoModifierComposite::ReadValue(InputCompositeContext& context) {
    return IsValid(context) ? context.ReadValue("binding") : glm::vec2(0);
}

float OrvoModifierComposite::EvaluateMagnitude(InputCompositeContext& context) {
    // Stored before the check, so that a stick pushed while the modifiers block it still shows in
    // the parameter.
    _unmodifiedMagnitude = glm::length(context.ReadValue("binding"));
    return IsValid(context) ? _unmodifiedMagnitude : 0.0f;
}

std::optional<glm::vec2> OrvoModifierComposite::ReadValueAsObject(InputCompositeContext& context) {
    if (!IsValid(context))
        return std::nullopt;
    return context.ReadValue("binding");
}

glm::vec2 Vector2WithModifiersComposite::Vector(InputCompositeContext& context) {
    return {context.ReadFloat("Right") - context.ReadFloat("Left"), context.ReadFloat("Up") - context.ReadFloat("Down")};
}

bool Vector2WithModifiersComposite::ModifierCheck(InputCompositeContext& context) {
    if (!context.IsPressed("modifier"))
        return false;
    bool zero = IsZeroInput(Vector(context));
    // The stamp is set once and kept until the vector is seen at rest. A modifier pressed at 3.0 s
    // with the vector off rest at 3.2 passes; pressed again at 3.5 it fails, as 3.5 > 3.2, until
    // rest clears the stamp.
    if (!zero && _timestampAxis == 0)
        _timestampAxis = context.Now();
    else if (zero && _timestampAxis != 0)
        _timestampAxis = 0;
    return _timestampAxis == 0 || context.PressTime("modifier") <= _timestampAxis;
}

glm::vec2 Vector2WithModifiersComposite::ReadValue(InputCompositeContext& context) {
    return ModifierCheck(context) ? Vector(context) : glm::vec2(0);
}

float Vector2WithModifiersComposite::EvaluateMagnitude(InputCompositeContext& context) {
    if (!ModifierCheck(context))
        return 0;
    return IsZeroInput(Vector(context)) ? 0.0f : 1.0f;
}

std::optional<glm::vec2> Vector2WithModifiersComposite::ReadValueAsObject(InputCompositeContext& context) {
    if (!context.IsPressed("modifier"))
        return std::nullopt;
    return Vector(context);
}

}  // namespace orvo
