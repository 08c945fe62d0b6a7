// Identities the networking engine hands out: players, objects, behaviours and object templates.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/type_info.h"
#include "engine/net/state_words.h"

namespace orvo {

/// A connected user. Raw 0 is none; players are numbered from 1 in the order they joined.
struct PlayerRef {
    std::int32_t _raw = 0;

    static PlayerRef None() { return {}; }
    static PlayerRef FromRaw(std::int32_t raw) { return PlayerRef{raw}; }
    std::int32_t RawValue() const { return _raw; }
    bool IsNone() const { return _raw == 0; }
    bool IsRealPlayer() const { return _raw > 0; }
    bool operator==(const PlayerRef&) const = default;
    auto operator<=>(const PlayerRef&) const = default;
    std::string ToString() const {
        return IsNone() ? "[Player:None]" : "[Player:" + std::to_string(_raw) + "]";
    }

    ORVO_STRUCT(PlayerRef)
};

/// A networked object, unique within one session and never reused there. Raw 0 is none.
struct NetworkId {
    std::uint32_t _raw = 0;

    bool IsValid() const { return _raw != 0; }
    bool operator==(const NetworkId&) const = default;
    auto operator<=>(const NetworkId&) const = default;

    ORVO_STRUCT(NetworkId)
};

/// One behaviour of one networked object: 8 bytes, the object id then the behaviour's index on it.
/// All zero is none.
struct NetworkBehaviourID {
    std::uint32_t _objectId = 0;
    std::int32_t _behaviourIndex = 0;

    static NetworkBehaviourID None() { return {}; }
    NetworkId Object() const { return NetworkId{_objectId}; }
    std::int32_t Behaviour() const { return _behaviourIndex; }
    /// Structurally valid: a real object and a non-negative index. It may still name nothing.
    bool IsValid() const { return _objectId != 0 && _behaviourIndex >= 0; }
    bool IsNone() const { return _objectId == 0 && _behaviourIndex == 0; }
    bool operator==(const NetworkBehaviourID&) const = default;

    ORVO_STRUCT(NetworkBehaviourID)
};
static_assert(sizeof(NetworkBehaviourID) == 8);

/// An object template that the runner may spawn: 16 bytes, all zero is none.
struct NetworkPrefabRef {
    std::array<std::uint8_t, 16> _bytes{};

    bool IsValid() const;
    /// A stable reference derived from a template's key (its content path, say).
    static NetworkPrefabRef FromKey(std::string_view key);
    std::string ToString() const;
    bool operator==(const NetworkPrefabRef&) const = default;
    auto operator<=>(const NetworkPrefabRef&) const = default;
};
static_assert(sizeof(NetworkPrefabRef) == 16);

// The ids are records of 32-bit numbers: one word per field, in order, as their descriptions lay them out.
template <>
struct StateWords<PlayerRef> : OneWordStateWords<PlayerRef, &PlayerRef::_raw> {};
template <>
struct StateWords<NetworkId> : OneWordStateWords<NetworkId, &NetworkId::_raw> {};

template <>
struct StateWords<NetworkBehaviourID> {
    static constexpr std::size_t Count() { return 2; }
    static void Write(const NetworkBehaviourID& value, std::uint32_t* words) {
        words[0] = value._objectId;
        words[1] = static_cast<std::uint32_t>(value._behaviourIndex);
    }
    static NetworkBehaviourID Read(const std::uint32_t* words) {
        return NetworkBehaviourID{words[0], static_cast<std::int32_t>(words[1])};
    }
};

}  // namespace orvo
