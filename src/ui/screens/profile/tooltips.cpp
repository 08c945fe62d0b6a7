/*
 * Drives a tooltip from request to close. ShowUI reads the request from the blackboard, places and
 * mirrors the panel and starts a fade-in; Update waits for a press and starts the fade-out, whose
 * completion asks the panel to close. The flag `_isActiveTooltip` ties these steps together:
 * FadeIn sets it, FadeOut and HideUI clear it, and ShowUI reads it to tell a new request from a
 * repeated one. The text variant runs the same path first, then fills its two labels.
 */
#include "ui/screens/profile/tooltips.h"

#include "engine/input/input_system.h"
#include "engine/input/mouse.h"
#include "engine/input/touchscreen.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "foundation/blackboard/blackboard.h"
#include "ui/framework/manager/ui_manager.h"

namespace orvo {

ORVO_REGISTER(UIBaseTooltip) {
    type.Field("tooltip", &UIBaseTooltip::_tooltip)
        .Field("canvasGroup", &UIBaseTooltip::_canvasGroup)
        .Field("fadeDuration", &UIBaseTooltip::_fadeDuration);
}
ORVO_REGISTER(UITextTooltip) {
    type.Field("headerText", &UITextTooltip::_headerText).Field("bodyText", &UITextTooltip::_bodyText);
}

namespace {

// The sign of x and y mirrors the panel: TopRight gives (-1, 1), BottomLeft gives (1, -1). z is
// kept, and a value outside the enum leaves the scale as it was.
glm::vec3 ScaleOf(UIBaseTooltip::TooltipOrientation orientation, glm::vec3 current) {
    switch (orientation) {
        case UIBaseTooltip::TooltipOrientation::TopLeft: return {1, 1, current.z};
        case UIBaseTooltip::TooltipOrientation::TopRight: return {-1, 1, current.z};
        case UIBaseTooltip::TooltipOrientation::BottomLeft: return {1, -1, current.z};
        case UIBaseTooltip::TooltipOrientation::BottomRight: return {-1, -1, current.z};
    }
    return current;
}

// Polls the devices, so it holds only for the frame of the press and has to be asked every frame.
// Without an input system it reports no press.
bool PrimaryPressedThisFrame() {
    InputSystem* input = InputSystem::Main();
    if (input == nullptr)
        return false;
    for (const auto& device : input->Devices()) {
        if (auto* mouse = dynamic_cast<const Mouse*>(device.get()); mouse && mouse->WasPressedThisFrame(MouseButton::Left))
            return true;
        if (auto* touch = dynamic_cast<const Touchscreen*>(device.get()); touch && touch->PrimaryPressedThisFrame())
            return true;
    }
    return false;
}

}  // namespace

void UIBaseTooltip::ShowUI() {
    UIPanel::ShowUI();
    if (_isActiveTooltip) {
        FadeOut();  // asked again while shown
        return;
    }
    // Reset first, so that texts of an earlier request cannot remain when there is no manager to
    // read a new one from.
    _tooltipData = {};
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->GetBlackboard().TryGetValue(TooltipInfo, _tooltipData);
    if (_tooltip)
        _tooltip->anchoredPosition = glm::vec2(_tooltipData.WorldPosition);
    // Virtual: in the text variant this call also turns the labels back.
    SetTooltipOrientation();
    FadeIn();
}

void UIBaseTooltip::HideUI() {
    UIPanel::HideUI();
    // Closed from outside (not by its own fade): the next request shows it again rather than fading it.
    _isActiveTooltip = false;
    // Stopping the fade also drops its completion, so a fade-out cut short here does not ask for a
    // second close.
    StopFade();
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->GetBlackboard().Remove(TooltipInfo);
}

void UIBaseTooltip::SetTooltipOrientation() {
    if (!_tooltip)
        return;
    Transform& transform = _tooltip->GetSceneObject().GetTransform();
    transform.SetLocalScale(ScaleOf(_tooltipData.Orientation, transform.LocalScale()));
}

void UIBaseTooltip::StopFade() {
    if (_fade && _fade->IsActive())
        _fade->Kill(false);  // its completion does not run
    _fade.reset();
}

// A request that arrives during a fade-out ends here: StopFade kills that tween without its
// completion, so the panel stays open and fades in again.
void UIBaseTooltip::FadeIn() {
    _isActiveTooltip = true;
    StopFade();
    _fade = Tween::Float(0.0f, 1.0f, _fadeDuration, [this](float alpha) {
        if (_canvasGroup)
            _canvasGroup->alpha = alpha;
    });
    _fade->SetLink(*this);
}

void UIBaseTooltip::FadeOut() {
    // Cleared at the start of the fade, not at its end, so further presses in Update do not
    // restart it.
    _isActiveTooltip = false;
    StopFade();
    _fade = Tween::Float(1.0f, 0.0f, _fadeDuration, [this](float alpha) {
        if (_canvasGroup)
            _canvasGroup->alpha = alpha;
    });
    _fade->SetLink(*this)->OnComplete([this] { UIPanel::OnCloseButtonClicked(); });
}

void UIBaseTooltip::Update() {
    if (_isActiveTooltip && PrimaryPressedThisFrame())
        FadeOut();
}

void UIBaseTooltip::OnDestroy() {
    UIPanel::OnDestroy();
    // The tween's callbacks capture `this`, so none may run after the object is gone.
    StopFade();
}

void UITextTooltip::ShowUI() {
    UIBaseTooltip::ShowUI();
    if (!_isActiveTooltip)
        return;  // fading out
    // A text that was not requested hides its label's whole object; a requested one shows it
    // again, as the panel may have been opened without it before.
    auto show = [](const Ref<LocalizedLabel>& label, const std::optional<LocalizedStringRef>& text) {
        if (!label)
            return;
        label->GetSceneObject().SetActive(text.has_value());
        if (text)
            text->ApplyTo(*label);
    };
    show(_headerText, _tooltipData.HeaderText);
    show(_bodyText, _tooltipData.BodyText);
    FitBodyToHeader(_tooltipData.HeaderText.has_value());
}

void UITextTooltip::FitBodyToHeader(bool hasHeader) {
    if (!_headerText || !_bodyText)
        return;
    auto* header = _headerText->GetSceneObject().GetComponent<RectTransform>();
    auto* body = _bodyText->GetSceneObject().GetComponent<RectTransform>();
    // Both edges are measured from the parent's top: only texts hung from it are moved.
    if (header == nullptr || body == nullptr || header->anchorMax.y != 1 || body->anchorMax.y != 1 ||
        _headerText->GetSceneObject().Parent() != _bodyText->GetSceneObject().Parent())
        return;
    // The authored layout is stored once, before the first change, and put back on each call.
    // Otherwise the growth of a show without header would add up and remain for a later show with
    // one.
    if (!_authoredBody)
        _authoredBody = std::pair{body->anchoredPosition, body->sizeDelta};
    body->anchoredPosition = _authoredBody->first;
    body->sizeDelta = _authoredBody->second;
    if (hasHeader)
        return;
    // Upper edge relative to the anchor, with sizeDelta.y as the height: at y -110, height 100 and
    // pivot 0.5 it is -110 + 50 = -60.
    const auto top = [](const RectTransform& rect) {
        return rect.anchoredPosition.y + rect.sizeDelta.y * (1 - rect.pivot.y);
    };
    const float rise = top(*header) - top(*body);
    if (rise <= 0)
        return;
    body->sizeDelta.y += rise;
    body->anchoredPosition.y += rise * (1 - body->pivot.y);
}

void UITextTooltip::SetTooltipOrientation() {
    // The base has to run first, because the labels copy the scale it sets: -1 on the panel times
    // -1 on the label gives 1.
    UIBaseTooltip::SetTooltipOrientation();
    if (!_tooltip)
        return;
    // Mirrored twice, the texts read normally.
    const glm::vec3 scale = _tooltip->GetSceneObject().GetTransform().LocalScale();
    for (const Ref<LocalizedLabel>& label : {_headerText, _bodyText})
        if (label) {
            Transform& transform = label->GetSceneObject().GetTransform();
            transform.SetLocalScale({scale.x, scale.y, transform.LocalScale().z});
        }
}

}  // namespace orvo
