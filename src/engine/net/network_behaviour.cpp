/*
 * Gives networked properties their storage and keeps the registries that describe them. LayoutOf
 * turns a type's wrapper fields into consecutive word ranges; CreateState allocates those words,
 * fills them from the fields and binds each wrapper to the block, and ReleaseState unbinds them
 * again. ChangeDetector compares the same ranges with a remembered copy. Layouts are cached per
 * type, so a wrapper's binder has to be registered before the first layout that needs it.
 */
#include "engine/net/network_behaviour.h"

#include <atomic>

#include <unordered_set>

#include "engine/net/network_runner.h"

namespace orvo {
namespace {

// Holds each constructed behaviour until its destructor runs, so that ThrowNotSpawned can tell
// which one a wrapper address belongs to.
std::unordered_set<NetworkBehaviour*>& LiveBehaviours() {
    // Never destroyed: objects a static owns may leave their scenes during exit() after it.
    static auto* live = new std::unordered_set<NetworkBehaviour*>();
    return *live;
}

// A function-local static is built on first use, so a registration that runs during static
// initialization finds the map ready.
std::map<const TypeInfo*, NetworkedBinder>& Binders() {
    static std::map<const TypeInfo*, NetworkedBinder> binders;
    return binders;
}

std::map<std::pair<const TypeInfo*, std::string>, RpcEntry, std::less<>>& Rpcs() {
    static std::map<std::pair<const TypeInfo*, std::string>, RpcEntry, std::less<>> rpcs;
    return rpcs;
}

}  // namespace

ORVO_REGISTER(SimulationBehaviour) {}
ORVO_REGISTER(NetworkBehaviour) {}
ORVO_REGISTER(NetworkObject) {}

const NetworkedBinder* FindNetworkedBinder(const TypeInfo& wrapperType) {
    auto it = Binders().find(&wrapperType);
    return it == Binders().end() ? nullptr : &it->second;
}

// Registering a type again replaces the binder in place, and cached layouts see the new one
// through their pointer. A field skipped for want of a binder stays out of a layout already
// cached.
void RegisterNetworkedBinder(const TypeInfo& wrapperType, NetworkedBinder binder) {
    Binders()[&wrapperType] = binder;
}

// Every path throws; the search only picks the message. An unbound wrapper knows no owner, so its
// address is tested against each live behaviour's memory: one at 0x1000 with size 0x80 owns 0x1000
// to 0x107F.
void ThrowNotSpawned(const void* wrapper) {
    for (NetworkBehaviour* behaviour : LiveBehaviours()) {
        const TypeInfo& type = behaviour->GetType();
        auto* start = static_cast<const std::uint8_t*>(dynamic_cast<const void*>(behaviour));
        auto* at = static_cast<const std::uint8_t*>(wrapper);
        if (at < start || at >= start + type.Size()) {
            continue;
        }
        for (const auto& layout : NetworkBehaviour::LayoutOf(type)) {
            void* owner = type.UpcastTo(const_cast<std::uint8_t*>(start), *layout.field->declaringType);
            if (owner != nullptr && layout.field->wrapperAddress(owner) == wrapper) {
                throw InvalidOperationError(
                    fmt::format("The networked property {}.{} was used before its object was spawned (or "
                                "after it was despawned).",
                                layout.field->declaringType->Name(), layout.field->name));
            }
        }
        throw InvalidOperationError(fmt::format(
            "A networked property of {} was used before its object was spawned; it is not registered with "
            "ORVO_REGISTER, so the runner never gives it state.",
            type.Name()));
    }
    throw InvalidOperationError("A networked property was used outside a spawned NetworkBehaviour.");
}

NetworkBehaviour::NetworkBehaviour() {
    LiveBehaviours().insert(this);
}

NetworkBehaviour::~NetworkBehaviour() {
    LiveBehaviours().erase(this);
}

// Offsets are running sums: fields of 1, 33 and 1 words get offsets 0, 1 and 34, 35 words in all.
// Words travel by position, so peers must agree on field order and sizes. The returned reference
// stays valid, as std::map does not move its entries.
const std::vector<NetworkBehaviour::FieldLayout>& NetworkBehaviour::LayoutOf(const TypeInfo& type) {
    static std::map<const TypeInfo*, std::vector<FieldLayout>> layouts;
    auto found = layouts.find(&type);
    if (found != layouts.end()) {
        return found->second;
    }
    std::vector<FieldLayout> layout;
    std::uint32_t offset = 0;
    for (const FieldInfo* field : type.AllFields()) {
        if (field->wrapperType == nullptr)
            continue;
        const NetworkedBinder* binder = FindNetworkedBinder(*field->wrapperType);
        if (binder == nullptr)
            continue;
        auto words = static_cast<std::uint32_t>(state_words::Count(*field->type));
        layout.push_back({field, binder, offset, words});
        offset += words;
    }
    return layouts.emplace(&type, std::move(layout)).first->second;
}

namespace {
/// A state's version starts from a number no earlier state of any behaviour had: writes count up from it.
std::uint64_t NextStateGeneration() {
    // The shift leaves the low 32 bits for counting writes: the first state starts at 1 << 32, the
    // second at 2 << 32. Relaxed order is enough because only uniqueness matters.
    static std::atomic<std::uint64_t> generation{0};
    return (generation.fetch_add(1, std::memory_order_relaxed) + 1) << 32;
}
}  // namespace

void NetworkBehaviour::CreateState(NetworkObject& object, int index) {
    _object = &object;
    _authority = object._authority;
    _index = index;
    const TypeInfo& type = GetType();
    const auto& layout = LayoutOf(type);
    std::size_t words = layout.empty() ? 0 : layout.back().offset + layout.back().words;
    // The vector gets its final size before the block takes its data pointer; resizing it later
    // would leave the bound wrappers pointing at freed memory.
    _state.assign(words, 0);
    _block = NetworkStateBlock{_state.data(), nullptr, nullptr, 0, NextStateGeneration()};
    void* self = dynamic_cast<void*>(this);
    for (const auto& field : layout) {
        void* owner = type.UpcastTo(self, *field.field->declaringType);
        // The field's value goes into the words before the bind, so the wrapper meets a block that
        // already holds it.
        state_words::Write(*field.field->type, field.field->In(owner), _state.data() + field.offset);
        field.binder->bind(field.field->wrapperAddress(owner), &_block, field.offset);
    }
}

void NetworkBehaviour::ReleaseState() {
    const TypeInfo& type = GetType();
    void* self = dynamic_cast<void*>(this);
    // Wrappers are unbound before the words are cleared, so none is left pointing into an emptied
    // state.
    for (const auto& field : LayoutOf(type)) {
        void* owner = type.UpcastTo(self, *field.field->declaringType);
        field.binder->bind(field.field->wrapperAddress(owner), nullptr, 0);
    }
    _state.clear();
    _block = {};
    _block.version = NextStateGeneration();
    _spawned = false;
}

NetworkBehaviourID NetworkBehaviour::Id() const {
    if (_object == nullptr || !_object->Id().IsValid())
        return NetworkBehaviourID::None();
    return NetworkBehaviourID{_object->Id()._raw, _index};
}

PlayerRef NetworkBehaviour::InputAuthority() const {
    return _object ? _object->InputAuthority() : PlayerRef::None();
}

void NetworkBehaviour::Rpc(std::string_view name) {
    // ReleaseState leaves _object set, so _spawned is what stops a call from a despawned
    // behaviour.
    if (_object == nullptr || _object->Runner() == nullptr || !_spawned) {
        return;  // not in a session: there is nobody to deliver to
    }
    _object->Runner()->InvokeRpc(*this, name);
}

// Keeps a plain pointer, so the behaviour must outlive the detector.
ChangeDetector::ChangeDetector(const NetworkBehaviour& behaviour)
    : _behaviour(&behaviour), _previous(behaviour._state) {}

const NetworkBehaviour::FieldLayout* ChangeDetector::Find(std::string_view field) const {
    if (_behaviour == nullptr)
        return nullptr;
    for (const auto& layout : NetworkBehaviour::LayoutOf(_behaviour->GetType())) {
        if (layout.field->name == field)
            return &layout;
    }
    return nullptr;
}

std::vector<std::string_view> ChangeDetector::DetectChanges() {
    std::vector<std::string_view> changed;
    if (_behaviour == nullptr)
        return changed;
    const auto& now = _behaviour->_state;
    // A detector made before the state existed remembers no words. It then compares with zeros, so
    // only fields with a nonzero word are reported.
    if (_previous.size() != now.size()) {
        _previous.assign(now.size(), 0);
    }
    for (const auto& layout : NetworkBehaviour::LayoutOf(_behaviour->GetType())) {
        if (!std::equal(now.begin() + layout.offset, now.begin() + layout.offset + layout.words,
                        _previous.begin() + layout.offset)) {
            changed.push_back(layout.field->name);
        }
    }
    // From here Previous returns the values just compared; a caller that wants the old value must
    // read it before calling DetectChanges.
    _previous = now;
    return changed;
}

std::shared_ptr<SceneObject> NetworkObject::MakeDetached(std::string name) {
    auto object = SceneObject::MakeDetached(std::move(name));
    object->AddComponent<NetworkObject>();
    return object;
}

void RegisterRpc(const TypeInfo& type, std::string name, RpcSources sources, RpcHandler handler) {
    Rpcs()[{&type, std::move(name)}] = RpcEntry{sources, handler};
}

// Searches from the type itself towards its bases, so a derived registration hides a base's of the
// same name. A match is thus the type or one of its bases, which the cast in ORVO_RPC relies on.
const RpcEntry* FindRpc(const TypeInfo& type, std::string_view name) {
    for (const TypeInfo* at = &type; at != nullptr; at = at->Base()) {
        auto it = Rpcs().find(std::make_pair(at, std::string(name)));
        if (it != Rpcs().end())
            return &it->second;
    }
    return nullptr;
}

}  // namespace orvo
