// Small widgets several screens share: a reward item's icon and quantity, a message that slides in, stays
// and fades out, the blocking panel of a purchase being confirmed, and a countdown that refreshes each second.
#pragma once
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"
#include "engine/tween/ease.h"
#include "foundation/serialization/date_time.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/item_name_helper.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class CanvasGroup;
class Label;
class LocalizedLabel;
class RectTransform;
class Tween;
class UIIcon;

class UIItemHolder : public Behaviour {
public:
    /// "x" and the quantity, and the icon of the id's tier for that quantity.
    void Initialize(const std::string& id, int quantity);

    Ref<UIIcon> _iconImage;
    Ref<Label> _textQuantity;

private:
    ORVO_TYPE(UIItemHolder, Behaviour);
};

class UIOverlayMessage : public Behaviour {
public:
    void ShowUI(const LocalizedStringRef& text, std::optional<std::vector<FormatArgument>> arguments = std::nullopt);
    /// Fades in while sliding up from `_yDisplacement`, stays, fades out, then hides; a new play restarts.
    void PlayAnimation(std::function<void()> onComplete = {});
    void HideUI();
    bool IsActive() const { return _isActive; }

    static constexpr float _fadeInValue = 1;
    static constexpr float _fadeOutValue = 0;

    Ref<CanvasGroup> _canvasGroup;
    Ref<LocalizedLabel> _message;
    float _yDisplacement = -50;
    Ease _movementEase = Ease::OutBounce;
    float _fadeInDuration = 0.5f;   // seconds
    float _stayDuration = 2.0f;     // seconds
    float _fadeOutDuration = 0.5f;  // seconds

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Cancel();

    RectTransform* _rectTransform = nullptr;
    glm::vec2 _originalPosition{0};
    std::shared_ptr<Tween> _sequence;
    bool _isActive = false;
    ORVO_TYPE(UIOverlayMessage, Behaviour);
};

/// Blocks the screen while a purchase is being confirmed.
class UIProcessingPanel : public UIPanel {
public:
    std::string GetPanelName() const override { return "UIProcessingPanel"; }

private:
    ORVO_TYPE(UIProcessingPanel, UIPanel);
};

class UITimerText : public Behaviour {
public:
    void Initialize(IDataModel* dataModel) { _dataModel = dataModel; }
    /// Counts down to `end` (UTC), at once and then every second; zero once past it.
    void ShowUI(DateTime end);
    void HideUI();
    bool IsTicking() const { return !_updateTimerSubscription.IsDisposed(); }

    Ref<LocalizedLabel> _text;

protected:
    void OnDestroy() override;

private:
    void UpdateText();

    TimerHelper _timerHelper;
    Disposable _updateTimerSubscription;
    IDataModel* _dataModel = nullptr;
    DateTime _nextRefreshDateTicks;
    ORVO_TYPE(UITimerText, Behaviour);
};

}  // namespace orvo
