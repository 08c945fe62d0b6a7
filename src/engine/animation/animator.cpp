/*
 * Turns an authored controller into the graph one animator plays, and answers parameter and layer
 * calls from it. Build checks the controller, replaces names with hashes and indices, copies the
 * state behaviours and gives the graph a fresh stamp. Awake builds it early, SetController swaps
 * it, and the other calls reach it through Built or Current, which build it anew when the
 * controller is no longer the one it came from. The stamp, mirrored in _built, tells a parameter
 * handle whether its cached pointer still belongs to the graph being played.
 */
#include "engine/animation/animator.h"
#include "engine/animation/animator_runtime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <typeindex>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/type_name.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(Animator) {
    type.Field("controller", &Animator::_controller)
        .Field("applyRootMotion", &Animator::_applyRootMotion)
        .Field("speed", &Animator::_speed)
        .Field("updateMode", &Animator::_updateMode)
        .Field("cullingMode", &Animator::_cullingMode);
}

namespace {

// Each entry is the CRC of one byte value, worked out bit by bit with the reflected CRC-32
// polynomial. For i = 128, seven shifts bring the set bit down to 1 and the eighth step yields
// 0xEDB88320.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[i] = c;
    }
    return table;
}
constexpr auto kCrcTable = MakeCrcTable();

}  // namespace

// Standard CRC-32, inverted at the start and at the end. "123456789" gives 0xCBF43926, which as a
// signed int is -873187034, so a negative hash is ordinary and must not be taken for "not found".
int Animator::StringToHash(std::string_view name) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (char c : name) {
        crc = kCrcTable[(crc ^ static_cast<std::uint8_t>(c)) & 0xFFu] ^ (crc >> 8);
    }
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

// Accepts both forms of a name: for a state "Run" on the layer "Base", "Run" and "Base.Run" both
// match. Only hashes are compared.
bool AnimatorStateInfo::IsName(std::string_view name) const {
    int hash = Animator::StringToHash(name);
    return hash == shortNameHash || hash == fullPathHash;
}

