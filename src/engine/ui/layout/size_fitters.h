// Rectangles that size themselves: to what their content asks (a list's content growing with its items),
// or to an aspect ratio.
#pragma once
#include "engine/scene/behaviour.h"

namespace orvo {

enum class FitMode { Unconstrained, MinSize, PreferredSize };
ORVO_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

/// Sets the own size along each fitted axis to the layout size its components report.
class ContentSizeFitter : public Behaviour {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayout(int axis);

    ORVO_TYPE(ContentSizeFitter, Behaviour);
};

enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
ORVO_ENUM(AspectMode, None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent)

/// Keeps width / height at `aspectRatio`, from one side or inside or around the parent.
class AspectRatioFitter : public Behaviour {
public:
    AspectMode aspectMode = AspectMode::None;
    float aspectRatio = 1;

    void SetLayout(int axis);

    ORVO_TYPE(AspectRatioFitter, Behaviour);
};

}  // namespace orvo
