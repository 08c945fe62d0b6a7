// What the first screen and the content update screen share: one localised status message chosen by the
// screen's status number, a progress bar, a retry button, and a confirm and a cancel button for a question.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/disposable.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"
#include "ui/screens/boot/first_screen/screen_navigator.h"

namespace orvo {

class LocalizedLabel;
class UISliderBar;

/// The text a status (or a button role) shows.
struct UIStatusText {
    std::int32_t status = 0;
    LocalizedStringRef text;
    ORVO_STRUCT(UIStatusText);
};

class UIStatusScreenPanel : public UIPanel, public IStatusScreenView {
public:
    enum ButtonType : std::int32_t { ContentUpdateConfirm = 0, ContentUpdateCancel = 1 };

    void SetMessageText(int state, const std::vector<std::string>& arguments) override;
    void SetLoadingBarActive(bool active) override;
    void SetLoadingBarFill(float fill) override;
    void SetRetryButtonVisible(bool visible) override;
    Event<>& RetryClicked() override { return _retryClicked; }
    Task<bool> AskConfirmOrCancel() override;

    /// The status whose text the message shows now (-1: none yet).
    int ShownStatus() const { return _shownStatus; }
    /// The retry, confirm and cancel buttons, pressed as a tap would.
    void PressRetry() { _retryClicked.Invoke(); }
    void Answer(bool confirm);

    // Authored.
    Ref<SceneObject> _btnConfirm;
    Ref<SceneObject> _btnCancel;
    Ref<SceneObject> _btnRetry;
    Ref<LocalizedLabel> _textMessageLocalizeStringEvent;
    Ref<LocalizedLabel> _confirmButtonLocalizeStringEvent;
    Ref<LocalizedLabel> _cancelButtonLocalizeStringEvent;
    std::vector<UIStatusText> _contentUpdateLocalizedStrings;
    std::vector<UIStatusText> _buttonLocalizedStrings;
    Ref<UISliderBar> _loadingBar;

protected:
    void Awake() override;
    void OnDestroy() override;
    void HideUI() override;
    /// Clears the selection, drops the question's listeners and hides both buttons.
    void ResetConfirmAndCancel();

private:
    const LocalizedStringRef* Find(const std::vector<UIStatusText>& texts, int status) const;

    Event<> _retryClicked;
    CompositeDisposable _clicks;
    std::shared_ptr<TaskCompletionSource<bool>> _question;
    int _shownStatus = -1;

    ORVO_TYPE(UIStatusScreenPanel, UIPanel);
};

}  // namespace orvo
