/*
 * Turns mouse and touch readings into pointer events on scene objects. Update reads the mouse,
 * then the touches, then navigation; the readers reduce pointers to Down, Move and Up calls of
 * ProcessPointer, which lead to Press, Drag and Release. A held press lives in _pointers under its
 * id, -1 for the mouse and for the unified pointer, while _hover keeps the mouse between presses.
 * Handlers run in the middle of these steps and may change that state, so the steps work on copies
 * of the event and look the pointer up again before writing it back.
 */
#include "engine/ui/event_system.h"

#include <optional>

#include <algorithm>

#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_execution.h"
#include "engine/ui/graphic.h"
#include "engine/ui/masks.h"
#include "engine/ui/ui_geometry.h"

namespace orvo {
namespace {

// Kept in the order of enabling: the last entry is the current system, and when it leaves, the one
// enabled before it takes over.
std::vector<UiEventSystem*>& Enabled() {
    // Never destroyed: objects a static owns may leave their scenes during exit() after it.
    static auto* systems = new std::vector<UiEventSystem*>();
    return *systems;
}

// Collects parents before children and siblings in order: a panel with children A and B gives
// panel, A, B, and Raycast, walking backwards, tries B first. `root` exempts the canvas's own
// object from the nested canvas test, as a canvas with overrideSorting would otherwise collect
// nothing of its own.
void CollectGraphics(SceneObject& object, std::vector<Graphic*>& out, bool root = true) {
    // Testing the object's own flag is enough below the root, because an inactive parent has
    // already ended the recursion.
    if (!object.IsActiveSelf())
        return;
    // A nested canvas that is disabled or does not override the order is walked through like a
    // plain object.
    if (Canvas* nested = object.GetComponent<Canvas>();
        !root && nested && nested->IsActiveAndEnabled() && nested->overrideSorting)
        return;  // takes pointers at its own order
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get());
            graphic && !graphic->IsDestroyed() && graphic->IsActiveAndEnabled())
            out.push_back(graphic);
    }
    for (const auto& child : object.Children())
        CollectGraphics(*child, out, false);
}

/// `object` and its parents, nearest first.
std::vector<SceneObject*> Chain(SceneObject* object) {
    std::vector<SceneObject*> chain;
    for (SceneObject* at = object; at != nullptr; at = at->Parent())
        chain.push_back(at);
    return chain;
}

bool IsDrag(const SceneObject* object) {
    return UiEvents::CanHandle<IDragHandler>(object);
}

}  // namespace

ORVO_REGISTER(UiEventSystem) {
    type.Field("dragThreshold", &UiEventSystem::dragThreshold)
        .Field("moveRepeatDelay", &UiEventSystem::moveRepeatDelay)
        .Field("moveRepeatRate", &UiEventSystem::moveRepeatRate)
        .Field("sendNavigationEvents", &UiEventSystem::sendNavigationEvents)
        .Field("firstSelected", &UiEventSystem::firstSelected)
        .Field("pointerBehaviour", &UiEventSystem::pointerBehaviour);
}

UiEventSystem* UiEventSystem::Current() {
    return Enabled().empty() ? nullptr : Enabled().back();
}

void UiEventSystem::OnEnable() {
    Enabled().push_back(this);
}

void UiEventSystem::OnDisable() {
    // Leaves the list before the handlers below run, so that one asking for Current() gets another
    // event system or null, not the one being disabled.
    std::erase(Enabled(), this);
    CancelPointers();
    Hover(_hover, nullptr);
}

void UiEventSystem::SetPointerBehaviour(PointerBehaviour behaviour) {
    if (behaviour == pointerBehaviour)
        return;
    // Cancelling comes first: it ends the presses while the old behaviour still holds, and it
    // empties _ignoredFingers, which would wipe the fingers inserted below if it ran after them.
    CancelPointers();
    pointerBehaviour = behaviour;
    // The fingers down now pressed under the old behaviour: they press nothing again until lifted.
    InputSystem* system = _system ? _system : InputSystem::Main();
    // A finger in its Ended phase is left out, since entries are removed by an Ended reading; one
    // added after that reading could stay and silence a later touch with the same id.
    if (Touchscreen* screen = system ? system->GetTouchscreen() : nullptr)
        for (const Touch& touch : screen->Touches())
            if (touch.phase != TouchPhase::Ended)
                _ignoredFingers.insert(touch.fingerId);
}

