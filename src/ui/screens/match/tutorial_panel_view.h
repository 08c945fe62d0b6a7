// The tutorial's panel over the tutorial match: shows what the running tutorial's widgets hold (title,
// the presenter's bubble, the task tracker, the skip button, the step timer, the star score, the loading
// overlay and an error it could not get past), rings the highlighted on-screen control and marks the
// movement step's next spot on the pitch. A tap or click on the bubble, or the "Submit" action (Return,
// the gamepad's south button), dismisses it; the same goes on after the star score.
#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "match/core/shared/match_enums.h"

namespace orvo {

class Button;
class CanvasGroup;
class Label;
class UIHighlighter;
class UiImage;

namespace ftue {
class UIGameplayFTUEPanel;
}

class UIGameplayFTUEPanelView : public Behaviour {
public:
    /// The running tutorial's panel, or null outside a tutorial match.
    static ftue::UIGameplayFTUEPanel* RunningPanel();
    /// What the player's tap on the bubble, a click or "Submit" does now: dismiss the bubble, close the
    /// star score, or else skip the task when its skip button shows. False when there is nothing to go on
    /// from.
    static bool Continue();
    /// The presenter's name as the bubble shows it.
    static const char* PresenterName(int presenter);

    Ref<SceneObject> titleFrame, bubble, tracker, trackerDone, skip, overlay, score, tapToContinue, error;
    Ref<Label> title, bubbleText, presenterName, trackerText, trackerCount, timer, percentage, errorText;
    Ref<Button> bubbleButton, skipButton, scoreButton;
    Ref<CanvasGroup> overlayGroup;
    Ref<UiImage> presenterPortrait;
    Ref<UIHighlighter> highlighter;
    std::vector<Ref<SceneObject>> stars;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Show(ftue::UIGameplayFTUEPanel& panel);
    void ShowHighlight(UIInputHighlightElement element);
    void ShowGroundMarker();
    void HideAll();

    int _submitListener = -1;
    UIInputHighlightElement _highlighted = UIInputHighlightElement::None;
    Ref<SceneObject> _groundMarker;
    static constexpr const char* kGroundMarkerEnteredSound = "event:/UI/Toggle";
    ORVO_TYPE(UIGameplayFTUEPanelView, Behaviour);
};

}  // namespace orvo
