/*
 * Turns an action's bindings into live control readers, samples them on each Update and tells
 * listeners when the action starts, performs or cancels. Resolve builds a Runtime for each usable
 * plain or composite binding; Update passes changed samples to its interaction or to
 * DefaultInteraction, and both go through Transition, which moves the runtime's phase, and Report,
 * which calls the listeners. `_driver` holds the index of the one binding that may report until it
 * returns to Waiting. Listeners may disable, re-resolve or destroy the action, so Update,
 * Transition and Report check `_alive` and `_generation` after calling out.
 */
#include "engine/input/actions/input_action.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include "engine/core/log.h"
#include "engine/input/actions/input_registry.h"

namespace orvo {

namespace {

// A parsed path tied to one device. The shared pointer keeps the device alive for as long as a
// runtime holds the control.
struct ResolvedControl {
    std::shared_ptr<InputDevice> device;
    ControlPath path;
    glm::vec2 Read() const { return path.Read(*device); }
};

// Gives one control for each non-null device of the path's kind, so two devices of a kind both
// feed the binding. No match gives an empty list, which reads as zero; a path that Parse refuses
// throws, and Resolve catches it.
std::vector<ResolvedControl> Bind(const std::string& path,
                                  const std::vector<std::shared_ptr<InputDevice>>& devices) {
    std::vector<ResolvedControl> controls;
    if (path.empty())
        return controls;  // a binding the player emptied: no control, and nothing wrong with it
    ControlPath parsed = ControlPath::Parse(path);
    for (const auto& device : devices) {
        if (device && device->Kind() == parsed.device)
            controls.push_back({device, parsed});
    }
    return controls;
}

/// The value of the control that is actuated most; a value that is not a number wins, so that the
/// pipeline sees it and ignores it.
glm::vec2 Strongest(const std::vector<ResolvedControl>& controls) {
    glm::vec2 best(0);
    // Starting below zero lets the first control win even at rest; on a tie the earlier one stays.
    // Squared lengths are enough to compare: (0.6, 0) gives 0.36 and (0.5, 0.5) gives 0.5, so the
    // second wins.
    float bestLength = -1;
    for (const auto& control : controls) {
        glm::vec2 v = control.Read();
        if (HasNaN(v))
            return v;
        float length = glm::dot(v, v);
        if (length > bestLength) {
            best = v;
            bestLength = length;
        }
    }
    return best;
}

// A name the piece does not know is an error in the binding's text, so this throws, and Resolve
// leaves that binding unbound.
template <typename Piece>
void ApplyParameters(Piece& piece, const InputNamedElement& element) {
    for (const auto& [name, value] : element.parameters) {
        if (!piece.SetParameter(name, value))
            throw std::invalid_argument(fmt::format("\"{}\" has no parameter \"{}\"", element.name, name));
    }
}

// Ignores a refused parameter, unlike ApplyParameters, because an override is offered to pieces
// that may not have it. An empty `type` matches every piece; the null check is needed because
// ForEachPiece also hands over absent ones.
void OverridePiece(InputPipelinePiece* piece, std::string_view type, std::string_view parameter, double value) {
    if (piece && (type.empty() || piece->RegisteredName() == type || piece->TypeName() == type))
        piece->SetParameter(parameter, value);
}

}  // namespace

// An empty filter, or a binding without groups, matches. Otherwise whole entries are compared: for
// "Keys;Pad" and "Pad", "Keys" fails, five characters are dropped and "Pad" matches, whereas "Pa"
// would not. Spaces count as part of an entry.
bool InputBinding::InGroup(std::string_view group) const {
    if (group.empty() || groups.empty())
        return true;
    std::string_view rest = groups;
    while (!rest.empty()) {
        auto split = rest.find(';');
        if (rest.substr(0, split) == group)
            return true;
        if (split == std::string_view::npos)
            break;
        rest.remove_prefix(split + 1);
    }
    return false;
}

// The working state of one binding. `index` is its position in `_bindings`, not in `_runtimes`:
// parts, bindings outside the group and faulty ones get no runtime, so the two can differ.
// `_driver` and the interaction contexts refer to a runtime by this index.
struct InputAction::Runtime {
    struct Part {
        std::string name;
        std::vector<ResolvedControl> controls;
        // The state at the last Update; `pressTime` moves only when this goes from false to true,
        // so it keeps the start of the press while the part is held.
        bool pressed = false;
        double pressTime = 0;
    };

