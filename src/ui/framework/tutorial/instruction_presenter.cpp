/*
 * Runs a tutorial instruction as a coroutine: the presenter slides in, the bubble reveals its
 * text, and the routine then waits to be released. Two flags link it to the tap handler:
 * _waitingForClose holds it in its final loop, and _canReceiveClose lets a tap end that loop only
 * after the reveal. _currentPresenter is a copy of the chosen mapping and is empty when no
 * character is shown. Awake must come first, since sliding and mirroring are measured from the
 * positions it records. The hand pointer is independent of all this and keeps itself beside a
 * target element.
 */
#include "ui/framework/tutorial/instruction_presenter.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "ui/framework/tutorial/speech_bubble.h"

namespace orvo {

ORVO_REGISTER(InstructionData) {
    type.Field("TextID", &InstructionData::TextID)
        .Field("IsOnRightSide", &InstructionData::IsOnRightSide)
        .Field("EnablePresenterBackDrop", &InstructionData::EnablePresenterBackDrop)
        .Field("DisableAutoClose", &InstructionData::DisableAutoClose)
        .Field("DisableAutoHideBackground", &InstructionData::DisableAutoHideBackground)
        .Field("InstructionOffsetY", &InstructionData::InstructionOffsetY)
        .Field("PresenterPoseType", &InstructionData::PresenterPoseType)
        .Field("FTUEBubblePresetPosition", &InstructionData::FTUEBubblePresetPosition)
        .Field("FTUEHorizontalPresetPosition", &InstructionData::FTUEHorizontalPresetPosition)
        .Field("FTUEBubbleHorizontalPresetPosition", &InstructionData::FTUEBubbleHorizontalPresetPosition);
}
ORVO_REGISTER(FTUEInstructionPresenterConfigSpriteMapping) {
    type.Field("PresenterPoseType", &FTUEInstructionPresenterConfigSpriteMapping::PresenterPoseType)
        .Field("PresenterOfType", &FTUEInstructionPresenterConfigSpriteMapping::PresenterOfType)
        .Field("PresenterSprite", &FTUEInstructionPresenterConfigSpriteMapping::PresenterSprite);
}
ORVO_REGISTER(FTUEInstructionPresenter) {
    type.Field("presentingSpriteConfigMapping", &FTUEInstructionPresenter::_presentingSpriteConfigMapping)
        .Field("presenterNames", &FTUEInstructionPresenter::_presenterNames)
        .Field("bubbleHeightPresetPositionMapping", &FTUEInstructionPresenter::_bubbleHeightPresetPositionMapping)
        .Field("horizontalBubblePresetPositionMapping",
               &FTUEInstructionPresenter::_horizontalBubblePresetPositionMapping)
        .Field("horizontalPresetPositionMapping", &FTUEInstructionPresenter::_horizontalPresetPositionMapping)
        .Field("presenterSpeechBubbleAnchor", &FTUEInstructionPresenter::_presenterSpeechBubbleAnchor)
        .Field("presenterParent", &FTUEInstructionPresenter::_presenterParent)
        .Field("btnBg", &FTUEInstructionPresenter::_btnBg)
        .Field("backdropImage", &FTUEInstructionPresenter::_backdropImage)
        .Field("speechBubble", &FTUEInstructionPresenter::_speechBubble)
        .Field("pauseBeforeTextReveal", &FTUEInstructionPresenter::_pauseBeforeTextReveal)
        .Field("canFlipPresenterSprite", &FTUEInstructionPresenter::_canFlipPresenterSprite)
        .Field("tweenDuration", &FTUEInstructionPresenter::_tweenDuration)
        .Field("slideOffsetY", &FTUEInstructionPresenter::_slideOffsetY);
}
ORVO_REGISTER(FTUEHandPointerPresenter) {}

// Goes from 0 to 1 but overshoots on the way: t = 0.5 already gives about 1.09, so a sliding
// sprite rises past its end point and settles back.
float FTUEInstructionPresenter::EaseOutBack(float t) {
    const float u = t - 1;
    return 1 + 2.70158f * u * u * u + 1.70158f * u * u;
}

// Slow at both ends and symmetric: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375. The clamp
// matters for t outside 0 to 1, where the cubic runs on; 1.5 would give 1.5.
float FTUEInstructionPresenter::EaseInOutCubic(float t) {
    const float v = t < 0.5f ? 4 * t * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) * (2 - 2 * t) / 2;
    return std::clamp(v, 0.0f, 1.0f);
}

