/*
 * Runs the client's side of a match as a chain of states that share one
 * ClientMatchStateMachineData. Some states move on by themselves, from set-up to set-up complete,
 * or from goal celebration through the swipe back to the kick-off panel. The others wait for a
 * server command, which OnCommand turns into a state change or a completion reason. A completion
 * goes through the current state's CompleteMatch, so that state can tidy up first, and lands in
 * the match end state, which builds the result. Timed states set timestamps on entry and compare
 * them with the runner's simulation time in each Update.
 */
#include "engine/core/log.h"
#include "engine/net/network_runner.h"
#include "foundation/collections/key_name.h"
#include "match/client/client_event_manager.h"
#include "match/client/client_match_state_machine.h"
#include "match/client/local_client_manager.h"
#include "match/control/gameplay/gameplay_input_manager.h"
#include "match/control/shared/client_match_systems.h"
#include "match/core/match/client_state_duration_config.h"
#include "match/core/shared/match_records.h"
#include "match/session/users/client_state_command_system.h"

namespace orvo {

using S = ClientMatchStateName;

void ClientMatchState::Init(const std::shared_ptr<StateMachineData>& data) {
    // The cast gives null for any other data type, and the states dereference the pointer
    // unchecked. The machine's constructor takes only ClientMatchStateMachineData, which keeps
    // this sound.
    _clientMatchStateData = std::dynamic_pointer_cast<ClientMatchStateMachineData>(data);
}

// True once a reason other than a normal finish is recorded. None means the match is still on, so
// a ForceQuit counts as early while None and MatchFinish do not.
bool ClientMatchState::IsEarlyExiting() const {
    GameplayCompleteReason reason = _clientMatchStateData->GameplayCompleteReason;
    return reason != GameplayCompleteReason::None && reason != GameplayCompleteReason::MatchFinish;
}

float ClientMatchState::Now() const {
    NetworkRunner* runner = _clientMatchStateData->Runner;
    // Without a runner the time stays at 0, so a state waiting for a positive end timestamp keeps
    // waiting and does not expire.
    return runner != nullptr ? runner->SimulationTime() : 0.0f;
}

float ClientMatchState::GetEndTimestamp(float duration) const {
    return Now() + duration;
}

void ClientMatchState::SetControlsVisible(bool visible) {
    if (_clientMatchStateData->InputBehaviour != nullptr)
        _clientMatchStateData->InputBehaviour->SetVisible(visible);
}

void ClientMatchState::CompleteMatch(GameplayCompleteReason reason) {
    // The reason is stored before the state change because the state being left, and the match end
    // state, read it from the shared data. StateRunning's OnExit, for one, uses it to tell an
    // early exit from a goal.
    _clientMatchStateData->GameplayCompleteReason = reason;
    SetState(S::MatchEnd, true, true, false);
}

namespace {

// Needs a manager in the data, unlike Events below, which returns null without one.
IMatchPresentation& Presentation(ClientMatchStateMachineData& data) {
    return data.Manager->Presentation();
}

MPClientEventManager* Events(ClientMatchStateMachineData& data) {
    return data.Manager != nullptr ? data.Manager->EventManager() : nullptr;
}

// Falls back to Home when there is no game mode or no team manager, so the notifications still
// carry a definite side.
TeamSide KickOffSide(ClientMatchStateMachineData& data) {
    const ITeamManager* teams = data.MPGameMode != nullptr ? data.MPGameMode->TeamManager() : nullptr;
    return teams != nullptr ? teams->KickOffSide() : TeamSide::Home;
}

// The match status while the runner runs (it goes with the runner's objects), else none.
const IMatchStatus* CurrentStatus(ClientMatchStateMachineData& data) {
    // With a manager its answer stands even when it is null. The pointer in the shared data is
    // used only when there is no manager, so a status that went with its runner is not picked up
    // from there.
    return data.Manager != nullptr ? data.Manager->MatchStatus() : data.MatchStatus;
}

const ClientStateDurationConfig& Durations() {
    return ClientStateDurationConfig::Get();
}

class StateNone : public ClientMatchState {
public:
    void OnEnter() override { SetControlsVisible(false); }
};

// Polls in each Update until the manager's own set-up, the loading screen and the game mode's post
// set-up are all done. They may finish in any order, and the state holds until the last one does.
class StateMatchSetup : public ClientMatchState {
public:
    void OnEnter() override { SetControlsVisible(false); }
    void Update() override {
        ClientMatchStateMachineData& d = *_clientMatchStateData;
        if (d.Manager != nullptr && d.MPGameMode != nullptr && d.Manager->IsLocalClientManagerSetupComplete() &&
            d.IsGameplayLoadingScreenReadyForExit && d.MPGameMode->IsPostSetupComplete())
            SetState(S::MatchSetupComplete, true, true);
    }
};

// Announces that set-up is done and then waits: it has no Update, so the next step comes from a
// command such as ExitMatchMakingScreen.
class StateMatchSetupComplete : public ClientMatchState {
public:
    void OnEnter() override {
        SetControlsVisible(false);
        ClientMatchStateMachineData& d = *_clientMatchStateData;
        if (MPClientEventManager* events = Events(d))
            events->NotifyMatchSetupComplete(KickOffSide(d), d.GameplayData.MPGameModeName == MPGameModeName::FTUE);
    }
};

// Completes the set-up on entry, then waits for the matchmaking screen's exit flag. The flag is
// polled, so it makes no difference whether it was set before or after this state was entered.
class StateExitMatchmakingScreen : public ClientMatchState {
public:
    void OnEnter() override {
        if (_clientMatchStateData->Manager != nullptr)
            _clientMatchStateData->Manager->CompleteSetup();
        SetControlsVisible(false);
    }
    void Update() override {
        if (_clientMatchStateData->HasMatchmakingScreenFullyExited)
            SetState(S::ReadyForMatchStart, true, true);
    }
};

// Starts the presentation and then idles until the MatchStart command moves the machine to
// PreKickOff.
class StateReadyForMatchStart : public ClientMatchState {
public:
    void OnEnter() override { Presentation(*_clientMatchStateData).OnMatchStarted(); }
};

// Entered by the MatchStart command and again after each swipe transition. Controls stay hidden
// while the kick-off panel is up, and the state moves on by its own timer.
class StatePreKickOff : public ClientMatchState {
public:
    void OnEnter() override {
        ClientMatchStateMachineData& d = *_clientMatchStateData;
        if (MPClientEventManager* events = Events(d))
            events->NotifyEnteredWaitForKickoff(KickOffSide(d));
        Presentation(d).OnWaitForKickOff();
        SetControlsVisible(false);
        Presentation(d).SetMatchInfoPanelVisible(true);
        Presentation(d).SetKickOffPanelVisible(true);
        // The end is an absolute simulation time: entered at 30 with a duration of 2, the state
        // ends on the first Update at 32 or later.
        _stateEndTimestamp = GetEndTimestamp(Durations().PreKickOffDuration);
    }
    void Update() override {
        if (Now() >= _stateEndTimestamp)
            SetState(S::KickOff, true, true);
    }
    // Hiding the panel on exit rather than when the timer ends also covers a match that is
    // completed while the panel is up.
    void OnExit() override { Presentation(*_clientMatchStateData).SetKickOffPanelVisible(false); }

private:
    float _stateEndTimestamp = 0;
};

// Gives the player the controls and waits for the Running command. The kick-off itself is
// announced on the way out, when play begins.
class StateKickOff : public ClientMatchState {
public:
    void OnEnter() override {
        ClientMatchStateMachineData& d = *_clientMatchStateData;
        SetControlsVisible(true);
        Presentation(d).PlayKickOffAudio();
        if (MPClientEventManager* events = Events(d))
            events->NotifyReadyForKickoff(KickOffSide(d));
    }
    void OnExit() override {
        ClientMatchStateMachineData& d = *_clientMatchStateData;
        // The first kick-off is one before any goal. At 0-0 the flag is true, after a goal it is
        // false, and with no status it counts as the first.
        bool first = CurrentStatus(d) == nullptr || !CurrentStatus(d)->HasGoalBeenScored();
        if (MPClientEventManager* events = Events(d))
            events->NotifyKickOff(first, KickOffSide(d));
        Presentation(d).OnKickOff();
    }
};

// Play in progress. A goal can become known in two ways, through the status's change event or on
// exit when the GoalCelebration command came first, and _goalScoredFlag makes sure it is announced
// once per visit.
class StateRunning : public ClientMatchState {
public:
    void OnEnter() override {
        // The state object is reused for each stretch of play, so a flag left from the last goal
        // would silence the next one.
        _goalScoredFlag = false;
        SetControlsVisible(true);
        Listen();
    }
    void OnExit() override {
        // Unsubscribes before looking at the status, so the listener cannot fire during the check
        // below.
        StopListening();
        const IMatchStatus* status = CurrentStatus(*_clientMatchStateData);
        // Catches a goal the listener has not reported: if the command arrives while the flag is
        // still false and the status already says GoalScored, the goal is announced here, before
        // the celebration. An early exit skips this, since no celebration follows.
        if (!IsEarlyExiting() && !_goalScoredFlag && status != nullptr && status->MatchState() == MatchStateName::GoalScored)
            OnGoalScored();
    }
    // The listener captures this, so it must not outlive the state. A state that is not listening
    // stops at the null check and does not touch the shared data.
    ~StateRunning() override { StopListening(); }

private:
    void Listen() {
        // Drops an earlier subscription first, so there is at most one at a time and _listener
        // belongs to _listening.
        StopListening();
        // The shared view of the status is const, while subscribing needs a mutable one.
        auto* status = const_cast<IMatchStatus*>(CurrentStatus(*_clientMatchStateData));
        if (status == nullptr)
            return;
        _listening = status;
        _listener = status->AddStateChanged([this](MatchStateName state) {
            if (state == MatchStateName::GoalScored && !_goalScoredFlag) {
                OnGoalScored();
                StopListening();
            }
        });
    }
    void StopListening() {
        // A status whose runner has gone went with it: there is nothing left to unsubscribe from.
        if (_listening != nullptr && CurrentStatus(*_clientMatchStateData) == _listening)
            _listening->RemoveStateChanged(_listener);
        _listening = nullptr;
    }
    void OnGoalScored() {
        // Set before anything is notified, so a nested or later call sees the goal as already
        // handled.
        _goalScoredFlag = true;
        ClientMatchStateMachineData& d = *_clientMatchStateData;
        if (CurrentStatus(d) != nullptr) {
            const GoalScoredData& goal = CurrentStatus(d)->LastGoalScoredData();
            if (MPClientEventManager* events = Events(d))
                events->NotifyGoalScoredMatchStateChanged(goal.ScoringTeam, goal.ScoringPlayer);
        }
        // Controls go away as soon as the goal is known, even when no status is there to name the
        // scorer.
        SetControlsVisible(false);
    }