    int index = 0;
    std::vector<ResolvedControl> controls;  // a plain binding's
    std::unique_ptr<InputBindingComposite> composite;
    std::vector<Part> parts;
    std::vector<std::unique_ptr<InputProcessor>> processors;
    std::unique_ptr<InputInteraction> interaction;
    InputActionPhase phase = InputActionPhase::Waiting;
    // Raw readings from the last processed sample, controls first and then parts, used to detect
    // change. `lastValue` is the processed value that DefaultInteraction compares instead.
    std::vector<glm::vec2> last;
    glm::vec2 lastValue{0};
    // Makes the next Update process the binding even if its sample equals `last`, so a control
    // already held when the action is enabled is noticed.
    bool fresh = true;
    /// When the interaction asked to hear again with nothing changed (a hold's time running out); < 0: never.
    double timeoutAt = -1;

    const Part* FindPart(std::string_view name) const {
        for (const auto& part : parts) {
            if (part.name == name)
                return &part;
        }
        return nullptr;
    }

    // Passes null for a missing composite or interaction, so `f` must check. The order matters to
    // GetParameterValue, which takes the first piece that answers.
    template <typename F>
    void ForEachPiece(F&& f) {
        f(composite.get());
        f(interaction.get());
        for (auto& processor : processors)
            f(processor.get());
    }
};

// What a composite sees of its parts. It refers to the runtime without owning it, so it is made
// for a single call. A part with no binding in the group reads as zero.
class InputAction::CompositeContext : public InputCompositeContext {
public:
    CompositeContext(const Runtime& runtime, double now) : _runtime(runtime), _now(now) {}
    bool IsBound(std::string_view part) const override {
        const auto* found = _runtime.FindPart(part);
        return found && !found->controls.empty();
    }
    glm::vec2 ReadValue(std::string_view part) override {
        const auto* found = _runtime.FindPart(part);
        return found ? Strongest(found->controls) : glm::vec2(0);
    }
    bool IsPressed(std::string_view part) override {
        return glm::length(ReadValue(part)) >= kDefaultPressPoint;
    }
    double PressTime(std::string_view part) const override {
        const auto* found = _runtime.FindPart(part);
        return found ? found->pressTime : 0;
    }
    std::vector<ControlLayout> Layouts(std::string_view part) const override {
        std::vector<ControlLayout> layouts;
        if (const auto* found = _runtime.FindPart(part)) {
            for (const auto& control : found->controls)
                layouts.push_back(control.path.layout);
        }
        return layouts;
    }
    double Now() const override { return _now; }

private:
    const Runtime& _runtime;
    double _now;
};

InputAction::InputAction(std::string name, InputActionType type) : _name(std::move(name)), _type(type) {}
InputAction::~InputAction() = default;

void InputAction::AddBinding(InputBinding binding) {
    if (binding.isPartOfComposite && _bindings.empty())
        throw std::invalid_argument(
            fmt::format("action \"{}\": part \"{}\" has no composite before it", _name, binding.name));
    // The third binding of an action "Jump" becomes "Jump:2". Saved overrides find bindings by id,
    // so inserting one earlier shifts the generated ids after it.
    if (binding.id.empty())
        binding.id = fmt::format("{}:{}", _name, _bindings.size());
    _bindings.push_back(std::move(binding));
}

// Sets all three fields together, so a nullopt clears an earlier override. Existing runtimes keep
// their old set-up; the change shows at the next Resolve.
void InputAction::SetBindingOverride(int index, std::optional<std::string> path,
                                     std::optional<std::string> interactions,
                                     std::optional<std::string> processors) {
    if (index < 0 || index >= static_cast<int>(_bindings.size()))
        throw std::out_of_range(fmt::format("action \"{}\" has no binding {}", _name, index));
    auto& binding = _bindings[static_cast<size_t>(index)];
    binding.overridePath = std::move(path);
    binding.overrideInteractions = std::move(interactions);
    binding.overrideProcessors = std::move(processors);
}

void InputAction::RemoveAllBindingOverrides() {
    for (auto& binding : _bindings) {
        binding.overridePath.reset();
        binding.overrideInteractions.reset();
        binding.overrideProcessors.reset();
    }
}

// Returning early when already enabled keeps a repeated call from resetting a press in progress.
void InputAction::Enable() {
    if (IsEnabled())
        return;
    _phase = InputActionPhase::Waiting;
    ResetRuntimes();
}

void InputAction::Disable() {
    if (!IsEnabled())
        return;
    // The cancel must go out before the phase becomes Disabled, because Report does nothing for a
    // disabled action.
    if (InProgress()) {
        if (Runtime* driver = FindRuntime(_driver))
            Report(*driver, InputActionPhase::Canceled, _now);
    }
    _phase = InputActionPhase::Disabled;
    _driver = -1;
    ResetRuntimes();
}

void InputAction::ResetRuntimes() {
    // The new number tells an Update, Transition or Report still on the call stack that its state
    // was reset under it, and it stops.
    ++_generation;
    _driver = -1;
    for (auto& runtime : _runtimes) {
        runtime->phase = InputActionPhase::Waiting;
        runtime->fresh = true;
        runtime->lastValue = glm::vec2(0);
        runtime->timeoutAt = -1;
        if (runtime->interaction)
            runtime->interaction->Reset();
    }
}

// Returns null for -1, the value of `_driver` when no binding drives, as well as for a binding
// that has no runtime.
InputAction::Runtime* InputAction::FindRuntime(int index) const {
    for (const auto& runtime : _runtimes) {
        if (runtime->index == index)
            return runtime.get();
    }
    return nullptr;
}

// Reads the driving binding's controls at the time of the call, not the sample from the last
// Update. With no driver the value is zero.
glm::vec2 InputAction::ReadValue() const {
    Runtime* driver = FindRuntime(_driver);
    return driver ? ReadBindingValue(*driver) : glm::vec2(0);
}

glm::vec2 InputAction::ReadBindingValue(Runtime& runtime) const {
    glm::vec2 value(0);
    if (runtime.composite) {
        CompositeContext context(runtime, _now);
        value = runtime.composite->ReadValue(context);
    } else {
        value = Strongest(runtime.controls);
    }
    // Processors run in the order the binding lists them, each on the result of the one before:
    // scaling a unit vector by 2 and then normalising gives length 1, the other way round gives 2.
    for (auto& processor : runtime.processors)
        value = processor->Process(value);
    return value;
}

// Leaves the processors out, so press thresholds apply to the control itself: scaling a value down
// to a tenth does not stop a full press from counting.
float InputAction::BindingMagnitude(Runtime& runtime) const {
    if (runtime.composite) {
        CompositeContext context(runtime, _now);
        return runtime.composite->EvaluateMagnitude(context);
    }
    return glm::length(Strongest(runtime.controls));
}

// "HoldInteraction:duration" reaches only pieces of that type, while plain "duration" is offered
// to all of them. The override is also stored under its full name, as Resolve makes new pieces and
// has to apply it again.
void InputAction::ApplyParameterOverride(std::string_view name, double value) {
    auto it = std::find_if(_parameterOverrides.begin(), _parameterOverrides.end(),
                           [&](const auto& entry) { return entry.first == name; });
    if (it == _parameterOverrides.end())
        _parameterOverrides.emplace_back(std::string(name), value);
    else
        it->second = value;
    auto colon = name.find(':');
    std::string_view type = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
    std::string_view parameter = colon == std::string_view::npos ? name : name.substr(colon + 1);
    for (auto& runtime : _runtimes)
        runtime->ForEachPiece([&](InputPipelinePiece* piece) { OverridePiece(piece, type, parameter, value); });
}

std::optional<double> InputAction::GetParameterValue(std::string_view name, int index) const {
    Runtime* runtime = FindRuntime(index);
    if (!runtime)
        return std::nullopt;
    std::optional<double> found;
    runtime->ForEachPiece([&](InputPipelinePiece* piece) {
        if (!found && piece)
            found = piece->GetParameter(name);
    });
    return found;
}

void InputAction::Resolve(const std::vector<std::shared_ptr<InputDevice>>& devices, const std::string& group) {
    // Cancel while the old runtimes are still in place: Report reads the value it gives to
    // listeners from the driver.
    if (InProgress()) {
        if (Runtime* driver = FindRuntime(_driver))
            Report(*driver, InputActionPhase::Canceled, _now);
        if (IsEnabled())
            _phase = InputActionPhase::Waiting;
    }
    _driver = -1;
    ++_generation;
    // A listener may re-resolve while a piece of the old set-up is still running: keep it alive until the
    // next resolve.
    _retired = std::move(_runtimes);
    _runtimes.clear();
    const auto& registry = InputRegistry::Instance();
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        const InputBinding& binding = _bindings[i];
        if (binding.isPartOfComposite)
            continue;
        // Each binding has its own try block, so one with a faulty path or piece is left unbound
        // and the others still work.
        try {
            auto runtime = std::make_unique<Runtime>();
            runtime->index = static_cast<int>(i);
            if (binding.isComposite) {
                auto elements = ParseNamedElements(binding.EffectivePath());
                if (elements.size() != 1)
                    throw std::invalid_argument(fmt::format("\"{}\" is not one composite", binding.EffectivePath()));
                runtime->composite = registry.MakeComposite(elements[0].name);
                if (!runtime->composite)
                    throw std::invalid_argument(fmt::format("no composite is named \"{}\"", elements[0].name));
                ApplyParameters(*runtime->composite, elements[0]);
                auto names = runtime->composite->PartNames();
                // The composite's own groups are not consulted; its parts decide. If none of them
                // is in the group, the composite gets no runtime.
                bool anyInGroup = false;
                for (std::size_t p = i + 1; p < _bindings.size() && _bindings[p].isPartOfComposite; ++p) {
                    const InputBinding& part = _bindings[p];
                    if (std::find(names.begin(), names.end(), part.name) == names.end())
                        throw std::invalid_argument(
                            fmt::format("composite \"{}\" has no part \"{}\"", elements[0].name, part.name));
                    if (!part.InGroup(group))
                        continue;
                    anyInGroup = true;
                    Runtime::Part* target = nullptr;
                    // Bindings with the same part name share one Part, so two keys bound to "up"
                    // are pooled and the stronger one is read. The search is repeated for each
                    // binding because emplace_back may move the parts in memory.
                    for (auto& existing : runtime->parts)
                        target = existing.name == part.name ? &existing : target;
                    if (!target)
                        target = &runtime->parts.emplace_back(Runtime::Part{part.name, {}});
                    auto bound = Bind(part.EffectivePath(), devices);
                    target->controls.insert(target->controls.end(), bound.begin(), bound.end());
                }
                if (!anyInGroup)
                    continue;
                // Has to follow the loop over the parts, so that the composite can ask which of
                // them are bound and with what layouts.
                CompositeContext context(*runtime, _now);
                runtime->composite->FinishSetup(context);
            } else {
                if (!binding.InGroup(group))
                    continue;
                runtime->controls = Bind(binding.EffectivePath(), devices);
            }
            for (const auto& element : ParseNamedElements(binding.EffectiveProcessors())) {
                auto processor = registry.MakeProcessor(element.name);
                if (!processor)
                    throw std::invalid_argument(fmt::format("no processor is named \"{}\"", element.name));
                ApplyParameters(*processor, element);
                runtime->processors.push_back(std::move(processor));
            }
            auto interactions = ParseNamedElements(binding.EffectiveInteractions());
            if (interactions.size() > 1)
                throw std::invalid_argument("a binding takes at most one interaction");
            if (!interactions.empty()) {
                runtime->interaction = registry.MakeInteraction(interactions[0].name);
                if (!runtime->interaction)
                    throw std::invalid_argument(fmt::format("no interaction is named \"{}\"", interactions[0].name));
                ApplyParameters(*runtime->interaction, interactions[0]);
            }
            // Reached only once every piece has been made; an exception before this discards the
            // half-built runtime.
            _runtimes.push_back(std::move(runtime));
        } catch (const std::invalid_argument& error) {
            std::string message = fmt::format("action \"{}\", binding {} (\"{}\"): {}; left unbound", _name, i,
                                              binding.EffectivePath(), error.what());
            // Resolve can run many times, so the same message is logged only once per action.
            if (std::find(_reported.begin(), _reported.end(), message) == _reported.end()) {
                Log::Error("input", "{}", message);
                _reported.push_back(message);
            }
        }
    }
    // Loops over a copy because ApplyParameterOverride writes to the same list. Coming after the
    // parameters in the binding texts, overrides win over them.
    for (const auto& [name, value] : std::vector(_parameterOverrides))
        ApplyParameterOverride(name, value);
}

