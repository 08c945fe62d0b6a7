// A value between a minimum and a maximum, set by dragging along the track, pressing on it, or moving
// with keys and sticks along its direction. The fill's rectangle stretches to the value (or its image
// fills to it) and the handle sits at it.
//
//   - type: Slider
//     fillRect: {ref: Track/Fill, component: RectTransform}
//     handleRect: {ref: Track/Handle, component: RectTransform}
//     minValue: 0
//     maxValue: 10
//     wholeNumbers: true
//     value: 5
#pragma once
#include "engine/core/event.h"
#include "engine/ui/widgets/selectable.h"

namespace orvo {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
ORVO_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    Event<float> onValueChanged;

    float MinValue() const { return _minValue; }
    float MaxValue() const { return _maxValue; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool whole);
    float Value() const;
    /// Clamped to the range (and rounded with whole numbers); raises onValueChanged when it changed.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    /// 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized) { SetValue(_minValue + (_maxValue - _minValue) * normalized); }

    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnMove(AxisEventData& event) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool sendCallback);
    float Clamp(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& event);
    int Axis() const;
    bool Reversed() const;
    float Step() const;

    float _minValue = 0;
    float _maxValue = 1;
    bool _wholeNumbers = false;
    float _value = 0;

    ORVO_TYPE(Slider, Selectable);
};

}  // namespace orvo
