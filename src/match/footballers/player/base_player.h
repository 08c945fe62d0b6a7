// The common base of everything that plays on the pitch: the outfield footballer and the goalkeeper.
// It owns the player's networked identity (team, side, index, archetype, character id) and its
// possession of the ball, and declares what the footballer and the goalkeeper fill in.
#pragma once
#include "engine/net/network_behaviour.h"
#include "match/core/shared/network_input.h"
#include "match/core/shared/possession.h"
#include "match/core/shared/read_only_views.h"
#include "match/core/shared/remembered_lookup.h"
#include "match/footballers/shared/tackle_stun_data.h"

namespace orvo {

class BasePlayerCharacterFrontEndFacade;
class IMPTeam;
class MPPlayerInput;
class MPSoccerPlayer;

class MPBasePlayer : public NetworkBehaviour, public virtual IReadOnlyBasePlayer {
public:
    // IReadOnlyBasePlayer (final: the ticks call them through the player's own type, without a lookup)
    const IReadOnlyTeam* Team() const override;
    orvo::TeamSide TeamSide() const final { return _teamSide; }
    std::int32_t PlayerIndex() const final { return _playerIndex; }
    orvo::NetworkBehaviourID NetworkBehaviourID() const final;
    GameplayPlayerType PlayerType() const final { return _playerType; }
    glm::vec3 Position() const final;
    glm::vec3 Forward() const final;
    Transform* GetBallTransform() const final { return _ballTargetTransform; }
    bool HasPossession() const final;

    /// Every peer: takes the parts of the character model under the player, when it has one.
    void Spawned() override;

    // Filled in by the footballer and the goalkeeper
    virtual bool IsInputPaused() const = 0;
    virtual void ResetPlayer() = 0;
    virtual void DistributeInfoFromFrontEndFacade(SceneObject& model) {}
    /// The character's name to the canvas over him: the facade's, else his character's entry.
    void HandNameToCanvas(const BasePlayerCharacterFrontEndFacade& facade);
    virtual void SetSkinnedMeshRendererLayer(int renderLayer) {}
    /// The state whose time ran out (called from the state's tick on the host).
    virtual void OnActionComplete(ActionStateKey key) = 0;
    virtual bool TryTakePossession(IPossessableBall& ball);
    virtual bool CanTakePossession(IPossessableBall& ball) { return true; }
    virtual void OnBeforeTakePossession() {}
    virtual void OnGainedPossession() {}
    virtual void OnLostPossession() {}
    /// The tackler won (the ball, when it was won, else null); the footballer and the goalkeeper fill it in.
    virtual void OnSuccessfulTackle(IPossessableBall* ball, const TackleStunData& stun) {}

    /// Host only, before spawn: stores the team and identity. `team` is the team's networked component.
    void Initialize(NetworkBehaviour* team, std::int32_t playerIndex, GameplayPlayerType playerType);
    void TakePossession(IPossessableBall& ball);
    void LosePossession();
    /// The ball this player holds as the ball's own component, or null.
    IPossessableBall* HeldBall() const;

    /// Host: `passingTargetId` (a team-mate) raises its hand as this player's pass target and every other
    /// team-mate lowers it; the empty id ends the marking. Anything but a team-mate is refused.
    void MarkPassingTarget(orvo::NetworkBehaviourID passingTargetId, bool isWallPass);
    MPSoccerPlayer* PassingTarget() const { return _passingTarget; }
    /// Host: the tackling rules decide; a won tackle hands over or knocks loose the ball and stuns the
    /// target, a failed one lets the target dodge; every tackle is reported.
    void PerformTackle(MPSoccerPlayer& target, const TackleStunData& tackleStunData);
    void SetBallTargetTransform(Transform* transform) { _ballTargetTransform = transform; }

    /// Clears the data; copies the current input when this peer is the host or owns the player.
    bool TryGetPlayerInputData(PlayerInputData& data) const;
    /// The current input where TryGetPlayerInputData gives it (the host or the owner, with an input
    /// component), else null: for a field or two without copying the record.
    const PlayerInputData* ReadableInputData() const;
    /// A runner, a player peer, owned by the local user, on a human team.
    bool IsLocalHumanPlayer() const;
    bool IsOnLocalHumanTeam() const;
    bool IsOwnedByLocalUser() const;
    PlayerRef OwningUser() const;
    MPPlayerInput* PlayerInput() const { return _playerInput != nullptr ? _playerInput : FindPlayerInput(); }
    const IReadOnlyTeam* PlayerTeam() const;
    std::string CharacterId() const { return _characterId.Get().ToString(); }
    void SetCharacterId(std::string_view id) { _characterId = NetworkString<32>(id); }

protected:
    /// The name over the footballer shows only while he is the local person's own: decided at the spawn and
    /// again on every rendered frame, as his side's owner and whether a person plays it may reach this peer
    /// after him, or change (the computer taking over a side its person left).
    void UpdateNameVisibility();
    /// Whether the runner's game mode pauses the input `flag` names on this player's side. The mode's
    /// answer is remembered while the mode, its networked state (its version), the flag and the side stay
    /// as they were: the ticks ask several times a tick.
    bool IsInputPausedFor(InputPauseFlag flag) const;

private:
    MPPlayerInput* FindPlayerInput() const;

    Networked<orvo::TeamSide> _teamSide;
    Networked<std::int32_t> _playerIndex;
    Networked<GameplayPlayerType> _playerType;
    Networked<orvo::NetworkBehaviourID> _ball;
    Networked<orvo::NetworkBehaviourID> _team;
    Networked<NetworkString<32>> _characterId;

    Transform* _ballTargetTransform = nullptr;
    MPSoccerPlayer* _passingTarget = nullptr;
    mutable MPPlayerInput* _playerInput = nullptr;
    // The team and the held ball as found from their ids; see remembered_lookup.h for what renews them.
    RememberedBehaviour<const IReadOnlyTeam> _teamLookup;
    RememberedBehaviour<const IMPTeam> _humanTeamLookup;
    RememberedBehaviour<IPossessableBall> _ballLookup;
    int _nameShownFor = -1;  // 1 named, 0 not, -1 not decided yet
    struct PauseMemo {
        const NetworkBehaviour* mode = nullptr;
        std::uint64_t version = 0;
        InputPauseFlag flag = InputPauseFlag::None;
        orvo::TeamSide side = orvo::TeamSide::None;
        bool paused = false;
    };
    mutable PauseMemo _pauseMemo;

    ORVO_TYPE(MPBasePlayer, NetworkBehaviour);
};

}  // namespace orvo
