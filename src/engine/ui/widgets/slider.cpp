/*
 * Holds a number within a range and shows it by moving the anchors of a fill and a handle, or by
 * the fill amount of an image. Presses and drags go through UpdateDrag, which turns the pointer's
 * place on the track into a share of the range, while moves along the slider's axis change the
 * value by one step. Set is where a new value is clamped, drawn and reported, in that order. State
 * colours and navigation to other controls come from Selectable.
 */
#include "engine/ui/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"

namespace orvo {

ORVO_REGISTER(Slider) {
    type.Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::_minValue)
        .Field("maxValue", &Slider::_maxValue)
        .Field("wholeNumbers", &Slider::_wholeNumbers)
        .Field("value", &Slider::_value);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // The registered fields are written directly, so a loaded value may lie outside its range. It
    // is corrected here without raising onValueChanged.
    _value = Clamp(_value);
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    _minValue = value;
    Set(_value, true);
    // Needed even when Set finds nothing to change, because the same value then sits elsewhere in
    // the range: 5 is at half of 0 to 10 but at a quarter of 0 to 20.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    _wholeNumbers = whole;
    Set(_value, true);
    UpdateVisuals();
}

float Slider::Clamp(float value) const {
    if (!std::isfinite(value))
        value = _minValue;
    // std::clamp needs its limits in order, and the range may be given backwards.
    float low = std::min(_minValue, _maxValue), high = std::max(_minValue, _maxValue);
    value = std::clamp(value, low, high);
    return _wholeNumbers ? std::round(value) : value;
}

float Slider::Value() const {
    return _wholeNumbers ? std::round(_value) : _value;
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero. A backwards range works: from 10 to 0, a value of 8
    // gives -2 / -10 = 0.2.
    if (_maxValue == _minValue)
        return 0;
    return std::clamp((Value() - _minValue) / (_maxValue - _minValue), 0.0f, 1.0f);
}

void Slider::Set(float value, bool sendCallback) {
    float clamped = Clamp(value);
    // Compared after clamping and rounding, so dragging a whole-number slider from 3 to 3.4
    // changes nothing and raises no event.
    if (clamped == _value)
        return;
    _value = clamped;
    // Drawn before the listeners run, so they find the fill and handle already in place.
    UpdateVisuals();
    if (sendCallback) {
        auto keep = KeepAlive();
        onValueChanged.Invoke(_value);
    }
}

int Slider::Axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

// Anchors grow to the right and upwards, so these two directions have their low end where the
// anchor is 1.
bool Slider::Reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

float Slider::Step() const {
    return _wholeNumbers ? 1.0f : (_maxValue - _minValue) * 0.1f;
}

void Slider::UpdateVisuals() {
    float shown = Reversed() ? 1 - NormalizedValue() : NormalizedValue();
    int axis = Axis();
    if (RectTransform* fill = fillRect.Get()) {
        UiImage* image = fill->GetSceneObject().GetComponent<UiImage>();
        // A filled image gets the amount unmirrored, so the side it grows from is up to the image.
        // Otherwise the anchors stretch the fill: a value of 3 in 0 to 10, right to left, is shown
        // at 0.7 and fills 0.7 to 1.
        if (image && image->fillMethod != ImageFill::None) {
            image->fillAmount = NormalizedValue();
        } else {
            fill->anchorMin[axis] = Reversed() ? shown : 0.0f;
            fill->anchorMax[axis] = Reversed() ? 1.0f : shown;
        }
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin[axis] = shown;
        handle->anchorMax[axis] = shown;
    }
}

void Slider::UpdateDrag(const PointerEventData& event) {
    // Anchors are shares of the parent's rectangle, so the pointer is measured against the parent
    // of the handle, or else of the fill. That keeps the handle under the pointer. The slider's
    // own rectangle is the last resort.
    RectTransform* track = nullptr;
    if (RectTransform* handle = handleRect.Get())
        track = handle->GetSceneObject().Parent()
                    ? handle->GetSceneObject().Parent()->GetComponent<RectTransform>()
                    : nullptr;
    if (!track)
        if (RectTransform* fill = fillRect.Get())
            track = fill->GetSceneObject().Parent()
                        ? fill->GetSceneObject().Parent()->GetComponent<RectTransform>()
                        : nullptr;
    if (!track)
        track = GetSceneObject().GetComponent<RectTransform>();
    auto local = track ? UiGeometry::EventPointToLocalPoint(*track, event) : std::nullopt;
    if (!local)
        return;
    UiRect rect = UiGeometry::CanvasRect(*track);
    int axis = Axis();
    if (rect.size[axis] <= 0)
        return;
    // The local point is measured from the pivot, in canvas units.
    float share = (local->operator[](axis) + rect.size[axis] * track->pivot[axis]) / rect.size[axis];
    // On a track 200 wide with pivot 0.5, a local point of -30 gives (-30 + 100) / 200 = 0.35. A
    // pointer beyond either end holds the value at that end.
    share = std::clamp(share, 0.0f, 1.0f);
    SetNormalizedValue(Reversed() ? 1 - share : share);
}

void Slider::OnPointerDown(PointerEventData& event) {
    Selectable::OnPointerDown(event);
    // Checked after the base call, since selecting the control can run handlers that disable it.
    // The value then jumps to the pointer at once, without waiting for a drag.
    if (IsActiveAndEnabled() && IsInteractable())
        UpdateDrag(event);
}

void Slider::OnDrag(PointerEventData& event) {
    if (IsActiveAndEnabled() && IsInteractable())
        UpdateDrag(event);
}

void Slider::OnInitializePotentialDrag(PointerEventData& event) {
    // The press has already moved the value, so a threshold would make the handle stick before it
    // follows.
    event.useDragThreshold = false;
}

void Slider::OnMove(AxisEventData& event) {
    if (!IsActiveAndEnabled() || !IsInteractable()) {
        Selectable::OnMove(event);
        return;
    }
    bool alongAxis = Axis() == 0
                         ? (event.moveDir == MoveDirection::Left || event.moveDir == MoveDirection::Right)
                         : (event.moveDir == MoveDirection::Up || event.moveDir == MoveDirection::Down);
    // Along its own axis a move changes the value, unless an explicit neighbour lies that way.
    bool explicitNeighbour = navigation.mode == NavigationMode::Explicit &&
                             (event.moveDir == MoveDirection::Left    ? FindSelectableOnLeft()
                              : event.moveDir == MoveDirection::Right ? FindSelectableOnRight()
                              : event.moveDir == MoveDirection::Up    ? FindSelectableOnUp()
                                                                      : FindSelectableOnDown()) != nullptr;
    // Moves across the axis navigate. Along the axis, the automatic modes do not leave the slider,
    // even at the end of its range.
    if (!alongAxis || explicitNeighbour) {
        Selectable::OnMove(event);
        return;
    }
    bool increase = event.moveDir == MoveDirection::Right || event.moveDir == MoveDirection::Up;
    // Keeps the handle moving the way the player pushes: in a range of 0 to 1 at 0.5, right gives
    // 0.6 from left to right but 0.4 from right to left.
    if (Reversed())
        increase = !increase;
    SetValue(Value() + (increase ? Step() : -Step()));
}

}  // namespace orvo
