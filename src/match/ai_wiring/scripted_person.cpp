#include "match/ai_wiring/scripted_person.h"

#include <glm/geometric.hpp>

#include "match/control/gameplay/gameplay_player_input.h"
#include "match/control/shared/client_match_systems.h"
#include "match/core/shared/read_only_views.h"

namespace orvo::ai {

namespace {

constexpr double kHeld = 0.62;           // seconds of Shoot: past the Common window, short of a miss
constexpr float kShootingDistance = 10;  // metres from the goal
constexpr float kTackleDistance = 3;     // metres from the opponent with the ball
constexpr double kBetweenAttempts = 1;   // seconds between two shots or two tackles

}  // namespace

void ScriptedPerson::Play(double now) {
    const IClientPlayingFieldLocator* locator = ClientMatchSystems::PlayingFieldLocator;
    const IReadOnlyBasePlayer* me = locator != nullptr ? locator->GetLocalControlledPlayer() : nullptr;
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    const IReadOnlyGoal* goal = locator != nullptr ? locator->GetOppositionGoal(TeamSide::Home) : nullptr;
    if (me == nullptr || ball == nullptr || goal == nullptr)
        return;
    const IReadOnlyBasePlayer* holder = ball->Owner();
    if (_charging) {
        if (holder != me) {
            Send(&GameplayPlayerInput::OnInputShoot, InputActionPhase::Canceled);
            _charging = false;
        } else if (now - _chargeStart >= kHeld) {
            Send(&GameplayPlayerInput::OnInputShootDirection, InputActionPhase::Performed, _aim);
            Send(&GameplayPlayerInput::OnInputShoot, InputActionPhase::Performed);
            _charging = false;
            _lastShot = now;
            ++_shots;
        }
        Stick(goal->Position() - me->Position());
        return;
    }
    if (_tackling) {
        Send(&GameplayPlayerInput::OnInputTackle, InputActionPhase::Performed);
        _tackling = false;
        _lastTackle = now;
    }
    if (holder == me) {
        const glm::vec3 toGoal = goal->Position() - me->Position();
        if (glm::length(toGoal) <= kShootingDistance && now - _lastShot > kBetweenAttempts) {
            const IReadOnlyTeam* them = locator->GetOppositionTeam(TeamSide::Home);
            const IReadOnlyGoalKeeper* keeper = them != nullptr ? them->Goalkeeper() : nullptr;
            const float keeperZ = keeper != nullptr ? keeper->Position().z : 0.0f;
            _aim = {0, keeperZ > 0 ? -0.6f : 0.6f};  // the stick's y aims along z, across the goal
            Send(&GameplayPlayerInput::OnInputShootDirection, InputActionPhase::Started, _aim);
            Send(&GameplayPlayerInput::OnInputShoot, InputActionPhase::Started);
            _charging = true;
            _chargeStart = now;
        }
        Stick(glm::vec3(goal->Position().x - 8, 0, 0) - me->Position());
        return;
    }
    Stick(ball->Position() - me->Position());
    if (holder != nullptr && holder->TeamSide() == TeamSide::Away && holder->AsSoccerPlayer() != nullptr &&
        glm::distance(holder->Position(), me->Position()) < kTackleDistance &&
        now - _lastTackle > kBetweenAttempts) {
        Send(&GameplayPlayerInput::OnInputTackle, InputActionPhase::Started);
        _tackling = true;
    }
}

void ScriptedPerson::Stick(glm::vec3 towards) {
    const glm::vec2 flat(towards.x, towards.z);
    const float length = glm::length(flat);
    InputCallbackContext context;
    context.phase = InputActionPhase::Performed;
    context.value = length > 0.3f ? flat / length : glm::vec2(0);  // up the stick runs towards +z
    _input.OnInputMove(context);
}

void ScriptedPerson::Send(void (GameplayPlayerInput::*callback)(const InputCallbackContext&),
                          InputActionPhase phase, glm::vec2 value) {
    InputCallbackContext context;
    context.phase = phase;
    context.value = value;
    (_input.*callback)(context);
}

}  // namespace orvo::ai
