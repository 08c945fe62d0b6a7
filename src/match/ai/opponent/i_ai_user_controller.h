// The computer opponent's controller as its states and the tutorial see it: the controlled footballer, the
// switch to the footballer nearest a point, heat-map and set movements, the reaction timer, state changes,
// and the begin and execute operations of each action. Every operation ends in the controller's input.
#pragma once
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/type_info.h"
#include "match/ai/shared/movement_data.h"

namespace orvo {
class IReadOnlyBasePlayer;
class IReadOnlySoccerPlayer;
}  // namespace orvo

namespace orvo::ai {

/// The opponent machine's keys; the two scoring states exist but no transition leads to them.
enum class LocalAIUserStates : std::int32_t {
    Idle = 0,
    Defend = 1,
    Attack = 2,
    Move = 3,
    GameModeOverride = 4,
    Defend_Scoring = 5,
    Attack_Scoring = 6,
};
ORVO_ENUM(LocalAIUserStates, Idle, Defend, Attack, Move, GameModeOverride, Defend_Scoring, Attack_Scoring)

class IAIUserController {
public:
    virtual ~IAIUserController() = default;
    /// The controlled outfield footballer, or null.
    virtual const IReadOnlySoccerPlayer* ControlledPlayer() const = 0;
    virtual void UpdateSwitchToClosestFootballer(glm::vec3 target) = 0;
    virtual void MoveToHeatmapLowPoint(float moveMultiplier) = 0;
    /// Chooses the state from the new owner and restarts the reaction timer.
    virtual void OnPossessionChangeDefault(const IReadOnlyBasePlayer* previous, const IReadOnlyBasePlayer* current) = 0;
    virtual void SetStateFromPossession() = 0;
    /// Exit and enter run; asking for the current state does nothing.
    virtual void SetState(LocalAIUserStates state) = 0;
    virtual void UpdateMovementValues(const MovementData& movement) = 0;
    virtual bool IsWithinReactionTimer() const = 0;
    virtual void StartTackleCharge() = 0;
    virtual void ExecuteTackle() = 0;
    virtual void StartShootCharge(glm::vec2 direction) = 0;
    virtual void ExecuteShoot(glm::vec2 direction) = 0;
    virtual void ExecuteSkill(glm::vec2 direction) = 0;
    virtual void ExecutePass(glm::vec2 direction) = 0;
    virtual void ExecuteAbility(glm::vec2 direction) = 0;
    virtual void StartClearBallCharge(glm::vec2 direction) = 0;
    virtual void ExecuteClearBall(glm::vec2 direction) = 0;
    /// Clears the input and lifts the input pause.
    virtual void ResetInput() = 0;
};

}  // namespace orvo::ai
