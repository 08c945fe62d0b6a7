/*
 * Keeps the player's identity and possession as networked ids and resolves them to live objects
 * when asked. Initialize stores the team id, from which the ownership and local-human answers are
 * derived; without a runner or a spawned player these come out as null, none or false. Possession
 * is the ball's id: taking the ball stores it before the ball learns its owner, and losing it
 * clears the id before the hook runs. Input can be read only on the host or the owner's peer.
 */
#include "match/footballers/player/base_player.h"

#include "engine/core/log.h"
#include "engine/net/network_runner.h"
#include "match/core/field/peer_request_checks.h"
#include "match/core/match/game_mode.h"
#include "match/core/shared/player_team.h"
#include "match/footballers/player/character_facades.h"
#include "match/footballers/presentation/player_canvas.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(MPBasePlayer) {
    type.Field("_teamSide", &MPBasePlayer::_teamSide)
        .Field("_playerIndex", &MPBasePlayer::_playerIndex)
        .Field("_playerType", &MPBasePlayer::_playerType)
        .Field("_ball", &MPBasePlayer::_ball)
        .Field("_team", &MPBasePlayer::_team)
        .Field("_characterId", &MPBasePlayer::_characterId);
}

const IReadOnlyTeam* MPBasePlayer::Team() const {
    return PlayerTeam();
}

const IReadOnlyTeam* MPBasePlayer::PlayerTeam() const {
    NetworkRunner* runner = Runner();
    // Initialize may have stored the team id already, but the team is not given out until the
    // player has spawned.
    if (runner == nullptr || !IsSpawned())
        return nullptr;
    return _teamLookup.Find(runner, _team.Get());
}

orvo::NetworkBehaviourID MPBasePlayer::NetworkBehaviourID() const {
    return Runner() != nullptr ? Id() : orvo::NetworkBehaviourID::None();
}

glm::vec3 MPBasePlayer::Position() const {
    return GetTransform().Position();
}

glm::vec3 MPBasePlayer::Forward() const {
    return GetTransform().Forward();
}

void MPBasePlayer::Spawned() {
    // Done before the model is looked for, so a player without one still has his name shown or
    // hidden.
    UpdateNameVisibility();
    // The character model comes with the player's template; a model swapped in later is set up the same way.
    auto* facade = GetSceneObject().GetComponentInChildren<BasePlayerCharacterFrontEndFacade>(true);
    if (facade == nullptr)
        return;
    try {
        DistributeInfoFromFrontEndFacade(facade->GetSceneObject());
    } catch (const std::exception& error) {
        // A broken model leaves the player without its parts; the match plays on.
        Log::Warning("Player", "The character model of {} could not be set up: {}",
                     GetSceneObject().GetName(), error.what());
    }
}

void MPBasePlayer::UpdateNameVisibility() {
    const int named = IsLocalHumanPlayer() ? 1 : 0;
    // The remembered value starts at -1, which matches neither 0 nor 1, so the first call always
    // gets past the test below.
    if (named == _nameShownFor)
        return;
    auto* canvas = GetSceneObject().GetComponent<UIPlayerCanvas>();
    if (canvas == nullptr)
        return;
    // Remembered only once a canvas was found; while there is none, each call tries again.
    _nameShownFor = named;
    canvas->SetNameVisibility(named == 1, false);
}

void MPBasePlayer::HandNameToCanvas(const BasePlayerCharacterFrontEndFacade& facade) {
    auto* canvas = GetSceneObject().GetComponent<UIPlayerCanvas>();
    if (canvas == nullptr)
        return;
    const std::string id = CharacterId();
    // A character not known yet here is named when it arrives (the canvas asks again as it draws).
    if (!facade.DisplayName.empty())
        canvas->SetPlayerNameLocalizedString(UIPlayerCanvas::_characterTableId, facade.DisplayName);
    else if (!id.empty())
        canvas->SetPlayerNameLocalizedString(UIPlayerCanvas::_characterTableId, UIPlayerCanvas::CharacterNameKey(id));
}

bool MPBasePlayer::HasPossession() const {
    // Judged by the id alone, so this can be true while HeldBall finds no ball for that id.
    return !_ball.Get().IsNone();
}

void MPBasePlayer::Initialize(NetworkBehaviour* team, std::int32_t playerIndex,
                              GameplayPlayerType playerType) {
    _team = team != nullptr ? team->Id() : orvo::NetworkBehaviourID::None();
    // A component that is not a team keeps its id above but gives the side None, as does a null
    // team.
    const auto* typed = dynamic_cast<const IReadOnlyTeam*>(team);
    _teamSide = typed != nullptr ? typed->TeamSide() : TeamSide::None;
    _playerIndex = playerIndex;
    _playerType = playerType;
}

bool MPBasePlayer::TryTakePossession(IPossessableBall& ball) {
    // TakePossession does not ask this itself, so a direct call to it bypasses the check.
    if (!CanTakePossession(ball))
        return false;
    TakePossession(ball);
    return true;
}

void MPBasePlayer::TakePossession(IPossessableBall& ball) {
    // Runs before the possession test, so an override is called even when a ball is already held,
    // and whatever it does to possession counts in that test.
    OnBeforeTakePossession();
    if (HasPossession())
        return;
    // The id is stored before the ball is told, so anything SetOwner or the hook reaches already
    // sees this player in possession.
    _ball = ball.BallId();
    ball.SetOwner(this, BallState::Idle);
    OnGainedPossession();
}

void MPBasePlayer::LosePossession() {
    // Cleared first, so the hook sees a player without the ball. The ball's own owner is not
    // changed here.
    _ball = orvo::NetworkBehaviourID::None();
    OnLostPossession();
}