    bool _goalScoredFlag = false;
    IMatchStatus* _listening = nullptr;
    int _listener = 0;
};

// Runs on two timestamps taken at entry, one for the explosion and one for the whole state. With
// an explosion of 1 second and an animation of 3, entry at 10 starts the celebration at 11 and the
// swipe at 14.
class StateGoalCelebration : public ClientMatchState {
public:
    void OnEnter() override {
        ClientMatchStateMachineData& d = *_clientMatchStateData;
        _triggeredCelebrationSequence = false;
        if (CurrentStatus(d) != nullptr) {
            // Scorer and celebration are copied into members, because Update uses them later, when
            // the status may have gone.
            _lastScoredData = CurrentStatus(d)->LastGoalScoredData();
            _goalCelebrationDataToUse = CurrentStatus(d)->FindGoalCelebrationDataFromLastScoringPlayer(d.GameplayData);
        } else {
            _goalCelebrationDataToUse = GoalCelebrationGameData::MakeDefault();
        }
        if (MPClientEventManager* events = Events(d))
            events->NotifyGoalCelebrate(_lastScoredData.ScoringTeam, _lastScoredData.ScoringPlayer);
        _goalExplosionEndTimestamp = GetEndTimestamp(Durations().GoalExplosionDuration);
        _stateEndTimestamp =
            GetEndTimestamp(Durations().GoalExplosionDuration + _goalCelebrationDataToUse.AnimationDuration);
    }
    void Update() override {
        float now = Now();
        // The end is tested first, so when one step of time jumps past both timestamps the
        // celebration is skipped rather than started just as the state is left.
        if (now >= _stateEndTimestamp) {
            SetState(S::SwipeTransition, true, true);
        } else if (now >= _goalExplosionEndTimestamp && !_triggeredCelebrationSequence) {
            _triggeredCelebrationSequence = true;
            Presentation(*_clientMatchStateData).PlayGoalCelebration(_goalCelebrationDataToUse, _lastScoredData.ScoringPlayer);
        }
    }
    void OnExit() override { Presentation(*_clientMatchStateData).ClearGoalAnnouncement(); }
    void CompleteMatch(GameplayCompleteReason reason) override {
        // Completion goes straight to the match end and bypasses the swipe, which otherwise clears
        // the celebration. A celebration that has not started needs no clean-up.
        if (_triggeredCelebrationSequence)
            Presentation(*_clientMatchStateData).CleanUpCelebration();
        ClientMatchState::CompleteMatch(reason);
    }

private:
    float _stateEndTimestamp = 0, _goalExplosionEndTimestamp = 0;
    bool _triggeredCelebrationSequence = false;
    GoalScoredData _lastScoredData;
    GoalCelebrationGameData _goalCelebrationDataToUse;
};

// Covers the screen and removes the goal celebration behind it, then returns to PreKickOff.
// _hasCleanedUpCelebration keeps the clean-up to once per visit, whichever of Update, OnExit or
// CompleteMatch gets there first.
class StateSwipeTransition : public ClientMatchState {
public:
    void OnEnter() override {
        _hasCleanedUpCelebration = false;
        SetControlsVisible(false);
        Presentation(*_clientMatchStateData).ShowMatchTransition();
        _stateEndTimestamp = GetEndTimestamp(Durations().SwipeTransitionDuration);
        // Has to fall before the end for Update to clean up behind the cover. Entered at 20 with
        // 0.5 until covered and 1 in total, it cleans up at 20.5 and leaves at 21.
        _screenFullyCoveredTimestamp = GetEndTimestamp(Durations().TimeUntilScreenFullyCovered);
    }
    void Update() override {
        float now = Now();
        if (now >= _stateEndTimestamp)
            SetState(S::PreKickOff, true, true);
        else if (now >= _screenFullyCoveredTimestamp && !_hasCleanedUpCelebration)
            CleanUp();
    }
    // Covers a jump in time past both timestamps, where Update takes the end branch and the
    // celebration would otherwise still stand at the next kick-off.
    void OnExit() override {
        if (!_hasCleanedUpCelebration)
            CleanUp();
    }
    void CompleteMatch(GameplayCompleteReason reason) override {
        if (!_hasCleanedUpCelebration)
            CleanUp();
        ClientMatchState::CompleteMatch(reason);
    }

private:
    void CleanUp() {
        _hasCleanedUpCelebration = true;
        Presentation(*_clientMatchStateData).CleanUpCelebration();
    }
    float _stateEndTimestamp = 0, _screenFullyCoveredTimestamp = 0;
    bool _hasCleanedUpCelebration = false;
};

// A pass-through state: its first Update completes the match as a normal finish, the one reason
// besides None that IsEarlyExiting does not count as early.
class StateResults : public ClientMatchState {
public:
    void OnEnter() override { SetControlsVisible(false); }
    void Update() override { CompleteMatch(GameplayCompleteReason::MatchFinish); }
};

// Turns the stored reason into the outcome. It takes one of three ways: failed set-up, which
// completes the set-up handle without a record; the server, which stops after the presentation; or
// a client, which builds a GameplayResult and completes the session.
class StateMatchEnd : public ClientMatchState {
public:
    void OnEnter() override {
        ClientMatchStateMachineData& d = *_clientMatchStateData;
        LocalClientManager* manager = d.Manager;
        Log::Info("Match", "The client's match ends: {}", KeyName(d.GameplayCompleteReason));
        if (d.InputBehaviour != nullptr)
            d.InputBehaviour->OnPreMatchEnd();
        if (manager == nullptr)
            return;
        ResultTypeGrouping grouping = MatchEndUtils::GetResultTypeGrouping(d.GameplayCompleteReason);
        // The match ended before its set-up did, so whoever waits for the set-up gets the validity
        // and error code, and a null result as there was no match to record.
        if (!manager->IsMatchSetupComplete()) {
            manager->CompleteSetup(GameplayCompleteData{grouping.GameplayResultValidity, grouping.EarlyExitErrorCode, nullptr});
            return;
        }
        Presentation(d).OnMatchFinished();
        if (MPClientEventManager* events = Events(d))
            events->NotifyMatchComplete();
        Presentation(d).PlayEndMatchAudio();
        if (d.IsServer)
            return;  // the server's match end completes the session
        // The status may have gone with the runner, for instance after a disconnect, and the
        // manager's last seen score then stands in.
        MatchScore score = CurrentStatus(d) != nullptr ? CurrentStatus(d)->MatchScore() : manager->LastSeenScore();
        // Only the two disconnect reasons name a conceding side. A Home player who leaves gives
        // Home, a Home player whose opponent leaves gives Away; other reasons keep None and leave
        // the outcome to the score, validity and result type.
        TeamSide conceding = TeamSide::None;
        if (d.GameplayCompleteReason == GameplayCompleteReason::ClientRequestedDisconnect)
            conceding = d.LocalTeamSide == TeamSide::Home ? TeamSide::Home : TeamSide::Away;
        else if (d.GameplayCompleteReason == GameplayCompleteReason::OpponentDisconnect)
            conceding = d.LocalTeamSide == TeamSide::Home ? TeamSide::Away : TeamSide::Home;
        PlayerMatchStats home, away;
        // Without a playing field both sides keep default statistics, and the result is still
        // built.
        if (IClientPlayingField* field = client::MatchSystems::PlayingField()) {
            home = field->GetMatchStats(TeamSide::Home);
            away = field->GetMatchStats(TeamSide::Away);
        }
        auto result = std::make_shared<GameplayResult>(
            score, home, away, d.GameplayData.homeTeam.PlayerProfile, d.GameplayData.awayTeam.PlayerProfile,
            d.GameplayData.MPGameModeName == MPGameModeName::FTUE, manager->IsLocalHumanTeamSide(TeamSide::Home),
            grouping.GameplayResultType,
            MatchEndUtils::GetOutcome(score, conceding, grouping.GameplayResultValidity, grouping.GameplayResultType),
            LocalPlayerNetworkStatus{manager->ConnectionType()});
        if (d.GameplaySessionHandle != nullptr)
            d.GameplaySessionHandle->Complete(
                GameplayCompleteData{grouping.GameplayResultValidity, grouping.EarlyExitErrorCode, result});
    }
    // The first completion wins. If OpponentDisconnect arrives after MatchFinish, it neither
    // overwrites the stored reason nor enters this state again to complete the session twice.
    void CompleteMatch(GameplayCompleteReason) override {}  // final
};

// Takes the place of the kick-off chain: it completes the set-up, starts the match and kicks off
// in one step, with no panel or timer. It has no Update, so a command or a completion ends it.
class StateFTUE : public ClientMatchState {
public:
    void OnEnter() override {
        if (_clientMatchStateData->Manager != nullptr)
            _clientMatchStateData->Manager->CompleteSetup();
        IMatchPresentation& presentation = Presentation(*_clientMatchStateData);
        presentation.OnMatchStarted();
        presentation.OnKickOff();
        SetControlsVisible(true);
    }
};

}  // namespace

ClientMatchState* ClientMatchStateMachine::CurrentState() {
    // The cast yields null if the current state is not a ClientMatchState, which CompleteMatch
    // below checks for.
    return dynamic_cast<ClientMatchState*>(&StateMachine::CurrentState());
}

// Goes through the current state instead of setting MatchEnd directly, so that the celebration and
// swipe states clean up and the end state can refuse a second reason.
void ClientMatchStateMachine::CompleteMatch(GameplayCompleteReason reason) {
    if (IsRunning())
        if (ClientMatchState* state = CurrentState())
            state->CompleteMatch(reason);
}

// Holds one object per state name for the machine's life, so members keep their values between
// visits and each OnEnter must reset what it relies on.
ClientMatchStateMachine::Table ClientMatchStateMachine::CreateStates() {
    Table table;
    table.Add(S::None, std::make_unique<StateNone>());
    table.Add(S::MatchSetup, std::make_unique<StateMatchSetup>());
    table.Add(S::MatchSetupComplete, std::make_unique<StateMatchSetupComplete>());
    table.Add(S::ExitMatchmakingScreen, std::make_unique<StateExitMatchmakingScreen>());
    table.Add(S::ReadyForMatchStart, std::make_unique<StateReadyForMatchStart>());
    table.Add(S::FTUE, std::make_unique<StateFTUE>());
    table.Add(S::PreKickOff, std::make_unique<StatePreKickOff>());
    table.Add(S::KickOff, std::make_unique<StateKickOff>());
    table.Add(S::Running, std::make_unique<StateRunning>());
    table.Add(S::GoalCelebration, std::make_unique<StateGoalCelebration>());
    table.Add(S::SwipeTransition, std::make_unique<StateSwipeTransition>());
    table.Add(S::Results, std::make_unique<StateResults>());
    table.Add(S::MatchEnd, std::make_unique<StateMatchEnd>());
    return table;
}

void ClientMatchStateMachine::OnCommand(const ClientStateTransitionCommand& command, PlayerRef localPlayer) {
    using C = ClientStateCommandName;
    using R = GameplayCompleteReason;
    auto data = std::static_pointer_cast<ClientMatchStateMachineData>(_data);
    bool isServer = data != nullptr && data->IsServer;
    // Some commands mean opposite things to the two players. When a Home player leaves, that
    // client gets ClientRequestedDisconnect and the other gets OpponentDisconnect; StateMatchEnd
    // works out Home as the conceding side from either.
    bool local = command.Player == localPlayer;
    switch (command.CommandName) {
        case C::MatchStart:
            SetState(S::PreKickOff);
            break;
        case C::Running:
            SetState(S::Running);
            break;
        case C::GoalCelebration:
            SetState(S::GoalCelebration);
            break;
        case C::Results:
            SetState(S::Results);
            break;
        case C::OpponentDisconnect:
            CompleteMatch(R::OpponentDisconnect);
            break;
        case C::FTUE:
            SetState(S::FTUE);
            break;
        case C::SinglePlayerQuit:
            CompleteMatch(R::SinglePlayerQuit);
            break;
        case C::HostQuit:
            // Only the host sees its own quitting as HostQuit; to the other client it is the
            // opponent who left.
            CompleteMatch(isServer ? R::HostQuit : R::OpponentDisconnect);
            break;
        case C::ForceQuit:
            // Clients ignore this command and stay in their current state.
            if (isServer)
                CompleteMatch(R::ForceQuit);
            break;
        case C::SetupFail:
            CompleteMatch(R::SetupFail);
            break;
        case C::Timeout:
            CompleteMatch(R::SingleplayerSuspendTimeout);
            break;
        case C::ExitMatchMakingScreen:
            SetState(S::ExitMatchmakingScreen);
            break;
        case C::ServerRequestedDisconnect:
            CompleteMatch(local ? R::ServerRequestedDisconnect : R::OpponentDisconnect);
            break;
        case C::ClientRequestedDisconnect:
            CompleteMatch(local ? R::ClientRequestedDisconnect : R::OpponentDisconnect);
            break;
        case C::ServerSideNetworkError:
            CompleteMatch(R::ServerSideNetworkError);
            break;
        // Commands without a case leave the state as it is.
        default:
            break;
    }
}

}  // namespace orvo
