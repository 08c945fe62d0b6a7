// Turns the mouse and touches into pointer events on the widgets under them, and keeps the selected object.
// The press goes to the topmost graphic under the pointer (canvas groups may let pointers through) and up
// its parents to the first that takes it; the drag and the release go to the objects that took the press,
// wherever the pointer is by then.
#pragma once
#include <map>

#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"

namespace orvo {

class InputSystem;
class Graphic;

enum class PointerPhase { Down, Move, Up };

class UiEventSystem : public Behaviour {
public:
    /// The event system of the running program: the last one enabled.
    static UiEventSystem* Current();

    SceneObject* CurrentSelected() const { return _selected.Get(); }
    void SetSelected(SceneObject* object) { _selected = Ref<SceneObject>(object); }
    /// Selects `object` (null: nothing) in the current event system, when there is one.
    static void SelectObject(SceneObject* object) {
        if (UiEventSystem* current = Current())
            current->SetSelected(object);
    }

    void SetInputSystem(InputSystem* system) { _system = system; }
    /// One pointer's change, in window pixels: what Update feeds from the mouse and the touches.
    void ProcessPointer(std::int64_t pointerId, PointerPhase phase, glm::vec2 screen);
    /// The topmost graphic under a window point, or null.
    Graphic* Raycast(glm::vec2 screen, Canvas** canvas = nullptr) const;

    /// Before the player input, so on-screen controls write their values in the same frame.
    int ExecutionOrder() const override { return -100; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ReadMouse(InputSystem& system);
    void ReadTouches(InputSystem& system);

    InputSystem* _system = nullptr;
    Ref<SceneObject> _selected;
    std::map<std::int64_t, PointerEventData> _pointers;
    glm::vec2 _lastMouse{0};

    ORVO_TYPE(UiEventSystem, Behaviour);
};

}  // namespace orvo
