// A scripted person for the side of the local controlled footballer, playing through what a device delivers
// (the stick, Shoot with its aim, Tackle): he runs at the ball, tackles an opponent who holds it near him,
// carries the ball towards the goal and, from about ten metres, holds Shoot to the sweet spot aimed into the
// corner away from the goalkeeper. His hands are the gameplay input's callbacks, or a device's own events
// (scripted_keyboard.h: keys and the mouse, through the window's event queue).
#pragma once
#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/actions/input_action.h"

namespace orvo {
class GameplayPlayerInput;
}

namespace orvo::ai {

class ScriptedPerson {
public:
    /// What the person does with a device: the stick each frame, Shoot and Tackle by their phases.
    class Hands {
    public:
        virtual ~Hands() = default;
        /// Once a frame: the stick's direction (up runs towards +z, right towards +x), zero to stand.
        virtual void Stick(glm::vec2 direction) = 0;
        /// Started with the aim, Performed to shoot with it, Canceled to let the charge go.
        virtual void Shoot(InputActionPhase phase, glm::vec2 aim) = 0;
        /// Started, then Performed on a later frame.
        virtual void Tackle(InputActionPhase phase) = 0;
    };

    /// Plays through the gameplay input's own callbacks.
    explicit ScriptedPerson(GameplayPlayerInput& input);
    /// Plays through `hands`, which must outlive him.
    explicit ScriptedPerson(Hands& hands) : _hands(hands) {}

    /// One frame of open play, `now` in seconds of a steady clock: reads the client's view of the match.
    void Play(double now);

    int ShotsTaken() const { return _shots; }
    /// Play stopped (his hands let go of everything): a charge or tackle under way is over.
    void Interrupt() { _charging = _tackling = false; }

private:
    void Stick(glm::vec3 towards);

    std::unique_ptr<Hands> _own;
    Hands& _hands;
    bool _charging = false, _tackling = false;
    double _chargeStart = 0, _lastShot = -10, _lastTackle = -10;
    std::optional<double> _lastPlay;  // when he last played a frame
    glm::vec2 _aim{0};
    int _shots = 0;
};

}  // namespace orvo::ai
