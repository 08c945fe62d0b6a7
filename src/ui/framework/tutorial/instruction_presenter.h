// The tutorial's instruction presenter: a presenter character slides up from below the screen in a pose,
// its speech bubble reveals the instruction letter by letter, and a full-screen tap area closes it (a tap
// during the reveal only completes the text). The hand pointer points at an element of the screen.
#pragma once
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/task.h"
#include "engine/scene/behaviour.h"
#include "ui/framework/tutorial/instruction_data.h"

namespace orvo {

class Button;
class FTUESpeechBubble;
class RectTransform;
class UiImage;

struct FTUEInstructionPresenterConfigSpriteMapping {
    FTUEInstructionPresenterPoseType PresenterPoseType = FTUEInstructionPresenterPoseType::Fullbody;
    FTUEInstructionPresenterType PresenterOfType = FTUEInstructionPresenterType::Wevra;
    Ref<RectTransform> PresenterSprite;
    ORVO_STRUCT(FTUEInstructionPresenterConfigSpriteMapping)
};

class IFTUEInstructionPresenter {
public:
    virtual ~IFTUEInstructionPresenter() = default;
    /// Ends once the player has closed the instruction (or HideInstruction ended it).
    virtual Task<> ShowInstruction(InstructionData data, FTUEInstructionPresenterType presenterType) = 0;
    virtual Task<> HideInstruction() = 0;
    Event<> TapAnywhere;
    virtual bool IsPresenterMirrored() const = 0;
    virtual const std::optional<FTUEInstructionPresenterConfigSpriteMapping>& CurrentPresenter() const = 0;
};

class IFTUEHandPointerPresenter {
public:
    virtual ~IFTUEHandPointerPresenter() = default;
    virtual void Show(RectTransform* target) = 0;
    virtual void Hide() = 0;
};

class FTUEInstructionPresenter : public Behaviour, public IFTUEInstructionPresenter {
public:
    /// The ease of the slide in: overshoots its end and settles (not clamped).
    static float EaseOutBack(float t);
    /// The ease of the slide out, clamped to 0..1.
    static float EaseInOutCubic(float t);

    Task<> ShowInstruction(InstructionData data, FTUEInstructionPresenterType presenterType) override;
    Task<> HideInstruction() override;
    bool IsPresenterMirrored() const override { return _isPresenterMirrored; }
    const std::optional<FTUEInstructionPresenterConfigSpriteMapping>& CurrentPresenter() const override {
        return _currentPresenter;
    }
    /// The tap area's click: completes the text, then (once the text is out) closes the instruction.
    void OnTap();
    bool WaitingForClose() const { return _waitingForClose; }
    bool CanReceiveClose() const { return _canReceiveClose; }

    std::vector<FTUEInstructionPresenterConfigSpriteMapping> _presentingSpriteConfigMapping;
    /// By presenter type (its value is the index): the name the bubble shows.
    std::vector<LocalizedStringRef> _presenterNames;
    /// By preset (its value is the index): bubble heights, bubble and presenter horizontal positions.
    std::vector<float> _bubbleHeightPresetPositionMapping, _horizontalBubblePresetPositionMapping,
        _horizontalPresetPositionMapping;
    Ref<RectTransform> _presenterSpeechBubbleAnchor;
    Ref<RectTransform> _presenterParent;
    Ref<Button> _btnBg;
    Ref<UiImage> _backdropImage;
    Ref<FTUESpeechBubble> _speechBubble;
    float _pauseBeforeTextReveal = 0.2f;
    bool _canFlipPresenterSprite = false;
    float _tweenDuration = 0.25f;
    float _slideOffsetY = 2000;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    const FTUEInstructionPresenterConfigSpriteMapping* EnablePresenterByType(FTUEInstructionPresenterPoseType pose,
                                                                              FTUEInstructionPresenterType type);
    void SetMirrored(bool on);
    Task<> HidePresenter();
    Task<> SlideIn(float offset);
    Task<> SlideOut();
    void SetTapArea(bool active);
    void SetBackdrop(bool enabled);
    static float At(const std::vector<float>& values, int index);

    float _presenterSpriteRestingY = 0;
    float _initialPresenterXPos = 0;
    float _initialBubbleXPos = 0;
    bool _waitingForClose = false;
    bool _canReceiveClose = false;
    std::optional<FTUEInstructionPresenterConfigSpriteMapping> _currentPresenter;
    bool _isPresenterMirrored = false;
    bool _autoClose = true;
    Disposable _tapListener;
    ORVO_TYPE(FTUEInstructionPresenter, Behaviour);
};

/// Puts the pointing hand at the left edge of an element, pointing at it, above the rest of the overlay.
class FTUEHandPointerPresenter : public Behaviour, public IFTUEHandPointerPresenter {
public:
    void Show(RectTransform* target) override;
    void Hide() override;
    RectTransform* Target() const;

protected:
    void LateUpdate() override;

private:
    Ref<RectTransform> _target;
    ORVO_TYPE(FTUEHandPointerPresenter, Behaviour);
};

}  // namespace orvo
