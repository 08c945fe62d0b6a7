/*
 * Moves a content rectangle behind a viewport by writing its anchored position, in answer to
 * drags, wheel steps, normalised positions and leftover speed. Each of these ends in
 * SetContentAnchoredPosition, which holds locked axes still and reports the change through Notify.
 * ContentBounds puts both rectangles into viewport space, and CalculateOffset uses that to tell
 * how far the content lies past an edge. While a drag runs, OnDrag places the content and
 * LateUpdate only measures its speed; afterwards LateUpdate spends that speed on gliding or
 * springing back.
 */
#include "engine/ui/widgets/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/smooth_damp.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/ui_geometry.h"

namespace orvo {
namespace {

/// How far content dragged `overStretching` units past its edge shows: less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0)
        return 0;
    // The result keeps the sign of the input and stays below viewSize however far the drag goes.
    // With a view of 200, a pull of 100 shows as (1 - 1 / 1.275) * 200, about 43.
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

ORVO_REGISTER(ScrollRect) {
    type.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* view = viewport.Get())
        return view;
    return GetSceneObject().GetComponent<RectTransform>();
}

glm::vec2 ScrollRect::ViewSize() const {
    RectTransform* view = Viewport();
    return view ? view->Rect().size : glm::vec2(0);
}

UiRect ScrollRect::ContentBounds() const {
    RectTransform* view = Viewport();
    RectTransform* inner = content.Get();
    if (!view || !inner)
        return UiRect{};
    // Both rectangles are read in canvas space, then shifted and divided by the viewport's scale,
    // so that sizes compare directly with ViewSize. The floor on the scale keeps a viewport scaled
    // to zero from dividing by zero.
    UiGeometry::Space space = UiGeometry::CanvasSpace(*view);
    UiRect rect = UiGeometry::CanvasRect(*inner);
    glm::vec2 scale = glm::max(glm::abs(space.scale), glm::vec2(1e-6f));
    UiRect bounds{(rect.position - space.origin) / scale, rect.size / scale};
    // Content smaller than the view counts as the view's size, placed by its pivot.
    glm::vec2 viewSize = ViewSize();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = viewSize[axis] - bounds.size[axis];
        if (excess > 0) {
            // The widened bounds keep the edge or centre that the pivot names. In a view of 200,
            // content 100 wide at 0 with pivot 0 gives a centre of 50 + 50 = 100, so the bounds
            // run from 0 to 200 and content resting on its pivot side needs no correction.
            float centre =
                bounds.position[axis] + bounds.size[axis] * 0.5f - excess * (inner->pivot[axis] - 0.5f);
            bounds.size[axis] = viewSize[axis];
            bounds.position[axis] = centre - viewSize[axis] * 0.5f;
        }
    }
    return bounds;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0);
    if (movementType == MovementType::Unrestricted)
        return offset;
    UiRect bounds = ContentBounds();
    glm::vec2 view = ViewSize();
    const bool enabled[] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis])
            continue;
        float min = bounds.position[axis] + delta[axis], max = min + bounds.size[axis];
        // The view spans 0 to view[axis], so a low edge above 0 or a high edge below the view's
        // size leaves a gap. Content 500 wide at -350 in a view of 200 ends at 150 and gets an
        // offset of 50. The 0.001 tolerance stops rounding noise from counting as overshoot and
        // keeping LateUpdate busy.
        float minOffset = 0 - min, maxOffset = view[axis] - max;
        if (minOffset < -0.001f)
            offset[axis] = minOffset;
        else if (maxOffset > 0.001f)
            offset[axis] = maxOffset;
    }
    return offset;
}

glm::vec2 ScrollRect::NormalizedPosition() const {
    UiRect bounds = ContentBounds();
    glm::vec2 view = ViewSize(), result(0);
    for (int axis = 0; axis < 2; ++axis) {
        // Content of 500 in a view of 200 hides 300, so a position of -150 reads as 0.5. With
        // nothing hidden there is no range to divide by, and the result is 1 or 0 by the side the
        // bounds lie on. Overshoot is not clamped here, so values below 0 or above 1 can occur.
        float hidden = bounds.size[axis] - view[axis];
        if (hidden <= 0.001f)
            result[axis] = 0 > bounds.position[axis] ? 1.0f : 0.0f;
        else
            result[axis] = (0 - bounds.position[axis]) / hidden;
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    RectTransform* inner = content.Get();
    if (!inner)
        return;
    UiRect bounds = ContentBounds();
    glm::vec2 view = ViewSize();
    glm::vec2 anchored = inner->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = bounds.size[axis] - view[axis];
        // Works out where the low edge should be and moves the anchor by the difference. With 300
        // hidden, 0.5 asks for -150, so content at -90 moves by -60. A non-finite input counts as
        // 0, and an axis with nothing hidden stays put.
        float wanted =
            -hidden * std::clamp(std::isfinite(position[axis]) ? position[axis] : 0.0f, 0.0f, 1.0f);
        if (hidden > 0)
            anchored[axis] += wanted - bounds.position[axis];
    }
    SetContentAnchoredPosition(anchored);
    // Without this a flick still running would carry the content away from the requested position
    // in the next LateUpdate.
    _velocity = glm::vec2(0);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalizedPosition({value, VerticalNormalizedPosition()});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalizedPosition({HorizontalNormalizedPosition(), value});
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* inner = content.Get();
    if (!inner)
        return;
    // A locked axis takes back its current value, so callers can pass both axes without checking
    // the flags.
    if (!horizontal)
        position.x = inner->anchoredPosition.x;
    if (!vertical)
        position.y = inner->anchoredPosition.y;
    if (position != inner->anchoredPosition) {
        inner->anchoredPosition = position;
        Notify();
    }
}

