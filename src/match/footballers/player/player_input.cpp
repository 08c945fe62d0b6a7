#include "match/footballers/player/player_input.h"

#include <cstddef>
#include <cstring>

#include "engine/net/network_runner.h"
#include "match/footballers/player/base_player.h"

namespace orvo {

ORVO_REGISTER(MPPlayerInput) {}

MPBasePlayer& MPPlayerInput::FindPlayer() const {
    _player = GetSceneObject().GetComponent<MPBasePlayer>();
    if (_player == nullptr)
        throw InvalidOperationError("MPPlayerInput is not on a player's object.");
    return *_player;
}

void MPPlayerInput::TryUpdateInput() {
    MPBasePlayer& player = Player();
    // The user's object is looked up each time: it goes when its peer leaves, and a kept pointer would
    // dangle. Only a cache found among its behaviours is remembered, for as long as the runner answers with
    // the same object under the same id (an object's behaviours are fixed at spawn).
    if (!_givenCache) {
        NetworkObject* user = nullptr;
        if (Runner() == nullptr || !Runner()->TryGetPlayerObject(player.OwningUser(), user))
            user = nullptr;
        if (user == nullptr || user != _userObject || user->Id() != _userObjectId) {
            _userInputCache = user != nullptr ? user->GetBehaviour<MPUserInputCache>() : nullptr;
            _userObject = _userInputCache != nullptr ? user : nullptr;
            _userObjectId = user != nullptr ? user->Id() : NetworkId{};
        }
    }
    const bool paused = player.IsInputPaused();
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
        const PlayerInputData* record = _userInputCache->FindPlayerInputData(player, slot, _playerInputData);
        if (!paused && _hasSanitised &&
            std::memcmp(record, &_lastUnsanitised, sizeof(PlayerInputData)) == 0) {
            if (record == &_playerInputData)
                _playerInputData = _lastSanitised;
            return;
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
    constexpr std::size_t kRestAt = offsetof(PlayerInputData, Flags);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&_playerInputData);
    const auto* last = reinterpret_cast<const unsigned char*>(&_lastUnsanitised);
    const bool sameRest =
        _hasSanitised && std::memcmp(bytes + kRestAt, last + kRestAt, sizeof(PlayerInputData) - kRestAt) == 0;
    if (sameRest && std::memcmp(bytes, last, kRestAt) == 0) {
        _playerInputData = _lastSanitised;
        return;
    }
    std::memcpy(&_lastUnsanitised, &_playerInputData, sizeof(PlayerInputData));
    if (sameRest) {
        const glm::vec2 stick = _playerInputData.MovementDirection;
        const float magnitude = _playerInputData.MovementMagnitude;
        _playerInputData = _lastSanitised;
        _playerInputData.MovementDirection = stick;
        _playerInputData.MovementMagnitude = magnitude;
        _playerInputData.SanitizeMovement();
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
