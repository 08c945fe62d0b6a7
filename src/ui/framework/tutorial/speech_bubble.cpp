/*
 * Shows a message in a balloon and reveals it one character at a time. FTUESpeechBubble picks the
 * left or right UISpeechBubble in ShowUI, hides the other and remembers the choice; its name,
 * hint, reveal and skip calls then go to that bubble and do nothing before a first choice. ShowUI
 * has to come before TextRevealCoroutine, because it fills the label, clears the skip flag and
 * sets the visible count to 0. The reveal and the skip share only that flag, which the coroutine
 * checks between frames.
 */
#include "ui/framework/tutorial/speech_bubble.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/rect_transform.h"
#include "ui/framework/input/device_texts.h"
#include "engine/ui/ui_geometry.h"

namespace orvo {

ORVO_REGISTER(UISpeechBubble) {
    type.Field("textSpeechBubbleText", &UISpeechBubble::_textSpeechBubbleText)
        .Field("speechBubbleStringEvent", &UISpeechBubble::_speechBubbleStringEvent)
        .Field("charactersPerSecond", &UISpeechBubble::_charactersPerSecond)
        .Field("tapToContinue", &UISpeechBubble::_tapToContinue)
        .Field("balloonTransform", &UISpeechBubble::_balloonTransform)
        .Field("nameStringEvent", &UISpeechBubble::_nameStringEvent);
}
ORVO_REGISTER(FTUESpeechBubble) {
    type.Field("leftSpeechBubble", &FTUESpeechBubble::_leftSpeechBubble)
        .Field("rightSpeechBubble", &FTUESpeechBubble::_rightSpeechBubble);
}

namespace {

/// Characters (code points) of UTF-8 text: what the label draws one quad each for.
int CharacterCount(const std::string& text) {
    // UTF-8 continuation bytes have the top bits 10, so skipping them counts one per code point.
    // "é" is C3 A9: C3 is counted, A9 is not, giving 1.
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

}  // namespace

void UISpeechBubble::ShowUI(const LocalizedStringRef& text, float offsetX, float offsetY) {
    GetSceneObject().SetActive(true);
    if (LocalizedLabel* message = _speechBubbleStringEvent.Get()) {
        // The wording of the device in use: keys for a keyboard, buttons for a gamepad.
        LocalizedStringRef shown = text;
        shown.TableEntryReference = DeviceTextEntry(text.TableReference, text.TableEntryReference);
        shown.ApplyTo(*message);
    }
    // Cleared here and not when the reveal starts, so a skip requested between the two still
    // counts: the reveal loop is then passed over and the whole text shows at once.
    _isSkipTextReveal = false;
    if (RectTransform* balloon = _balloonTransform.Get()) {
        // The offsets are in the parent's units: a parent drawn smaller or larger scales them back.
        const SceneObject* parent = balloon->GetSceneObject().Parent();
        // Only the parent's y scale is used, for both axes. At a scale of 0.5 an offset of 100
        // becomes 200; a scale of 0 is replaced by 1 to avoid dividing by zero.
        const float y = parent != nullptr ? parent->GetTransform().LocalScale().y : 1.0f;
        const float scale = y != 0 ? y : 1.0f;
        balloon->anchoredPosition = glm::vec2(offsetX / scale, offsetY / scale);
    }
    if (Label* label = _textSpeechBubbleText.Get())
        label->maxVisibleCharacters = 0;
}

void UISpeechBubble::HideUI() {
    GetSceneObject().SetActive(false);
    ShowTapToContinue(false);
}

void UISpeechBubble::ShowTapToContinue(bool show) {
    if (SceneObject* hint = _tapToContinue.Get())
        hint->SetActive(show);
}

void UISpeechBubble::SetName(const LocalizedStringRef& name) {
    if (LocalizedLabel* label = _nameStringEvent.Get())
        name.ApplyTo(*label);
}

int UISpeechBubble::VisibleCharacters() const {
    const Label* label = _textSpeechBubbleText.Get();
    if (label == nullptr)
        return 0;
    // A negative limit means that no limit is set, so the whole text counts as visible.
    return label->maxVisibleCharacters < 0 ? CharacterCount(label->Text()) : label->maxVisibleCharacters;
}

Task<> UISpeechBubble::TextRevealCoroutine() {
    Label* label = _textSpeechBubbleText.Get();
    if (label == nullptr)
        co_return;
    const double start = Clock::Main().Time();
    // Counted once, so a text changed during the reveal would still be revealed to the old length.
    const int length = CharacterCount(label->Text());
    int visible = 0;
    label->maxVisibleCharacters = 0;
    while (visible < length && !_isSkipTextReveal) {
        // Worked out from the total time since the start, not added up per frame, so a long frame
        // catches up. At 30 characters per second, 0.5 s gives 15.
        const int n = static_cast<int>(std::floor((Clock::Main().Time() - start) * _charactersPerSecond));
        if (n > visible) {
            visible = n;
            label->maxVisibleCharacters = n;
        }
        // Checked again so that no extra frame is spent waiting once the last character is out.
        if (visible < length && !_isSkipTextReveal)
            co_await Scheduler::NextFrame();
    }
    // Both endings meet here: a skip jumps to the full length, and a count that overshot (15 for a
    // text of 10) is brought back to it.
    label->maxVisibleCharacters = length;
}

void FTUESpeechBubble::ShowUI(Direction direction, glm::vec2 position, float offsetX, float offsetY,
                              const LocalizedStringRef& text) {
    if (direction == Direction::Right) {
        _activeSpeechBubble = _rightSpeechBubble;
        if (UISpeechBubble* left = _leftSpeechBubble.Get())
            left->HideUI();
    } else if (direction == Direction::Left) {
        _activeSpeechBubble = _leftSpeechBubble;
        if (UISpeechBubble* right = _rightSpeechBubble.Get())
            right->HideUI();
    }
    UISpeechBubble* active = _activeSpeechBubble.Get();
    if (active == nullptr)
        return;
    active->ShowUI(text, offsetX, offsetY);
    if (auto* rect = active->GetSceneObject().GetComponent<RectTransform>()) {
        const glm::vec2 local = UiGeometry::CanvasPointToLocalPoint(*rect, position);
        // Added, not assigned, so an offset that ShowUI just wrote is kept if the balloon is this
        // same rect.
        rect->anchoredPosition += local;
    }
}

// The active bubble stays remembered after hiding, so Active() still returns it.
void FTUESpeechBubble::HideUI() {
    for (const Ref<UISpeechBubble>& bubble : {_leftSpeechBubble, _rightSpeechBubble})
        if (UISpeechBubble* found = bubble.Get())
            found->HideUI();
}

void FTUESpeechBubble::ShowTapToContinue(bool show) {
    if (UISpeechBubble* active = _activeSpeechBubble.Get())
        active->ShowTapToContinue(show);
}

void FTUESpeechBubble::SetName(const LocalizedStringRef& name) {
    if (UISpeechBubble* active = _activeSpeechBubble.Get())
        active->SetName(name);
}

Task<> FTUESpeechBubble::TextRevealCoroutine() {
    if (UISpeechBubble* active = _activeSpeechBubble.Get())
        co_await active->TextRevealCoroutine();
}

// Only raises the flag; the full text appears when the waiting reveal next resumes.
void FTUESpeechBubble::CompleteTextReveal() {
    if (UISpeechBubble* active = _activeSpeechBubble.Get())
        active->CompleteTextReveal();
}

}  // namespace orvo
