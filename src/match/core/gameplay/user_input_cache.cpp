/*
 * Fetches the input of the object's input authority once per network tick, and answers lookups
 * from that stored copy until the next tick. The multiplayer cache treats peers differently: with
 * state authority it cleans what arrives and bridges gaps, while other peers drop the record when
 * none arrives and answer only for the local user's own team. The single-player cache cleans its
 * input too, but blanks it on a gap and makes no ownership check.
 */
#include "match/core/gameplay/user_input_cache.h"

namespace orvo {

ORVO_REGISTER(MPUserInputCache) {}
ORVO_REGISTER(MPMultiplayerUserInputCache) {}
ORVO_REGISTER(MPSinglePlayerUserInputCache) {}

// The IsNone test keeps a peer without a local player from matching a team whose owning user is
// none as well.
bool MPUserInputCache::IsOwnedByLocalUser(const IReadOnlyBasePlayer& player) const {
    const IReadOnlyTeam* team = player.Team();
    return team != nullptr && Runner() != nullptr && !Runner()->LocalPlayer().IsNone() &&
           team->OwningUser() == Runner()->LocalPlayer();
}

// Works in place on the stored record, so gaps add up: StartCharge becomes Charging in the first
// missing tick and stays Charging in the next ones. Other action states pass through unchanged.
void MPMultiplayerUserInputCache::FixMissingInput(PlayerInputData& input) {
    if (input.ActionState == InputActionState::StartCharge) {
        input.ActionState = InputActionState::Charging;
    } else if (input.ActionState == InputActionState::Execute) {
        input.ClearAction();
    }
}

void MPMultiplayerUserInputCache::FixedUpdateNetwork() {
    MultiplayerInputData record{};
    bool got = Runner()->TryGetInput(InputAuthority(), record);
    if (!HasStateAuthority()) {
        _hasInput = got;
        _inputData = got ? record : MultiplayerInputData{};
        return;
    }
    if (got) {
        record.SanitizeClientState();  // the host's match flow acts on it
        _hasInput = true;
        _inputData = record;
        return;
    }
    // Before the first input arrives there is nothing to repeat, so lookups keep reporting no
    // input.
    if (!_hasInput)
        return;
    for (PlayerInputData* player : _inputData.TeamInputData.AllPlayers()) {
        FixMissingInput(*player);
    }
}

bool MPMultiplayerUserInputCache::TryGetPlayerInputData(const IReadOnlyBasePlayer& player,
                                                        PlayerInputData& data) const {
    if (_hasInput && (HasStateAuthority() || IsOwnedByLocalUser(player))) {
        return _inputData.TryGetPlayerInputData(player, data);
    }
    data = PlayerInputData{};
    return false;
}

namespace {
// One shared blank record for failed lookups: callers get a non-null pointer that outlives any
// cache, and their scratch record is left untouched.
const PlayerInputData kNoRecord{};
}  // namespace

const PlayerInputData* MPMultiplayerUserInputCache::FindPlayerInputData(const IReadOnlyBasePlayer& player,
                                                                        const PlayerInputSlot& slot,
                                                                        PlayerInputData&) const {
    // Same condition as in TryGetPlayerInputData; the two must change together, or a player's
    // input would depend on which lookup was used.
    if (_hasInput && (HasStateAuthority() || IsOwnedByLocalUser(player))) {
        const PlayerInputData* record = _inputData.TeamInputData.Find(slot);
        return record != nullptr ? record : &kNoRecord;
    }
    return &kNoRecord;
}

void MPSinglePlayerUserInputCache::FixedUpdateNetwork() {
    // Read in place (TryGetInput writes only what it found): no copy of the whole record per tick.
    _hasInput = Runner()->TryGetInput(InputAuthority(), _inputData);
    if (_hasInput)
        _inputData.SanitizeClientState();
    else
        _inputData = SingleplayerInputData{};
}

bool MPSinglePlayerUserInputCache::TryGetPlayerInputData(const IReadOnlyBasePlayer& player,
                                                         PlayerInputData& data) const {
    if (_hasInput) {
        return _inputData.TryGetPlayerInputData(player, data);
    }
    data = PlayerInputData{};
    return false;
}

const PlayerInputData* MPSinglePlayerUserInputCache::FindPlayerInputData(const IReadOnlyBasePlayer&,
                                                                         const PlayerInputSlot& slot,
                                                                         PlayerInputData&) const {
    const PlayerInputData* record = _hasInput ? _inputData.Find(slot) : nullptr;
    return record != nullptr ? record : &kNoRecord;
}

}  // namespace orvo