// Ends each held press with a pointer up, and an end of drag if it was dragging, but sends neither
// click nor drop.
void UiEventSystem::CancelPointers() {
    // Whoever holds a press hears its end, so that nothing stays pressed or dragged.
    auto pointers = std::move(_pointers);
    // A moved-from map is valid but not guaranteed to be empty. Handlers called below must find no
    // pointers here, or a nested cancel would release the same press twice.
    _pointers.clear();
    _unifiedFinger.reset();
    _ignoredFingers.clear();
    for (auto& [id, event] : pointers) {
        UiEvents::Execute<IPointerUpHandler>(event.pointerPress.Get(),
                                             [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
        if (event.dragging)
            UiEvents::Execute<IEndDragHandler>(event.pointerDrag.Get(),
                                               [&](IEndDragHandler& h) { h.OnEndDrag(event); });
    }
}

void UiEventSystem::Update() {
    InputSystem* system = _system ? _system : InputSystem::Main();
    if (!system)
        return;
    // A handler may destroy this event system or unload every scene: it stays until the pointers are read.
    const Held alive = Hold();
    // The mouse goes before the touches, so a button and a finger pressed in the same frame give
    // the unified pointer to the mouse.
    ReadMouse(*system);
    ReadTouches(*system);
    ReadNavigation(*system);
    // Read after the navigation, so an object selected in this very frame already hears the
    // update.
    if (SceneObject* selected = CurrentSelected()) {
        BaseEventData event;
        event.selectedObject = _selected;
        UiEvents::Execute<IUpdateSelectedHandler>(
            selected, [&](IUpdateSelectedHandler& h) { h.OnUpdateSelected(event); });
    }
}

void UiEventSystem::ReadMouse(InputSystem& system) {
    Mouse& mouse = system.GetMouse();
    glm::vec2 position = mouse.Position();
    if (_unifiedFinger) {  // a finger holds the one pointer: the mouse waits
        // Kept current while waiting, so that mouse travel during the touch does not show up as a
        // Move once the finger lifts.
        _lastMouse = position;
        return;
    }
    // Down, Move and Up go in this order, so a button pressed and released within one frame still
    // makes a full click. Down already takes the new position, so a Move following it in the same
    // frame has a delta of zero.
    if (mouse.WasPressedThisFrame(MouseButton::Left))
        ProcessPointer(-1, PointerPhase::Down, position);
    if (position != _lastMouse)
        ProcessPointer(-1, PointerPhase::Move, position);
    // The second condition ends a press whose release frame was not seen: the button is up, yet
    // pointer -1 is still held.
    if (mouse.WasReleasedThisFrame(MouseButton::Left) ||
        (!mouse.IsPressed(MouseButton::Left) && _pointers.count(-1)))
        ProcessPointer(-1, PointerPhase::Up, position);
    if (mouse.ScrollThisFrame() != glm::vec2(0))
        ProcessScroll(position, mouse.ScrollThisFrame());
    _lastMouse = position;
}

void UiEventSystem::ReadTouches(InputSystem& system) {
    Touchscreen* screen = system.GetTouchscreen();
    if (!screen)
        return;
    std::vector<Touch> touches = screen->Touches();  // handlers may run a frame of their own
    if (pointerBehaviour == PointerBehaviour::SingleUnifiedPointer) {
        ReadUnifiedTouches(touches);
        return;
    }
    for (const Touch& touch : touches) {
        if (pointerBehaviour != PointerBehaviour::SingleMouseAndEachTouch)
            return;  // a handler switched the behaviour: the next frame reads the fingers its way
        if (_ignoredFingers.count(touch.fingerId) != 0) {
            if (touch.phase == TouchPhase::Ended)
                _ignoredFingers.erase(touch.fingerId);
            continue;
        }
        // Taken before any Down is sent. A finger first seen as Ended is untracked, so it gets
        // Down and then Up below, a whole tap in one reading; a finger first seen as Moved gets
        // only Down.
        bool tracked = _pointers.count(touch.fingerId) != 0;
        if (!tracked && touch.phase != TouchPhase::Ended)
            ProcessPointer(touch.fingerId, PointerPhase::Down, touch.position);
        else if (tracked && touch.phase == TouchPhase::Moved)
            ProcessPointer(touch.fingerId, PointerPhase::Move, touch.position);
        if (touch.phase == TouchPhase::Ended) {
            if (!tracked)
                ProcessPointer(touch.fingerId, PointerPhase::Down, touch.position);
            ProcessPointer(touch.fingerId, PointerPhase::Up, touch.position);
        }
    }
}

// The first finger that is not ignored takes pointer -1, unless the mouse holds it. Others are
// ignored until they lift themselves: if finger 7 lands while finger 4 holds the pointer, 7 still
// presses nothing after 4 has gone.
void UiEventSystem::ReadUnifiedTouches(const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        if (pointerBehaviour != PointerBehaviour::SingleUnifiedPointer)
            return;  // a handler switched the behaviour: the next frame reads the fingers its way
        const bool ended = touch.phase == TouchPhase::Ended;
        if (_ignoredFingers.count(touch.fingerId) != 0) {
            if (ended)
                _ignoredFingers.erase(touch.fingerId);
            continue;
        }
        if (!_unifiedFinger) {
            if (_pointers.count(-1) != 0) {  // the mouse holds the pointer
                // An ended finger is not added, because no further reading of it would take it out
                // again.
                if (!ended)
                    _ignoredFingers.insert(touch.fingerId);
                continue;
            }
            // Set before the Down, because Press looks at it to start from a blank event instead
            // of the mouse's hover.
            _unifiedFinger = touch.fingerId;
            ProcessPointer(-1, PointerPhase::Down, touch.position);
        } else if (touch.fingerId != *_unifiedFinger) {
            if (!ended)
                _ignoredFingers.insert(touch.fingerId);
            continue;
        } else if (touch.phase == TouchPhase::Moved) {
            ProcessPointer(-1, PointerPhase::Move, touch.position);
        }
        // A handler may have switched the behaviour or ended the pointers meanwhile.
        if (ended && _unifiedFinger == touch.fingerId) {
            ProcessPointer(-1, PointerPhase::Up, touch.position);
            // Let go only after the Up: Release reads it to tell a lifted finger, which leaves
            // what it touched, from the mouse, which goes on hovering.
            _unifiedFinger.reset();
        }
    }
}

namespace {

/// The process-wide canvas size set to one canvas's for a while, and back.
struct CanvasSizeScope {
    // Saves the old size before setting the new one, so scopes nest: Raycast may run inside the
    // scope of a pressed canvas and gives that canvas's size back when it returns.
    explicit CanvasSizeScope(glm::vec2 size) : saved(RectTransform::CanvasSize()) { RectTransform::SetCanvasSize(size); }
    ~CanvasSizeScope() { RectTransform::SetCanvasSize(saved); }
    // A copy would restore the size a second time, at some other moment.
    CanvasSizeScope(const CanvasSizeScope&) = delete;
    CanvasSizeScope& operator=(const CanvasSizeScope&) = delete;
    glm::vec2 saved;
};

}  // namespace

// Tries canvases and their graphics from last to first and returns the first that passes every
// test. `hitCanvas` is written on a hit alone; after a miss it holds what the caller put there.
Graphic* UiEventSystem::Raycast(glm::vec2 screen, Canvas** hitCanvas) const {
    auto canvases = Canvas::Active();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        // Rectangles lay out in the size of the canvas they are on, not in that of the canvas drawn last.
        const CanvasSizeScope size(canvas->Size());
        std::vector<Graphic*> graphics;
        CollectGraphics(canvas->GetSceneObject(), graphics);
        glm::vec2 point = canvas->ScreenToCanvas(screen);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            RectTransform* rect = graphic->GetRect();
            // A graphic failing here does not block the pointer: the search goes on to what lies
            // beneath it.
            if (!graphic->raycastTarget || !rect ||
                !CanvasGroup::EffectiveBlocksRaycasts(graphic->GetSceneObject()))
                continue;
            if (UiGeometry::Contains(UiGeometry::CanvasRect(*rect), point) &&
                UiMasks::PassesMasks(graphic->GetSceneObject(), point)) {
                if (hitCanvas)
                    *hitCanvas = canvas;
                return graphic;
            }
        }
    }
    return nullptr;
}

