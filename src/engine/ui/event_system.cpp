#include "engine/ui/event_system.h"

#include <functional>

#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_geometry.h"

namespace orvo {
namespace {

std::vector<UiEventSystem*>& Enabled() {
    static std::vector<UiEventSystem*> systems;
    return systems;
}

void CollectGraphics(SceneObject& object, std::vector<Graphic*>& out) {
    if (!object.IsActiveSelf())
        return;
    for (const auto& component : object.Components()) {
        if (auto* graphic = dynamic_cast<Graphic*>(component.get());
            graphic && !graphic->IsDestroyed() && graphic->IsActiveAndEnabled())
            out.push_back(graphic);
    }
    for (const auto& child : object.Children())
        CollectGraphics(*child, out);
}

/// The first object from `start` up that has a live, enabled component of type H.
template <typename H>
std::pair<SceneObject*, H*> FindHandler(SceneObject* start) {
    for (SceneObject* at = start; at != nullptr; at = at->Parent()) {
        for (const auto& component : at->Components()) {
            auto* handler = dynamic_cast<H*>(component.get());
            if (!handler || component->IsDestroyed())
                continue;
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get()); behaviour && !behaviour->IsActiveAndEnabled())
                continue;
            return {at, handler};
        }
    }
    return {nullptr, nullptr};
}

template <typename H>
H* HandlerOn(SceneObject* object) {
    if (!object || !object->IsActiveInHierarchy())
        return nullptr;
    auto [found, handler] = FindHandler<H>(object);
    return found == object ? handler : nullptr;
}

}  // namespace

ORVO_REGISTER(UiEventSystem) {}

UiEventSystem* UiEventSystem::Current() { return Enabled().empty() ? nullptr : Enabled().back(); }

void UiEventSystem::OnEnable() { Enabled().push_back(this); }

void UiEventSystem::OnDisable() {
    std::erase(Enabled(), this);
    // Whoever holds a press hears its end, so that nothing stays pressed.
    auto pointers = std::move(_pointers);
    _pointers.clear();
    for (auto& [id, event] : pointers) {
        if (auto* handler = HandlerOn<IPointerUpHandler>(event.pointerPress.Get()))
            handler->OnPointerUp(event);
    }
}

void UiEventSystem::Update() {
    InputSystem* system = _system ? _system : InputSystem::Main();
    if (!system)
        return;
    // A handler may destroy this event system or unload every scene: it stays until the pointers are read.
    const Held alive = Hold();
    ReadMouse(*system);
    ReadTouches(*system);
}

void UiEventSystem::ReadMouse(InputSystem& system) {
    Mouse& mouse = system.GetMouse();
    glm::vec2 position = mouse.Position();
    if (mouse.WasPressedThisFrame(MouseButton::Left))
        ProcessPointer(-1, PointerPhase::Down, position);
    if (mouse.IsPressed(MouseButton::Left) && position != _lastMouse)
        ProcessPointer(-1, PointerPhase::Move, position);
    if (mouse.WasReleasedThisFrame(MouseButton::Left) || (!mouse.IsPressed(MouseButton::Left) && _pointers.count(-1)))
        ProcessPointer(-1, PointerPhase::Up, position);
    _lastMouse = position;
}

void UiEventSystem::ReadTouches(InputSystem& system) {
    Touchscreen* screen = system.GetTouchscreen();
    if (!screen)
        return;
    std::vector<Touch> touches = screen->Touches();  // handlers may run a frame of their own
    for (const Touch& touch : touches) {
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

Graphic* UiEventSystem::Raycast(glm::vec2 screen, Canvas** hitCanvas) const {
    auto canvases = Canvas::Active();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        std::vector<Graphic*> graphics;
        CollectGraphics(canvas->GetSceneObject(), graphics);
        glm::vec2 point = canvas->ScreenToCanvas(screen);
        for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
            Graphic* graphic = *g;
            RectTransform* rect = graphic->GetRect();
            if (!graphic->raycastTarget || !rect || !CanvasGroup::EffectiveBlocksRaycasts(graphic->GetSceneObject()))
                continue;
            if (UiGeometry::Contains(UiGeometry::CanvasRect(*rect), point)) {
                if (hitCanvas)
                    *hitCanvas = canvas;
                return graphic;
            }
        }
    }
    return nullptr;
}

void UiEventSystem::ProcessPointer(std::int64_t pointerId, PointerPhase phase, glm::vec2 screen) {
    if (phase == PointerPhase::Down) {
        PointerEventData event;
        event.pointerId = pointerId;
        event.position = event.pressPosition = screen;
        Graphic* hit = Raycast(screen, &event.canvas);
        SceneObject* start = hit ? &hit->GetSceneObject() : nullptr;
        auto [pressObject, down] = FindHandler<IPointerDownHandler>(start);
        auto [dragObject, drag] = FindHandler<IDragHandler>(start);
        event.pointerPress = Ref<SceneObject>(pressObject ? pressObject : FindHandler<IPointerUpHandler>(start).first);
        event.pointerDrag = Ref<SceneObject>(dragObject);
        if (!pressObject && !dragObject)
            SetSelected(nullptr);
        _pointers[pointerId] = event;
        if (down)
            down->OnPointerDown(event);  // a copy: the handler may end the event system's pointers
        return;
    }
    auto it = _pointers.find(pointerId);
    if (it == _pointers.end())
        return;
    PointerEventData event = it->second;
    event.delta = screen - event.position;
    event.position = screen;
    if (phase == PointerPhase::Move) {
        it->second = event;
        if (auto* drag = HandlerOn<IDragHandler>(event.pointerDrag.Get()))
            drag->OnDrag(event);
        return;
    }
    _pointers.erase(it);
    if (auto* up = HandlerOn<IPointerUpHandler>(event.pointerPress.Get()))
        up->OnPointerUp(event);
}

}  // namespace orvo
