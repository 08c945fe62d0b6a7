/*
 * Steers a tutorial match through one raw pointer, `_sequence`: while it is set, the overridden
 * hooks and questions go to the sequence instead of the base mode. Initialize fills it from the
 * spawn hook, BeginFTUE starts it with a callback into Complete, and Complete raises FTUEComplete.
 * `_running` ties these calls together: it rejects a second start and a second end. Despawned
 * drops the pointer, after which the hooks fall back to the base or do nothing.
 */
#include "match/core/match/ftue_game_mode.h"

#include "engine/core/log.h"
#include "engine/net/network_runner.h"

namespace orvo {

ORVO_REGISTER(MPFTUEGameMode) {
    type.Field("_goalkeeperForceThrowTime", &MPFTUEGameMode::_goalkeeperForceThrowTime);
}

MPFTUEGameMode::~MPFTUEGameMode() = default;

void MPFTUEGameMode::Initialize(std::shared_ptr<IFTUEProgressionTracking> ftueTracking,
                                IGameplayServerEventManager* eventManager) {
    // The base goes first because it throws when the match status or team manager is missing, so
    // the spawn hook sees a mode whose services are found. It gets a copy of the tracker pointer;
    // the original is moved into the hook below.
    MPGameMode::Initialize(ftueTracking, eventManager);
    // A sequence set before initialisation wins: the hook is then not called at all.
    if (SpawnHook && _sequence == nullptr) {
        if (std::unique_ptr<ITutorialSequence> sequence = SpawnHook(*this, std::move(ftueTracking)))
            AdoptSequence(std::move(sequence));
    }
}

void MPFTUEGameMode::AdoptSequence(std::unique_ptr<ITutorialSequence> sequence) {
    // The assignment destroys a sequence adopted earlier, so the raw pointer is renewed straight
    // after it. SetSequence changes only the raw pointer and leaves ownership with its caller.
    _ownedSequence = std::move(sequence);
    _sequence = _ownedSequence.get();
}

bool MPFTUEGameMode::TryGetInputControlFlagOverride(InputControlFlags& flags) const {
    if (_sequence != nullptr)
        return _sequence->TryGetInputControlFlagOverride(flags);
    flags = InputControlFlags::None;
    return false;
}

bool MPFTUEGameMode::TryCreateAIUserSubStateMachine(StateMachineData& data,
                                                    std::unique_ptr<IGameModeLocalAIUserSubStateMachine>& machine) {
    if (_sequence != nullptr)
        return _sequence->TryCreateAIUserSubStateMachine(data, machine);
    machine.reset();
    return false;
}

bool MPFTUEGameMode::TryGetGoalkeeperPassTarget(const IReadOnlyBasePlayer& goalkeeper,
                                                const IReadOnlySoccerPlayer*& target) const {
    if (_sequence != nullptr)
        return _sequence->TryGetGoalkeeperPassTarget(goalkeeper, target);
    return MPGameMode::TryGetGoalkeeperPassTarget(goalkeeper, target);
}

// With a sequence the hooks go to it alone (no camera shake); without one the match keeps the base's.
void MPFTUEGameMode::OnPossessionChanged(const IReadOnlyBasePlayer* previousOwner, const IReadOnlyBasePlayer* owner) {
    if (_sequence != nullptr)
        _sequence->OnPossessionChanged(previousOwner, owner);
    else
        MPGameMode::OnPossessionChanged(previousOwner, owner);
}

void MPFTUEGameMode::OnPassAttempted(const PassData& passData) {
    // No else branch: the base's hook for this event is empty.
    if (_sequence != nullptr)
        _sequence->OnPassAttempted(passData);
}

void MPFTUEGameMode::OnTackleAttempted(const IReadOnlyBasePlayer& tackler, const IReadOnlySoccerPlayer* receiver,
                                       float tackleDuration) {
    if (_sequence != nullptr)
        _sequence->OnTackleAttempted(tackler, receiver, tackleDuration);
}

void MPFTUEGameMode::OnTacklePerformed(const TacklePerformedData& tackleData) {
    if (_sequence != nullptr)
        _sequence->OnTacklePerformed(tackleData);
    else
        MPGameMode::OnTacklePerformed(tackleData);
}

void MPFTUEGameMode::OnSkillTriggered(const IReadOnlySoccerPlayer& soccerPlayer) {
    if (_sequence != nullptr)
        _sequence->OnSkillTriggered(soccerPlayer);
    else
        MPGameMode::OnSkillTriggered(soccerPlayer);
}

void MPFTUEGameMode::OnGoalScored(TeamSide scoringSide, const IReadOnlyBasePlayer* scorer) {
    if (_sequence != nullptr)
        _sequence->OnGoalScored(scoringSide, scorer);
    else
        MPGameMode::OnGoalScored(scoringSide, scorer);
}

void MPFTUEGameMode::OnShotTaken(const ShotData& shotDesc) {
    if (_sequence != nullptr)
        _sequence->OnShotTaken(shotDesc);
    else
        MPGameMode::OnShotTaken(shotDesc);
}

void MPFTUEGameMode::SetInputPauseFlagState(InputPauseFlag flags, bool isPause, TeamSide teamSide) {
    // Each side is merged on its own because SetInputPauseFlags replaces a side's whole set. If
    // home holds 1 and away holds 2, pausing 4 for Both gives 5 and 6; releasing 1 afterwards
    // gives 4 and 6.
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        if (teamSide != side && teamSide != TeamSide::Both)
            continue;
        const InputPauseFlag current = side == TeamSide::Home ? HomePauseFlags.Get() : AwayPauseFlags.Get();
        SetInputPauseFlags(side, isPause ? (current | flags) : (current & ~flags));
    }
}

