// Composites that pass a value on only in the right modifier state, so that one stick can serve several
// actions told apart by the buttons held with it.
#pragma once
#include "engine/input/actions/input_pipeline.h"

namespace orvo {

/// `binding`'s value while `pressedModifier1` (when bound) is held and none of the unpressed modifiers is.
class OrvoModifierComposite : public InputBindingComposite {
public:
    OrvoModifierComposite();
    std::vector<std::string> PartNames() const override;
    void FinishSetup(InputCompositeContext& context) override;
    glm::vec2 ReadValue(InputCompositeContext& context) override;
    /// Notes `binding`'s magnitude in `unmodifiedMagnitude` whatever the modifiers, then returns it when
    /// the modifiers allow, else 0.
    float EvaluateMagnitude(InputCompositeContext& context) override;
    std::optional<glm::vec2> ReadValueAsObject(InputCompositeContext& context) override;

    bool IsValid(InputCompositeContext& context) const;
    ControlLayout ValueLayout() const { return _valueLayout; }
    int ValueSizeInBytes() const { return _valueSize; }

private:
    float _unmodifiedMagnitude = 0;
    ControlLayout _valueLayout = ControlLayout::Button;
    int _valueSize = 0;
};

/// Four axes to a vector, only while `modifier` is held and was pressed no later than the vector left rest:
/// a modifier pressed again while the vector is held yields zero until the vector returns to rest.
class Vector2WithModifiersComposite : public InputBindingComposite {
public:
    std::vector<std::string> PartNames() const override { return {"Up", "Down", "Left", "Right", "modifier"}; }
    glm::vec2 ReadValue(InputCompositeContext& context) override;
    float EvaluateMagnitude(InputCompositeContext& context) override;
    std::optional<glm::vec2> ReadValueAsObject(InputCompositeContext& context) override;

    double TimestampAxis() const { return _timestampAxis; }

private:
    static glm::vec2 Vector(InputCompositeContext& context);
    bool ModifierCheck(InputCompositeContext& context);

    double _timestampAxis = 0;  // unscaled seconds; 0 = unset
};

}  // namespace orvo