void InputAction::Update(double now) {
    if (!IsEnabled())
        return;
    _now = now;
    const std::uint64_t generation = _generation;
    // Taken before any listener can run. If the action is destroyed in a callback, `alive` is the
    // only thing left to ask, which is why the checks below test it before touching a member.
    std::weak_ptr<int> alive = _alive;
    for (std::size_t i = 0; i < _runtimes.size(); ++i) {
        Runtime& runtime = *_runtimes[i];
        std::vector<glm::vec2> sample;
        for (const auto& control : runtime.controls)
            sample.push_back(control.Read());
        for (auto& part : runtime.parts) {
            glm::vec2 v = Strongest(part.controls);
            bool pressed = glm::length(v) >= kDefaultPressPoint;
            // Only the change from up to down sets the time. A reading that is not a number fails
            // the comparison above and counts as not pressed.
            if (pressed && !part.pressed)
                part.pressTime = now;
            part.pressed = pressed;
            sample.push_back(v);
        }
        if (!runtime.fresh && sample == runtime.last) {
            // With nothing changed, only a due timeout wakes the interaction. For a hold of 0.4 s
            // started at 10.0, an Update at 10.3 does nothing and one at 10.45 calls Process. The
            // timeout is cleared first, so it fires once and Process may set a new one.
            if (runtime.interaction && runtime.timeoutAt >= 0 && now >= runtime.timeoutAt) {
                runtime.timeoutAt = -1;
                BindingMagnitude(runtime);
                InputInteractionContext context(*this, runtime.index, now, true);
                runtime.interaction->Process(context);
                if (alive.expired() || generation != _generation || !IsEnabled())
                    return;
            }
            continue;
        }
        // An interaction hears of every control that changed, as each change would reach it on its own.
        std::size_t changes = 1;
        // If two parts of a composite change in the same Update, the interaction is called twice;
        // a binding without an interaction is evaluated once.
        if (!runtime.fresh && runtime.interaction && sample.size() == runtime.last.size()) {
            changes = 0;
            for (std::size_t c = 0; c < sample.size(); ++c)
                changes += sample[c] != runtime.last[c] ? 1 : 0;
        }
        // Stored before calling out: a listener that disables the action sets `fresh` again, and
        // writing it afterwards would undo that.
        runtime.fresh = false;
        runtime.last = std::move(sample);
        for (std::size_t call = 0; call < changes; ++call) {
            if (runtime.interaction) {
                BindingMagnitude(runtime);  // composites note their raw magnitudes for the interaction
                // The timeout is used up by the first call, so further calls for the same sample
                // see it as not expired.
                const bool expired = runtime.timeoutAt >= 0 && now >= runtime.timeoutAt;
                if (expired)
                    runtime.timeoutAt = -1;
                InputInteractionContext context(*this, runtime.index, now, expired);
                runtime.interaction->Process(context);
            } else {
                DefaultInteraction(runtime, now);
            }
            // `runtime` may no longer belong to the action after a callback, so neither it nor the
            // list is used again.
            if (alive.expired() || generation != _generation || !IsEnabled())
                return;
        }
    }
}