SceneObject* UiEventSystem::ObjectUnder(glm::vec2 screen, Canvas** canvas) const {
    Graphic* hit = Raycast(screen, canvas);
    return hit ? &hit->GetSceneObject() : nullptr;
}

bool UiEventSystem::IsPointerOverWidget(std::int64_t pointerId) const {
    auto it = _pointers.find(pointerId);
    // A held pointer answers from its own event. Without a press only the mouse can be over
    // something, so a finger that is not down gives false.
    if (it != _pointers.end())
        return it->second.pointerEnter.Get() != nullptr;
    return pointerId == -1 && _hover.pointerEnter.Get() != nullptr;
}

// Sends exits to the objects only the old chain has and enters to those only the new one has,
// nearest first in both. Moving between two buttons of one panel exits the first and enters the
// second, while the panel hears nothing.
void UiEventSystem::Hover(PointerEventData& event, SceneObject* over) {
    SceneObject* previous = event.pointerEnter.Get();
    if (previous == over)
        return;
    std::vector<SceneObject*> oldChain = Chain(previous), newChain = Chain(over);
    // Refs, not pointers: an exit handler may destroy what the next one is.
    std::vector<Ref<SceneObject>> exits, enters;
    for (SceneObject* at : oldChain)
        if (std::find(newChain.begin(), newChain.end(), at) == newChain.end())
            exits.emplace_back(at);
    for (SceneObject* at : newChain)
        if (std::find(oldChain.begin(), oldChain.end(), at) == oldChain.end())
            enters.emplace_back(at);
    // Set before the handlers run, so that a nested call for the same event and object returns
    // early instead of sending everything again.
    event.pointerEnter = Ref<SceneObject>(over);
    for (auto& at : exits)
        UiEvents::Execute<IPointerExitHandler>(at.Get(),
                                               [&](IPointerExitHandler& h) { h.OnPointerExit(event); });
    for (auto& at : enters)
        UiEvents::Execute<IPointerEnterHandler>(at.Get(),
                                                [&](IPointerEnterHandler& h) { h.OnPointerEnter(event); });
}

