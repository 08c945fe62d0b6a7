// An input action: a named value fed by bindings, reporting its phases (started, performed, canceled) to
// listeners. A binding names a control path, or a composite followed by its part bindings, as one flat
// list; binding indices count every entry, parts included.
#pragma once
#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/actions/input_pipeline.h"
#include "engine/platform/listener_list.h"

namespace orvo {

class InputActionMap;

/// Value: phases follow the value leaving zero, changing and returning to zero. Button: a press past the
/// press point starts and performs, its release cancels.
enum class InputActionType { Value, Button };

struct InputBinding {
    std::string id;    // stable across versions of the asset, for saved overrides
    std::string name;  // a part's name within its composite
    /// A control path, or for a composite its registered name ("OrvoModifier").
    std::string path;
    std::string interactions;
    std::string processors;
    /// The control schemes the binding belongs to, ';'-separated; empty belongs to every scheme.
    std::string groups;
    bool isComposite = false;
    bool isPartOfComposite = false;

    std::optional<std::string> overridePath;
    std::optional<std::string> overrideInteractions;
    std::optional<std::string> overrideProcessors;

    const std::string& EffectivePath() const { return overridePath ? *overridePath : path; }
    const std::string& EffectiveInteractions() const {
        return overrideInteractions ? *overrideInteractions : interactions;
    }
    const std::string& EffectiveProcessors() const {
        return overrideProcessors ? *overrideProcessors : processors;
    }
    bool HasOverrides() const { return overridePath || overrideInteractions || overrideProcessors; }
    bool InGroup(std::string_view group) const;
};

/// What a listener is told of one phase change.
struct InputCallbackContext {
    InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Waiting;
    glm::vec2 value{0};
    double time = 0;
    bool started() const { return phase == InputActionPhase::Started; }
    bool performed() const { return phase == InputActionPhase::Performed; }
    bool canceled() const { return phase == InputActionPhase::Canceled; }
};

class InputAction {
public:
    using Listener = std::function<void(const InputCallbackContext&)>;

    InputAction(std::string name, InputActionType type);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return _name; }
    InputActionType Type() const { return _type; }
    InputActionMap* Map() const { return _map; }

    /// Throws std::invalid_argument for a part without a composite before it.
    void AddBinding(InputBinding binding);
    const std::vector<InputBinding>& Bindings() const { return _bindings; }
    /// Overrides take effect at the next update. Index as in Bindings().
    void SetBindingOverride(int index, std::optional<std::string> path,
                            std::optional<std::string> interactions = std::nullopt,
                            std::optional<std::string> processors = std::nullopt);
    void RemoveAllBindingOverrides();

    bool IsEnabled() const { return _phase != InputActionPhase::Disabled; }
    void Enable();
    /// An action in progress reports its cancellation first.
    void Disable();
    InputActionPhase Phase() const { return _phase; }
    bool InProgress() const { return _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed; }
    /// The value of the binding that drives the action, processors applied; zero when none does.
    glm::vec2 ReadValue() const;

    int AddListener(Listener listener) { return _listeners.Add(std::move(listener)); }
    void RemoveListener(int id) { _listeners.Remove(id); }

    /// Sets a parameter of the action's composites, interactions and processors at run time, now and after
    /// every later set-up: "Param" for every piece that has it, "Type:Param" for pieces registered as Type
    /// or of the class Type.
    void ApplyParameterOverride(std::string_view name, double value);
    /// The parameter `name` of the binding at `index` (its composite's, interaction's or processors').
    std::optional<double> GetParameterValue(std::string_view name, int index) const;

    /// Binds the bindings of `group` (empty: all) to the controls of `devices`. Throws nothing: a binding
    /// whose path or pieces are unknown is left unbound and reported once in the log.
    void Resolve(const std::vector<std::shared_ptr<InputDevice>>& devices, const std::string& group);
    /// Reads the bound controls and runs the pipeline of every binding whose controls changed.
    void Update(double now);

private:
    friend class InputInteractionContext;
    friend class InputActionMap;
    struct Runtime;
    class CompositeContext;

    Runtime* FindRuntime(int index) const;
    glm::vec2 ReadBindingValue(Runtime& runtime) const;
    float BindingMagnitude(Runtime& runtime) const;
    void DefaultInteraction(Runtime& runtime, double now);
    /// Moves the binding's own phase and reports to the listeners when the binding drives the action.
    void Transition(Runtime& runtime, InputActionPhase phase, bool performed, double now);
    void Report(Runtime& runtime, InputActionPhase phase, double now);
    void ResetRuntimes();

    std::string _name;
    InputActionType _type;
    InputActionMap* _map = nullptr;
    std::vector<InputBinding> _bindings;
    std::vector<std::unique_ptr<Runtime>> _runtimes;
    std::vector<std::unique_ptr<Runtime>> _retired;
    std::vector<std::string> _reported;  // set-up errors logged once
    std::vector<std::pair<std::string, double>> _parameterOverrides;
    InputActionPhase _phase = InputActionPhase::Disabled;
    int _driver = -1;  // index of the binding that drives the action's phase, -1 when none
    double _now = 0;
    std::uint64_t _generation = 0;  // grows when the runtimes are rebuilt or reset
    ListenerList<const InputCallbackContext&> _listeners;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

/// A named group of actions enabled and disabled together ("Player", "UI", "Debug").
class InputActionMap {
public:
    explicit InputActionMap(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    /// Throws std::invalid_argument for a second action of the same name.
    InputAction& AddAction(std::string name, InputActionType type);
    InputAction* FindAction(std::string_view name) const;
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return _actions; }

    bool IsEnabled() const { return _enabled; }
    void Enable();
    void Disable();

private:
    std::string _name;
    std::vector<std::unique_ptr<InputAction>> _actions;
    bool _enabled = false;
};

}  // namespace orvo
