// One achievement toast: its localised name and the icon sprite's asset name.
#pragma once
#include <string>

#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

struct UIAchievementNotificationContent {
    LocalizedStringRef AchivementName;
    std::string IconAssetName;
};

}  // namespace orvo
