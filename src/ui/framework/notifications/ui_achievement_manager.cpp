/*
 * Subscribes to the tracker's unlock event and turns each id into notification content, which it
 * hands to UIManager.
 */
#include "ui/framework/notifications/ui_achievement_manager.h"

#include <fmt/format.h>

#include "metagame/client/trackers/trackers.h"
#include "ui/framework/manager/ui_manager.h"

namespace orvo {

UIAchievementManager::UIAchievementManager(AchievementProgressionTrackingViaDataModel* tracker, UIManager& manager)
    : _manager(manager) {
    if (tracker != nullptr) {
        _unlocked = tracker->AchievementUnlockedEvent().Subscribe(
            [this](const std::string& id) { OnAchievementUnlocked(id); });
    }
}

// The callback captures `this`, so the subscription must not outlive the manager.
void UIAchievementManager::Deinitialize() { _unlocked.Dispose(); }

void UIAchievementManager::OnAchievementUnlocked(const std::string& id) {
    UIAchievementNotificationContent content;
    // The id fills {0}: "first_win" gives "Achievement_first_win_Name" and the icon
    // "Icon_Achievement_first_win". With fmt::runtime a malformed template throws when formatted
    // instead of failing to compile.
    content.AchivementName = LocalizedStringRef(ACHIEVEMENT_LOC_TABLE_ID,
                                                fmt::format(fmt::runtime(ACHIEVEMENT_NAME_LOCID_TEMPLATE), id));
    content.IconAssetName = fmt::format(fmt::runtime(ACHIEVEMENT_ICON_ID_TEMPLATE), id);
    _manager.OpenUIAchievementNotification(std::move(content));
}

}  // namespace orvo
