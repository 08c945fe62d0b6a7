// A scripted person's hands on the keyboard and mouse of the window: the stick as the movement keys (W, A,
// S, D; up runs towards +z), Shoot as the right button held and dragged the aim's way, Tackle as Space, all
// queued as the window's own events, so they take the path a person's keys take (bindings, control scheme,
// input actions).
#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "match/ai_wiring/scripted_person.h"

namespace orvo::ai {

class KeyboardMouseHands final : public ScriptedPerson::Hands {
public:
    /// `windowId` 0: the window with the keyboard's focus (else the first), looked up on each event.
    /// `pointer` is where the right button goes down, in window pixels; away from the on-screen buttons.
    explicit KeyboardMouseHands(std::uint32_t windowId = 0, glm::ivec2 pointer = {640, 360})
        : _windowId(windowId), _pointer(pointer) {}
    ~KeyboardMouseHands() override;

    void Stick(glm::vec2 direction) override;
    void Shoot(InputActionPhase phase, glm::vec2 aim) override;
    void Tackle(InputActionPhase phase) override;

    /// Lets go of every key and button held.
    void Release();

    /// Key and button presses queued so far.
    int Presses() const { return _presses; }
    /// Whether a movement key is held.
    bool Moving() const { return _held[0] || _held[1] || _held[2] || _held[3]; }

    /// Window pixels of drag for a full aim (the mouse's drag reads up to this far).
    static constexpr float kDragPixels = 100;

private:
    std::uint32_t Window() const;
    void Hold(int key, bool down);

    std::uint32_t _windowId;
    glm::ivec2 _pointer;
    bool _held[4] = {};  // W, A, S, D
    bool _shooting = false, _dragPending = false, _tackling = false;
    glm::ivec2 _dragTo{0};
    int _presses = 0;
};

/// A scripted person on the window's keyboard and mouse: he plays in open play and lets go of everything
/// outside it.
class KeyboardPerson {
public:
    explicit KeyboardPerson(std::uint32_t windowId = 0, glm::ivec2 pointer = {640, 360})
        : _hands(windowId, pointer) {}
    KeyboardPerson(const KeyboardPerson&) = delete;
    KeyboardPerson& operator=(const KeyboardPerson&) = delete;

    /// One frame, before the window's events are pumped; `now` in seconds of a steady clock.
    void Frame(bool openPlay, double now);
    int ShotsTaken() const { return _person.ShotsTaken(); }

    /// Counts what of his play reaches the match through `input` (the window's gameplay input, which must
    /// outlive him): the shots it raises, and the frames its stick moves while he holds a movement key.
    void Watch(GameplayPlayerInput& input);
    /// What he did and what of it the match heard, for the log.
    std::string Report() const;

private:
    KeyboardMouseHands _hands;
    ScriptedPerson _person{_hands};
    GameplayPlayerInput* _watched = nullptr;
    Disposable _shotHeard;
    int _shotsHeard = 0, _framesMoving = 0, _framesMoved = 0;
};

}  // namespace orvo::ai
