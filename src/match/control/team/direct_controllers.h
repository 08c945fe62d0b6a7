// The bases of every controller that steers a team's controlled player, human or computer: the link to
// the team controller, which footballer is controlled now, the three action events the team controller
// re-raises, and the automatic switching of the controlled footballer (to a teammate who wins the ball,
// to a teammate's pass target, to the footballer nearest the ball before the opponent kicks off, away
// from the goalkeeper once it released the ball).
#pragma once
#include <vector>

#include "engine/scene/behaviour.h"
#include "match/control/team/team_controller_interface.h"

namespace orvo {

class DirectSoccerPlayerController : public Behaviour {
public:
    ITeamController* TeamController() const { return _teamController; }
    const IReadOnlySoccerPlayer* ControlledPlayer() const { return _controlledPlayer; }
    bool IsInitialized() const { return _isInitialized; }
    PlayerActionEvent ActionStart;
    PlayerActionEvent ActionUpdate;
    PlayerActionEvent ActionExecute;

    virtual void Initialize(ITeamController& teamController);
    /// Writes the controlled footballer's slot.
    virtual void PopulateTeamInputData(TeamInputData& inputData) = 0;
    virtual void OnControlledPlayerChanged(const IReadOnlyBasePlayer* player);
    /// The late per-frame automatic switch.
    void AutomaticSwitch();
    /// The late per-frame step (run by LateUpdate, or by a driver without a frame loop).
    virtual void LateStep() { AutomaticSwitch(); }
    /// The computer opponent's controller interface, when this is the computer's controller.
    virtual IAIUserController* AsAIUserController() { return nullptr; }

    void InvokeActionStartEvent(InputActionName name, const InputActionData& data);
    void InvokeActionUpdateEvent(InputActionName name, const InputActionData& data);
    void InvokeActionExecuteEvent(InputActionName name, const InputActionData& data);
    void OnWaitForKickOff(TeamSide kickOffSide);
    void OnMatchSetupComplete(TeamSide firstKickoffSide, bool isFTUE);
    void OnPossessionChanged(const IReadOnlyBasePlayer* originalPlayer, const IReadOnlyBasePlayer* newPlayer);
    virtual void OnMatchComplete();

protected:
    void LateUpdate() override;
    void OnDestroy() override;
    TeamSide OwnSide() const;
    const IReadOnlyTeam* OwnTeam() const;

    ITeamController* _teamController = nullptr;
    const IReadOnlySoccerPlayer* _controlledPlayer = nullptr;
    bool _isInitialized = false;
    std::vector<Disposable> _subscriptions;

    ORVO_TYPE(DirectSoccerPlayerController, Behaviour);
};

class DirectGoalkeeperController : public Behaviour {
public:
    ITeamController* TeamController() const { return _teamController; }
    const IReadOnlyGoalKeeper* ControlledGoalkeeper() const { return _controlledGoalkeeper; }
    bool IsInitialized() const { return _isInitialized; }
    PlayerActionEvent ActionStart;
    PlayerActionEvent ActionUpdate;
    PlayerActionEvent ActionExecute;

    virtual void Initialize(ITeamController& teamController);
    virtual void PopulateTeamInputData(TeamInputData& inputData) = 0;
    virtual void OnControlledPlayerChanged(const IReadOnlyBasePlayer* player);
    /// The late per-frame automatic switch to the own goalkeeper holding the ball.
    void AutomaticSwitch();
    virtual void LateStep() { AutomaticSwitch(); }

    void InvokeActionStartEvent(InputActionName name, const InputActionData& data);
    void InvokeActionUpdateEvent(InputActionName name, const InputActionData& data);
    void InvokeActionExecuteEvent(InputActionName name, const InputActionData& data);
    virtual void OnMatchComplete();

protected:
    void LateUpdate() override;
    void OnDestroy() override;

    ITeamController* _teamController = nullptr;
    const IReadOnlyGoalKeeper* _controlledGoalkeeper = nullptr;
    bool _isInitialized = false;
    std::vector<Disposable> _subscriptions;

    ORVO_TYPE(DirectGoalkeeperController, Behaviour);
};

/// Whether the local client's runner runs with its user spawned (the automatic switches and control flags
/// wait for it).
bool IsLocalRunnerRunning();

}  // namespace orvo
