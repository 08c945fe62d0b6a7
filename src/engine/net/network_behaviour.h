// What runs on the network's clock. A SimulationBehaviour ticks with the runner (registered with
// NetworkRunner::AddGlobal); a NetworkBehaviour is a component of a networked object's tree and owns
// networked state. Both are Behaviours: in a scene they also get the usual lifecycle.
#pragma once
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/type_info.h"
#include "engine/net/network_id.h"
#include "engine/net/networked.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace orvo {

class NetworkRunner;
class NetworkObject;

/// What the runner's objects ask of it many times a tick, kept by the runner whenever it starts, stops or
/// learns its player; an object reads it through a pointer instead of calling into the runner.
struct RunnerAuthority {
    bool isServer = false;  // running as single player, host or dedicated server
    PlayerRef localPlayer;
};
/// What an object answers before any runner made it: no authority of either kind. Pointing at it, the
/// questions above need no test for a missing runner.
inline constexpr RunnerAuthority kNoRunnerAuthority{};

class SimulationBehaviour : public Behaviour {
public:
    /// Once per network tick, in ascending ExecutionOrder (stable within a rank).
    /// The inherited FixedUpdateNetwork and Render do nothing, and once called they take the behaviour out
    /// of the runner's walk of that hook for good (its type has none of its own). An override therefore
    /// never calls them.
    virtual void FixedUpdateNetwork() { _fixedUpdateInherited = true; }
    /// Once per rendered frame, after the frame's ticks, on every peer.
    virtual void Render() { _renderInherited = true; }

    NetworkRunner* Runner() const { return _runner; }

private:
    friend class NetworkRunner;
    NetworkRunner* _runner = nullptr;
    bool _fixedUpdateInherited = false;  // the type has no FixedUpdateNetwork of its own
    bool _renderInherited = false;       // nor Render

    ORVO_TYPE(SimulationBehaviour, Behaviour);
};

/// Who called a remote procedure.
struct RpcInfo {
    PlayerRef source;
    bool isLocal = false;  // called on this peer, by its own player
};

/// Who may call a remote procedure; the host refuses every other caller.
enum class RpcSources { All, InputAuthority };

class NetworkBehaviour : public SimulationBehaviour {
public:
    NetworkBehaviour();
    ~NetworkBehaviour() override;

    /// After the state exists and holds the template's values (every peer).
    virtual void Spawned() {}
    /// Before the state goes away.
    virtual void Despawned(NetworkRunner& runner, bool hasState) {}

    NetworkObject* Object() const { return _object; }
    NetworkBehaviourID Id() const;
    bool IsSpawned() const { return _spawned; }
    inline bool HasStateAuthority() const;
    inline bool HasInputAuthority() const;
    PlayerRef InputAuthority() const;

    /// Calls `name` (registered with ORVO_RPC) on the state authority: at once when this peer is the
    /// authority, else sent reliably to it. Dropped when there is no connection.
    void Rpc(std::string_view name);

    /// The networked state, one 32-bit word per slot, in declared order.
    std::span<const std::uint32_t> StateWords() const { return _state; }
    std::size_t StateWordCount() const { return _state.size(); }
    /// Changes whenever the state may have changed: written, received, made or released.
    std::uint64_t StateVersion() const { return _block.version; }

    struct FieldLayout {
        const FieldInfo* field = nullptr;
        const NetworkedBinder* binder = nullptr;
        std::uint32_t offset = 0;
        std::uint32_t words = 0;
    };
    /// The networked properties of `type` in order, bases first (computed once per type).
    static const std::vector<FieldLayout>& LayoutOf(const TypeInfo& type);

private:
    friend class NetworkRunner;
    friend class NetworkObject;
    friend class ChangeDetector;
    void CreateState(NetworkObject& object, int index);
    void ReleaseState();

    NetworkObject* _object = nullptr;
    // The object's runner authority, taken when the state is made (the object's never changes once its
    // runner made it), so that the state-authority question is a single read.
    const RunnerAuthority* _authority = &kNoRunnerAuthority;
    int _index = 0;
    bool _spawned = false;
    std::vector<std::uint32_t> _state;
    NetworkStateBlock _block;

    ORVO_TYPE(NetworkBehaviour, SimulationBehaviour);
};

/// Reports which networked properties of one behaviour changed since the previous call; the first
/// call compares with the state the behaviour was spawned with.
class ChangeDetector {
public:
    ChangeDetector() = default;
    explicit ChangeDetector(const NetworkBehaviour& behaviour);

