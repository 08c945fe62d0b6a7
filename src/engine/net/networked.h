// Networked<T>: a property of a NetworkBehaviour whose value lives in the object's networked state.
// Until the runner spawns the object it holds only the authored (template) value, which the spawn copies
// into the state; reading or writing it then throws InvalidOperationError naming the class and field.
//
//   class Ball : public NetworkBehaviour { Networked<glm::vec3> _position; ... };
//   ORVO_REGISTER(Ball) { type.Field("_position", &Ball::_position); }
#pragma once
#include <stdexcept>

#include "engine/net/network_collections.h"
#include "engine/net/state_words.h"

namespace orvo {

class InvalidOperationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

/// Where a spawned behaviour's words are. Clients also see the two snapshots they interpolate between.
struct NetworkStateBlock {
    std::uint32_t* words = nullptr;
    const std::uint32_t* from = nullptr;
    const std::uint32_t* to = nullptr;
    float alpha = 0;
    /// Differs whenever the words may have changed (a write, a snapshot, a new state), so that what is
    /// worked out from them can be kept until it does.
    std::uint64_t version = 0;
};

/// How the runner binds a networked property whose value type it does not know.
struct NetworkedBinder {
    const TypeInfo* valueType = nullptr;
    void (*bind)(void* wrapper, NetworkStateBlock* block, std::uint32_t offset) = nullptr;
};
const NetworkedBinder* FindNetworkedBinder(const TypeInfo& wrapperType);
void RegisterNetworkedBinder(const TypeInfo& wrapperType, NetworkedBinder binder);

/// Throws InvalidOperationError naming the property at `wrapper` (found among live behaviours).
[[noreturn]] void ThrowNotSpawned(const void* wrapper);

template <typename T>
class Networked {
public:
    using OrvoWrappedValue = T;

    Networked() = default;
    Networked(const T& initial) : _value(initial) {}
    /// A copy takes the authored value, never the binding.
    Networked(const Networked& other) : _value(other._value) {}
    Networked& operator=(const Networked& other) = delete;

    T Get() const { return StateWords<T>::Read(Words()); }
    void Set(const T& value) {
        StateWords<T>::Write(value, Words());
        ++_block->version;
    }
    operator T() const { return Get(); }
    Networked& operator=(const T& value) {
        Set(value);
        return *this;
    }
    /// Reads, changes and writes back: for arrays, lists and records.
    template <typename F>
    void Modify(F&& change) {
        T value = Get();
        change(value);
        Set(value);
    }
    /// Between the two snapshots a client shows, for floats and vectors; the plain value elsewhere.
    T Interpolated() const {
        const std::uint32_t* words = Words();
        if constexpr (std::is_floating_point_v<T> || requires(T a) { glm::mix(a, a, 0.5f); }) {
            if (_block->from != nullptr && _block->to != nullptr) {
                T a = StateWords<T>::Read(_block->from + _offset);
                T b = StateWords<T>::Read(_block->to + _offset);
                return glm::mix(a, b, _block->alpha);
            }
        }
        return StateWords<T>::Read(words);
    }
    bool IsSpawned() const { return _block != nullptr; }
    /// Element `i` of a networked NetworkArray, read from its own words without copying the rest.
    template <typename U = T>
        requires std::is_same_v<U, NetworkArray<typename U::value_type, U::Length()>>
    typename U::value_type At(std::size_t i) const {
        using E = typename U::value_type;
        if (i >= U::Length())
            throw std::out_of_range("NetworkArray index out of range");
        return StateWords<E>::Read(Words() + i * StateWords<E>::Count());
    }

    /// The authored value (content loading and template copying write it).
    T& OrvoWrapped() { return _value; }
    const T& Authored() const { return _value; }

    void Bind(NetworkStateBlock* block, std::uint32_t offset) {
        _block = block;
        _offset = offset;
        // A state of no words at all has no storage: any place stands for it, as nothing is read or written.
        static std::uint32_t none = 0;
        _words = block == nullptr ? nullptr : block->words != nullptr ? block->words + offset : &none;
    }

private:
    std::uint32_t* Words() const {
        if (_words == nullptr) {
            ThrowNotSpawned(this);
        }
        return _words;
    }

    T _value{};
    NetworkStateBlock* _block = nullptr;
    std::uint32_t _offset = 0;
    // The property's own words, kept from the binding: a behaviour's words stay where they are from the
    // state's making to its release (both of which bind anew), so a read need not go through the block.
    std::uint32_t* _words = nullptr;
};

template <typename T>
struct TypeOf<Networked<T>> {
    using C = Networked<T>;
    static const TypeInfo& Get() {
        static const TypeInfo& info = [] {
            const TypeInfo& value = TypeInfoOf<T>();
            auto type = std::make_unique<TypeInfo>("Networked<" + value.Name() + ">", TypeKind::Opaque,
                                                   typeid(C), sizeof(C));
            const TypeInfo& interned = detail::Intern(std::move(type));
            RegisterNetworkedBinder(
                interned, {&value, [](void* wrapper, NetworkStateBlock* block, std::uint32_t offset) {
                               static_cast<C*>(wrapper)->Bind(block, offset);
                           }});
            return std::cref(interned);
        }();
        return info;
    }
};

}  // namespace orvo