void UiEventSystem::ProcessPointer(std::int64_t pointerId, PointerPhase phase, glm::vec2 screen) {
    if (phase == PointerPhase::Down) {
        Press(pointerId, screen);
        return;
    }
    auto it = _pointers.find(pointerId);
    // Without a held press only a mouse Move counts, as hovering. An Up for a pointer that was
    // cancelled meanwhile is dropped here.
    if (it == _pointers.end()) {
        if (pointerId == -1 && phase == PointerPhase::Move) {
            _hover.position = screen;
            Hover(_hover, ObjectUnder(screen, &_hover.canvas));
        }
        return;
    }
    // A copy, because a handler may cancel the pointers and remove the map entry while the event
    // is in use.
    PointerEventData event = it->second;
    std::optional<CanvasSizeScope> size;
    if (event.canvas != nullptr)
        size.emplace(event.canvas->Size());  // its handlers measure in the pressed canvas
    // Measured from the last position, not from the press: from (100, 50) to (104, 47) the delta
    // is (4, -3).
    event.delta = screen - event.position;
    event.position = screen;
    if (phase == PointerPhase::Move) {
        Drag(event);
        // Written back only if the entry still exists; storing it regardless would revive a
        // pointer that a handler has cancelled.
        if (auto again = _pointers.find(pointerId); again != _pointers.end())
            again->second = event;
        return;
    }
    // Removed before the release handlers run, so that one which cancels the pointers does not
    // cause a second pointer up. No handler has run since the lookup, so the iterator is still
    // valid.
    _pointers.erase(it);
    Release(std::move(event));
}

void UiEventSystem::Press(std::int64_t pointerId, glm::vec2 screen) {
    // The mouse starts from its hover event, so what it is already over is not entered again; a
    // finger starts blank and enters everything.
    PointerEventData event = pointerId == -1 && !_unifiedFinger ? _hover : PointerEventData{};
    event.pointerId = pointerId;
    event.position = event.pressPosition = screen;
    event.delta = glm::vec2(0);
    event.dragging = false;
    event.eligibleForClick = true;
    event.useDragThreshold = true;
    SceneObject* over = ObjectUnder(screen, &event.canvas);
    std::optional<CanvasSizeScope> size;
    if (event.canvas != nullptr)
        size.emplace(event.canvas->Size());  // its handlers measure in the pressed canvas
    Hover(event, over);  // a finger enters what it touches
    // A press elsewhere than on the selected object's selectable takes the selection away.
    if (UiEvents::FindHandler<ISelectHandler>(over) != CurrentSelected())
        SetSelectedGameObject(nullptr);
    Ref<SceneObject> hit(over);
    // Each search goes all the way up before the next begins, so a parent with a down handler wins
    // over a nearer object that only takes clicks. The fallbacks matter because Release clicks
    // only an object recorded as pressed.
    SceneObject* press = UiEvents::FindHandler<IPointerDownHandler>(hit.Get());
    if (!press)
        press = UiEvents::FindHandler<IPointerClickHandler>(hit.Get());
    if (!press)
        press = UiEvents::FindHandler<IPointerUpHandler>(hit.Get());
    event.pointerPress = Ref<SceneObject>(press);
    // Looked up apart from the press, so it may be another object: a button takes the press while
    // the list around it takes the drag.
    event.pointerDrag = Ref<SceneObject>(UiEvents::FindHandler<IDragHandler>(hit.Get()));
    UiEvents::Execute<IInitializePotentialDragHandler>(
        event.pointerDrag.Get(),
        [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(event); });
    // Stored before the down handlers run, so if one of them cancels the pointers, this press is
    // found and hears its release.
    _pointers[pointerId] = event;
    // A copy: the handler may end the event system's pointers.
    UiEvents::Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
}

