// The credits: a block that scrolls up by itself at a constant speed and starts again from the top once it
// has passed. Holding it stops it, dragging moves it, letting go scrolls on from there.
#pragma once
#include "engine/tween/tween.h"
#include "engine/ui/pointer_events.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class RectTransform;

class UISettingsCreditsPanel : public UIPanel, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    std::string GetPanelName() const override { return "UISettingsCreditsPanel"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;

    void StartCreditsScroll(float startYPosition);
    void PauseScrollMotion();
    void ResumeScrollMotion();
    void OnPointerDown(PointerEventData& event) override { PauseScrollMotion(); }
    void OnPointerUp(PointerEventData& event) override { ResumeScrollMotion(); }
    void OnDrag(PointerEventData& event) override;
    /// Moves the credits by a pointer's move in canvas units, within the scroll's range.
    void DragBy(float canvasDeltaY);

    float EndYPosition() const { return _endYPos; }
    float Position() const;
    bool IsScrolling() const { return _motionHandle && _motionHandle->IsActive(); }
    /// Seconds the running pass lasts in all.
    float PassDuration() const { return _passDuration; }

    // Authored.
    Ref<RectTransform> _creditsContainer;
    Ref<RectTransform> _viewport;
    float _scrollSpeed = 100;

protected:
    void OnDestroy() override;

private:
    Tween::Handle _motionHandle;
    float _startYPos = 0;
    float _endYPos = 0;
    float _passDuration = 0;

    ORVO_TYPE(UISettingsCreditsPanel, UIPanel);
};

}  // namespace orvo
