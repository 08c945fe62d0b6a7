/*
 * Fills the toast from its content and closes it after a delay. ShowUI starts the countdown, whose
 * end asks UIManager to close the panel by name; HideUI cancels the countdown and clears the
 * content.
 */
#include "ui/framework/notifications/ui_achievement_notification_panel.h"

#include "engine/core/scheduler.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "ui/framework/manager/ui_manager.h"

namespace orvo {

ORVO_REGISTER(UIAchievementNotificationPanel) {
    type.Field("achievementName", &UIAchievementNotificationPanel::_achievementName)
        .Field("achievementIcon", &UIAchievementNotificationPanel::_achievementIcon)
        .Field("showDuration", &UIAchievementNotificationPanel::_showDuration);
}

void UIAchievementNotificationPanel::ShowUI() {
    UIPanel::ShowUI();
    // A repeated show starts the full time again; the earlier countdown would otherwise close the
    // toast too soon.
    _closePanelCoroutine.Stop();
    _closePanelCoroutine = StartRoutine(CloseAfterShowDuration());
}

Task<> UIAchievementNotificationPanel::CloseAfterShowDuration() {
    // Milliseconds to seconds: the default 2000 waits 2.0.
    co_await Scheduler::Seconds(_showDuration / 1000.0);
    if (Ref<UIManager> manager = UIManager::Instance())
        manager->CloseUIPanel(GetPanelName());
}

void UIAchievementNotificationPanel::SetPopupContent(std::shared_ptr<UIAchievementNotificationContent> content) {
    if (!ValidatePopupContent(content.get())) {
        if (Ref<UIManager> manager = UIManager::Instance())
            manager->CloseUIPanel(GetPanelName());
        return;
    }
    _content = std::move(content);
    if (_achievementName)
        _content->AchivementName.ApplyTo(*_achievementName);
    if (_achievementIcon)
        _achievementIcon->SetIconAndForget(_content->IconAssetName, false);
}

void UIAchievementNotificationPanel::HideUI() {
    UIPanel::HideUI();
    // The countdown closes by panel name, so one left running could close a later toast.
    _closePanelCoroutine.Stop();
    _content.reset();
    if (_achievementName)
        _achievementName->SetEntry({}, {});
}

}  // namespace orvo
