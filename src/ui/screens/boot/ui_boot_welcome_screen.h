// The welcome screen the first screen opens for new and returning players. Its continue button closes it,
// and closing tells the one who opened it, once.
#pragma once
#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class UIBootWelcomeScreen : public UIPanel {
public:
    std::string GetPanelName() const override { return "UIBootWelcomeScreen"; }
    /// Hides as every panel does, then raises OnBootWelcomeScreenClosed once and forgets its subscribers.
    void HideUI() override;
    Event<>& OnBootWelcomeScreenClosed() { return _closed; }

    // Authored.
    Ref<SceneObject> _continueButton;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Event<> _closed;
    Disposable _click;

    ORVO_TYPE(UIBootWelcomeScreen, UIPanel);
};

}  // namespace orvo
