/*
 * Describes the raw id fields to the type registry, and turns a text key into a 16-byte template
 * reference that can be tested for none and printed as 32 hex digits.
 */
#include "engine/net/network_id.h"

namespace orvo {

ORVO_REGISTER(PlayerRef) {
    type.Field("_raw", &PlayerRef::_raw);
}
ORVO_REGISTER(NetworkId) {
    type.Field("_raw", &NetworkId::_raw);
}
ORVO_REGISTER(NetworkBehaviourID) {
    type.Field("_objectId", &NetworkBehaviourID::_objectId)
        .Field("_behaviourIndex", &NetworkBehaviourID::_behaviourIndex);
}

bool NetworkPrefabRef::IsValid() const {
    return std::any_of(_bytes.begin(), _bytes.end(), [](std::uint8_t b) { return b != 0; });
}

NetworkPrefabRef NetworkPrefabRef::FromKey(std::string_view key) {
    // Two 64-bit FNV-1a hashes with different offsets: stable across runs and machines.
    auto fnv = [&](std::uint64_t hash) {
        for (char c : key) {
            // The cast keeps a negative char from sign-extending into the upper hash bits, so the
            // result doesn't depend on char's signedness.
            hash ^= static_cast<std::uint8_t>(c);
            hash *= 0x100000001b3ull;
        }
        return hash;
    };
    std::uint64_t low = fnv(0xcbf29ce484222325ull);
    std::uint64_t high = fnv(0x84222325cbf29ce4ull);
    NetworkPrefabRef ref;
    for (int i = 0; i < 8; ++i) {
        // Shifts fix the byte order on any machine: a low ending in 0x2325 gives 0x25, then 0x23.
        ref._bytes[i] = static_cast<std::uint8_t>(low >> (8 * i));
        ref._bytes[8 + i] = static_cast<std::uint8_t>(high >> (8 * i));
    }
    // All zero means none, so that one hash result is moved to a valid value.
    if (!ref.IsValid()) {
        ref._bytes[0] = 1;
    }
    return ref;
}

std::string NetworkPrefabRef::ToString() const {
    std::string text;
    for (std::uint8_t b : _bytes) {
        text += fmt::format("{:02x}", b);
    }
    return text;
}

}  // namespace orvo
