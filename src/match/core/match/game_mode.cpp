/*
 * Keeps a match's shared rule state and connects it to the components on the same object.
 * Initialize and Spawned both look those components up; Spawned then publishes the mode per runner
 * and in the match-wide slots, and Despawned withdraws it. Render reports this peer as ready once
 * the ball exists, which fills the set of ready users through the RPC. The event hooks pass on to
 * the possession tracker or the camera shake.
 */
#include "match/core/match/game_mode.h"

#include "match/core/field/gameplay_match_systems.h"
#include "engine/scene/scene_object.h"

#include <limits>

#include "match/core/match/soccer_ball.h"
#include "match/core/shared/per_runner.h"

namespace orvo {

ORVO_REGISTER(MPGameMode) {
    type.Field("HomePauseFlags", &MPGameMode::HomePauseFlags)
        .Field("AwayPauseFlags", &MPGameMode::AwayPauseFlags)
        .Field("_gameplayFlags", &MPGameMode::_gameplayFlags)
        .Field("_matchLengthSec", &MPGameMode::_matchLengthSec);
}
ORVO_REGISTER(MPClassicGameMode) {}

ORVO_RPC(MPGameMode, RPC_ReadyForTeamSpawn, RpcSources::All)

namespace {
// One per runner: a host and its clients may share a process.
PerRunner<MPGameMode>& Live() {
    // Built on first use, so it does not depend on the order in which static objects of different
    // source files are initialised.
    static PerRunner<MPGameMode> live;
    return live;
}
}  // namespace

MPGameMode* MPGameMode::Of(const NetworkRunner* runner) {
    return Live().Find(runner);
}

void MPGameMode::Despawned(NetworkRunner& runner, bool) {
    Live().Forget(&runner, this);
    // The tracker lives in this object: a slot left holding it would dangle.
    GameplayMatchSystems::Leave(GameplayMatchSystems::GameMode, this);
    GameplayMatchSystems::Leave(GameplayMatchSystems::MatchTracker, static_cast<IMPMatchTracker*>(&_tracker));
    // Takes back the raw statistics pointers that FindServices handed to the tracker, as they
    // point at components of the despawning object.
    _tracker.AttachTeamMatchStats(nullptr, nullptr);
}

bool MPGameMode::IsSetupComplete() const {
    // The null test must stay first: the team manager is unknown until FindServices has run.
    return _teamManager != nullptr && _teamManager->AreTeamsInitialized() && MPSoccerBall::Of(Runner()) != nullptr;
}

bool MPGameMode::GetInputPauseState(TeamSide teamSide, InputPauseFlag flagQuery) const {
    // Every queried bit must be held, not just one of them: with 2 held, a query for 6 gives 2,
    // which differs from 6, so the answer is false. A query for None is true for either side.
    auto all = [&](InputPauseFlag flags) { return (flags & flagQuery) == flagQuery; };
    switch (teamSide) {
        case TeamSide::Home:
            return all(HomePauseFlags.Get());
        case TeamSide::Away:
            return all(AwayPauseFlags.Get());
        default:
            // Both and None name no single set of flags, so only the empty query holds for them.
            // To learn whether both sides are paused, ask for each side separately.
            return flagQuery == InputPauseFlag::None;
    }
}

void MPGameMode::SetInputPauseFlags(TeamSide teamSide, InputPauseFlag flags) {
    if (teamSide == TeamSide::Home || teamSide == TeamSide::Both)
        HomePauseFlags = flags;
    if (teamSide == TeamSide::Away || teamSide == TeamSide::Both)
        AwayPauseFlags = flags;
}

void MPGameMode::SetGameplayFlagState(GameModeGameplayFlags flags, bool state) {
    // Changes only the named bits and leaves the others: with 5 set, switching 4 off leaves 1, and
    // switching 2 on gives 7.
    _gameplayFlags = state ? (_gameplayFlags.Get() | flags) : (_gameplayFlags.Get() & ~flags);
}

bool MPGameMode::GetGameplayFlagState(GameModeGameplayFlags flags) const {
    return (_gameplayFlags.Get() & flags) == flags;
}

// Looks the services up itself because it runs before Spawned. It throws if a required component
// is absent, since the event fan-out made at the end binds references to the status and to this
// mode's own tracker; that fan-out therefore must not be used after the mode is gone.
void MPGameMode::Initialize(std::shared_ptr<IFTUEProgressionTracking>, IGameplayServerEventManager* eventManager) {
    FindServices();
    if (_matchStatus == nullptr || _teamManager == nullptr)
        throw std::logic_error("MPGameMode: the game mode's object needs a MatchStatus and a TeamManager");
    // Only the server writes the opening phase and length. The match length is read here, so a
    // later SetMatchLengthSeconds does not reach the status through this call.
    if (Runner() != nullptr && Runner()->IsServer()) {
        _matchStatus->SetState(MatchStateName::MatchSetup);
        _matchStatus->Initialize(_matchLengthSec);
    }
    _serverEvents =
        std::make_unique<orvo::GameplayServerEvents>(*this, *_matchStatus, _tracker, eventManager);
}

void MPGameMode::RPC_ReadyForTeamSpawn(const RpcInfo& info) {
    // Each user counts once, however often its peer calls (a repeated or replayed call cannot start the
    // team spawn on behalf of a user that is not ready).
    _readyPlayers.insert(info.source);
}

// Runs twice in a normal start, from Initialize and from Spawned; it only reassigns pointers, so
// repeating it does no harm.
void MPGameMode::FindServices() {
    if (Object() == nullptr)
        return;
    _teamManager = Object()->GetBehaviour<orvo::TeamManager>();
    _matchStatus = Object()->GetBehaviour<orvo::MatchStatus>();
    _cameraShakeController = Object()->GetBehaviour<ICameraShakeController>();
    _crowdController = Object()->GetBehaviour<ICrowdController>();
    _cameraShake = Object()->GetBehaviour<IGameplayCameraShake>();
    // The tracker asks for the time whenever it needs it instead of storing it. Until the match
    // status has spawned the answer is 0, which keeps its clock from being read too early.
    _tracker.SetElapsedTimeSource([this] {
        return _matchStatus != nullptr && _matchStatus->IsSpawned() ? _matchStatus->ElapsedMatchTime() : 0.0f;
    });
    // The object carries the home side's statistics first, then the away side's.
    std::vector<MPTeamMatchStats*> stats = GetSceneObject().GetComponents<MPTeamMatchStats>();
    // Order decides the side, so swapping the components would swap the teams' statistics. With a
    // single component, home gets it and away gets null.
    _tracker.AttachTeamMatchStats(stats.size() > 0 ? stats[0] : nullptr, stats.size() > 1 ? stats[1] : nullptr);
}

void MPGameMode::OnPossessionChanged(const IReadOnlyBasePlayer* previousOwner, const IReadOnlyBasePlayer* owner) {
    // Clients skip this, so possession is timed in one place.
    if (Runner() != nullptr && Runner()->IsServer())
        _tracker.OnPossessionChanged(previousOwner, owner);
}

void MPGameMode::OnTacklePerformed(const TacklePerformedData& tackleData) {
    // The camera shake is an optional component, hence the null test here and in the hooks below.
    if (_cameraShake != nullptr)
        _cameraShake->OnPlayerTackled(tackleData);
}

void MPGameMode::OnSkillTriggered(const IReadOnlySoccerPlayer& soccerPlayer) {
    if (_cameraShake != nullptr)
        _cameraShake->OnSkillTriggered(soccerPlayer);
}

void MPGameMode::OnAbilityTriggered(const IReadOnlySoccerPlayer& soccerPlayer, const IReadOnlyAbility*) {
    if (_cameraShake != nullptr)
        _cameraShake->OnAbilityTriggered(soccerPlayer);
}

void MPGameMode::OnGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer*) {
    if (_cameraShake != nullptr)
        _cameraShake->OnGoalScored(scoringSide);
}

