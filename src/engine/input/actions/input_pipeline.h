// The binding pipeline's pieces: a composite makes one value out of several part controls, processors
// rewrite that value, and an interaction turns its changes into the action's phases. All are made by name
// through the InputRegistry; their public parameters are declared through InputParameters.
#pragma once
#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/actions/input_control.h"
#include "engine/input/actions/input_parameters.h"

namespace orvo {

class InputAction;

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

const char* InputActionPhaseName(InputActionPhase phase);

/// A vector counts as zero below this squared length.
inline constexpr float kInputZeroSquared = 1e-10f;
inline bool IsZeroInput(glm::vec2 v) { return v.x * v.x + v.y * v.y < kInputZeroSquared; }
inline bool HasNaN(glm::vec2 v) { return v.x != v.x || v.y != v.y; }

/// What every made piece knows of itself: the name a binding uses and the class name that parameter
/// overrides ("AverageStickDirectionProcessor:ProcessedDirectionX") may use instead.
class InputPipelinePiece : public InputParameters {
public:
    const std::string& RegisteredName() const { return _registeredName; }
    const std::string& TypeName() const { return _typeName; }

private:
    friend class InputRegistry;
    std::string _registeredName;
    std::string _typeName;
};

class InputProcessor : public InputPipelinePiece {
public:
    virtual glm::vec2 Process(glm::vec2 value) = 0;
};

/// A composite's view of its parts during one read.
class InputCompositeContext {
public:
    virtual ~InputCompositeContext() = default;
    virtual bool IsBound(std::string_view part) const = 0;
    /// The value of the part's control with the largest magnitude; zero when unbound.
    virtual glm::vec2 ReadValue(std::string_view part) = 0;
    float ReadFloat(std::string_view part) { return ReadValue(part).x; }
    virtual bool IsPressed(std::string_view part) = 0;
    /// Seconds (unscaled) at which the part was last seen going down; 0 when never.
    virtual double PressTime(std::string_view part) const = 0;
    /// The layouts of the controls bound to the part, in binding order.
    virtual std::vector<ControlLayout> Layouts(std::string_view part) const = 0;
    /// Unscaled seconds of the current input update.
    virtual double Now() const = 0;
};

class InputBindingComposite : public InputPipelinePiece {
public:
    /// The part names a binding may bind, as the content names them.
    virtual std::vector<std::string> PartNames() const = 0;
    /// Called once the parts are bound to controls.
    virtual void FinishSetup(InputCompositeContext& context) {}
    virtual glm::vec2 ReadValue(InputCompositeContext& context) = 0;
    virtual float EvaluateMagnitude(InputCompositeContext& context);
    /// The value as a boxed object; none when the composite yields nothing now.
    virtual std::optional<glm::vec2> ReadValueAsObject(InputCompositeContext& context) {
        return ReadValue(context);
    }
};

/// What an interaction sees and may do during one process call. Each transition takes effect at once and
/// reaches the action's listeners.
class InputInteractionContext {
public:
    InputInteractionContext(InputAction& action, int bindingIndex, double time, bool timerExpired = false)
        : _action(action), _bindingIndex(bindingIndex), _time(time), _timerExpired(timerExpired) {}

    InputAction& Action() const { return _action; }
    /// The action's binding this interaction belongs to, an index into Action().Bindings().
    int BindingIndex() const { return _bindingIndex; }
    InputActionPhase Phase() const;
    /// The binding's value, processors applied.
    glm::vec2 ReadValue() const;
    float ComputeMagnitude() const;
    double Time() const { return _time; }

    void Started();
    /// Performs, then returns to waiting.
    void Performed();
    void PerformedAndStayStarted();
    void PerformedAndStayPerformed();
    void Canceled();
    void Waiting();
    /// Asks to be processed again `seconds` from now even if no control changes (replacing an earlier
    /// request); the request lapses when the binding cancels or the action resets.
    void SetTimeout(double seconds);
    /// Whether this call is the one a timeout asked for.
    bool TimerHasExpired() const { return _timerExpired; }

private:
    InputAction& _action;
    int _bindingIndex;
    double _time;
    bool _timerExpired = false;
};

class InputInteraction : public InputPipelinePiece {
public:
    virtual void Process(InputInteractionContext& context) = 0;
    /// Called when the action is reset, and after a cancellation or a performance that returns to waiting.
    virtual void Reset() {}
};

}  // namespace orvo
