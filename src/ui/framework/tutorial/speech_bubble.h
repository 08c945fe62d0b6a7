// The presenter's speech bubble: a balloon whose message is revealed letter by letter (a tap completes it
// at once), the speaker's name and a tap-to-continue hint; and the pair of bubbles, one for a presenter on
// the left and one mirrored for the right.
#pragma once
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class Label;
class LocalizedLabel;
class RectTransform;

class UISpeechBubble : public Behaviour {
public:
    void ShowUI(const LocalizedStringRef& text, float offsetX, float offsetY);
    void HideUI();
    void ShowTapToContinue(bool show);
    void SetName(const LocalizedStringRef& name);
    /// Reveals the message at `_charactersPerSecond` of game time until all of it shows or it is skipped.
    Task<> TextRevealCoroutine();
    void CompleteTextReveal() { _isSkipTextReveal = true; }
    /// Characters of the message that show now.
    int VisibleCharacters() const;

    Ref<Label> _textSpeechBubbleText;
    Ref<LocalizedLabel> _speechBubbleStringEvent;
    float _charactersPerSecond = 30;
    Ref<SceneObject> _tapToContinue;
    Ref<RectTransform> _balloonTransform;
    Ref<LocalizedLabel> _nameStringEvent;

private:
    bool _isSkipTextReveal = false;
    ORVO_TYPE(UISpeechBubble, Behaviour);
};

class FTUESpeechBubble : public Behaviour {
public:
    enum class Direction : std::int32_t { Left = 0, Right = 1 };

    /// The bubble for `direction` shows `text` at `position` (a canvas point) with its balloon offset.
    void ShowUI(Direction direction, glm::vec2 position, float offsetX, float offsetY, const LocalizedStringRef& text);
    void HideUI();
    void ShowTapToContinue(bool show);
    void SetName(const LocalizedStringRef& name);
    Task<> TextRevealCoroutine();
    void CompleteTextReveal();
    UISpeechBubble* Active() const { return _activeSpeechBubble.Get(); }

    Ref<UISpeechBubble> _leftSpeechBubble, _rightSpeechBubble;

private:
    Ref<UISpeechBubble> _activeSpeechBubble;
    ORVO_TYPE(FTUESpeechBubble, Behaviour);
};

}  // namespace orvo
