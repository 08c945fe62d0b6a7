// What one tutorial instruction says and how its presenter and bubble stand: the presenter characters,
// their poses, and the bubble's height and horizontal presets.
#pragma once
#include <cstdint>

#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

enum class FTUEInstructionPresenterType : std::int32_t { Wevra = 0, Junip = 1, Brask = 2, Pemi = 3, NoPresenter = 4 };
ORVO_ENUM(FTUEInstructionPresenterType, Wevra, Junip, Brask, Pemi, NoPresenter)

enum class FTUEInstructionPresenterPoseType : std::int32_t {
    Fullbody = 0,
    ArmsCrossed = 1,
    Fist = 2,
    Presenting = 3,
    Thumbsup = 4,
    NotShown = 5
};
ORVO_ENUM(FTUEInstructionPresenterPoseType, Fullbody, ArmsCrossed, Fist, Presenting, Thumbsup, NotShown)

enum class FTUEBubbleHeightPreset : std::int32_t { Normal = 0, Medium = 1, High = 2, Low = 3, VeryHigh = 4 };
ORVO_ENUM(FTUEBubbleHeightPreset, Normal, Medium, High, Low, VeryHigh)

enum class FTUEHorizontalPreset : std::int32_t { Normal = 0, LeftFar = 1, Left = 2, Right = 3, RightFar = 4 };
ORVO_ENUM(FTUEHorizontalPreset, Normal, LeftFar, Left, Right, RightFar)

struct InstructionData {
    LocalizedStringRef TextID;
    bool IsOnRightSide = false;
    bool EnablePresenterBackDrop = false;
    bool DisableAutoClose = false;
    bool DisableAutoHideBackground = false;
    /// Lowers the bubble, and stops the presenter's slide this far below its resting height.
    float InstructionOffsetY = 0;
    FTUEInstructionPresenterPoseType PresenterPoseType = FTUEInstructionPresenterPoseType::Fullbody;
    FTUEBubbleHeightPreset FTUEBubblePresetPosition = FTUEBubbleHeightPreset::Normal;
    FTUEHorizontalPreset FTUEHorizontalPresetPosition = FTUEHorizontalPreset::Normal;
    FTUEHorizontalPreset FTUEBubbleHorizontalPresetPosition = FTUEHorizontalPreset::Normal;

    ORVO_STRUCT(InstructionData)
};

}  // namespace orvo