void MPFTUEGameMode::SetFinalScore(int home, int away) {
    if (Status() != nullptr)
        Status()->SetScore(MatchScore{static_cast<std::int16_t>(home), static_cast<std::int16_t>(away)});
}

void MPFTUEGameMode::BeginFTUE() {
    if (_running)
        return;
    // Set before Begin, since Complete ignores calls while this is false and a sequence may report
    // its end from within Begin.
    _running = true;
    if (_sequence == nullptr) {
        Log::Warning("Match", "The tutorial match has no tutorial sequence to play; it ends at once");
        _completePending = true;
        return;
    }
    _sequence->Begin([this] { Complete(); });
}

void MPFTUEGameMode::EarlyExit() {
    // `_running` stays true here; it falls when the sequence answers through the callback given to
    // Begin.
    if (_running && _sequence != nullptr)
        _sequence->EarlyEnd();
}

void MPFTUEGameMode::FixedUpdateNetwork() {
    // MPGameMode has no tick of its own: the inherited empty one is not called, as it would take this
    // mode out of the runner's tick walk.
    if (_sequence != nullptr && HasStateAuthority())
        _sequence->FixedUpdateNetwork();
    // Stands outside the authority check above, so the peer that called BeginFTUE completes even
    // without state authority. The flag is cleared before Complete, so a listener that begins the
    // tutorial again can set it for the next tick.
    if (_completePending) {
        _completePending = false;
        Complete();
    }
}

void MPFTUEGameMode::Despawned(NetworkRunner& runner, bool hasState) {
    MPGameMode::Despawned(runner, hasState);
    // The sequence goes with the match: nothing of it outlives the objects it moved.
    _sequence = nullptr;
    // Frees an adopted sequence only; one given through SetSequence has just been forgotten by the
    // line above.
    _ownedSequence.reset();
}

void MPFTUEGameMode::Complete() {
    // A sequence that reports its end twice (on its own and again after an early end) completes once.
    if (!_running)
        return;
    // Cleared before the event so that listeners see the tutorial as ended and may call BeginFTUE
    // again from their handler.
    _running = false;
    FTUEComplete.Invoke();
}

}  // namespace orvo
