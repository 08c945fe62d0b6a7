#include "match/footballers/player/player_input.h"

#include <cstddef>
#include <cstring>
#include <typeinfo>

#include "engine/net/network_runner.h"
#include "engine/net/player_object_changes.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/player/base_player.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(MPPlayerInput) {}

namespace {

/// A sanitised record with the stick of a newer one whose rest sanitises the same: only the stick is
/// checked again.
PlayerInputData WithStick(const PlayerInputData& sanitised, glm::vec2 stick, float magnitude) {
    PlayerInputData data = sanitised;
    data.MovementDirection = stick;
    data.MovementMagnitude = magnitude;
    data.SanitizeMovement();
    return data;
}

constexpr std::size_t kRestAt = offsetof(PlayerInputData, Flags);
constexpr std::size_t kRestSize = sizeof(PlayerInputData) - kRestAt;
static_assert(kRestSize > 32);

/// Whether two records hold the same bytes from the flags on. Compared as the first 32 bytes and the rest,
/// which the compiler does in place, where one comparison of them all is a call into the library.
bool SameRest(const unsigned char* a, const unsigned char* b) {
    return std::memcmp(a + kRestAt, b + kRestAt, 32) == 0 &&
           std::memcmp(a + kRestAt + 32, b + kRestAt + 32, kRestSize - 32) == 0;
}

}  // namespace

MPBasePlayer& MPPlayerInput::FindPlayer() const {
    _player = GetSceneObject().GetComponent<MPBasePlayer>();
    if (_player == nullptr)
        throw InvalidOperationError("MPPlayerInput is not on a player's object.");
    _asSoccerPlayer = dynamic_cast<const MPSoccerPlayer*>(_player);
    _asGoalkeeper = dynamic_cast<const MPGoalkeeper*>(_player);
    return *_player;
}

void MPPlayerInput::KeepCache(MPUserInputCache* cache) {
    _userInputCache = cache;
    _singlePlayerCache = cache != nullptr && typeid(*cache) == typeid(MPSinglePlayerUserInputCache)
                             ? static_cast<const MPSinglePlayerUserInputCache*>(cache)
                             : nullptr;
}

bool MPPlayerInput::IsPlayerPaused(const MPBasePlayer& player) const {
    // Both answer with a final override: called through their own types, the calls are direct.
    if (_asSoccerPlayer != nullptr)
        return _asSoccerPlayer->IsInputPaused();
    if (_asGoalkeeper != nullptr)
        return _asGoalkeeper->IsInputPaused();
    return player.IsInputPaused();
}

