/*
 * Gives the boot flows their view: a message picked by status number, a bar, a retry event and a
 * yes or no question answered through a task. AskConfirmOrCancel stores the pending question in
 * _question and shows the two buttons; Answer completes it, while hiding, resetting or destroying
 * the panel cancels it. At most one question is open at a time.
 */
#include "ui/screens/boot/ui_status_screen_panel.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/localized_label.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIStatusText) {
    type.Field("status", &UIStatusText::status).Field("text", &UIStatusText::text);
}

ORVO_REGISTER(UIStatusScreenPanel) {
    type.Field("btnConfirm", &UIStatusScreenPanel::_btnConfirm)
        .Field("btnCancel", &UIStatusScreenPanel::_btnCancel)
        .Field("btnRetry", &UIStatusScreenPanel::_btnRetry)
        .Field("textMessageLocalizeStringEvent", &UIStatusScreenPanel::_textMessageLocalizeStringEvent)
        .Field("confirmButtonLocalizeStringEvent", &UIStatusScreenPanel::_confirmButtonLocalizeStringEvent)
        .Field("cancelButtonLocalizeStringEvent", &UIStatusScreenPanel::_cancelButtonLocalizeStringEvent)
        .Field("contentUpdateLocalizedStrings", &UIStatusScreenPanel::_contentUpdateLocalizedStrings)
        .Field("buttonLocalizedStrings", &UIStatusScreenPanel::_buttonLocalizedStrings)
        .Field("loadingBar", &UIStatusScreenPanel::_loadingBar);
}

namespace {

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

void UIStatusScreenPanel::Awake() {
    UIPanel::Awake();
    SetShown(_btnConfirm, false);  // hidden at creation
    SetShown(_btnCancel, false);
    SetShown(_btnRetry, false);
    if (_btnRetry)
        _clicks.Add(UIClickWiring::Wire(*_btnRetry, [this] { _retryClicked.Invoke(); }));
    if (_btnConfirm)
        _clicks.Add(UIClickWiring::Wire(*_btnConfirm, [this] { Answer(true); }));
    if (_btnCancel)
        _clicks.Add(UIClickWiring::Wire(*_btnCancel, [this] { Answer(false); }));
}

void UIStatusScreenPanel::OnDestroy() {
    // The click handlers capture this panel, so they are released before the rest is torn down.
    _clicks.Clear();
    if (auto question = std::exchange(_question, nullptr))
        question->TrySetCanceled();
    UIPanel::OnDestroy();
}

void UIStatusScreenPanel::HideUI() {
    // Cancels an open question too, so a flow awaiting it is not left hanging behind a hidden
    // panel.
    ResetConfirmAndCancel();
    SetShown(_btnRetry, false);
    UIPanel::HideUI();
}

// The first entry with the status wins if there are duplicates. The pointer leads into the given
// vector and holds only while that vector is unchanged.
const LocalizedStringRef* UIStatusScreenPanel::Find(const std::vector<UIStatusText>& texts,
                                                    int status) const {
    for (const UIStatusText& entry : texts)
        if (entry.status == status)
            return &entry.text;
    return nullptr;
}

void UIStatusScreenPanel::SetMessageText(int state, const std::vector<std::string>& arguments) {
    const LocalizedStringRef* text = Find(_contentUpdateLocalizedStrings, state);
    if (text == nullptr || !_textMessageLocalizeStringEvent)
        return;  // a status without a text leaves the message as it was
    LocalizedLabel& label = *_textMessageLocalizeStringEvent;
    // Off the old entry first (new arguments would render it), then the arguments, then the new entry,
    // which renders as soon as it is set.
    label.SetEntry({}, {});
    // Arguments from the caller replace the authored ones completely; an empty list means the
    // authored ones are used.
    if (!arguments.empty())
        label.SetArguments(std::vector<FormatArgument>(arguments.begin(), arguments.end()));
    else
        label.SetArguments(text->Arguments);
    label.SetEntry(text->TableReference, text->TableEntryReference);
    label.RefreshString();
    // Reached only when a text was applied, so ShownStatus keeps naming the message still on
    // screen when a status has none.
    _shownStatus = state;
}

void UIStatusScreenPanel::SetLoadingBarActive(bool active) {
    if (!_loadingBar)
        return;
    // Emptied before it appears, so the fill of an earlier run is not seen. Activating a bar that
    // is already visible also sends it back to 0.
    if (active)
        _loadingBar->SetUIBarFill(0);
    _loadingBar->GetSceneObject().SetActive(active);
}

void UIStatusScreenPanel::SetLoadingBarFill(float fill) {
    if (_loadingBar)
        _loadingBar->SetUIBarFill(fill);
}

void UIStatusScreenPanel::SetRetryButtonVisible(bool visible) {
    SetShown(_btnRetry, visible);
    if (visible && _btnRetry)
        UiEventSystem::SelectObject(_btnRetry.Get());
}

Task<bool> UIStatusScreenPanel::AskConfirmOrCancel() {
    // The earlier question is cancelled, not left open, because the buttons can answer only the
    // newest.
    if (auto earlier = std::exchange(_question, nullptr))
        earlier->TrySetCanceled();
    auto question = std::make_shared<TaskCompletionSource<bool>>();
    _question = question;
    SetShown(_btnConfirm, true);
    SetShown(_btnCancel, true);
    // A button role without an authored text keeps the label it has.
    if (const LocalizedStringRef* label = Find(_buttonLocalizedStrings, ContentUpdateConfirm);
        label && _confirmButtonLocalizeStringEvent)
        label->ApplyTo(*_confirmButtonLocalizeStringEvent);
    if (const LocalizedStringRef* label = Find(_buttonLocalizedStrings, ContentUpdateCancel);
        label && _cancelButtonLocalizeStringEvent)
        label->ApplyTo(*_cancelButtonLocalizeStringEvent);
    if (_btnConfirm)
        UiEventSystem::SelectObject(_btnConfirm.Get());
    return question->GetTask();
}

void UIStatusScreenPanel::Answer(bool confirm) {
    // Taken out of the member before the reset below, which cancels whatever question it finds
    // there; otherwise the answer would be lost to that cancellation. It also makes a second
    // press, or one with no question open, do nothing.
    std::shared_ptr<TaskCompletionSource<bool>> question = std::exchange(_question, nullptr);
    if (!question)
        return;
    // The buttons are hidden before the result is set, so a flow that resumes and asks again does
    // not have its new buttons hidden by this reset.
    ResetConfirmAndCancel();
    question->TrySetResult(confirm);
}

void UIStatusScreenPanel::ResetConfirmAndCancel() {
    // Clears whatever is selected, not just these two buttons, so a caller that wants something
    // else selected must do so after this call.
    UiEventSystem::SelectObject(nullptr);
    SetShown(_btnConfirm, false);
    SetShown(_btnCancel, false);
    if (auto question = std::exchange(_question, nullptr))
        question->TrySetCanceled();
}

}  // namespace orvo