void MPGameMode::OnShotTaken(const ShotData& shotDesc) {
    if (_cameraShake != nullptr)
        _cameraShake->OnShotTaken(shotDesc);
}

void MPGameMode::OnBallWallBounce(const IReadOnlySoccerBall& soccerBall) {
    if (_cameraShake != nullptr)
        _cameraShake->OnBallWallBounce(soccerBall);
}

// True does not promise a receiver: `target` is null when the goalkeeper has no team or no
// footballer qualifies, so callers must test it. `distance` is only there to satisfy the call.
bool MPGameMode::TryGetGoalkeeperPassTarget(const IReadOnlyBasePlayer& goalkeeper, const IReadOnlySoccerPlayer*& target) const {
    const IReadOnlyTeam* team = goalkeeper.Team();
    float distance = 0;
    target = team != nullptr ? team->GetNearestPlayer(goalkeeper.Position(), distance, nullptr, ActionStateKey::Stunned,
                                                      std::numeric_limits<float>::max())
                             : nullptr;
    return true;
}

void MPGameMode::Spawned() {
    // Reset so that an object spawned again reports ready again. The services are found before the
    // mode is published, so whoever obtains it through Of finds them in place.
    _wasTeamSpawnRPCSent = false;
    FindServices();
    Live().Set(Runner(), this);
    GameplayMatchSystems::GameMode = this;
    GameplayMatchSystems::MatchTracker = &_tracker;
}

void MPGameMode::Render() {
    // Tried on every frame until the ball is present on this peer, then sent once per spawn. A
    // runner that is not a player never reports and so is not counted.
    if (_wasTeamSpawnRPCSent || Runner() == nullptr || !Runner()->IsPlayer() || MPSoccerBall::Of(Runner()) == nullptr)
        return;
    Rpc("RPC_ReadyForTeamSpawn");
    _wasTeamSpawnRPCSent = true;
}

}  // namespace orvo
