/*
 * Shows a cooldown on a control from two numbers that the caller supplies on each update. One flag
 * is kept between calls, whether a cooldown is on show, to tell the call that ends it from calls
 * while idle; subclasses answer that end through OnCooldownComplete. Widget references that
 * resolve to nothing are skipped, so a control may lack some of them.
 */
#include "match/control/input/ui_cooldown_control.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_image.h"

namespace orvo {

ORVO_REGISTER(UICooldownControl) {
    type.Field("m_ControlPath", &UICooldownControl::m_ControlPath)
        .Field("_textButtonLocalizeStringEvent", &UICooldownControl::_textButtonLocalizeStringEvent)
        .Field("_objDisabledContainer", &UICooldownControl::_objDisabledContainer)
        .Field("_cooldownVisualsList", &UICooldownControl::_cooldownVisualsList)
        .Field("_imgCooldown", &UICooldownControl::_imgCooldown)
        .Field("_cooldownTrailContainer", &UICooldownControl::_cooldownTrailContainer)
        .Field("_cooldownDurationLocalizeStringEvent", &UICooldownControl::_cooldownDurationLocalizeStringEvent)
        .Field("_animation", &UICooldownControl::_animation)
        .Field("_joystickAnimations", &UICooldownControl::_joystickAnimations);
}

void UICooldownControl::SetCooldownVisuals(float cooldownRemainingDuration, float cooldownRatio) {
    // Either a ratio of 1 or no time left ends the cooldown.
    bool cooling = cooldownRatio < 1 && cooldownRemainingDuration > 0;
    if (Label* label = _textButtonLocalizeStringEvent.Get())
        label->GetSceneObject().SetActive(!cooling);
    for (const auto& visual : _cooldownVisualsList) {
        if (SceneObject* object = visual.Get())
            object->SetActive(cooling);
    }
    if (cooling) {
        _isShowingCooldown = true;
        float progress = std::clamp(cooldownRatio, 0.0f, 1.0f);
        // A quarter of the way, at ratio 0.25, the trail stands at -90 degrees and the fill at
        // 0.75.
        if (SceneObject* trail = _cooldownTrailContainer.Get())
            trail->GetTransform().SetLocalEulerAngles({0, 0, _cooldownRotateEndValue * progress});
        if (UiImage* fill = _imgCooldown.Get())
            fill->fillAmount = std::clamp(1 - cooldownRatio, 0.0f, 1.0f);
        if (LocalizedLabel* seconds = _cooldownDurationLocalizeStringEvent.Get()) {
            // Rounds halves to the even neighbour, as the default rounding mode does.
            seconds->SetArguments({static_cast<std::int64_t>(std::nearbyint(cooldownRemainingDuration))});
            seconds->RefreshString();
        }
    } else if (_isShowingCooldown) {
        // Cleared before the call, so a nested update from the handler cannot report the same end
        // twice.
        _isShowingCooldown = false;
        OnCooldownComplete();
    }
}

void UICooldownControl::SetDisabledVisualsStatus(bool interactable) {
    if (SceneObject* container = _objDisabledContainer.Get())
        container->SetActive(!interactable);
}

// Only looks the clip up; the caller plays it. The pointer refers into the map and holds until
// that entry is removed.
const std::string* UICooldownControl::ClipFor(const std::string& state) const {
    auto it = _joystickAnimations.find(state);
    return it == _joystickAnimations.end() ? nullptr : &it->second;
}

}  // namespace orvo