// A preset without an entry in the list counts as 0, so a short list does not fail.
float FTUEInstructionPresenter::At(const std::vector<float>& values, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < values.size() ? values[static_cast<std::size_t>(index)] : 0.0f;
}

void FTUEInstructionPresenter::Awake() {
    // The first mapping's sprite sets the resting place for all of them. It has to be read before
    // the loop below lowers the sprites: with a resting y of 0 and a slide offset of 300, each
    // then waits at -300.
    if (!_presentingSpriteConfigMapping.empty()) {
        if (RectTransform* first = _presentingSpriteConfigMapping.front().PresenterSprite.Get()) {
            _presenterSpriteRestingY = first->anchoredPosition.y;
            _initialPresenterXPos = first->anchoredPosition.x;
        }
    }
    for (const FTUEInstructionPresenterConfigSpriteMapping& mapping : _presentingSpriteConfigMapping) {
        if (RectTransform* sprite = mapping.PresenterSprite.Get()) {
            sprite->anchoredPosition.y = _presenterSpriteRestingY - _slideOffsetY;
            sprite->GetSceneObject().SetActive(false);
        }
    }
    SetTapArea(false);
    if (FTUESpeechBubble* bubble = _speechBubble.Get())
        bubble->HideUI();
    if (RectTransform* anchor = _presenterSpeechBubbleAnchor.Get())
        _initialBubbleXPos = anchor->anchoredPosition.x;
    if (Button* tap = _btnBg.Get())
        _tapListener = tap->onClick.Subscribe([this] { OnTap(); });
}

void FTUEInstructionPresenter::OnDestroy() {
    _tapListener.Dispose();
    Behaviour::OnDestroy();
}

void FTUEInstructionPresenter::SetTapArea(bool active) {
    if (Button* tap = _btnBg.Get())
        tap->GetSceneObject().SetActive(active);
}

void FTUEInstructionPresenter::SetBackdrop(bool enabled) {
    if (UiImage* backdrop = _backdropImage.Get())
        backdrop->GetSceneObject().SetActive(enabled);
}

const FTUEInstructionPresenterConfigSpriteMapping* FTUEInstructionPresenter::EnablePresenterByType(
    FTUEInstructionPresenterPoseType pose, FTUEInstructionPresenterType type) {
    // No sprite is touched in this case, so a presenter still on screen must be hidden by
    // HidePresenter beforehand.
    if (pose == FTUEInstructionPresenterPoseType::NotShown || type == FTUEInstructionPresenterType::NoPresenter)
        return nullptr;
    const FTUEInstructionPresenterConfigSpriteMapping* found = nullptr;
    // Every sprite is set, not only the match, so the others are switched off in the same pass. If
    // several mappings match, the last one is returned; the pointer leads into the list, and the
    // caller keeps a copy.
    for (const FTUEInstructionPresenterConfigSpriteMapping& mapping : _presentingSpriteConfigMapping) {
        const bool match = mapping.PresenterPoseType == pose && mapping.PresenterOfType == type;
        if (RectTransform* sprite = mapping.PresenterSprite.Get())
            sprite->GetSceneObject().SetActive(match);
        if (match)
            found = &mapping;
    }
    return found;
}

// Positions are computed from the recorded ones and not from the current ones, so repeated calls
// do not flip back and forth: an anchor at 120 goes to -120 and stays there until mirroring is
// turned off. The side is remembered even when no presenter is shown.
void FTUEInstructionPresenter::SetMirrored(bool on) {
    const float sign = on ? -1.0f : 1.0f;
    if (RectTransform* anchor = _presenterSpeechBubbleAnchor.Get())
        anchor->anchoredPosition.x = sign * _initialBubbleXPos;
    _isPresenterMirrored = on;
    if (_currentPresenter) {
        if (RectTransform* sprite = _currentPresenter->PresenterSprite.Get()) {
            sprite->anchoredPosition.x = sign * _initialPresenterXPos;
            if (_canFlipPresenterSprite)
                sprite->GetTransform().SetLocalScale(glm::vec3(sign, 1, 1));
        }
    }
}

