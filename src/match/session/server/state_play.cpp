// Between set-up and end: the synchronised start, the pause before each kick-off, the kick-off (forced
// after 5 s of wall-clock time), open play with the clock running, the goal pause, and the tutorial.
#include "engine/core/clock.h"
#include "match/core/match/client_state_duration_config.h"
#include "match/core/match/ftue_game_mode.h"
#include "match/session/server/server_match_states.h"

namespace orvo {

// Announces the start and stays in this state until the moment at which the clients are told to
// carry out the command.
void ServerMatchState_MatchStart::OnEnter() {
    if (Data().MatchStatus != nullptr)
        Data().MatchStatus->SetState(MatchStateName::MatchStart);
    _stateEndTimestamp = Runner().SimulationTime() + SyncTimeDelay;
    // The returned time replaces the fallback above, so that server and clients act on the same
    // timestamp.
    if (Data().ClientStateCommandSystem != nullptr)
        _stateEndTimestamp = Data().ClientStateCommandSystem->IssueCommand(ClientStateCommandName::MatchStart, SyncTimeDelay);
    if (Data().ServerStatusReporter)
        Data().ServerStatusReporter->OnMatchStarted();
}

void ServerMatchState_MatchStart::FixedUpdateNetwork() {
    if (_stateEndTimestamp <= Runner().SimulationTime())
        Switch(ServerMatchStateName::WaitingForKickoff);
}

// Holds the match for the configured pause. Both the match start and the goal pause lead here, so
// every kick-off gets the same wait.
void ServerMatchState_WaitingForKickOff::OnEnter() {
    if (Data().MatchStatus != nullptr)
        Data().MatchStatus->SetState(MatchStateName::SetupKickOff);
    _stateEndTimestamp = Runner().SimulationTime() + ClientStateDurationConfig::Get().PreKickOffDuration;
}

void ServerMatchState_WaitingForKickOff::FixedUpdateNetwork() {
    if (_stateEndTimestamp <= Runner().SimulationTime())
        Switch(ServerMatchStateName::KickOff);
}

void ServerMatchState_KickOff::OnEnter() {
    ServerMatchStateMachineData& data = Data();
    if (data.MatchStatus != nullptr)
        data.MatchStatus->SetState(MatchStateName::Kickoff);
    // Wall-clock time, unlike the simulation time of the neighbouring states; FixedUpdateNetwork
    // must read the same clock.
    _kickOffStartedAt = data.RealNow ? data.RealNow() : Clock::Main().RealTime();
    _running = true;
    if (data.ServerEventManager != nullptr) {
        // The pass is what ends this state, whether the player made it or it was forced. The
        // _running test ignores a pass that is reported after OnExit.
        _passListener = data.ServerEventManager->PassAttemptedEvent.Subscribe([this](PassData) {
            if (_running)
                Switch(ServerMatchStateName::MatchRunning);
        });
    }
}

void ServerMatchState_KickOff::OnExit() {
    _passListener.Dispose();
    _running = false;
}

void ServerMatchState_KickOff::FixedUpdateNetwork() {
    ServerMatchStateMachineData& data = Data();
    double now = data.RealNow ? data.RealNow() : Clock::Main().RealTime();
    // Exactly at the limit it still waits: with a start at 40 s nothing is forced at 45.0 s, but
    // it is at 45.1 s.
    if (!_running || now - _kickOffStartedAt <= _kickOffStateTimeout)
        return;
    // Nobody took the kick-off: the taker passes with its current input, every tick until a pass is made.
    if (data.TeamManager != nullptr && data.MPGameMode != nullptr &&
        data.MPGameMode->GameplayServerEvents() != nullptr)
        data.TeamManager->ForceKickOff(*data.MPGameMode->GameplayServerEvents());
}

// The match clock is resumed here and paused in OnExit, so it stands still during goal pauses and
// kick-offs.
void ServerMatchState_MatchRunning::OnEnter() {
    ServerMatchStateMachineData& data = Data();
    if (data.MatchStatus != nullptr) {
        data.MatchStatus->SetState(MatchStateName::Running);
        data.MatchStatus->ResumeTimer();
    }
    if (data.ClientStateCommandSystem != nullptr)
        data.ClientStateCommandSystem->IssueCommand(ClientStateCommandName::Running);
    if (data.ServerEventManager != nullptr) {
        // The event's arguments are not needed, since GoalScored reads the scorer from the match
        // status.
        _goalListener = data.ServerEventManager->GoalScoredEvent.Subscribe(
            [this](TeamSide, const IReadOnlyBasePlayer*) { Switch(ServerMatchStateName::GoalScored); });
    }
}

void ServerMatchState_MatchRunning::OnExit() {
    if (Data().MatchStatus != nullptr)
        Data().MatchStatus->PauseTimer();
    _goalListener.Dispose();
}

void ServerMatchState_MatchRunning::FixedUpdateNetwork() {
    // Without a match status there is no time to run out, and only a goal or an outside call
    // leaves this state.
    if (Data().MatchStatus != nullptr && Data().MatchStatus->RemainingMatchTime() <= 0)
        EndMatch(GameplayCompleteReason::MatchFinish);
}

// Works out when the celebration is over and the screen covered, so that the players are put back
// out of sight.
void ServerMatchState_GoalScored::OnEnter() {
    ServerMatchStateMachineData& data = Data();
    float when = Runner().SimulationTime() + SyncTimeDelay;
    if (data.ClientStateCommandSystem != nullptr)
        when = data.ClientStateCommandSystem->IssueCommand(ClientStateCommandName::GoalCelebration, SyncTimeDelay);
    _goalCelebrationDataToUse = data.MatchStatus != nullptr
                                    ? data.MatchStatus->FindGoalCelebrationDataFromLastScoringPlayer(data.GameplayData)
                                    : GoalCelebrationGameData::MakeDefault();
    const ClientStateDurationConfig& durations = ClientStateDurationConfig::Get();
    // If the command is due at 100 s and the three durations are 1, 3 and 0.5 s, the state ends at
    // 104.5 s.
    _stateEndTimestamp = when + durations.GoalExplosionDuration + _goalCelebrationDataToUse.AnimationDuration +
                         durations.TimeUntilScreenFullyCovered;
}

void ServerMatchState_GoalScored::FixedUpdateNetwork() {
    if (_stateEndTimestamp > Runner().SimulationTime())
        return;
    ServerMatchStateMachineData& data = Data();
    if (data.TeamManager != nullptr) {
        // Without a match status the side is None, and the choice below then gives the kick-off to
        // Home, as it does after an away goal.
        TeamSide scored = data.MatchStatus != nullptr ? data.MatchStatus->LastGoalScoredData().ScoringTeam : TeamSide::None;
        // The side that conceded kicks off.
        data.TeamManager->SetKickOffSide(scored == TeamSide::Home ? TeamSide::Away : TeamSide::Home);
        // Comes after the choice of side, so that the set-up already finds the new kick-off side.
        data.TeamManager->SetupForKickOff();
    }
    Switch(ServerMatchStateName::WaitingForKickoff);
}

void ServerMatchState_FTUE::OnEnter() {
    if (Data().ClientStateCommandSystem != nullptr)
        Data().ClientStateCommandSystem->IssueCommand(ClientStateCommandName::FTUE);
    if (Data().MatchStatus != nullptr)
        Data().MatchStatus->SetState(MatchStateName::FTUE);
    _ftueGameMode = dynamic_cast<MPFTUEGameMode*>(Data().MPGameMode.Get());
    if (_ftueGameMode == nullptr)
        return;  // a classic mode in a tutorial record: the state waits for Complete
    // Subscribed before BeginFTUE, so that a completion raised during the beginning is not missed.
    _completeListener = _ftueGameMode->FTUEComplete.Subscribe([this] { OnFTUEComplete(); });
    _ftueGameMode->BeginFTUE();
}

void ServerMatchState_FTUE::OnFTUEComplete() {
    _completeListener.Dispose();
    // On an early exit the match is already being ended, so it is not ended a second time as
    // finished.
    if (!IsEarlyExiting())
        EndMatch(GameplayCompleteReason::MatchFinish);
}

void ServerMatchState_FTUE::OnExit() {
    // Disposed before EarlyExit, so that a completion raised by it no longer reaches this state.
    _completeListener.Dispose();
    if (IsEarlyExiting() && _ftueGameMode != nullptr)
        _ftueGameMode->EarlyExit();
    _ftueGameMode = nullptr;
}

}  // namespace orvo