IPossessableBall* MPBasePlayer::HeldBall() const {
    NetworkRunner* runner = Runner();
    return runner != nullptr ? _ballLookup.Find(runner, _ball.Get()) : nullptr;
}

void MPBasePlayer::MarkPassingTarget(orvo::NetworkBehaviourID passingTargetId, bool isWallPass) {
    // The empty id lowers only the remembered target; the rest of the team is not visited.
    if (passingTargetId.IsNone()) {
        if (_passingTarget != nullptr)
            _passingTarget->SetIsPassingTarget(false, false);
        _passingTarget = nullptr;
        return;
    }
    NetworkRunner* runner = Runner();
    auto* target =
        runner != nullptr ? dynamic_cast<MPSoccerPlayer*>(runner->FindBehaviour(passingTargetId)) : nullptr;
    // The id comes from a peer's input: only a listed team-mate may be marked; anything else changes nothing.
    if (!IsPassTargetValid(*this, target)) {
        Log::Warning("Player", "{} was asked to mark a pass target that is not a team-mate; ignored",
                     GetSceneObject().GetName());
        return;
    }
    // The earlier target is lowered only when it changes, so marking the same team-mate again does
    // not drop his hand in between.
    if (target != _passingTarget && _passingTarget != nullptr)
        _passingTarget->SetIsPassingTarget(false, false);
    _passingTarget = target;
    target->SetIsPassingTarget(true, isWallPass);
    const IReadOnlyTeam* team = PlayerTeam();
    // Lowers the other team-mates too, including any raised by someone other than this player. The
    // target and this player are skipped.
    for (std::int32_t i = 0; team != nullptr && i < team->PlayerCount(); ++i) {
        const IReadOnlySoccerPlayer* mate = team->GetSoccerPlayer(i);
        if (mate == nullptr || mate == target || static_cast<const IReadOnlyBasePlayer*>(mate) == this)
            continue;
        // The team hands out read-only views, so each team-mate is found again by id to be
        // changed.
        if (auto* other = dynamic_cast<MPSoccerPlayer*>(runner->FindBehaviour(mate->NetworkBehaviourID())))
            other->SetIsPassingTarget(false, false);
    }
}

bool MPBasePlayer::IsInputPausedFor(InputPauseFlag flag) const {
    NetworkRunner* runner = Runner();
    const MPGameMode* mode = runner != nullptr ? MPGameMode::Of(runner) : nullptr;
    if (mode == nullptr)
        return false;
    // A version is never given to two states (a new block starts a new generation), so an equal one is
    // the same mode with the same pause flags.
    const orvo::TeamSide side = _teamSide.Get();
    const std::uint64_t version = mode->StateVersion();
    // One answer is kept, not one per flag: asking for flag A, then B, then A again asks the mode
    // three times, while repeats of A cost only this comparison.
    if (mode != _pauseMemo.mode || version != _pauseMemo.version || flag != _pauseMemo.flag ||
        side != _pauseMemo.side)
        _pauseMemo = {mode, version, flag, side, mode->GetInputPauseState(side, flag)};
    return _pauseMemo.paused;
}

MPPlayerInput* MPBasePlayer::FindPlayerInput() const {
    // A null result is not final: PlayerInput searches again on its next call, so an input
    // component added later is still found.
    _playerInput = GetSceneObject().GetComponent<MPPlayerInput>();
    return _playerInput;
}

bool MPBasePlayer::TryGetPlayerInputData(PlayerInputData& data) const {
    // The return value says whether this peer may read the input, not whether there is any: with
    // no input component the data is empty and the answer is still true.
    if (!HasStateAuthority() && !IsOwnedByLocalUser()) {
        data = PlayerInputData{};
        return false;
    }
    // Plain assignments, not one from a conditional: those copy the record byte by byte.
    if (MPPlayerInput* input = PlayerInput())
        data = input->InputData();
    else
        data = PlayerInputData{};
    return true;
}

const PlayerInputData* MPBasePlayer::ReadableInputData() const {
    if (!HasStateAuthority() && !IsOwnedByLocalUser())
        return nullptr;
    MPPlayerInput* input = PlayerInput();
    // Points at the component's own record instead of a copy, so read it at once and do not keep
    // it.
    return input != nullptr ? &input->InputData() : nullptr;
}

PlayerRef MPBasePlayer::OwningUser() const {
    const IReadOnlyTeam* team = PlayerTeam();
    return team != nullptr ? team->OwningUser() : PlayerRef::None();
}

bool MPBasePlayer::IsOwnedByLocalUser() const {
    NetworkRunner* runner = Runner();
    const IReadOnlyTeam* team = PlayerTeam();
    if (runner == nullptr || team == nullptr)
        return false;
    // A dedicated server has no user of its own, so a computer team's empty owner is not it.
    return !runner->LocalPlayer().IsNone() && team->OwningUser() == runner->LocalPlayer();
}

bool MPBasePlayer::IsLocalHumanPlayer() const {
    NetworkRunner* runner = Runner();
    if (runner == nullptr || !runner->IsPlayer() || !IsOwnedByLocalUser())
        return false;
    // Ownership alone is not enough, as the team must also be played by a person. That is asked
    // through IMPTeam, hence a second lookup of the same team id.
    const IMPTeam* human = _humanTeamLookup.Find(runner, _team.Get());
    return human != nullptr && human->IsHumanTeam();
}

bool MPBasePlayer::IsOnLocalHumanTeam() const {
    const IReadOnlyTeam* team = PlayerTeam();
    // Leaves the decision to the team, without the player-peer and ownership tests of
    // IsLocalHumanPlayer.
    return Runner() != nullptr && team != nullptr && team->IsLocalHumanTeam();
}

}  // namespace orvo