// A Button counts as actuated from the press point on, other types as soon as the input is not
// practically zero. While actuated, a Value performs again whenever its processed value changes; a
// Button performs once per press.
void InputAction::DefaultInteraction(Runtime& runtime, double now) {
    glm::vec2 value = ReadBindingValue(runtime);
    float magnitude = BindingMagnitude(runtime);
    // `magnitude != magnitude` holds only for NaN. Such a reading neither presses nor releases
    // anything, and the last good value stays.
    if (HasNaN(value) || magnitude != magnitude)
        return;
    bool actuated = _type == InputActionType::Button ? magnitude >= kDefaultPressPoint
                                                     : magnitude * magnitude >= kInputZeroSquared;
    if (runtime.phase == InputActionPhase::Waiting && actuated) {
        Transition(runtime, InputActionPhase::Performed, true, now);
    } else if (runtime.phase == InputActionPhase::Performed) {
        if (!actuated)
            Transition(runtime, InputActionPhase::Canceled, false, now);
        else if (_type == InputActionType::Value && value != runtime.lastValue)
            Transition(runtime, InputActionPhase::Performed, true, now);
    }
    runtime.lastValue = value;
}

// Moves a runtime to `phase` and reports what that implies. The runtime's phase is written before
// Report is called, because Report looks at it afterwards to decide whether the binding goes on
// driving.
void InputAction::Transition(Runtime& runtime, InputActionPhase phase, bool performed, double now) {
    const std::uint64_t generation = _generation;
    std::weak_ptr<int> alive = _alive;
    auto stillHere = [&] { return !alive.expired() && generation == _generation && IsEnabled(); };
    InputActionPhase before = runtime.phase;
    bool idle = before == InputActionPhase::Waiting || before == InputActionPhase::Canceled;
    if (phase == InputActionPhase::Canceled) {
        // Nothing was started, so there is nothing to cancel, and listeners get no Canceled
        // without a Started.
        if (idle)
            return;
        runtime.phase = InputActionPhase::Waiting;
        runtime.timeoutAt = -1;
        Report(runtime, InputActionPhase::Canceled, now);
        if (stillHere() && runtime.interaction)
            runtime.interaction->Reset();
        return;
    }
    // A quiet return to rest: the driver is released and listeners hear nothing.
    if (phase == InputActionPhase::Waiting && !performed) {
        runtime.phase = InputActionPhase::Waiting;
        if (_driver == runtime.index) {
            _driver = -1;
            _phase = InputActionPhase::Waiting;
        }
        return;
    }
    // Started, or a performance that stays in `phase` (Waiting meaning back to waiting after it).
    runtime.phase = phase;
    // Leaving rest reports Started first, so one step from Waiting to Performed gives listeners
    // Started and then Performed. The first callback may end the action, hence the check in
    // between.
    if (idle) {
        Report(runtime, InputActionPhase::Started, now);
        if (!stillHere())
            return;
    }
    if (performed)
        Report(runtime, InputActionPhase::Performed, now);
}

