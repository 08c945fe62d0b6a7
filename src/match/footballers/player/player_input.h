// Holds a player's input for the current tick, fetched from its owning user's input cache, for the
// player's other components.
#pragma once
#include "engine/net/network_behaviour.h"
#include "match/core/gameplay/user_input_cache.h"
#include "match/core/shared/network_input.h"

namespace orvo {

class MPBasePlayer;
class MPGoalkeeper;
class MPSoccerPlayer;

class MPPlayerInput : public NetworkBehaviour {
public:
    int ExecutionOrder() const override { return orvo::ExecutionOrder::SoccerPlayerInput; }
    void FixedUpdateNetwork() override;
    void Render() override;

    const PlayerInputData& InputData() const { return _playerInputData; }
    /// Fetches this tick's input: the cache's entry, or all zeros when the cache has none; the previous
    /// input stays while no cache is known. A paused player keeps only flags, mark target and look-at.
    void TryUpdateInput();
    /// A cache to read from instead of the owning user's object (tests, tools); without one the user's own is
    /// looked up each tick.
    void SetUserInputCache(MPUserInputCache* cache) {
        KeepCache(cache);
        _givenCache = cache != nullptr;
        _userObject = nullptr;  // the user's own is searched for anew
        _userLookup = {};
    }

private:
    MPBasePlayer& Player() const { return _player != nullptr ? *_player : FindPlayer(); }
    MPBasePlayer& FindPlayer() const;
    /// Reads from `cache` from now on (null: none).
    void KeepCache(MPUserInputCache* cache);
    bool IsPlayerPaused(const MPBasePlayer& player) const;
    bool _givenCache = false;

    mutable MPBasePlayer* _player = nullptr;
    // The player as its own type when it is one of the two the match plays with (null otherwise): asked
    // through it, the tick's questions need no virtual call.
    mutable const MPSoccerPlayer* _asSoccerPlayer = nullptr;
    mutable const MPGoalkeeper* _asGoalkeeper = nullptr;
    MPUserInputCache* _userInputCache = nullptr;
    // The cache above when it is exactly the single-player one (no type derived from it): its own lookup
    // is called without a virtual call.
    const MPSinglePlayerUserInputCache* _singlePlayerCache = nullptr;
    // The owning user's object the cache above was found on, while no cache is given; see TryUpdateInput.
    const NetworkObject* _userObject = nullptr;
    NetworkId _userObjectId;
    // What the user's object was last looked up under: the runner, its objects' version, the count of
    // player object changes and the owner. The same again gives the same object.
    struct UserLookup {
        const NetworkRunner* runner = nullptr;
        std::uint64_t objects = 0;
        std::uint64_t playerObjects = 0;
        PlayerRef owner;
        bool operator==(const UserLookup&) const = default;
    };
    UserLookup _userLookup;
    PlayerInputData _playerInputData;
    // The last record before and after Sanitize(); see TryUpdateInput.
    PlayerInputData _lastUnsanitised, _lastSanitised;
    bool _hasSanitised = false;
    // Whether the player the slot was last worked out for is a goalkeeper.
    const MPBasePlayer* _slotOf = nullptr;
    bool _slotIsGoalkeeper = false;

    ORVO_TYPE(MPPlayerInput, NetworkBehaviour);
};

}  // namespace orvo
