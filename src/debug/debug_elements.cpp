/*
 * Implements the small operations that the debug menu performs on its panel, button, slider,
 * dropdown and text-field rows, and registers their widget references by field name. Most
 * operations check their widget reference first and do nothing when it is unset, so a template may
 * leave parts out. A panel sizes itself from the laid-out height of its content, and a slider
 * records that its value moved so that the menu can later sync it with the caller's value.
 */
#include "debug/debug_elements.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/dropdown.h"
#include "engine/ui/widgets/input_field.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/selectable.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/toggle.h"

namespace orvo {

ORVO_REGISTER(DebugUIPanelBehaviour) {
    type.Field("title", &DebugUIPanelBehaviour::title)
        .Field("minimiseButton", &DebugUIPanelBehaviour::minimiseButton)
        .Field("backButton", &DebugUIPanelBehaviour::backButton)
        .Field("closeButton", &DebugUIPanelBehaviour::closeButton)
        .Field("header", &DebugUIPanelBehaviour::header)
        .Field("content", &DebugUIPanelBehaviour::content)
        .Field("scrollArea", &DebugUIPanelBehaviour::scrollArea)
        .Field("scroll", &DebugUIPanelBehaviour::scroll)
        .Field("group", &DebugUIPanelBehaviour::group)
        .Field("image", &DebugUIPanelBehaviour::image);
}
ORVO_REGISTER(DebugUIButtonBehaviour) {
    type.Field("button", &DebugUIButtonBehaviour::button).Field("text", &DebugUIButtonBehaviour::text);
}
ORVO_REGISTER(DebugUILabelBehaviour) {
    type.Field("text", &DebugUILabelBehaviour::text);
}
ORVO_REGISTER(DebugUIToggleBehaviour) {
    type.Field("toggle", &DebugUIToggleBehaviour::toggle);
}
ORVO_REGISTER(DebugUISliderBehaviour) {
    type.Field("slider", &DebugUISliderBehaviour::slider)
        .Field("minValueText", &DebugUISliderBehaviour::minValueText)
        .Field("valueText", &DebugUISliderBehaviour::valueText)
        .Field("maxValueText", &DebugUISliderBehaviour::maxValueText);
}

ORVO_REGISTER(DebugUIDropdownBehaviour) {
    type.Field("dropdown", &DebugUIDropdownBehaviour::dropdown)
        .Field("text", &DebugUIDropdownBehaviour::text)
        .Field("templateContent", &DebugUIDropdownBehaviour::templateContent)
        .Field("templateItem", &DebugUIDropdownBehaviour::templateItem);
}
ORVO_REGISTER(DebugUIInputFieldBehaviour) {
    type.Field("inputField", &DebugUIInputFieldBehaviour::inputField);
}

void DebugUIPanelBehaviour::SetHeaderVisible(bool visible) {
    _headerVisible = visible;
    if (header)
        header->SetActive(visible);
    if (scrollArea) {
        // Stretched across the panel, its top edge (the pivot's side) below the header band or at the top.
        float top = visible ? kHeaderHeight : 0;
        // With the 53 unit header the area starts 53 units down and is 53 units shorter than the
        // panel, so its bottom edge stays on the panel's. Without it both values are 0 and the
        // area covers the whole panel.
        scrollArea->anchoredPosition = {0, -top};
        scrollArea->sizeDelta = {0, -top};
    }
}

void DebugUIPanelBehaviour::SetTitleText(const std::string& text) {
    if (title)
        title->SetText(text);
}

void DebugUIPanelBehaviour::AddContent(SceneObject& row) {
    if (content)
        row.SetParent(&content->GetSceneObject(), false);
}

float DebugUIPanelBehaviour::ContentHeight() const {
    return content ? content->Rect().Height() : 0;
}

// Needs the content to be laid out already, since it reads the current height. Rows of 300 units
// with the header need 300 + 53 + 2 * 3 = 359. With the top edge at 100 and 600 available the
// panel becomes 359 tall; with 400 available it is cut to 300 and scrolls.
void DebugUIPanelBehaviour::UpdateRootHeightFromContent(float available) {
    auto* rect = GetComponent<RectTransform>();
    if (!rect || available <= 0)
        return;
    float needed = ContentHeight() + (_headerVisible ? kHeaderHeight : 0) + 2 * kInset;
    float y = -rect->anchoredPosition.y;  // the top edge, down from the top of the screen
    bool scrolls = available < needed + y;
    rect->sizeDelta.y = scrolls ? available - y : needed;
    // The height is set on each call, but the scroll view is touched only when the overflow state
    // flips, so a refit doesn't disturb the user's scroll position.
    if (scrolls == _scrolls)
        return;
    _scrolls = scrolls;
    if (scroll)
        scroll->vertical = scrolls;
    // An offset left from scrolling would keep the first rows out of view once vertical scrolling
    // is off.
    if (!scrolls && content)
        content->anchoredPosition.y = 0;  // back to the top
}

void DebugUIPanelBehaviour::TryFocusFirstChild() {
    if (!content)
        return;
    auto* first = content->GetComponentInChildren<Selectable>(false);
    if (!first)
        return;
    first->SetEnabled(true);
    if (UiEventSystem* events = UiEventSystem::Current())
        events->SetSelected(&first->GetSceneObject());
}

void DebugUIButtonBehaviour::SetText(const std::string& value) {
    if (text)
        text->SetText(value);
}

// Groups the digits of the absolute value and adds the sign last, so the minus is not counted as a
// digit. For -1234.5 with one decimal, plain is "1234.5" and whole is "1234"; a comma goes in
// where three digits remain, giving "-1,234.5".
std::string FormatGroupedNumber(double value, int decimals) {
    decimals = std::max(0, decimals);
    std::string plain = fmt::format("{:.{}f}", std::fabs(value), decimals);
    // With no decimals there is no point: npos makes whole the full string and leaves the tail
    // empty.
    std::string::size_type point = plain.find('.');
    std::string whole = plain.substr(0, point);
    std::string grouped;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += ',';
        grouped += whole[i];
    }
    // The sign is dropped when rounding leaves nothing but zeros: -0.04 with one decimal gives
    // "0.0", not "-0.0".
    bool negative = value < 0 && plain.find_first_not_of("0.") != std::string::npos;
    return (negative ? "-" : "") + grouped + (point == std::string::npos ? "" : plain.substr(point));
}

