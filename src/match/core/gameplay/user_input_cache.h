// Each user's input for the current tick, kept on the user's networked object and handed out per player.
// The multiplayer cache bridges ticks whose input did not arrive: the last input goes on, a charge keeps
// charging and an executed action is not executed again.
#pragma once
#include "engine/net/network_runner.h"
#include "match/core/shared/network_input.h"

namespace orvo {

class MPUserInputCache : public NetworkBehaviour {
public:
    int ExecutionOrder() const override { return orvo::ExecutionOrder::UserInputCache; }
    virtual bool TryGetPlayerInputData(const IReadOnlyBasePlayer& player,
                                       PlayerInputData& playerInputData) const = 0;
    /// The record TryGetPlayerInputData gives `player` (whose slot is `slot`), read in place where the
    /// cache holds it, else copied into `scratch`; a pointer to it either way, valid until the cache's next
    /// tick. This one copies; the caches below answer in place.
    virtual const PlayerInputData* FindPlayerInputData(const IReadOnlyBasePlayer& player,
                                                       const PlayerInputSlot& slot,
                                                       PlayerInputData& scratch) const {
        TryGetPlayerInputData(player, scratch);
        return &scratch;
    }

protected:
    /// The player's team belongs to this peer's user.
    bool IsOwnedByLocalUser(const IReadOnlyBasePlayer& player) const;

    ORVO_TYPE(MPUserInputCache, NetworkBehaviour);
};

class MPMultiplayerUserInputCache : public MPUserInputCache {
public:
    void FixedUpdateNetwork() override;
    bool TryGetPlayerInputData(const IReadOnlyBasePlayer& player,
                               PlayerInputData& playerInputData) const override;
    const PlayerInputData* FindPlayerInputData(const IReadOnlyBasePlayer& player, const PlayerInputSlot& slot,
                                               PlayerInputData& scratch) const override;
    /// A missing tick repeats the last input: StartCharge goes on as Charging, Execute becomes no action.
    static void FixMissingInput(PlayerInputData& playerInputData);
    bool HasInput() const { return _hasInput; }
    const MultiplayerInputData& InputData() const { return _inputData; }

private:
    MultiplayerInputData _inputData;
    bool _hasInput = false;

    ORVO_TYPE(MPMultiplayerUserInputCache, MPUserInputCache);
};

class MPSinglePlayerUserInputCache : public MPUserInputCache {
public:
    void FixedUpdateNetwork() override;
    bool TryGetPlayerInputData(const IReadOnlyBasePlayer& player,
                               PlayerInputData& playerInputData) const override;
    const PlayerInputData* FindPlayerInputData(const IReadOnlyBasePlayer& player, const PlayerInputSlot& slot,
                                               PlayerInputData& scratch) const override;
    bool HasInput() const { return _hasInput; }
    const SingleplayerInputData& InputData() const { return _inputData; }

private:
    SingleplayerInputData _inputData;
    bool _hasInput = false;

    ORVO_TYPE(MPSinglePlayerUserInputCache, MPUserInputCache);
};

}  // namespace orvo
