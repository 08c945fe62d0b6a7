// A scripted person for the home side, playing through the gameplay input (the actions a device delivers:
// the stick, Shoot with its aim, Tackle): he runs at the ball, tackles an opponent who holds it near him,
// carries the ball towards the goal and, from about ten metres, holds Shoot to the sweet spot aimed into the
// corner away from the goalkeeper.
#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/actions/input_action.h"

namespace orvo {
class GameplayPlayerInput;
}

namespace orvo::ai {

class ScriptedPerson {
public:
    explicit ScriptedPerson(GameplayPlayerInput& input) : _input(input) {}

    /// One frame of open play, `now` in match seconds: reads the client's view of the match.
    void Play(double now);

    int ShotsTaken() const { return _shots; }

private:
    void Stick(glm::vec3 towards);
    void Send(void (GameplayPlayerInput::*callback)(const InputCallbackContext&), InputActionPhase phase,
              glm::vec2 value = glm::vec2(0));

    GameplayPlayerInput& _input;
    bool _charging = false, _tackling = false;
    double _chargeStart = 0, _lastShot = -10, _lastTackle = -10;
    glm::vec2 _aim{0};
    int _shots = 0;
};

}  // namespace orvo::ai