void DebugUISliderBehaviour::SetDecimalPlaces(int count) {
    _decimalPlaces = std::max(0, count);
}

void DebugUISliderBehaviour::SetTextForValues(Label* text, float value) const {
    if (text)
        text->SetText(FormatGroupedNumber(value, _decimalPlaces));
}

// DebugMenu::ConfigureSlider subscribes this to the widget. The flag set here tells
// DebugMenu::SyncSliderValue that the slider's value wins over the caller's.
void DebugUISliderBehaviour::OnValueChanged(float value) {
    SetTextForValues(valueText.Get(), value);
    _valueNeedsSyncing = true;
}

void DebugUIDropdownBehaviour::SetOptions(const std::vector<std::string>& options) {
    _options = options;
    if (dropdown) {
        // AddOptions appends, so the old entries have to go first.
        dropdown->ClearOptions();
        dropdown->AddOptions(options);
    }
}

void DebugUIDropdownBehaviour::SetText(const std::string& caption) {
    if (text)
        text->SetText(caption);
}

void DebugUIDropdownBehaviour::SetTemplateItemHeight(float height) {
    if (templateItem)
        templateItem->sizeDelta.y = height;
    if (templateContent)
        templateContent->sizeDelta.y = height;
}

void DebugUIDropdownBehaviour::SetIndex(int newIndex) {
    if (dropdown)
        dropdown->SetValue(newIndex);
}

const std::string& DebugUIInputFieldBehaviour::Value() const {
    // The function returns a reference, so the fallback for a missing widget must outlive the
    // call.
    static const std::string kEmpty;
    return inputField ? inputField->Text() : kEmpty;
}

void DebugUIInputFieldBehaviour::SetValue(const std::string& value) {
    if (inputField)
        inputField->SetText(value);
}

void DebugUIInputFieldBehaviour::SetInteractable(bool interactable) {
    if (inputField)
        inputField->SetInteractable(interactable);
}

}  // namespace orvo