void InputAction::Report(Runtime& runtime, InputActionPhase phase, double now) {
    // While one binding drives, reports from the others are dropped although their own phases have
    // moved. A second key pressed meanwhile stays silent until it has something to report after
    // the first lets go.
    if (!IsEnabled() || (_driver != -1 && _driver != runtime.index))
        return;
    _driver = runtime.index;
    _phase = phase;
    InputCallbackContext context{this, phase, ReadBindingValue(runtime), now};
    const std::uint64_t generation = _generation;
    std::weak_ptr<int> alive = _alive;
    {
        // The inner block matters: `keep` must be gone before alive.expired() is asked, or a
        // destroyed action would still look alive.
        auto keep = _alive;  // the list stays valid while it calls
        _listeners.Notify(context);
    }
    if (alive.expired() || generation != _generation || !IsEnabled())
        return;
    // A runtime back at rest frees the action for another binding. Otherwise the action takes the
    // runtime's phase, which can differ from the one reported: PerformedAndStayStarted reports
    // Performed and settles on Started.
    if (runtime.phase == InputActionPhase::Waiting) {
        _phase = InputActionPhase::Waiting;
        _driver = -1;
    } else {
        _phase = runtime.phase;
    }
}

// The interaction context forwards to the action's transition rules.
InputActionPhase InputInteractionContext::Phase() const {
    auto* runtime = _action.FindRuntime(_bindingIndex);
    return runtime ? runtime->phase : InputActionPhase::Waiting;
}
glm::vec2 InputInteractionContext::ReadValue() const {
    auto* runtime = _action.FindRuntime(_bindingIndex);
    return runtime ? _action.ReadBindingValue(*runtime) : glm::vec2(0);
}
float InputInteractionContext::ComputeMagnitude() const {
    auto* runtime = _action.FindRuntime(_bindingIndex);
    return runtime ? _action.BindingMagnitude(*runtime) : 0.0f;
}
void InputInteractionContext::Started() {
    if (auto* runtime = _action.FindRuntime(_bindingIndex); runtime && Phase() != InputActionPhase::Started)
        _action.Transition(*runtime, InputActionPhase::Started, false, _time);
}
// Passing Waiting with `performed` set means perform once and go back to rest. From rest,
// listeners hear Started and Performed, with no Canceled to follow.
void InputInteractionContext::Performed() {
    if (auto* runtime = _action.FindRuntime(_bindingIndex)) {
        _action.Transition(*runtime, InputActionPhase::Waiting, true, _time);
        if (runtime->phase == InputActionPhase::Waiting && runtime->interaction)
            runtime->interaction->Reset();
    }
}
// The phase returns to Started after the report, so the interaction can perform again without a
// new Started.
void InputInteractionContext::PerformedAndStayStarted() {
    if (auto* runtime = _action.FindRuntime(_bindingIndex))
        _action.Transition(*runtime, InputActionPhase::Started, true, _time);
}
void InputInteractionContext::PerformedAndStayPerformed() {
    if (auto* runtime = _action.FindRuntime(_bindingIndex))
        _action.Transition(*runtime, InputActionPhase::Performed, true, _time);
}
void InputInteractionContext::Canceled() {
    if (auto* runtime = _action.FindRuntime(_bindingIndex))
        _action.Transition(*runtime, InputActionPhase::Canceled, false, _time);
}
void InputInteractionContext::SetTimeout(double seconds) {
    if (auto* runtime = _action.FindRuntime(_bindingIndex))
        runtime->timeoutAt = std::isfinite(seconds) ? _time + std::max(seconds, 0.0) : -1.0;
}
// Gives up a started interaction without telling listeners, whereas Canceled reports it.
void InputInteractionContext::Waiting() {
    if (auto* runtime = _action.FindRuntime(_bindingIndex))
        _action.Transition(*runtime, InputActionPhase::Waiting, false, _time);
}

// Names must be unique because FindAction returns the first match. The action is held by pointer,
// so the returned reference stays valid as the list grows. It follows the map's enabled state but
// reads no control until it is resolved.
InputAction& InputActionMap::AddAction(std::string name, InputActionType type) {
    if (FindAction(name))
        throw std::invalid_argument(fmt::format("map \"{}\" already has an action \"{}\"", _name, name));
    auto& action = _actions.emplace_back(std::make_unique<InputAction>(std::move(name), type));
    action->_map = this;
    if (_enabled)
        action->Enable();
    return *action;
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
    for (const auto& action : _actions) {
        if (action->Name() == name)
            return action.get();
    }
    return nullptr;
}

void InputActionMap::Enable() {
    // Remembered so that actions added later start in the same state.
    _enabled = true;
    for (auto& action : _actions)
        action->Enable();
}

// Each action in progress reports Canceled from here, so listeners run inside this loop.
void InputActionMap::Disable() {
    _enabled = false;
    for (auto& action : _actions)
        action->Disable();
}

}  // namespace orvo
