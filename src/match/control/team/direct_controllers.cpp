/*
 * Decides which footballer or goalkeeper the local side controls, and passes that player's input
 * actions on to listeners. Both controllers listen to the same ControlledPlayerChanged event and
 * each keeps only its own kind of player, so a switch to one kind empties the other controller.
 * Their switching rules ask the team controller for a change and take the new player from that
 * event rather than storing it themselves. Initialize must run first, since it supplies the team
 * controller and the subscriptions.
 */
#include "match/control/team/direct_controllers.h"

#include "engine/net/network_runner.h"
#include "match/control/shared/client_match_systems.h"

namespace orvo {

ORVO_REGISTER(DirectSoccerPlayerController) {}
ORVO_REGISTER(DirectGoalkeeperController) {}

// False as well when no local client is registered, so the automatic switches do nothing outside a
// match scene.
bool IsLocalRunnerRunning() {
    ILocalClient* client = ClientMatchSystems::LocalClient;
    return client != nullptr && client->IsFusionRunningAndUserSpawned();
}

namespace {

const IReadOnlySoccerBall* Ball() {
    IClientPlayingFieldLocator* locator = client::MatchSystems::PlayingFieldLocator();
    return locator != nullptr ? locator->GetSoccerBall() : nullptr;
}

// Raises `event` for the controlled player when there is one and anybody listens.
void Raise(const IReadOnlyBasePlayer* player, PlayerActionEvent& event, InputActionName name, const InputActionData& data) {
    if (player != nullptr && event.ListenerCount() > 0)
        event.Invoke(*player, name, data);
}

// The handler holds the controller by reference, so the subscription must be dropped before the
// controller goes away; OnDestroy does that by clearing the list.
template <typename Controller>
void SubscribeMatchComplete(Controller& controller, std::vector<Disposable>& subscriptions) {
    if (IClientGameplayEvents* events = client::MatchSystems::ClientGameplayEvents())
        subscriptions.push_back(events->MatchCompleteEvent.Subscribe([&controller] { controller.OnMatchComplete(); }));
}

}  // namespace

// ---- outfield ----

void DirectSoccerPlayerController::Initialize(ITeamController& teamController) {
    // Dropping the old subscriptions first keeps a repeated call from handling each event twice.
    _subscriptions.clear();
    _teamController = &teamController;
    _subscriptions.push_back(teamController.ControlledPlayerChanged.Subscribe(
        [this](const IReadOnlyBasePlayer* player) { OnControlledPlayerChanged(player); }));
    _isInitialized = true;
    SubscribeMatchComplete(*this, _subscriptions);
    // The event hub has to be in its slot by now: if it is null, the match events are skipped and
    // nothing here tries again later.
    if (IClientGameplayEvents* events = client::MatchSystems::ClientGameplayEvents()) {
        _subscriptions.push_back(events->PossessionChangedEvent.Subscribe(
            [this](const IReadOnlyBasePlayer* from, const IReadOnlyBasePlayer* to) { OnPossessionChanged(from, to); }));
        _subscriptions.push_back(
            events->WaitForKickOffEvent.Subscribe([this](TeamSide side) { OnWaitForKickOff(side); }));
        _subscriptions.push_back(events->MatchSetupCompleteEvent.Subscribe(
            [this](TeamSide side, bool isFTUE) { OnMatchSetupComplete(side, isFTUE); }));
    }
}

void DirectSoccerPlayerController::OnDestroy() {
    _subscriptions.clear();
}

void DirectSoccerPlayerController::OnControlledPlayerChanged(const IReadOnlyBasePlayer* player) {
    // A player that is not a footballer also gives null, and OnPossessionChanged relies on this to
    // tell that no footballer is under control.
    _controlledPlayer = player != nullptr ? player->AsSoccerPlayer() : nullptr;
}

TeamSide DirectSoccerPlayerController::OwnSide() const {
    const IReadOnlyTeam* team = OwnTeam();
    return team != nullptr ? team->TeamSide() : TeamSide::None;
}

const IReadOnlyTeam* DirectSoccerPlayerController::OwnTeam() const {
    return _teamController != nullptr ? _teamController->Team() : nullptr;
}

void DirectSoccerPlayerController::LateUpdate() {
    LateStep();
}

// Keeps control with the ball: its own team's owner comes first, then the target of a pass in
// flight. A ball held by the opponents, or loose in some other state, leaves the choice as it is.
void DirectSoccerPlayerController::AutomaticSwitch() {
    if (!IsLocalRunnerRunning() || _teamController == nullptr)
        return;
    // A player who has the ball or is about to receive it is not switched away from.
    if (_controlledPlayer != nullptr && (_controlledPlayer->HasPossession() || _controlledPlayer->IsReceivingBall()))
        return;
    const IReadOnlySoccerBall* ball = Ball();
    if (ball == nullptr)
        return;
    TeamSide own = OwnSide();
    if (const IReadOnlyBasePlayer* owner = ball->Owner()) {
        if (owner->TeamSide() == own) {
            if (const IReadOnlySoccerPlayer* footballer = owner->AsSoccerPlayer())
                _teamController->TrySetControlledPlayer(footballer);
            return;  // the goalkeeper base takes its own keeper
        }
    } else if (ball->GetState() == BallState::Pass || ball->GetState() == BallState::ThroughBall) {
        // Control moves to the receiver while the ball is still travelling, so the user can
        // already steer the player who will meet it.
        const IReadOnlySoccerPlayer* target = ball->GetPassingTarget();
        if (target != nullptr && target->TeamSide() == own)
            _teamController->TrySetControlledPlayer(target);
    }
}

// Acts only for the side that is not kicking off, giving it the footballer its team reports as
// nearest to the ball.
void DirectSoccerPlayerController::OnWaitForKickOff(TeamSide kickOffSide) {
    if (_teamController == nullptr || kickOffSide == OwnSide())
        return;
    const IReadOnlyTeam* team = OwnTeam();
    const IReadOnlySoccerBall* ball = Ball();
    if (team == nullptr || ball == nullptr)
        return;
    float distance = 0;
    const IReadOnlySoccerPlayer* nearest = team->GetNearestPlayer(ball->Position(), distance, nullptr,
                                                                  ActionStateKey::Stunned, std::numeric_limits<float>::max());
    _teamController->TrySetControlledPlayer(nearest);
}

void DirectSoccerPlayerController::OnMatchSetupComplete(TeamSide firstKickoffSide, bool isFTUE) {
    // The first kick-off is handled like any later one, except when the isFTUE flag is set, which
    // leaves the controlled player alone.
    if (!isFTUE)
        OnWaitForKickOff(firstKickoffSide);
}

void DirectSoccerPlayerController::OnPossessionChanged(const IReadOnlyBasePlayer* originalPlayer,
                                                       const IReadOnlyBasePlayer* newPlayer) {
    // Covers the ball leaving the own goalkeeper's hands. While a footballer is controlled there
    // is nothing to do, since one is already there to play on.
    if (_controlledPlayer != nullptr || _teamController == nullptr)
        return;
    // Passes only when the ball went from the own goalkeeper to nobody; a direct change to a new
    // owner is left to AutomaticSwitch.
    if (newPlayer != nullptr || originalPlayer == nullptr || originalPlayer->TeamSide() != OwnSide() ||
        originalPlayer->AsGoalKeeper() == nullptr)
        return;
    const IReadOnlySoccerBall* ball = Ball();
    if (ball == nullptr)
        return;
    // A pass has a known receiver, so the direction search below is needed only for other
    // releases.
    if (ball->GetState() == BallState::Pass) {
        _teamController->TrySetControlledPlayer(ball->GetPassingTarget());
        return;
    }
    glm::vec3 velocity = ball->GetVelocity();
    float length = glm::length(velocity);
    // A nearly still ball gives a zero direction instead of a division by almost zero. A velocity
    // of (0, 0, 12) gives (0, 0, 1).
    glm::vec3 direction = length > 0.00001f ? velocity / length : glm::vec3(0);
    const IReadOnlyTeam* team = OwnTeam();
    float angle = 0;
    _teamController->TrySetControlledPlayer(
        team != nullptr ? team->GetPlayerClosestToDirection(ball->Position(), direction, angle, nullptr) : nullptr);
}

void DirectSoccerPlayerController::OnMatchComplete() {
    // Nothing in this class enables it again, so a new match needs that done from outside.
    SetEnabled(false);
}

// The three Invoke methods report on the controlled footballer and drop the action silently when
// there is none.
void DirectSoccerPlayerController::InvokeActionStartEvent(InputActionName name, const InputActionData& data) {
    Raise(_controlledPlayer, ActionStart, name, data);
}

void DirectSoccerPlayerController::InvokeActionUpdateEvent(InputActionName name, const InputActionData& data) {
    Raise(_controlledPlayer, ActionUpdate, name, data);
}

void DirectSoccerPlayerController::InvokeActionExecuteEvent(InputActionName name, const InputActionData& data) {
    Raise(_controlledPlayer, ActionExecute, name, data);
}

// ---- goalkeeper ----

void DirectGoalkeeperController::Initialize(ITeamController& teamController) {
    // Same order as the footballer's version, but without the kick-off and possession events: the
    // goalkeeper is chosen in AutomaticSwitch alone.
    _subscriptions.clear();
    _teamController = &teamController;
    _subscriptions.push_back(teamController.ControlledPlayerChanged.Subscribe(
        [this](const IReadOnlyBasePlayer* player) { OnControlledPlayerChanged(player); }));
    _isInitialized = true;
    SubscribeMatchComplete(*this, _subscriptions);
}

void DirectGoalkeeperController::OnDestroy() {
    _subscriptions.clear();
}

void DirectGoalkeeperController::OnControlledPlayerChanged(const IReadOnlyBasePlayer* player) {
    // Null for a footballer, which lets AutomaticSwitch look for the goalkeeper again.
    _controlledGoalkeeper = player != nullptr ? player->AsGoalKeeper() : nullptr;
}

void DirectGoalkeeperController::LateUpdate() {
    LateStep();
}

void DirectGoalkeeperController::AutomaticSwitch() {
    // Once a goalkeeper is controlled this has nothing left to do; handing control back to a
    // footballer is the other controller's job.
    if (!IsLocalRunnerRunning() || _teamController == nullptr || _controlledGoalkeeper != nullptr)
        return;
    const IReadOnlySoccerBall* ball = Ball();
    const IReadOnlyTeam* team = _teamController->Team();
    if (ball == nullptr || team == nullptr)
        return;
    const IReadOnlyBasePlayer* owner = ball->Owner();
    // Takes over only while the own goalkeeper actually owns the ball, the case the footballer's
    // AutomaticSwitch leaves alone.
    if (owner != nullptr && owner->TeamSide() == team->TeamSide() && owner->AsGoalKeeper() != nullptr)
        _teamController->TrySetControlledPlayer(owner);
}

void DirectGoalkeeperController::OnMatchComplete() {
    SetEnabled(false);
}

void DirectGoalkeeperController::InvokeActionStartEvent(InputActionName name, const InputActionData& data) {
    Raise(_controlledGoalkeeper, ActionStart, name, data);
}

void DirectGoalkeeperController::InvokeActionUpdateEvent(InputActionName name, const InputActionData& data) {
    Raise(_controlledGoalkeeper, ActionUpdate, name, data);
}

void DirectGoalkeeperController::InvokeActionExecuteEvent(InputActionName name, const InputActionData& data) {
    Raise(_controlledGoalkeeper, ActionExecute, name, data);
}

}  // namespace orvo
