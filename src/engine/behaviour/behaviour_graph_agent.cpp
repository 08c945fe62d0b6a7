#include "engine/behaviour/behaviour_graph_agent.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(BehaviourGraphAgent) {
    type.Field("graph", &BehaviourGraphAgent::_graph);
}

namespace {

// What object.weak_from_this().lock() answers, without a weak handle made and dropped (two atomic counts)
// each call: `handle` is kept, and taken afresh from the object whenever it does not lock to that very
// object (never taken, the object gone, or a handle of another object copied in). A handle that locks to
// the object is one the object itself gave out, so it holds the object's own count.
[[gnu::always_inline]] inline std::shared_ptr<const Object> LockHeld(std::weak_ptr<const Object>& handle,
                                                                const Object& object) {
    std::shared_ptr<const Object> held = handle.lock();
    if (held.get() != &object) {
        handle = object.weak_from_this();
        held = handle.lock();
    }
    return held;
}

}  // namespace

std::string BehaviourGraphAgent::ObjectName() const {
    try {
        return GetSceneObject().GetName();
    } catch (const NullReferenceError&) {
        return "(no object)";
    }
}

void BehaviourGraphAgent::SetGraph(std::shared_ptr<BehaviourGraph> graph) {
    if (graph == _graph && (graph == nullptr || _instance != nullptr)) {
        return;
    }
    std::shared_ptr<GraphInstance> next;
    if (graph != nullptr) {
        next = TakeSpare(graph);
        if (next == nullptr) {
            next = GraphInstance::Make(graph, this);  // throws for a graph that does not validate
        }
        for (const auto& [name, value] : _stored) {
            Apply(*next, name, value, false);
        }
    }
    std::shared_ptr<GraphInstance> previous = std::move(_instance);
    _instance = std::move(next);
    _graph = std::move(graph);
    if (previous != nullptr) {
        previous->Stop();  // from inside one of its nodes: once that node returns
        KeepSpare(std::move(previous));
    }
}

std::shared_ptr<GraphInstance> BehaviourGraphAgent::TakeSpare(const std::shared_ptr<BehaviourGraph>& graph) {
    auto found =
        std::find_if(_spares.begin(), _spares.end(),
                     [&](const std::shared_ptr<GraphInstance>& spare) { return spare->Graph() == graph; });
    if (found == _spares.end()) {
        return nullptr;
    }
    std::shared_ptr<GraphInstance> spare = std::move(*found);
    _spares.erase(found);
    return spare->Reset() ? spare : nullptr;
}

void BehaviourGraphAgent::KeepSpare(std::shared_ptr<GraphInstance> instance) {
    if (instance->IsInsideNode()) {
        // Its stop is still to come: held until the update running it returns, which lets it go.
        _retired.push_back(std::move(instance));
        return;
    }
    if (_spares.size() >= kMaxSpares) {
        _spares.erase(_spares.begin());
    }
    _spares.push_back(std::move(instance));
}

BehaviourGraphAgent::Stored BehaviourGraphAgent::ObjectValue(Object* object) {
    return {object != nullptr ? &object->GetType() : nullptr, Ref<Object>(object)};
}

bool BehaviourGraphAgent::Apply(GraphInstance& instance, std::string_view name, const Stored& value,
                                bool throwOnMismatch) {
    GraphSlot* slot = instance.FindSlot(name);
    if (slot == nullptr) {
        return false;
    }
    bool fits = slot->type->Kind() == TypeKind::Class
                    ? value.type == nullptr ||
                          (value.type->Kind() == TypeKind::Class && value.type->DerivesFrom(*slot->type))
                    : value.type == slot->type;
    if (!fits) {
        std::string message =
            "The graph variable \"" + std::string(name) + "\" of " +
            (instance.Graph()->GetName().empty() ? "a graph" : instance.Graph()->GetName()) + " holds a " +
            slot->type->Name() + ", not a " + (value.type != nullptr ? value.type->Name() : "null") + ".";
        if (throwOnMismatch) {
            throw std::invalid_argument(message);
        }
        Log::Error("behaviour", "{}: {} The value set earlier is not given to this graph.", ObjectName(),
                   message);
        return false;
    }
    slot->value = value.value;
    return true;
}

bool BehaviourGraphAgent::Store(std::string_view name, Stored value) {
    bool applied = _instance != nullptr && Apply(*_instance, name, value, true);
    // Looked up by the view first: a variable set every frame makes no key string once it is stored.
    if (auto found = _stored.find(name); found != _stored.end()) {
        found->second = std::move(value);
    } else {
        _stored.emplace(std::string(name), std::move(value));
    }
    return applied;
}

void BehaviourGraphAgent::EnsureInstance() {
    if (_graph == nullptr || (_instance != nullptr && _instance->Graph() == _graph)) {
        return;
    }
    std::shared_ptr<BehaviourGraph> authored = std::move(_graph);  // set by content, not through SetGraph
    try {
        SetGraph(std::move(authored));
    } catch (const std::invalid_argument& error) {
        Log::Error("behaviour", "{}: the agent's graph cannot run: {}", ObjectName(), error.what());
    }
}

void BehaviourGraphAgent::OnEnable() {
    EnsureInstance();
    if (_instance != nullptr) {
        _instance->RequestRestart();
    }
}

void BehaviourGraphAgent::Update() {
    std::int64_t frame = Clock::Main().FrameCount();
    if (frame == _updatedFrame) {
        return;
    }
    _updatedFrame = frame;
    if (_graph != nullptr && (_instance == nullptr || _instance->Graph() != _graph)) {
        EnsureInstance();  // a graph set by content, not yet made: the rare case, out of line
    }
    if (GraphInstance* running = _instance.get()) {
        // This agent and its object, held while nodes run, as KeepAlive would but without a pair made
        // for them each frame. A node may replace the running copy: SetGraph then keeps it in _retired
        // (it is inside a node) until its update has returned, without a handle copied each frame.
        std::shared_ptr<const Object> self = LockHeld(_selfHandle, *this);
        std::shared_ptr<const Object> object = LockHeld(_objectHandle, GetSceneObject());
        running->Update();
        if (!_retired.empty()) {
            _retired.clear();
        }
    }
}

void BehaviourGraphAgent::OnDisable() {
    if (_instance != nullptr) {
        _instance->Stop();
    }
}

void BehaviourGraphAgent::OnDestroy() {
    if (_instance != nullptr) {
        _instance->Stop();
    }
}

}  // namespace orvo
