// The computer opponent's decision machine: its shared record, the machine over LocalAIUserStates, and the
// three small states (Idle: look for the ball and chase it; Move: a timed move to the ball or a point;
// GameModeOverride: hand over to a behaviour the game mode supplies). Attack, Defend and the scoring states
// have their own files.
#pragma once
#include <array>
#include <memory>

#include "engine/core/disposable.h"
#include "foundation/state_machine/state_machine.h"
#include "match/ai/opponent/abilities_helper.h"
#include "match/ai/opponent/i_ai_user_controller.h"
#include "match/ai/shared/ai_match_services.h"

namespace orvo::ai {

class IAIUserSettings;

class LocalAIUserStateMachineData : public StateMachineData {
public:
    ITeamController* TeamController = nullptr;
    const IReadOnlyTeam* MyTeam = nullptr;
    const IReadOnlyTeam* OpponentTeam = nullptr;
    Blackboard* TeamBlackboard = nullptr;
    IAIUserController* AIUserController = nullptr;
    const IAIUserSettings* AIUserSettings = nullptr;
    IHeatmap* Heatmap = nullptr;
    /// The ball to chase in Move, or null to move to MoveTarget.
    const IReadOnlySoccerBall* SoccerBall = nullptr;
    glm::vec3 MoveTarget{0.0f};
    float MoveTime = 0;
    float MoveReachDist = 0;
    float MoveInputMul = 0;
    /// The match around the opponent (locator, field, events, game mode); not owned.
    const AIMatchContext* Match = nullptr;
};

class LocalAIUserStateMachine : public StateMachine<LocalAIUserStates> {
public:
    explicit LocalAIUserStateMachine(std::shared_ptr<LocalAIUserStateMachineData> data)
        : StateMachine(std::move(data), LocalAIUserStates::Idle) {}
    LocalAIUserStates GetCurrentState() const { return CurrentStateKey(); }
    /// The state under a key, for tests and the tutorial; throws for a key the table lacks.
    State<LocalAIUserStates>& GetState(LocalAIUserStates key) { return States().At(key); }
    /// How often a state was entered (Run's entry included) and exited since the machine was made.
    int TimesEntered(LocalAIUserStates key) const { return _entered[static_cast<std::size_t>(key)]; }
    int TimesExited(LocalAIUserStates key) const { return _exited[static_cast<std::size_t>(key)]; }

protected:
    Table CreateStates() override;

private:
    template <typename S>
    class Counted;
    static constexpr std::size_t kStates = static_cast<std::size_t>(LocalAIUserStates::Attack_Scoring) + 1;
    template <typename S>
    void Add(Table& table, LocalAIUserStates key);
    std::array<int, kStates> _entered{}, _exited{};
};

/// Base of the opponent's states: keeps the record and registers the controller's possession listener.
class LocalAIUserState : public State<LocalAIUserStates> {
public:
    void Init(const std::shared_ptr<StateMachineData>& data) override;

protected:
    void AddPossessionListener();
    void RemovePossessionListener();
    const ISharedPlayingFieldLocator* Locator() const;
    const FieldBoundaries& Field() const;
    float DeltaTime() const;
    /// The abilities' view of the match.
    AbilityContext Abilities() const;
    /// The ability attempt the attack and defend states share: at most one per AbilityAttemptInterval
    /// (`intervalTimer` restarts at every attempt that reaches the checks); true when the ability was used.
    bool TryUseAbility(float& intervalTimer);
    TeamSide MySide() const;

    std::shared_ptr<LocalAIUserStateMachineData> _aiUserData;

private:
    Disposable _possessionListener;
};

class LocalAIUserState_Idle : public LocalAIUserState {
public:
    void OnEnter() override { AddPossessionListener(); }
    void OnExit() override { RemovePossessionListener(); }
    void Update() override;
};

class LocalAIUserState_Move : public LocalAIUserState {
public:
    void OnEnter() override;
    void OnExit() override { RemovePossessionListener(); }
    void Update() override;
    float Timer() const { return _timer; }

private:
    float _timer = 0;
};

class LocalAIUserState_GameModeOverride : public State<LocalAIUserStates> {
public:
    void Init(const std::shared_ptr<StateMachineData>& data) override;
    void OnEnter() override;
    void OnExit() override;
    void Update() override;
    bool HasSubStateMachine() const { return _gameModeSubStateMachine != nullptr; }

private:
    std::shared_ptr<LocalAIUserStateMachineData> _data;
    std::unique_ptr<IGameModeLocalAIUserSubStateMachine> _gameModeSubStateMachine;
};

}  // namespace orvo::ai
