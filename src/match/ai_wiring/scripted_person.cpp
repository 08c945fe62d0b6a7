#include "match/ai_wiring/scripted_person.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "match/control/gameplay/gameplay_player_input.h"
#include "match/control/shared/client_match_systems.h"
#include "match/core/shared/read_only_views.h"

namespace orvo::ai {

namespace {

// Seconds of Shoot: past the Common window of a good shooter and short of a miss for any shooter (the sweet
// spot of the shipped archetypes spans about 0.57 to 0.71 s for the weakest, 0.41 to 0.71 s at a stat of 60).
constexpr double kHeld = 0.6;
constexpr double kLongestFrame = 0.3;    // seconds; a longer gap between two frames counts as this
constexpr double kPause = 1;             // seconds; a longer gap is a break in play, not the frames' pace
constexpr float kShootingDistance = 10;  // metres from the goal
constexpr float kCarryOut = 8;           // metres in front of the goal he carries the ball to
constexpr float kTackleDistance = 3;     // metres from the opponent with the ball
constexpr double kBetweenAttempts = 1;   // seconds between two shots or two tackles

/// The gameplay input's callbacks, as the device's actions raise them.
class CallbackHands final : public ScriptedPerson::Hands {
public:
    explicit CallbackHands(GameplayPlayerInput& input) : _input(input) {}
    void Stick(glm::vec2 direction) override {
        Send(&GameplayPlayerInput::OnInputMove, InputActionPhase::Performed, direction);
    }
    void Shoot(InputActionPhase phase, glm::vec2 aim) override {
        if (phase != InputActionPhase::Canceled)
            Send(&GameplayPlayerInput::OnInputShootDirection, phase, aim);
        Send(&GameplayPlayerInput::OnInputShoot, phase);
    }
    void Tackle(InputActionPhase phase) override { Send(&GameplayPlayerInput::OnInputTackle, phase); }

private:
    void Send(void (GameplayPlayerInput::*callback)(const InputCallbackContext&), InputActionPhase phase,
              glm::vec2 value = glm::vec2(0)) {
        InputCallbackContext context;
        context.phase = phase;
        context.value = value;
        (_input.*callback)(context);
    }
    GameplayPlayerInput& _input;
};

}  // namespace

ScriptedPerson::ScriptedPerson(GameplayPlayerInput& input)
    : _own(std::make_unique<CallbackHands>(input)), _hands(*_own) {}

void ScriptedPerson::Play(double now) {
    const IClientPlayingFieldLocator* locator = ClientMatchSystems::PlayingFieldLocator;
    const IReadOnlyBasePlayer* me = locator != nullptr ? locator->GetLocalControlledPlayer() : nullptr;
    const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
    const TeamSide side = me != nullptr ? me->TeamSide() : TeamSide::Home;
    const IReadOnlyGoal* goal = locator != nullptr ? locator->GetOppositionGoal(side) : nullptr;
    if (me == nullptr || ball == nullptr || goal == nullptr)
        return;
    const IReadOnlyBasePlayer* holder = ball->Owner();
    // The frames' pace: the shot is let go on the frame nearest the hold he means, however slowly they come.
    const double gap = _lastPlay ? now - *_lastPlay : 0.0;
    const double frame = gap < kPause ? std::clamp(gap, 0.0, kLongestFrame) : 0.0;
    _lastPlay = now;
    if (_charging) {
        if (holder != me) {
            _hands.Shoot(InputActionPhase::Canceled, _aim);
            _charging = false;
        } else if (now - _chargeStart + frame / 2 >= kHeld) {
            _hands.Shoot(InputActionPhase::Performed, _aim);
            _charging = false;
            _lastShot = now;
            ++_shots;
        }
        Stick(goal->Position() - me->Position());
        return;
    }
    if (_tackling) {
        _hands.Tackle(InputActionPhase::Performed);
        _tackling = false;
        _lastTackle = now;
    }
    if (holder == me) {
        const glm::vec3 toGoal = goal->Position() - me->Position();
        if (glm::length(toGoal) <= kShootingDistance && now - _lastShot > kBetweenAttempts) {
            const IReadOnlyTeam* them = locator->GetOppositionTeam(side);
            const IReadOnlyGoalKeeper* keeper = them != nullptr ? them->Goalkeeper() : nullptr;
            const float keeperZ = keeper != nullptr ? keeper->Position().z : 0.0f;
            _aim = {0, keeperZ > 0 ? -0.6f : 0.6f};  // the stick's y aims along z, across the goal
            _hands.Shoot(InputActionPhase::Started, _aim);
            _charging = true;
            _chargeStart = now;
        }
        const float out = goal->Position().x >= 0 ? -kCarryOut : kCarryOut;
        Stick(glm::vec3(goal->Position().x + out, 0, 0) - me->Position());
        return;
    }
    Stick(ball->Position() - me->Position());
    if (holder != nullptr && holder->TeamSide() != side && holder->AsSoccerPlayer() != nullptr &&
        glm::distance(holder->Position(), me->Position()) < kTackleDistance &&
        now - _lastTackle > kBetweenAttempts) {
        _hands.Tackle(InputActionPhase::Started);
        _tackling = true;
    }
}

void ScriptedPerson::Stick(glm::vec3 towards) {
    const glm::vec2 flat(towards.x, towards.z);
    const float length = glm::length(flat);
    _hands.Stick(length > 0.3f ? flat / length : glm::vec2(0));  // up the stick runs towards +z
}

}  // namespace orvo::ai
