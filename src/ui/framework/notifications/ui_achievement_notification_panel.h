// The achievement toast: shows one achievement's name and icon for `_showDuration` milliseconds, then closes
// itself, which lets UIManager show the next queued one.
#pragma once
#include <memory>

#include "engine/core/routine.h"
#include "ui/framework/notifications/ui_achievement_notification_content.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class LocalizedLabel;
class UIIcon;

class UIAchievementNotificationPanel : public UIPanel {
public:
    std::string GetPanelName() const override { return "UIAchievementNotification"; }
    void ShowUI() override;
    void HideUI() override;
    /// With none the toast closes at once.
    void SetPopupContent(std::shared_ptr<UIAchievementNotificationContent> content);
    static bool ValidatePopupContent(const UIAchievementNotificationContent* content) { return content != nullptr; }

    const UIAchievementNotificationContent* Content() const { return _content.get(); }

    Ref<LocalizedLabel> _achievementName;
    Ref<UIIcon> _achievementIcon;
    double _showDuration = 2000;  // milliseconds

private:
    Task<> CloseAfterShowDuration();

    Routine _closePanelCoroutine;
    std::shared_ptr<UIAchievementNotificationContent> _content;

    ORVO_TYPE(UIAchievementNotificationPanel, UIPanel);
};

}  // namespace orvo
