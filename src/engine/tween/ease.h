// Easing curves over normalised time: f(0) = 0 and f(1) = 1.
#pragma once
#include "engine/core/type_info.h"

namespace orvo {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    OutElastic,
    OutBounce,
};
ORVO_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic,
          InBack, OutBack, InOutBack, OutElastic, OutBounce)

/// The eased value of `t`, which is clamped to [0, 1] first.
float Evaluate(Ease ease, float t);

}  // namespace orvo