void UiEventSystem::Drag(PointerEventData& event) {
    // No canvas is asked for: the event keeps the canvas it was pressed on, wherever the pointer
    // goes.
    Hover(event, ObjectUnder(event.position, nullptr));
    SceneObject* drag = event.pointerDrag.Get();
    if (!drag || !IsDrag(drag))
        return;
    if (!event.dragging) {
        // An object without a begin handler skips the threshold and drags from the first Move.
        bool legacy = !UiEvents::CanHandle<IBeginDragHandler>(drag);
        // The straight distance from the press point, not the path travelled. With a threshold of
        // 10, an offset of (6, 8) is exactly 10 and begins the drag, while (6, 7), about 9.2,
        // waits.
        float moved = glm::length(event.position - event.pressPosition);
        if (!legacy && event.useDragThreshold && moved < dragThreshold)
            return;
        event.dragging = true;
        UiEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(event); });
        // What was pressed and is not what drags hears its release now: a list scrolled by a drag that
        // started on one of its buttons does not click it.
        if (SceneObject* press = event.pointerPress.Get(); press && press != event.pointerDrag.Get()) {
            UiEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
            event.pointerPress = Ref<SceneObject>();
        }
        // Stays false for the rest of the press, so returning to the pressed object does not make
        // a click.
        event.eligibleForClick = false;
    }
    // Fetched again, since the begin handler may have destroyed the object. The first OnDrag comes
    // in the same Move as OnBeginDrag.
    UiEvents::Execute<IDragHandler>(event.pointerDrag.Get(), [&](IDragHandler& h) { h.OnDrag(event); });
}

// The order is up, click, drop, end of drag, then hover. Objects are held as Refs and fetched anew
// for each step, because any handler may destroy them.
void UiEventSystem::Release(PointerEventData event) {
    SceneObject* over = ObjectUnder(event.position, nullptr);
    Ref<SceneObject> overRef(over);
    Ref<SceneObject> press = event.pointerPress;
    UiEvents::Execute<IPointerUpHandler>(press.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
    SceneObject* clickTarget = UiEvents::FindHandler<IPointerClickHandler>(overRef.Get());
    // The nearest click handler under the pointer must be the very object that was pressed.
    // Testing the press for null keeps a press and release over nothing from matching as null with
    // null.
    if (event.eligibleForClick && press.Get() && clickTarget == press.Get())
        UiEvents::Execute<IPointerClickHandler>(press.Get(),
                                                [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
    if (event.dragging) {
        // The drop comes before the end of the drag, so the drop handler runs before the dragged
        // object is told that it is over.
        UiEvents::ExecuteHierarchy<IDropHandler>(overRef.Get(), [&](IDropHandler& h) { h.OnDrop(event); });
        UiEvents::Execute<IEndDragHandler>(event.pointerDrag.Get(),
                                           [&](IEndDragHandler& h) { h.OnEndDrag(event); });
    }
    if (event.pointerId == -1 && !_unifiedFinger) {
        // The mouse goes on hovering what it is over.
        _hover = event;
        // A hovering mouse holds nothing, and the next Press starts from this event.
        _hover.pointerPress = _hover.pointerDrag = Ref<SceneObject>();
        Hover(_hover, overRef.Get());
    } else {
        Hover(event, nullptr);  // a lifted finger leaves
    }
}

// Uses an event of its own, so scrolling leaves held presses and the hover unchanged. The nearest
// scroll handler up the parents takes it, such as a list when the wheel turns over one of its
// buttons.
void UiEventSystem::ProcessScroll(glm::vec2 screen, glm::vec2 delta) {
    PointerEventData event;
    event.position = screen;
    event.scrollDelta = delta;
    SceneObject* over = ObjectUnder(screen, &event.canvas);
    UiEvents::ExecuteHierarchy<IScrollHandler>(over, [&](IScrollHandler& h) { h.OnScroll(event); });
}

}  // namespace orvo
