// A viewport over a larger content rectangle that the player drags, flicks or scrolls with the wheel (or
// a stick sending scroll events). Elastic movement lets the content overshoot and springs it back;
// clamped movement stops at the edges; inertia carries a flick on, slowing by `decelerationRate` a second.
//
//   - type: ScrollRect
//     content: {ref: Viewport/Content, component: RectTransform}
//     viewport: {ref: Viewport, component: RectTransform}
//     horizontal: false
#pragma once
#include "engine/core/event.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"

namespace orvo {

enum class MovementType { Unrestricted, Elastic, Clamped };
ORVO_ENUM(MovementType, Unrestricted, Elastic, Clamped)

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    Ref<RectTransform> content;
    /// The visible window; this object's rectangle when not set.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    /// Seconds the elastic spring takes to bring overshooting content back.
    float elasticity = 0.1f;
    bool inertia = true;
    /// The share of its speed a flick keeps after one second.
    float decelerationRate = 0.135f;
    /// Canvas units a wheel step (or a full stick for one frame) scrolls.
    float scrollSensitivity = 40;
    /// Raised with the normalised position whenever the content moved.
    Event<glm::vec2> onValueChanged;

    /// 0 at the left or bottom, 1 at the right or top, per axis; 0 where the content fits the viewport.
    glm::vec2 NormalizedPosition() const;
    void SetNormalizedPosition(glm::vec2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value);
    void SetVerticalNormalizedPosition(float value);
    glm::vec2 Velocity() const { return _velocity; }
    void SetVelocity(glm::vec2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = glm::vec2(0); }
    bool IsDragging() const { return _dragging; }
    /// Moves the content by `delta` canvas units (clamped content stays inside).
    void ScrollBy(glm::vec2 delta);

    /// The content's rectangle in the viewport's own space (origin at the viewport's lower left).
    UiRect ContentBounds() const;
    glm::vec2 ViewSize() const;

    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    void OnScroll(PointerEventData& event) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;

    /// Moves the content to `position` (its anchored position) and reports the change.
    virtual void SetContentAnchoredPosition(glm::vec2 position);
    /// How far the content must move to lie within the movement's bounds after moving by `delta`.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    RectTransform* Viewport() const;

private:
    std::optional<glm::vec2> PointerInViewport(const PointerEventData& event) const;
    void Notify();

    bool _dragging = false;
    glm::vec2 _pointerStart{0};
    glm::vec2 _contentStart{0};
    glm::vec2 _velocity{0};
    glm::vec2 _previousPosition{0};
    glm::vec2 _lastNotified{-1};
    glm::vec2 _springVelocity{0};

    ORVO_TYPE(ScrollRect, Behaviour);
};

}  // namespace orvo
