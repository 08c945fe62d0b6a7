// The control components on the debug menu's element templates: each holds the template's widgets and the
// few operations the menu performs on them. Sizes are in the menu canvas's units (1,000 across).
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"

namespace orvo {

class Button;
class CanvasGroup;
class Dropdown;
class InputField;
class Label;
class RectTransform;
class ScrollRect;
class Slider;
class Toggle;
class UiImage;

/// A panel: header (title, minimise, back and close buttons) over a content area that stacks the rows.
class DebugUIPanelBehaviour : public Behaviour {
public:
    /// Height of the header band, the content area's top offset while it shows.
    static constexpr float kHeaderHeight = 53;
    static constexpr float kInset = 3;

    Ref<Label> title;
    Ref<Button> minimiseButton;
    Ref<Button> backButton;
    Ref<Button> closeButton;
    Ref<SceneObject> header;
    Ref<RectTransform> content;
    Ref<RectTransform> scrollArea;  // the scroll view's own area, below the header
    Ref<ScrollRect> scroll;
    Ref<CanvasGroup> group;
    Ref<UiImage> image;

    void SetHeaderVisible(bool visible);
    bool HeaderVisible() const { return _headerVisible; }
    void SetTitleText(const std::string& text);
    /// Places the row at the end of the content area.
    void AddContent(SceneObject& row);
    /// The rows' total height as last laid out.
    float ContentHeight() const;
    /// Fits the panel to its rows, cut at the bottom of a canvas `availableHeight` units tall.
    void UpdateRootHeightFromContent(float availableHeight);
    /// Whether the rows overflowed the screen at the last fitting.
    bool Scrolls() const { return _scrolls; }
    /// Gives the first selectable control of the rows (depth first) the selection.
    void TryFocusFirstChild();

    glm::vec2 startPosition{0.0f};
    /// The stack of panel ids the panel is on, shared by every panel on it; null when on none.
    std::shared_ptr<std::vector<int>> stackPanelIds;
    std::optional<std::vector<int>> childPanelIds;

private:
    bool _headerVisible = true;
    bool _scrolls = false;

    ORVO_TYPE(DebugUIPanelBehaviour, Behaviour);
};

class DebugUIButtonBehaviour : public Behaviour {
public:
    Ref<Button> button;
    Ref<Label> text;  // may be absent: text changes are then ignored
    int pushPanelId = -1;
    int showPanelId = -1;

    void SetText(const std::string& value);

    ORVO_TYPE(DebugUIButtonBehaviour, Behaviour);
};

class DebugUILabelBehaviour : public Behaviour {
public:
    Ref<Label> text;

    ORVO_TYPE(DebugUILabelBehaviour, Behaviour);
};

class DebugUIToggleBehaviour : public Behaviour {
public:
    Ref<Toggle> toggle;

    ORVO_TYPE(DebugUIToggleBehaviour, Behaviour);
};

/// A slider with its minimum, value and maximum written beside it in a fixed number of decimals.
class DebugUISliderBehaviour : public Behaviour {
public:
    Ref<Slider> slider;
    Ref<Label> minValueText;
    Ref<Label> valueText;
    Ref<Label> maxValueText;

    void SetDecimalPlaces(int count);
    int DecimalPlaces() const { return _decimalPlaces; }
    void SetTextForValues(Label* text, float value) const;
    /// Rewrites the value text and marks the value as moved since the last sync.
    void OnValueChanged(float value);
    bool ValueNeedsSyncing() const { return _valueNeedsSyncing; }
    void SetValueNeedsSyncing(bool needs) { _valueNeedsSyncing = needs; }

private:
    bool _valueNeedsSyncing = false;
    int _decimalPlaces = 0;

    ORVO_TYPE(DebugUISliderBehaviour, Behaviour);
};

/// A dropdown row: the widget, its caption and the parts of its list's template.
class DebugUIDropdownBehaviour : public Behaviour {
public:
    Ref<Dropdown> dropdown;
    Ref<Label> text;  // the caption
    Ref<RectTransform> templateContent;
    Ref<RectTransform> templateItem;

    const std::vector<std::string>& Options() const { return _options; }
    /// Keeps the list and gives the widget exactly these options, in order.
    void SetOptions(const std::vector<std::string>& options);
    void SetText(const std::string& caption);
    /// The height of the list's template row and content area; widths unchanged.
    void SetTemplateItemHeight(float height);
    /// The selected index (the widget's change listeners run).
    void SetIndex(int newIndex);

private:
    std::vector<std::string> _options;

    ORVO_TYPE(DebugUIDropdownBehaviour, Behaviour);
};

/// A text-field row.
class DebugUIInputFieldBehaviour : public Behaviour {
public:
    Ref<InputField> inputField;

    const std::string& Value() const;
    /// Sets the text (the widget's change listeners run).
    void SetValue(const std::string& value);
    void SetInteractable(bool interactable);

    ORVO_TYPE(DebugUIInputFieldBehaviour, Behaviour);
};

/// `value` with group separators and exactly `decimals` decimals: 2026 with none is "2,026".
std::string FormatGroupedNumber(double value, int decimals);

}  // namespace orvo
