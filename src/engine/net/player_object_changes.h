// A count of the changes to the players' objects of every runner, for what is worked out from them.
#pragma once
#include <cstdint>

namespace orvo {

class NetworkRunner;

/// Goes up whenever any runner sets, clears or forgets a player's object (a despawn, the end of a session,
/// a client's snapshot). While it and a runner's ObjectsVersion() stay as they were, that runner's
/// GetPlayerObject gives every player the answer it gave before.
class PlayerObjectChanges {
public:
    static std::uint64_t Count() { return s_count; }

private:
    friend class NetworkRunner;
    static void Note() { ++s_count; }
    static inline std::uint64_t s_count = 1;
};

}  // namespace orvo
