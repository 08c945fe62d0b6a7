// The timing the shot-charge ring shows: the charge curve's progress, the ring's scale through the shot
// windows, and how much of an incoming pass's flight the local owner's ring skips for the round trip.
#pragma once

namespace orvo {

struct AnimationCurve;

/// clamp01(curve(chargeTime / totalChargeTime)); 0 when the total charge time is not above 0 (or not a
/// number), never a division by zero.
float NormalizedChargeProgress(const AnimationCurve& curve, float chargeTime, float totalChargeTime);

/// The pass duration the ring follows: for a pass to a footballer the local user owns, shortened by half the
/// round trip (seconds), but by at most `maxFraction` of the pass. A round trip that is not above 0 or not a
/// number leaves it whole.
float CompensatedPassTime(float totalPassTime, float roundTripSeconds, bool ownedByLocalUser,
                          float maxFraction = 0.5f);

struct ShotRingScales {
    float maxScale = 1.0f;           // at progress 0
    float missBoundaryScale = 0.32f;  // at the end of the awesome window and beyond
    float awesomeScaleMaxLowestStat = 0.45f;
    float awesomeScaleMaxHighestStat = 0.57f;
};

/// The ring's scale at `progress` for a shooter of `shootingStat` (0..1) whose common window ends at
/// `commonMax` and awesome window at `awesomeMax`.
float ShotRingScale(const ShotRingScales& scales, float shootingStat, float commonMax, float awesomeMax,
                    float progress);

}  // namespace orvo