    std::vector<std::string_view> DetectChanges();
    /// The value `field` had at the previous call (typed read of the remembered words); T{} when there is
    /// no such field or T's words are not the field's.
    template <typename T>
    T Previous(std::string_view field) const {
        const auto* layout = Find(field);
        if (layout == nullptr || layout->words != orvo::StateWords<T>::Count() ||
            layout->offset + layout->words > _previous.size())
            return T{};
        return orvo::StateWords<T>::Read(_previous.data() + layout->offset);
    }

private:
    const NetworkBehaviour::FieldLayout* Find(std::string_view field) const;

    const NetworkBehaviour* _behaviour = nullptr;
    std::vector<std::uint32_t> _previous;
};

/// The component at the root of a networked object's tree: its id, template, input authority, and the
/// NetworkBehaviours of the tree (depth first, in component order, fixed at spawn).
class NetworkObject : public Component {
public:
    /// A new detached object holding just a NetworkObject (templates from content need none of this).
    static std::shared_ptr<SceneObject> MakeDetached(std::string name);
    template <typename T>
    T& AddBehaviour() {
        if (_spawned) {
            throw InvalidOperationError("Behaviours are added to a NetworkObject before it is spawned.");
        }
        return GetSceneObject().AddComponent<T>();
    }

    NetworkId Id() const { return _id; }
    const NetworkPrefabRef& Prefab() const { return _prefab; }
    PlayerRef InputAuthority() const { return _inputAuthority; }
    void AssignInputAuthority(PlayerRef player) { _inputAuthority = player; }
    bool HasStateAuthority() const { return _authority->isServer; }
    bool HasInputAuthority() const {
        return !_inputAuthority.IsNone() && _inputAuthority == _authority->localPlayer;
    }
    bool IsSpawned() const { return _spawned; }
    NetworkRunner* Runner() const { return _runner; }
    const std::vector<std::shared_ptr<NetworkBehaviour>>& Behaviours() const { return _behaviours; }
    template <typename T>
    T* GetBehaviour() const {
        for (const auto& behaviour : _behaviours) {
            if (auto* typed = dynamic_cast<T*>(behaviour.get()))
                return typed;
        }
        return nullptr;
    }

private:
    friend class NetworkRunner;
    friend class NetworkBehaviour;  // takes _authority when its state is made
    NetworkRunner* _runner = nullptr;
    const RunnerAuthority* _authority = &kNoRunnerAuthority;  // the runner's, set with _runner
    NetworkId _id;
    NetworkPrefabRef _prefab;
    PlayerRef _inputAuthority;
    bool _spawned = false;
    std::vector<std::shared_ptr<NetworkBehaviour>> _behaviours;

    ORVO_TYPE(NetworkObject, Component);
};

bool NetworkBehaviour::HasStateAuthority() const {
    return _authority->isServer;  // kNoRunnerAuthority until the state is made, as without an object
}
bool NetworkBehaviour::HasInputAuthority() const {
    return _object != nullptr && _object->HasInputAuthority();
}

using RpcHandler = void (*)(NetworkBehaviour& behaviour, const RpcInfo& info);
void RegisterRpc(const TypeInfo& type, std::string name, RpcSources sources, RpcHandler handler);
struct RpcEntry {
    RpcSources sources = RpcSources::All;
    RpcHandler handler = nullptr;
};
/// The remote procedure `name` of `type` or its bases, or null.
const RpcEntry* FindRpc(const TypeInfo& type, std::string_view name);

}  // namespace orvo

/// In a behaviour's .cpp, inside its namespace: `void CLASS::METHOD(const RpcInfo&)` becomes callable
/// with Rpc("METHOD") by the callers that SOURCES allows.
#define ORVO_RPC(CLASS, METHOD, SOURCES)                                                   \
    namespace {                                                                            \
    [[maybe_unused]] const bool ORVO_CONCAT(orvoRpc_##METHOD, __LINE__) = [] {             \
        ::orvo::RegisterRpc(CLASS::StaticType(), #METHOD, SOURCES,                         \
                            [](::orvo::NetworkBehaviour& b, const ::orvo::RpcInfo& info) { \
                                static_cast<CLASS&>(b).METHOD(info);                       \
                            });                                                            \
        return true;                                                                       \
    }();                                                                                   \
    }
