/*
 * Fills a panel's labels and buttons from one content record and routes button presses to that
 * record's callbacks. Awake wires the buttons, SetPopupContent stores the record and updates the
 * texts and then the buttons, and each press handler runs its callback before CloseSelf. The
 * record is shared, not copied: callbacks are read at the moment of the press, while a changed
 * text needs another SetPopupContent to show. HideUI lets go of the record.
 */
#include "ui/framework/popup/ui_generic_popup.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIGenericPopup) {
    type.Field("closeButton", &UIGenericPopup::_closeButton)
        .Field("confirmButton", &UIGenericPopup::_confirmButton)
        .Field("cancelButton", &UIGenericPopup::_cancelButton)
        .Field("headerLine", &UIGenericPopup::_headerLine)
        .Field("headerText", &UIGenericPopup::_headerText)
        .Field("descriptionText", &UIGenericPopup::_descriptionText)
        .Field("confirmText", &UIGenericPopup::_confirmText)
        .Field("cancelText", &UIGenericPopup::_cancelText)
        .Field("defaultConfirmText", &UIGenericPopup::_defaultConfirmText)
        .Field("defaultCancelText", &UIGenericPopup::_defaultCancelText);
}

void UIGenericPopup::Awake() {
    UIPanel::Awake();
    // The lambdas capture this, so their subscriptions are kept for OnDestroy to clear. A popup
    // may leave out a button by leaving its reference unset.
    if (_closeButton)
        _buttonSubscriptions.Add(UIClickWiring::Wire(*_closeButton, [this] { OnCloseButtonClicked(); }));
    if (_confirmButton)
        _buttonSubscriptions.Add(UIClickWiring::Wire(*_confirmButton, [this] { OnConfirmButtonClicked(); }));
    if (_cancelButton)
        _buttonSubscriptions.Add(UIClickWiring::Wire(*_cancelButton, [this] { OnCancelButtonClicked(); }));
}

void UIGenericPopup::OnDestroy() {
    _buttonSubscriptions.Clear();
    UIPanel::OnDestroy();
}

void UIGenericPopup::SetPopupContent(std::shared_ptr<UIGenericPopupContent> content) {
    if (!content) {
        // The qualified call bypasses this class's override, which would run the close callback of
        // a record still held from an earlier call.
        UIPanel::OnCloseButtonClicked();
        return;
    }
    _currentUIPopupContent = std::move(content);
    UpdateTexts(*_currentUIPopupContent);
    UpdateButtons(*_currentUIPopupContent);
}

namespace {
void Show(const Ref<LocalizedLabel>& label, const LocalizedStringRef& text) {
    if (label)
        text.ApplyTo(*label);
}
}  // namespace

void UIGenericPopup::UpdateTexts(UIGenericPopupContent& content) {
    if (content.IsHeaderTextSet()) {
        Show(_headerText, content.PopupHeaderText);
        if (_headerLine)
            _headerLine->SetActive(true);
    } else if (_headerLine) {
        _headerLine->SetActive(false);
    }
    // The arguments belong to the record's own reference: an empty array keeps those it had.
    if (!content.PopupDescriptionTextArguments.empty())
        content.PopupDescriptionText.Arguments = content.PopupDescriptionTextArguments;
    // Applied without an emptiness check, so a record with no description replaces the text an
    // earlier record left.
    Show(_descriptionText, content.PopupDescriptionText);
    if (content.IsConfirmButtonEnabled)
        Show(_confirmText, content.IsConfirmOverrideTextSet() ? content.PopupConfirmOverrideText : _defaultConfirmText);
    if (content.IsCancelButtonEnabled)
        Show(_cancelText, content.IsCancelOverrideTextSet() ? content.PopupCancelOverrideText : _defaultCancelText);
}

void UIGenericPopup::UpdateButtons(const UIGenericPopupContent& content) {
    // Both states are written, so a button that an earlier record hid comes back when this one
    // enables it.
    if (_closeButton)
        _closeButton->SetActive(content.IsCloseButtonEnabled);
    if (_confirmButton)
        _confirmButton->SetActive(content.IsConfirmButtonEnabled);
    if (_cancelButton)
        _cancelButton->SetActive(content.IsCancelButtonEnabled);
}

// The qualification matters: an unqualified call would dispatch to the override of
// OnCloseButtonClicked, which itself ends in CloseSelf, and the two would recurse without end.
void UIGenericPopup::CloseSelf() { UIPanel::OnCloseButtonClicked(); }

void UIGenericPopup::OnCloseButtonClicked() {
    // This second owner keeps the record alive if the action hides the popup or sets other
    // content, either of which drops the member's reference.
    std::shared_ptr<UIGenericPopupContent> content = _currentUIPopupContent;
    // A copy runs: the action may replace the content's own.
    if (UIGenericPopupContent::Callback action = content ? content->OnCloseButtonClicked : nullptr)
        action();
    CloseSelf();
}

void UIGenericPopup::OnConfirmButtonClicked() {
    std::shared_ptr<UIGenericPopupContent> content = _currentUIPopupContent;
    // A copy runs: the action may replace the content's own.
    if (UIGenericPopupContent::Callback action = content ? content->OnConfirmButtonClicked : nullptr)
        action();
    // Reached with or without a callback, so a confirm button with no action still dismisses the
    // popup.
    CloseSelf();
}

void UIGenericPopup::OnCancelButtonClicked() {
    std::shared_ptr<UIGenericPopupContent> content = _currentUIPopupContent;
    // A copy runs: the action may replace the content's own.
    if (UIGenericPopupContent::Callback action = content ? content->OnCancelButtonClicked : nullptr)
        action();
    CloseSelf();
}

void UIGenericPopup::HideUI() {
    UIPanel::HideUI();
    _currentUIPopupContent.reset();
    // UpdateTexts does not write this label when a record has no header, so the old header is
    // blanked here.
    if (_headerText)
        _headerText->SetEntry({}, {});
}

}  // namespace orvo