void MPPlayerInput::TryUpdateInput() {
    MPBasePlayer& player = Player();
    // The user's object goes when its peer leaves, and a kept pointer would dangle: it is looked up again
    // whenever the runner's objects, any player's object or the owner changed since the last lookup (until
    // then the runner would give the same answer). Only a cache found among its behaviours is remembered,
    // for as long as the runner answers with the same object under the same id (an object's behaviours are
    // fixed at spawn).
    if (!_givenCache) {
        NetworkRunner* runner = Runner();
        const PlayerRef owner = runner != nullptr ? player.OwningUser() : PlayerRef::None();
        const UserLookup lookup{runner, runner != nullptr ? runner->ObjectsVersion() : 0,
                                PlayerObjectChanges::Count(), owner};
        if (runner == nullptr || lookup != _userLookup) {
            NetworkObject* user = nullptr;
            if (runner == nullptr || !runner->TryGetPlayerObject(owner, user))
                user = nullptr;
            if (user == nullptr || user != _userObject || user->Id() != _userObjectId) {
                KeepCache(user != nullptr ? user->GetBehaviour<MPUserInputCache>() : nullptr);
                _userObject = _userInputCache != nullptr ? user : nullptr;
                _userObjectId = user != nullptr ? user->Id() : NetworkId{};
            }
            _userLookup = runner != nullptr ? lookup : UserLookup{};
        }
    }
    const bool paused = IsPlayerPaused(player);
    // Sanitising depends on the record's bytes alone: a record the same as the last one sanitised takes
    // the same result (a held stick, a paused or idle player) without checking it again, and one whose
    // only change is the stick (a computer footballer steering) checks only the stick again. After every
    // update the record held is the last one sanitised, so an unpaused record equal to the last one
    // before sanitising, compared where the cache keeps it, leaves everything as it is.
    if (_userInputCache != nullptr) {
        if (_slotOf != &player) {
            _slotOf = &player;
            _slotIsGoalkeeper = player.AsGoalKeeper() != nullptr;  // a player's type never changes
        }
        const PlayerInputSlot slot{player.TeamSide(), _slotIsGoalkeeper, player.PlayerIndex()};
        const PlayerInputData* record =
            _singlePlayerCache != nullptr
                ? _singlePlayerCache->MPSinglePlayerUserInputCache::FindPlayerInputData(player, slot,
                                                                                        _playerInputData)
                : _userInputCache->FindPlayerInputData(player, slot, _playerInputData);
        if (!paused && _hasSanitised) {
            // The part from the flags on first: a record whose rest is as before is not copied, and only
            // a changed stick is checked again.
            const auto* raw = reinterpret_cast<const unsigned char*>(record);
            const auto* last = reinterpret_cast<const unsigned char*>(&_lastUnsanitised);
            if (SameRest(raw, last)) {
                if (std::memcmp(raw, last, kRestAt) == 0) {
                    if (record == &_playerInputData)
                        _playerInputData = _lastSanitised;
                    return;
                }
                std::memcpy(&_lastUnsanitised, raw, kRestAt);  // the rest is the record's already
                if (record != &_playerInputData) {
                    // The record held is the last one sanitised (see above): only its stick changes, in
                    // place, and is kept as the last sanitised one's.
                    _playerInputData.MovementDirection = record->MovementDirection;
                    _playerInputData.MovementMagnitude = record->MovementMagnitude;
                    _playerInputData.SanitizeMovement();
                    _lastSanitised.MovementDirection = _playerInputData.MovementDirection;
                    _lastSanitised.MovementMagnitude = _playerInputData.MovementMagnitude;
                    return;
                }
                _playerInputData =
                    WithStick(_lastSanitised, record->MovementDirection, record->MovementMagnitude);
                _lastSanitised = _playerInputData;
                return;
            }
        }
        if (record != &_playerInputData)
            std::memcpy(&_playerInputData, record, sizeof(PlayerInputData));
    }
    if (paused) {
        _playerInputData.ActionName = InputActionName::None;
        _playerInputData.ActionState = InputActionState::None;
        _playerInputData.MovementDirection = glm::vec2(0);
        _playerInputData.MovementMagnitude = 0;
        _playerInputData.ActionData = InputActionData{};
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(&_playerInputData);
    const auto* last = reinterpret_cast<const unsigned char*>(&_lastUnsanitised);
    const bool sameRest = _hasSanitised && SameRest(bytes, last);
    if (sameRest && std::memcmp(bytes, last, kRestAt) == 0) {
        _playerInputData = _lastSanitised;
        return;
    }
    std::memcpy(&_lastUnsanitised, &_playerInputData, sizeof(PlayerInputData));
    if (sameRest) {
        _playerInputData = WithStick(_lastSanitised, _playerInputData.MovementDirection,
                                     _playerInputData.MovementMagnitude);
    } else {
        _playerInputData.Sanitize();
    }
    _lastSanitised = _playerInputData;
    _hasSanitised = true;
}

void MPPlayerInput::FixedUpdateNetwork() {
    TryUpdateInput();
}

void MPPlayerInput::Render() {
    // The local user's own players show its newest input between ticks.
    if (!HasStateAuthority() && Player().IsOwnedByLocalUser())
        TryUpdateInput();
}

}  // namespace orvo
