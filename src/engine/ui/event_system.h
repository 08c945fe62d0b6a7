// Turns the mouse, touches, keys and gamepads into events on the widgets, and keeps the selected object.
//
// Pointers: how the mouse and the fingers become pointers is `pointerBehaviour`. The press goes to the topmost graphic under the pointer (canvas groups and masks may let
// pointers through) and up its parents to the first that takes it; the drag and the release go to the
// objects that took the press, wherever the pointer is by then. A mouse hovering raises enter and exit.
// The release over what was pressed is a click; a drag released over a drop handler drops there.
//
// Navigation: arrows, the d-pad and the left stick move the selection (first at once, then repeating
// while held); Enter or the gamepad's south button submit, Escape or its east button cancel. With nothing
// selected, the first navigation selects `firstSelected`.
#pragma once
#include <map>
#include <optional>
#include <set>

#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_behaviour.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/selection_events.h"

namespace orvo {

class InputSystem;
class Graphic;
struct Touch;

enum class PointerPhase { Down, Move, Up };

class UiEventSystem : public Behaviour {
public:
    /// Window pixels a press moves before its drag begins.
    float dragThreshold = 10;
    /// Seconds a held navigation input waits before it repeats, and then between repeats.
    float moveRepeatDelay = 0.5f;
    float moveRepeatRate = 0.1f;
    /// Whether keys and gamepads navigate, submit and cancel.
    bool sendNavigationEvents = true;
    /// Selected by the first navigation input while nothing is.
    Ref<SceneObject> firstSelected;
    PointerBehaviour pointerBehaviour = PointerBehaviour::SingleMouseAndEachTouch;

    /// Switches how pointers are tracked; a press held at the switch hears its release (no click), so
    /// nothing stays pressed or dragged, and its finger presses nothing more until lifted.
    void SetPointerBehaviour(PointerBehaviour behaviour);

    /// The event system of the running program: the last one enabled.
    static UiEventSystem* Current();

    SceneObject* CurrentSelected() const { return _selected.Get(); }
    /// Deselects the old object and selects the new one (null: nothing), each hearing it. A selection asked
    /// for while one is changing takes effect right after it.
    void SetSelectedGameObject(SceneObject* object);
    void SetSelected(SceneObject* object) { SetSelectedGameObject(object); }
    /// Selects `object` (null: nothing) in the current event system, when there is one.
    static void SelectObject(SceneObject* object) {
        if (UiEventSystem* current = Current())
            current->SetSelectedGameObject(object);
    }
    bool AlreadySelecting() const { return _selecting; }

    void SetInputSystem(InputSystem* system) { _system = system; }
    /// One pointer's change, in window pixels: what Update feeds from the mouse and the touches. A mouse
    /// moving with no button held is a hover (`Move` for an untracked pointer id -1).
    void ProcessPointer(std::int64_t pointerId, PointerPhase phase, glm::vec2 screen);
    /// A wheel turn over the window point, to the scroll handler under it.
    void ProcessScroll(glm::vec2 screen, glm::vec2 delta);
    /// A navigation input as keys or sticks give it: x right, y up. Repeats are the caller's affair.
    void ProcessMove(glm::vec2 moveVector);
    void ProcessSubmit();
    void ProcessCancel();
    /// The next reading of keys and sticks does nothing: the input that brought the focus back only shows
    /// it. A direction still held repeats after the repeat delay.
    void ConsumeNextNavigation() { _consumeNext = true; }
    /// The topmost graphic under a window point, or null.
    Graphic* Raycast(glm::vec2 screen, Canvas** canvas = nullptr) const;
    /// Whether a pointer is over a widget that takes pointers (the mouse's, or a finger's).
    bool IsPointerOverWidget(std::int64_t pointerId = -1) const;

    /// Before the player input, so on-screen controls write their values in the same frame.
    int ExecutionOrder() const override { return -100; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ReadMouse(InputSystem& system);
    void ReadTouches(InputSystem& system);
    void ReadUnifiedTouches(const std::vector<Touch>& touches);
    void CancelPointers();
    void ReadNavigation(InputSystem& system);
    void Press(std::int64_t pointerId, glm::vec2 screen);
    void Drag(PointerEventData& event);
    void Release(PointerEventData event);
    void Hover(PointerEventData& event, SceneObject* over);
    SceneObject* ObjectUnder(glm::vec2 screen, Canvas** canvas) const;

    InputSystem* _system = nullptr;
    Ref<SceneObject> _selected;
    bool _selecting = false;
    std::optional<Ref<SceneObject>> _pendingSelection;
    std::map<std::int64_t, PointerEventData> _pointers;
    PointerEventData _hover;  // the mouse while no button is held
    std::optional<std::int64_t> _unifiedFinger;  // the finger holding the unified pointer
    std::set<std::int64_t> _ignoredFingers;      // press nothing until lifted: touched while the unified
                                                 // pointer was held, or down at a change of behaviour
    glm::vec2 _lastMouse{-1};
    MoveDirection _heldDirection = MoveDirection::None;
    bool _consumeNext = false;
    double _nextMoveTime = 0;

    ORVO_TYPE(UiEventSystem, Behaviour);
};

}  // namespace orvo
