/*
 * Carries a tutorial step from set-up to clean-up and gives the derived scripts their tools.
 * Initialize has to come first, because the panel, the match and the opponent's data are reached
 * through the manager it stores. Setup then connects the skip button and awaits the derived step's
 * own routine. StartTask and EndTask bracket the countdown that reveals that button. The opponent
 * helpers write the shared drill data before they force a switch, so a drill starts with the new
 * values.
 */
#include "match/tutorial/tutorial_step.h"

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "match/tutorial/fixed_update_network_runner.h"
#include "match/tutorial/ftue_helper.h"
#include "match/tutorial/tutorial_opponent.h"

namespace orvo::ftue {

void FTUEStopwatch::Start() {
    // A second Start while running is ignored; otherwise it would move the start time and lose the
    // seconds already run.
    if (_running)
        return;
    _running = true;
    _startedAt = Clock::Main().Time();
}

void FTUEStopwatch::Stop() {
    if (!_running)
        return;
    // Adds the finished stretch to the total, so pauses are left out: 3 s running, 5 s stopped and
    // 2 s running give 5 s.
    _accumulated += Clock::Main().Time() - _startedAt;
    _running = false;
}

void FTUEStopwatch::Reset() {
    // Reset also stops the watch, so timing resumes only after another Start.
    _running = false;
    _accumulated = 0;
}

double FTUEStopwatch::ElapsedSeconds() const {
    // Includes the stretch still running, so the time can be read without stopping.
    return _accumulated + (_running ? Clock::Main().Time() - _startedAt : 0.0);
}

FTUEGameplayState::~FTUEGameplayState() = default;

void FTUEGameplayState::Initialize(IFTUEProgressionTracking* tracking, IMPFTUEGameMode* ftueGameMode,
                                   IFTUEManager* ftueManager, float timeTilSkipActive) {
    // The three pointers are stored and not owned; they have to stay valid for as long as the step
    // uses them.
    _tracking = tracking;
    _ftueGameMode = ftueGameMode;
    _ftueManager = ftueManager;
    _timeTilSkipActive = timeTilSkipActive;
    _isOverridingInputControls = false;
    _isSetupComplete = false;
}

Task<> FTUEGameplayState::Setup() {
    _isSetupComplete = false;
    // The lambda captures this, so the subscription must be dropped before the step goes; EndState
    // does that.
    _skipListener = Panel().Skip.Clicked.Subscribe([this] { OnSkipPressed(); });
    co_await OnSetupRoutine();
    _isSetupComplete = true;
}

void FTUEGameplayState::EndState() {
    _skipListener.Dispose();
}

void FTUEGameplayState::CleanUp() {
    EndState();
    // The step's listeners go before the players are changed below, so those changes cannot call
    // back into its handlers. Of the input holds, just the goalkeepers' are released here.
    DropListeners();
    EndTask();
    Tracker().Hide();
    FTUEHelper::DeactivateUnusedPlayers(Match(), TeamSide::Home, 0, false);
    FTUEHelper::DeactivateUnusedPlayers(Match(), TeamSide::Away, 0, false);
    SetGoalkeeperInputPauseState(false, TeamSide::Home);
    SetGoalkeeperInputPauseState(false, TeamSide::Away);
}

bool FTUEGameplayState::TryGetInputControlFlagOverride(InputControlFlags& flags) const {
    // The output is written in both cases. The return value tells an active override of None from
    // no override at all.
    flags = _isOverridingInputControls ? _overrideControlFlags : InputControlFlags::None;
    return _isOverridingInputControls;
}

FTUEStepResult FTUEGameplayState::CalculateBasicFTUEResults(const FTUETimeScoreStepConfig& config,
                                                            double elapsedTime) {
    const auto& thresholds = config.TimeTresholdsInSeconds;
    // Walks from the last threshold down, so the highest index that still fits wins. With
    // thresholds 60, 40, 20 and 30 s elapsed, 20 fails and 40 fits at index 1, giving score 2. The
    // comparison is strict: exactly 60 s gives 0. An empty list gives 0 as well.
    for (std::size_t k = thresholds.size(); k-- > 0;) {
        if (elapsedTime < thresholds[k]) {
            // A percentage list shorter than the thresholds yields 0 percent for the scores it
            // lacks, instead of reading past its end.
            const std::int32_t percentage =
                k < config.PercentageByScore.size() ? config.PercentageByScore[k] : 0;
            return FTUEStepResult(static_cast<std::int32_t>(k + 1), percentage);
        }
    }
    return FTUEStepResult(0, 0);
}

std::string FTUEGameplayState::GetEntryKey(const LocalizedTextRef& text) {
    if (!text.IsSet())
        return "None";
    if (!text.Key.empty())
        return text.Key;
    return "Localisation key: Loading or Missing";
}

void FTUEGameplayState::OnSkipPressed() {
    // Only reports the skip; ending the running task is not done here.
    if (_tracking != nullptr)
        _tracking->NotifyFTUETaskSkipped("skipFtueTask_" + _activeTaskLocKey);
}

Task<> FTUEGameplayState::SkipDelay(double seconds) {
    co_await Scheduler::Seconds(seconds);
    Panel().Skip.Shown = true;
}

void FTUEGameplayState::StartTask(const LocalizedTextRef& taskText) {
    _activeTaskLocKey = GetEntryKey(taskText);
    Panel().Skip.Shown = false;
    // Cancels the countdown of an earlier task. Left running, one started 20 s ago with a 30 s
    // delay would show the button 10 s into the new task.
    _skipSubscription.StopAll();
    _skipSubscription.Start(SkipDelay(_timeTilSkipActive));
}

void FTUEGameplayState::EndTask() {
    _skipSubscription.StopAll();
    // Panel() goes through the manager, so without one only the countdown is stopped.
    if (_ftueManager != nullptr)
        Panel().Skip.Shown = false;
}

// The sequence is held by reference across the waits, so it has to outlive the routine. The bubble
// is hidden once, after the last element, and a sub-step is reported when its instruction has
// finished. An empty sequence just hides the bubble and clears the highlight.
Task<> FTUEGameplayState::ShowInstructionSequence(const InstructionSequence& sequence) {
    FTUEInstructionPresenter& presenter = Panel().InstructionPresenter;
    for (const FTUEGameplayInstructionConfig& element : sequence) {
        SetUIHighlight(element.Highlight);
        co_await presenter.ShowInstruction(element, PresenterOfType);
        if (_tracking != nullptr)
            _tracking->NotifyFTUESubStepComplete("ftueSubStep_" + GetEntryKey(element.TextID));
    }
    co_await presenter.HideInstruction();
    SetUIHighlight(UIInputHighlightElement::None);
}

void FTUEGameplayState::SetUIHighlight(UIInputHighlightElement element) {
    Panel().Highlighted = element;
}

void FTUEGameplayState::SetGoalkeeperInputPauseState(bool pauseState, TeamSide teamSide) {
    _ftueGameMode->SetInputPauseFlagState(InputPauseFlag::GoalKeeper, pauseState, teamSide);
}

void FTUEGameplayState::SetControlledPlayerInputPauseState(bool pauseState, TeamSide teamSide) {
    _ftueGameMode->SetInputPauseFlagState(InputPauseFlag::ControlledPlayer, pauseState, teamSide);
}

void FTUEGameplayState::SetTeammateAIInputPauseState(bool pauseState, TeamSide teamSide) {
    _ftueGameMode->SetInputPauseFlagState(InputPauseFlag::TeamMate, pauseState, teamSide);
}

void FTUEGameplayState::EnableInputControlFlagOverride(InputControlFlags flags) {
    // Replaces the whole set, while AddInputControlFlagOverride keeps the flags already there.
    _overrideControlFlags = flags;
    _isOverridingInputControls = true;
}

void FTUEGameplayState::AddInputControlFlagOverride(InputControlFlags flags) {
    _overrideControlFlags |= flags;
    _isOverridingInputControls = true;
}

void FTUEGameplayState::DisableInputControlFlagOverride(InputControlFlags flags) {
    // Removes flags but leaves the override active, even when none remain; the overload without
    // arguments ends it.
    _overrideControlFlags &= ~flags;
}

void FTUEGameplayState::DisableInputControlFlagOverride() {
    _overrideControlFlags = InputControlFlags::None;
    _isOverridingInputControls = false;
}

Task<> FTUEGameplayState::RunInFixedUpdateNetwork(std::function<void()> callback) {
    // The callback runs later, in a tick, so anything it captures by reference must live until
    // then.
    co_await _ftueManager->FixedUpdateNetworkRunner().RunInFixedUpdateNetwork(std::move(callback));
}

FootballerId FTUEGameplayState::SetupSoccerPlayer(bool takePossession, int index,
                                                  const Marker& startingMarker, TeamSide teamSide) {
    const FootballerId player{teamSide, index};
    // A missing footballer gives None instead of failing; ResetPlayer ignores such an id, so the
    // result can be passed on to it.
    if (!Match().Exists(player))
        return FootballerId::None();
    Match().SetActive(player, true);
    Match().Place(player, startingMarker);
    if (takePossession)
        Match().TakePossession(player);
    return player;
}

FootballerId FTUEGameplayState::SetupGoalkeeper(TeamSide side) {
    const FootballerId keeper = FootballerId::Goalkeeper(side);
    Match().SetActive(keeper, true);
    Match().Place(keeper, Match().GoalkeeperSpawn(side));
    // Placing a keeper also releases the goalkeeper input hold of its side; a script that wants it
    // held has to set the hold afterwards.
    SetGoalkeeperInputPauseState(false, side);
    return keeper;
}

void FTUEGameplayState::ResetPlayer(FootballerId player) {
    if (player.IsValid())
        Match().ResetPlayer(player);
}

void FTUEGameplayState::SetLocalControlledPlayer(FootballerId player) {
    Match().SetControlledPlayer(TeamSide::Home, player);
}

void FTUEGameplayState::SetAIControlledPlayer(FootballerId player) {
    Match().SetControlledPlayer(TeamSide::Away, player);
}

void FTUEGameplayState::ResetFTUEOpponentAI() {
    // Idle keeps the last input, so a moving opponent may need ResetFTUEOpponentInput as well.
    if (AIState_FTUE_SubStateMachine* machine = _ftueManager->AIStateMachine())
        machine->ForceSwitch(FTUEAIUserStates::Idle);
}

void FTUEGameplayState::ResetFTUEOpponentInput() {
    FTUELocalAIUserStateMachineData* data = _ftueManager->AIStateData();
    if (data != nullptr && data->Controller != nullptr)
        data->Controller->ResetInput();
}

void FTUEGameplayState::SetupFTUETacklingAI(const std::vector<Marker>& markers) {
    UnPauseAIControlledPlayerInput();
    // Written before the switch because the drill copies the markers in OnEnter; the other way
    // round it would run the old circuit.
    if (FTUELocalAIUserStateMachineData* data = _ftueManager->AIStateData())
        data->FTUETacklingMarkers = markers;
    if (AIState_FTUE_SubStateMachine* machine = _ftueManager->AIStateMachine())
        machine->ForceSwitch(FTUEAIUserStates::TacklingTutorial);
}

void FTUEGameplayState::SetupFTUETackleBallOwnerAI(bool followBallOwner) {
    UnPauseAIControlledPlayerInput();
    // The drill reads this flag in Update and not in OnEnter, so it also affects a chase already
    // under way.
    if (FTUELocalAIUserStateMachineData* data = _ftueManager->AIStateData())
        data->FTUEFollowBallOwner = followBallOwner;
    if (AIState_FTUE_SubStateMachine* machine = _ftueManager->AIStateMachine())
        machine->ForceSwitch(FTUEAIUserStates::TackleBallOwner);
}

void FTUEGameplayState::SetupFTUETacklingShootingBehaviorAI(const Marker& targetMarker) {
    UnPauseAIControlledPlayerInput();
    if (FTUELocalAIUserStateMachineData* data = _ftueManager->AIStateData())
        data->FTUEShootingMarker = targetMarker;
    // Forcing the switch re-enters the drill even when it is already current, which clears its
    // shot flag and lets it shoot again.
    if (AIState_FTUE_SubStateMachine* machine = _ftueManager->AIStateMachine())
        machine->ForceSwitch(FTUEAIUserStates::TacklingTutorialShooting);
}

Task<> FTUEGameplayState::Wait(double seconds) {
    co_await Scheduler::Seconds(seconds);
}

Task<> FTUEGameplayState::FadeOverlay(bool lerpIn) {
    co_await FTUEHelper::LerpLoadingOverlay(lerpIn, Panel());
}

}  // namespace orvo::ftue
