#include "match/footballers/presentation/shot_charge_timing.h"

#include <algorithm>

namespace orvo {

float CompensatedPassTime(float totalPassTime, float roundTripSeconds, bool ownedByLocalUser, float maxFraction) {
    if (!ownedByLocalUser || !(roundTripSeconds > 0))  // also refuses a round trip that is not a number
        return totalPassTime;
    const float cap = std::max(totalPassTime * maxFraction, 0.0f);
    return totalPassTime - std::clamp(roundTripSeconds * 0.5f, 0.0f, cap);
}

}  // namespace orvo
