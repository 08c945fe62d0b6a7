// A small panel that points at a spot of the screen and explains it: placed at the requested point,
// mirrored so that its tail points the right way, faded in, and faded out and closed at the next press
// anywhere (or when it is asked for again).
#pragma once
#include <optional>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/tween/tween.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class CanvasGroup;
class LocalizedLabel;
class RectTransform;

class UIBaseTooltip : public UIPanel {
public:
    enum class TooltipOrientation : std::int32_t { TopLeft = 0, TopRight = 1, BottomLeft = 2, BottomRight = 3 };

    /// What a screen puts on the interface's blackboard under "TooltipInfo" before it opens a tooltip.
    struct UITooltipData {
        /// The point the tooltip refers to, in the canvas's units from its lower left corner.
        glm::vec3 WorldPosition{0};
        TooltipOrientation Orientation = TooltipOrientation::TopLeft;
        std::optional<LocalizedStringRef> HeaderText;
        std::optional<LocalizedStringRef> BodyText;
    };

    static constexpr const char* TooltipInfo = "TooltipInfo";

    std::string GetPanelName() const override { return {}; }
    void ShowUI() override;
    void HideUI() override;
    virtual void SetTooltipOrientation();
    bool IsActiveTooltip() const { return _isActiveTooltip; }
    const UITooltipData& TooltipData() const { return _tooltipData; }

    // Authored.
    Ref<RectTransform> _tooltip;
    Ref<CanvasGroup> _canvasGroup;
    float _fadeDuration = 0.5f;

protected:
    void Update() override;
    void OnDestroy() override;
    void FadeIn();
    void FadeOut();

    UITooltipData _tooltipData;
    bool _isActiveTooltip = false;

private:
    void StopFade();

    Tween::Handle _fade;

    ORVO_TYPE(UIBaseTooltip, UIPanel);
};

class UITextTooltip : public UIBaseTooltip {
public:
    std::string GetPanelName() const override { return "UITextTooltip"; }
    void ShowUI() override;
    void SetTooltipOrientation() override;

    // Authored.
    Ref<LocalizedLabel> _headerText;
    Ref<LocalizedLabel> _bodyText;

private:
    /// Without a header the body's top edge rises to the header's, so no empty band shows above it.
    void FitBodyToHeader(bool hasHeader);

    std::optional<std::pair<glm::vec2, glm::vec2>> _authoredBody;  // anchored position and size delta

    ORVO_TYPE(UITextTooltip, UIBaseTooltip);
};

}  // namespace orvo