Task<> FTUEInstructionPresenter::ShowInstruction(InstructionData data, FTUEInstructionPresenterType presenterType) {
    _waitingForClose = true;
    _autoClose = !data.DisableAutoClose;
    if (data.EnablePresenterBackDrop)
        SetBackdrop(true);
    // Without auto close there is no tap area, so the button cannot end the instruction and
    // HideInstruction has to.
    SetTapArea(!data.DisableAutoClose);
    FTUESpeechBubble* bubble = _speechBubble.Get();
    if (bubble != nullptr)
        bubble->ShowTapToContinue(false);
    RectTransform* parent = _presenterParent.Get();
    const glm::vec2 target(At(_horizontalPresetPositionMapping, static_cast<int>(data.FTUEHorizontalPresetPosition)),
                           parent != nullptr ? parent->anchoredPosition.y : 0.0f);
    // The slide is skipped only if a presenter is already up with the same side and pose and its
    // parent already stands on the target; then just the bubble changes.
    bool slides = true;
    if (_currentPresenter && _isPresenterMirrored == data.IsOnRightSide &&
        _currentPresenter->PresenterPoseType == data.PresenterPoseType)
        slides = parent != nullptr && parent->anchoredPosition != target;
    // The old presenter leaves before anything is switched or moved, so the jump of the parent to
    // its new place happens while no presenter is shown.
    if (slides && _currentPresenter)
        co_await HidePresenter();
    const FTUEInstructionPresenterConfigSpriteMapping* chosen = EnablePresenterByType(data.PresenterPoseType, presenterType);
    _currentPresenter = chosen != nullptr ? std::optional(*chosen) : std::nullopt;
    // Mirroring acts on _currentPresenter, so the new one must be set first.
    SetMirrored(data.IsOnRightSide);
    if (parent != nullptr)
        parent->anchoredPosition = target;
    if (bubble != nullptr) {
        // The anchor is read only after mirroring and moving the parent, as both can shift it.
        RectTransform* anchor = _presenterSpeechBubbleAnchor.Get();
        const glm::vec2 position = anchor != nullptr ? UiGeometry::PivotPosition(*anchor) : glm::vec2(0);
        bubble->ShowUI(data.IsOnRightSide ? FTUESpeechBubble::Direction::Right : FTUESpeechBubble::Direction::Left,
                       position, At(_horizontalBubblePresetPositionMapping, static_cast<int>(data.FTUEBubbleHorizontalPresetPosition)),
                       At(_bubbleHeightPresetPositionMapping, static_cast<int>(data.FTUEBubblePresetPosition)) -
                           data.InstructionOffsetY,
                       data.TextID);
        if (_currentPresenter) {
            // The presenter type doubles as an index into the names; a type beyond the list gets
            // an empty name.
            const auto index = static_cast<std::size_t>(_currentPresenter->PresenterOfType);
            bubble->SetName(index < _presenterNames.size() ? _presenterNames[index] : LocalizedStringRef{});
        }
    }
    if (slides)
        co_await SlideIn(data.InstructionOffsetY);
    co_await Scheduler::Seconds(_pauseBeforeTextReveal);
    if (bubble != nullptr)
        co_await bubble->TextRevealCoroutine();
    // From here on a tap closes the instruction; until now it could only complete the text.
    _canReceiveClose = true;
    if (!data.DisableAutoClose && bubble != nullptr)
        bubble->ShowTapToContinue(true);
    // Checked once a frame. A hide during the reveal has already cleared the flag, and the loop is
    // then passed without waiting.
    while (_waitingForClose)
        co_await Scheduler::NextFrame();
    if (!data.DisableAutoHideBackground)
        SetBackdrop(false);
}

// One handler serves two purposes: while the text is being revealed a tap finishes it, and once
// closing is allowed a tap releases ShowInstruction.
void FTUEInstructionPresenter::OnTap() {
    if (FTUESpeechBubble* bubble = _speechBubble.Get())
        bubble->CompleteTextReveal();
    if (!_canReceiveClose)
        return;
    // The flags are settled before the event goes out, because a listener that starts the next
    // instruction sets them anew and they must not be overwritten afterwards.
    SetTapArea(false);
    _waitingForClose = false;
    _canReceiveClose = false;
    TapAnywhere.Invoke();
}

Task<> FTUEInstructionPresenter::HideInstruction() {
    if (FTUESpeechBubble* bubble = _speechBubble.Get())
        bubble->HideUI();
    // Releases a ShowInstruction that is waiting for a tap. The backdrop is left to that
    // coroutine, which switches it off unless the instruction keeps it.
    _waitingForClose = false;
    _canReceiveClose = false;
    SetTapArea(false);
    if (_currentPresenter)
        co_await HidePresenter();
}

