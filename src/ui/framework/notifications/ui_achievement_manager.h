// Turns each unlocked achievement into a toast request: its localised name and icon, queued by UIManager.
#pragma once
#include "engine/core/disposable.h"

namespace orvo {

class AchievementProgressionTrackingViaDataModel;
class UIManager;

class UIAchievementManager {
public:
    static constexpr const char* ACHIEVEMENT_LOC_TABLE_ID = "Achievement";
    static constexpr const char* ACHIEVEMENT_NAME_LOCID_TEMPLATE = "Achievement_{0}_Name";
    static constexpr const char* ACHIEVEMENT_ICON_ID_TEMPLATE = "Icon_Achievement_{0}";

    /// Without a tracker it does nothing.
    UIAchievementManager(AchievementProgressionTrackingViaDataModel* tracker, UIManager& manager);
    void Deinitialize();

private:
    void OnAchievementUnlocked(const std::string& id);

    UIManager& _manager;
    Disposable _unlocked;
};

}  // namespace orvo