namespace {

using Runtime = Animator::Runtime;

// Gives each animator its own instance of an authored behaviour, so that values it keeps while
// playing are not shared with other animators using the same controller.
std::shared_ptr<StateMachineBehaviour> CopyBehaviour(const std::shared_ptr<StateMachineBehaviour>& authored) {
    if (!authored) {
        return nullptr;
    }
    // Taking typeid of a reference to the object finds its dynamic type, which the copy has to be
    // made as.
    const StateMachineBehaviour& record = *authored;
    const TypeInfo* type = TypeRegistry::Get().Find(std::type_index(typeid(record)));
    if (type == nullptr || type->IsAbstract()) {
        return authored;  // a behaviour made in code: shared as it is
    }
    std::shared_ptr<void> copy = type->MakeValue();
    type->CopyValue(authored.get(), copy.get());
    auto* base = static_cast<StateMachineBehaviour*>(type->UpcastTo(copy.get(), StateMachineBehaviour::StaticType()));
    // This shared_ptr points at the base part but shares ownership with `copy`, so the whole
    // object is released through the deleter it was made with.
    return std::shared_ptr<StateMachineBehaviour>(copy, base);
}

int IndexOfParameter(const AnimatorController& controller, const std::string& name) {
    for (std::size_t i = 0; i < controller.parameters.size(); ++i) {
        if (controller.parameters[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int IndexOfState(const AnimatorLayer& layer, const std::string& name) {
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        if (layer.states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Resolves the names in a transition to indices once, so that playing it needs no string search. A
// name that is not found becomes -1.
Runtime::Transition BuildTransition(const AnimatorController& controller, const AnimatorLayer& layer,
                                    const AnimatorTransition& authored) {
    Runtime::Transition transition;
    transition.target = IndexOfState(layer, authored.to);
    transition.hasExitTime = authored.hasExitTime;
    transition.exitTime = authored.exitTime;
    transition.duration = authored.duration;
    transition.canTransitionToSelf = authored.canTransitionToSelf;
    for (const auto& condition : authored.conditions) {
        transition.conditions.push_back(
            {IndexOfParameter(controller, condition.parameter), condition.mode, condition.threshold});
    }
    return transition;
}

// Shared by all animators and raised before use: the first graph gets 1, which leaves 0 free to
// mean "no graph" or "not yet looked up".
std::uint64_t g_lastGraphStamp = 0;  // main thread only, like every animator call

std::unique_ptr<Runtime> Build(const std::shared_ptr<AnimatorController>& controller) {
    auto runtime = std::make_unique<Runtime>();
    runtime->controller = controller;
    runtime->stamp = ++g_lastGraphStamp;
    if (!controller) {
        // Without a controller the result is still a graph, only an empty one, so callers never
        // have to handle null.
        runtime->IndexParameters();
        return runtime;
    }
    // Has to come before the names are resolved below, and throws while the caller's present graph
    // is still untouched.
    controller->Validate();
    for (const auto& authored : controller->parameters) {
        Runtime::Parameter parameter;
        parameter.hash = Animator::StringToHash(authored.name);
        parameter.type = authored.type;
        parameter.floatValue = authored.defaultFloat;
        parameter.intValue = authored.defaultInt;
        // A trigger starts unset even if its authored default is true.
        parameter.boolValue = authored.type == AnimatorParameterType::Bool && authored.defaultBool;
        runtime->parameters.push_back(parameter);
    }
    runtime->IndexParameters();
    for (std::size_t l = 0; l < controller->layers.size(); ++l) {
        const AnimatorLayer& authored = controller->layers[l];
        Runtime::Layer layer;
        layer.hash = Animator::StringToHash(authored.name);
        // The first layer always weighs 1 whatever was authored; on the others 1.5 becomes 1 and
        // -0.2 becomes 0.
        layer.weight = l == 0 ? 1.0f : std::clamp(authored.weight, 0.0f, 1.0f);
        // With no default named, the layer starts on its first state.
        layer.defaultState = authored.defaultState.empty() ? 0 : IndexOfState(authored, authored.defaultState);
        for (const auto& authoredState : authored.states) {
            Runtime::State state;
            state.shortHash = Animator::StringToHash(authoredState.name);
            state.fullHash = Animator::StringToHash(authored.name + "." + authoredState.name);
            state.clip = authoredState.clip.get();
            // The length and the loop flag are copied here, so later edits to the clip do not
            // reach a graph already built. A state without a clip lasts one second and does not
            // loop.
            state.length = state.clip != nullptr ? state.clip->Length() : 1.0f;
            state.loop = state.clip != nullptr && state.clip->loop;
            state.speed = authoredState.speed;
            state.speedParameter =
                authoredState.speedParameter.empty() ? -1 : IndexOfParameter(*controller, authoredState.speedParameter);
            for (const auto& transition : authoredState.transitions) {
                state.transitions.push_back(BuildTransition(*controller, authored, transition));
            }
            for (const auto& behaviour : authoredState.behaviours) {
                // The same copy goes into the state's list and the graph's flat list. The flat
                // list follows layer and state order, which decides the one GetBehaviour finds
                // first.
                if (auto copy = CopyBehaviour(behaviour)) {
                    state.behaviours.push_back(copy);
                    runtime->behaviours.push_back(copy);
                    layer.hooked = true;
                }
            }
            layer.states.push_back(std::move(state));
        }
        for (const auto& transition : authored.anyStateTransitions) {
            layer.anyState.push_back(BuildTransition(*controller, authored, transition));
        }
        layer.current.state = layer.defaultState;
        runtime->layers.push_back(std::move(layer));
    }
    return runtime;
}

/// The graph as played, built anew when the controller changed: Animator::Built without the call through
/// the library's exported symbol, for the parameter calls every footballer makes every frame.
Runtime& Current(std::unique_ptr<Runtime>& runtime, const std::shared_ptr<AnimatorController>& controller,
                 Animator::BuiltFrom& built) {
    // If Build throws, the old graph and its stamp stay as they were, and the next call tries
    // again.
    if (!runtime || runtime->controller != controller) {
        runtime = Build(controller);
        built = {controller.get(), runtime->stamp};
    }
    return *runtime;
}

}  // namespace

Animator::Animator() = default;
Animator::~Animator() = default;

Animator::Runtime& Animator::Rebuilt() const {
    return Current(_runtime, _controller, _built);
}

// Passing the controller already in use also starts over: parameters and layers return to their
// defaults, and the new stamp makes existing handles look up again.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    // A state behaviour's hook or a clip event runs inside the runtime's own walk, which would go on over
    // a freed graph.
    if (_runtime && (_runtime->stepping || _runtime->playing > 0)) {
        throw std::logic_error(
            "Animator: the controller cannot change while the animator steps or plays a state.");
    }
    auto runtime = Build(controller);  // validates before anything changes
    _controller = std::move(controller);
    _runtime = std::move(runtime);
    // Reads the member because the argument has been moved from by now.
    _built = {_controller.get(), _runtime->stamp};
}

// Builds at once so that a bad controller is reported here with the object's path. The controller
// is then dropped for an empty graph; if it were kept, each later call would build and throw
// again.
void Animator::Awake() {
    try {
        Built();
    } catch (const std::exception& error) {
        Log::Error("animation", "Animator on {}: {}", GetSceneObject().Path(), error.what());
        _controller = nullptr;
        _runtime = Build(nullptr);
        _built = {nullptr, _runtime->stamp};
    }
}

void Animator::Update() {
    // In Manual mode the frame adds no time; the owner's own Step calls do.
    if (_updateMode == AnimatorUpdateMode::Normal) {
        Step(Clock::Main().DeltaTime());
    }
}

int Animator::LayerCount() const { return static_cast<int>(Built().layers.size()); }

int Animator::GetLayerIndex(std::string_view name) const {
    int hash = StringToHash(name);
    const Runtime& runtime = Built();
    for (std::size_t i = 0; i < runtime.layers.size(); ++i) {
        if (runtime.layers[i].hash == hash) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    const Runtime& runtime = Built();
    return layer >= 0 && layer < static_cast<int>(runtime.layers.size()) ? runtime.layers[layer].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    Runtime& runtime = Built();
    // NaN is refused because std::clamp would pass it through. Layer 0 is left out to keep its
    // weight of 1.
    if (layer > 0 && layer < static_cast<int>(runtime.layers.size()) && !std::isnan(weight)) {
        runtime.layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
    }
}

int Animator::FindParameter(int hash) const {
    return Built().FindParameter(hash);
}

const std::vector<std::shared_ptr<StateMachineBehaviour>>& Animator::AllBehaviours() const {
    return Built().behaviours;
}

namespace {

/// The parameter by `hash` when it is of `type`, else null.
Runtime::Parameter* ParameterOf(Runtime& runtime, int hash, AnimatorParameterType type) {
    int index = runtime.FindParameter(hash);
    return index >= 0 && runtime.parameters[index].type == type ? &runtime.parameters[index] : nullptr;
}

}  // namespace

// The slow path behind Find, taken when the handle's stamp is not that of the graph being played.
// The pointer leads into the graph's own parameter list, so it is good only as long as that graph.
Animator::ParameterValue* Animator::Resolve(ParameterHandle& handle, int hash,
                                            AnimatorParameterType type) const {
    Runtime& runtime = Current(_runtime, _controller, _built);
    int index = runtime.FindParameter(hash);
    handle.value =
        index >= 0 && runtime.parameters[index].type == type ? &runtime.parameters[index] : nullptr;
    // Stored for a miss as well, so an absent or differently typed parameter is not searched for
    // again until the graph changes.
    handle.graph = runtime.stamp;
    return handle.value;
}

void Animator::SetFloat(int hash, float value) {
    if (auto* parameter =
            ParameterOf(Current(_runtime, _controller, _built), hash, AnimatorParameterType::Float)) {
        parameter->floatValue = value;
    }
}

void Animator::SetInteger(int hash, int value) {
    if (auto* parameter =
            ParameterOf(Current(_runtime, _controller, _built), hash, AnimatorParameterType::Int)) {
        parameter->intValue = value;
    }
}

void Animator::SetBool(int hash, bool value) {
    if (auto* parameter =
            ParameterOf(Current(_runtime, _controller, _built), hash, AnimatorParameterType::Bool)) {
        parameter->boolValue = value;
    }
}

void Animator::SetTrigger(int hash) {
    if (auto* parameter =
            ParameterOf(Current(_runtime, _controller, _built), hash, AnimatorParameterType::Trigger)) {
        parameter->boolValue = true;
    }
}

void Animator::ResetTrigger(int hash) {
    if (auto* parameter =
            ParameterOf(Current(_runtime, _controller, _built), hash, AnimatorParameterType::Trigger)) {
        parameter->boolValue = false;
    }
}

float Animator::GetFloat(int hash) const {
    auto* parameter = ParameterOf(Current(_runtime, _controller, _built), hash, AnimatorParameterType::Float);
    return parameter != nullptr ? parameter->floatValue : 0.0f;
}

int Animator::GetInteger(int hash) const {
    auto* parameter = ParameterOf(Current(_runtime, _controller, _built), hash, AnimatorParameterType::Int);
    return parameter != nullptr ? parameter->intValue : 0;
}

bool Animator::GetBool(int hash) const {
    Runtime& runtime = Current(_runtime, _controller, _built);
    auto* parameter = ParameterOf(runtime, hash, AnimatorParameterType::Bool);
    // Triggers keep their state in the same field as bools, so a hash that names no bool is tried
    // as a trigger before the answer falls to false.
    if (parameter == nullptr) {
        parameter = ParameterOf(runtime, hash, AnimatorParameterType::Trigger);
    }
    return parameter != nullptr && parameter->boolValue;
}

}  // namespace orvo