void ScrollRect::Notify() {
    glm::vec2 normalized = NormalizedPosition();
    if (normalized == _lastNotified)
        return;
    // Stored before the listeners run, so a listener that moves the content again is compared with
    // this value and a repeat of the same position ends the recursion.
    _lastNotified = normalized;
    auto keep = KeepAlive();
    onValueChanged.Invoke(normalized);
}

void ScrollRect::ScrollBy(glm::vec2 delta) {
    RectTransform* inner = content.Get();
    if (!inner)
        return;
    glm::vec2 position = inner->anchoredPosition + delta;
    // CalculateOffset expects a move relative to where the content is now, hence the subtraction.
    // The correction is added before the content is placed, so listeners do not see a position
    // past the edge.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - inner->anchoredPosition);
    SetContentAnchoredPosition(position);
}

std::optional<glm::vec2> ScrollRect::PointerInViewport(const PointerEventData& event) const {
    RectTransform* view = Viewport();
    return view ? UiGeometry::EventPointToLocalPoint(*view, event) : std::nullopt;
}

// Stops a glide before any drag begins, so content halts under the pointer.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    _velocity = glm::vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    auto local = PointerInViewport(event);
    if (!IsActiveAndEnabled() || !content.Get() || !local)
        return;
    // From the press, so that the threshold's travel is not lost.
    PointerEventData pressed = event;
    pressed.position = event.pressPosition;
    _pointerStart = PointerInViewport(pressed).value_or(*local);
    // OnDrag works from these two starting points instead of adding up steps, so rounding does not
    // build up and the content meets the same pointer offset again after an overshoot.
    _contentStart = content->anchoredPosition;
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    auto local = PointerInViewport(event);
    if (!_dragging || !IsActiveAndEnabled() || !content.Get() || !local)
        return;
    glm::vec2 position = _contentStart + (*local - _pointerStart);
    glm::vec2 offset = CalculateOffset(position - content->anchoredPosition);
    // This puts the content exactly at the edge. For elastic movement the loop below then lets
    // part of the excess back in: an offset of -100 in a view of 200 ends about 43 past the edge
    // instead of 100.
    position += offset;
    if (movementType == MovementType::Elastic) {
        glm::vec2 view = ViewSize();
        for (int axis = 0; axis < 2; ++axis)
            if (offset[axis] != 0)
                position[axis] -= RubberDelta(offset[axis], view[axis]);
    }
    SetContentAnchoredPosition(position);
}

// The velocity is left alone, since LateUpdate turns it into the flick.
void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& event) {
    if (!IsActiveAndEnabled() || !content.Get())
        return;
    glm::vec2 delta = event.scrollDelta;
    delta.y = -delta.y;  // a wheel turned away shows what lies above
    // With a single free axis the stronger of the two inputs drives it, so a plain vertical wheel
    // also scrolls a horizontal list. A delta of (0, -1) becomes (-1, 0), which moves the content
    // 40 units left at the default sensitivity.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0;
    } else if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = delta.y;
        delta.y = 0;
    }
    ScrollBy(delta * scrollSensitivity);
}

void ScrollRect::OnDisable() {
    _dragging = false;
    _velocity = glm::vec2(0);
}

void ScrollRect::LateUpdate() {
    RectTransform* inner = content.Get();
    if (!inner)
        return;
    float dt = Clock::Main().UnscaledDeltaTime();
    glm::vec2 offset = CalculateOffset(glm::vec2(0));
    if (!_dragging && dt > 0 && (offset != glm::vec2(0) || _velocity != glm::vec2(0))) {
        glm::vec2 position = inner->anchoredPosition;
        for (int axis = 0; axis < 2; ++axis) {
            // Axes are handled separately, so one can spring back while the other still glides.
            // The spring starts from the current velocity, which lets a flick run past the edge
            // before it returns.
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = _velocity[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, elasticity, dt);
                _velocity[axis] = std::abs(speed) < 1 ? 0.0f : speed;
            } else if (inertia) {
                // Raising the rate to the power dt makes the slowdown independent of frame rate:
                // at 0.135, a speed of 1000 falls to about 367 after half a second. Speeds below 1
                // unit a second become 0, so the glide ends instead of fading forever.
                _velocity[axis] *= std::pow(decelerationRate, dt);
                if (std::abs(_velocity[axis]) < 1)
                    _velocity[axis] = 0;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - inner->anchoredPosition);
        SetContentAnchoredPosition(position);
    }
    // The speed is blended over frames so that one jerky frame does not decide the flick. At dt
    // 0.02 the velocity moves a fifth of the way to the measured one, and from 0.1 up it takes it
    // whole. Holding the pointer still therefore drains the speed before release.
    if (_dragging && inertia && dt > 0) {
        glm::vec2 measured = (inner->anchoredPosition - _previousPosition) / dt;
        _velocity += (measured - _velocity) * std::min(dt * 10, 1.0f);
    }
    // Updated outside drags too, so the first measurement of a new drag does not include movement
    // made before it.
    _previousPosition = inner->anchoredPosition;
}

}  // namespace orvo
