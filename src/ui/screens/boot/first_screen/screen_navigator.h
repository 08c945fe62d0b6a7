// What the first screens need of the user-interface manager: open a panel by its screen name, the load of
// the panel templates, and the front-end cameras.
#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"

namespace orvo {

class IScreenNavigator {
public:
    virtual ~IScreenNavigator() = default;
    /// Opens the panel; with `clearStack` every other panel of its kind closes first.
    virtual Task<> OpenPanel(const std::string& panelName, bool clearStack) = 0;
    /// Completes once the "UIPanel" templates have loaded.
    virtual Task<> LoadUILabelsTask() { co_return; }
    virtual void SetUICamerasVisibility(bool visible) { (void)visible; }
    virtual void StopMenuMusic() {}
    /// Whether the panel can be opened at all (its template exists).
    virtual bool CanOpenPanel(const std::string& panelName) const {
        (void)panelName;
        return true;
    }
};

/// A status message with its format arguments, and the buttons of a screen that asks or retries.
class IStatusScreenView {
public:
    virtual ~IStatusScreenView() = default;
    /// `state` is the screen's own status number; a status without a text leaves the message as it was.
    virtual void SetMessageText(int state, const std::vector<std::string>& arguments) = 0;
    virtual void SetLoadingBarActive(bool active) { (void)active; }
    virtual void SetLoadingBarFill(float fill) { (void)fill; }
    virtual void SetRetryButtonVisible(bool visible) { (void)visible; }
    virtual Event<>& RetryClicked() = 0;
    /// Shows the confirm and cancel buttons; completes true for confirm, false for cancel.
    virtual Task<bool> AskConfirmOrCancel() { co_return false; }
};

}  // namespace orvo