Task<> FTUEInstructionPresenter::HidePresenter() {
    if (FTUESpeechBubble* bubble = _speechBubble.Get())
        bubble->HideUI();
    co_await SlideOut();
    // Checked again because another hide may have cleared the presenter during the slide.
    if (_currentPresenter)
        if (RectTransform* sprite = _currentPresenter->PresenterSprite.Get())
            sprite->GetSceneObject().SetActive(false);
    // Must come before the reset: it needs the current presenter to put the sprite's x and scale
    // back for its next use.
    SetMirrored(false);
    _currentPresenter.reset();
}

Task<> FTUEInstructionPresenter::SlideIn(float offset) {
    RectTransform* sprite = _currentPresenter ? _currentPresenter->PresenterSprite.Get() : nullptr;
    if (sprite == nullptr)
        co_return;
    // The slide starts from the lowered position wherever the sprite was, and ends `offset` below
    // the resting height: resting at 0 with a slide offset of 300 and an offset of 40, it runs
    // from -300 to -40.
    const glm::vec2 start(sprite->anchoredPosition.x, _presenterSpriteRestingY - _slideOffsetY);
    const glm::vec2 end(sprite->anchoredPosition.x, _presenterSpriteRestingY - offset);
    sprite->anchoredPosition = start;
    float t = 0;
    while (t < 1) {
        sprite->anchoredPosition = start + (end - start) * EaseOutBack(t);
        co_await Scheduler::NextFrame();
        // The lower limit avoids a division by zero; a duration of 0 then ends the slide after one
        // ordinary frame.
        t += Clock::Main().DeltaTime() / std::max(_tweenDuration, 1e-4f);
        if (_currentPresenter == std::nullopt || _currentPresenter->PresenterSprite.Get() != sprite)
            co_return;  // a hide took the presenter away meanwhile
    }
    // The last step usually carries t past 1, for example from 0.95 to 1.03, and the loop ends
    // without placing the sprite, so the exact end is set here.
    sprite->anchoredPosition = end;
}

Task<> FTUEInstructionPresenter::SlideOut() {
    RectTransform* sprite = _currentPresenter ? _currentPresenter->PresenterSprite.Get() : nullptr;
    if (sprite == nullptr)
        co_return;
    // Starting from the present position lets a slide-in that was cut short turn back without a
    // jump.
    const glm::vec2 start = sprite->anchoredPosition;
    const glm::vec2 end(start.x, _presenterSpriteRestingY - _slideOffsetY);
    float t = 0;
    while (t < 1) {
        sprite->anchoredPosition = start + (end - start) * EaseInOutCubic(t);
        co_await Scheduler::NextFrame();
        t += Clock::Main().DeltaTime() / std::max(_tweenDuration, 1e-4f);
    }
    sprite->anchoredPosition = end;
}

RectTransform* FTUEHandPointerPresenter::Target() const {
    return _target.Get();
}

void FTUEHandPointerPresenter::Show(RectTransform* target) {
    _target = Ref<RectTransform>(target);
    GetSceneObject().SetActive(target != nullptr);
    // Placed at once, so the hand does not appear at its old position until the next update. With
    // a null target this returns early and the hand stays hidden.
    LateUpdate();
}

void FTUEHandPointerPresenter::Hide() {
    _target = Ref<RectTransform>();
    GetSceneObject().SetActive(false);
}

void FTUEHandPointerPresenter::LateUpdate() {
    RectTransform* target = _target.Get();
    auto* self = GetSceneObject().GetComponent<RectTransform>();
    if (target == nullptr || self == nullptr)
        return;
    // The hand's tip (its pivot) rests on the middle of the element's left edge, wherever it has moved to.
    const UiRect rect = UiGeometry::CanvasRect(*target);
    // An element at (100, 200) with size (80, 40) gives the point (100, 220).
    const glm::vec2 edge(rect.position.x, rect.position.y + rect.size.y * 0.5f);
    const UiRect own = UiGeometry::CanvasRect(*self);
    const glm::vec2 tip = own.position + own.size * self->pivot;
    // Only the distance still missing is added, so a hand already in place does not move. With its
    // tip at (50, 70) and the edge at (100, 220), it shifts by (50, 150).
    self->anchoredPosition += edge - tip;
}

}  // namespace orvo
