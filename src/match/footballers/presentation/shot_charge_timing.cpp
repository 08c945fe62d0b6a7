#include "match/footballers/presentation/shot_charge_timing.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/curve.h"

namespace orvo {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

float NormalizedChargeProgress(const AnimationCurve& curve, float chargeTime, float totalChargeTime) {
    if (!(totalChargeTime > 0))
        return 0;
    const float value = curve.Evaluate(chargeTime / totalChargeTime);
    return std::isfinite(value) ? Clamp01(value) : 0.0f;
}

float CompensatedPassTime(float totalPassTime, float roundTripSeconds, bool ownedByLocalUser, float maxFraction) {
    if (!ownedByLocalUser || !(roundTripSeconds > 0))  // also refuses a round trip that is not a number
        return totalPassTime;
    const float cap = std::max(totalPassTime * maxFraction, 0.0f);
    return totalPassTime - std::clamp(roundTripSeconds * 0.5f, 0.0f, cap);
}

float ShotRingScale(const ShotRingScales& scales, float shootingStat, float commonMax, float awesomeMax,
                    float progress) {
    const float miss = std::min(scales.missBoundaryScale, scales.maxScale);
    const float awesome =
        std::max(scales.awesomeScaleMaxLowestStat +
                     (scales.awesomeScaleMaxHighestStat - scales.awesomeScaleMaxLowestStat) * Clamp01(shootingStat),
                 miss);
    if (progress < commonMax)
        return scales.maxScale + (awesome - scales.maxScale) * (commonMax != 0 ? Clamp01(progress / commonMax) : 0);
    if (progress <= awesomeMax)
        return awesome + (miss - awesome) * (awesomeMax != commonMax ? Clamp01((progress - commonMax) / (awesomeMax - commonMax)) : 0);
    return miss;
}

}  // namespace orvo
