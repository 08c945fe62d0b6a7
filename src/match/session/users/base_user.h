// A player's networked user object: which side it plays, where the match's game mode is, and its request
// to leave. Spawned by the host with the player as input authority.
#pragma once
#include "match/core/match/game_mode.h"
#include "match/core/shared/remembered_lookup.h"

namespace orvo {

class BaseUser : public NetworkBehaviour, public IBaseUser {
public:
    /// Host, before the object goes live.
    void Initialize(TeamSide side, MPGameMode* gameMode);

    TeamSide LocalTeamSide() const override { return _localTeamSide.Get(); }
    const ITeamManager* TeamManager() const override;
    const IMatchStatus* MatchStatus() const override;
    /// The figures of the user's side, from the game mode's tracker; null until the game mode and its
    /// statistics are spawned on this peer.
    const IMPTeamMatchStats* TeamMatchStats() const override;
    const IReadOnlyGameMode* GameMode() const override { return FindGameMode(); }
    ICameraShakeController* CameraShakeController() const override {
        const IReadOnlyGameMode* mode = GameMode();
        return mode != nullptr ? mode->CameraShakeController() : nullptr;
    }
    ICrowdController* CrowdController() const override {
        const IReadOnlyGameMode* mode = GameMode();
        return mode != nullptr ? mode->CrowdController() : nullptr;
    }
    bool HasRequestedDisconnect() const override { return _hasRequestedDisconnect; }
    bool IsDisconnectedByServer() const override { return _isDisconnectedByServer; }
    void SetDisconnectedByServer() { _isDisconnectedByServer = true; }
    /// The server's own player sets the flag; a client asks the server.
    void RequestDisconnect() override;
    /// Accepted only from the user's own input authority (the runner checks the sender).
    void RPC_RequestDisconnect(const RpcInfo& info);

    MPGameMode* FindGameMode() const;
    /// The user of `runner`'s own player, once it is spawned there; null otherwise.
    static BaseUser* Local(const NetworkRunner* runner);

    void Spawned() override;
    void Despawned(NetworkRunner& runner, bool hasState) override;

private:
    Networked<TeamSide> _localTeamSide{TeamSide::None};
    Networked<NetworkBehaviourID> _gameMode;
    bool _hasRequestedDisconnect = false;
    bool _isDisconnectedByServer = false;
    // The game mode as found from its id; see remembered_lookup.h for what renews it.
    RememberedBehaviour<MPGameMode> _gameModeLookup;

    ORVO_TYPE(BaseUser, NetworkBehaviour);
};

class MultiplayerUser : public BaseUser {
    ORVO_TYPE(MultiplayerUser, BaseUser);
};

class SingleplayerUser : public BaseUser {
    ORVO_TYPE(SingleplayerUser, BaseUser);
};

}  // namespace orvo
