#include "match/ai/shared/ai_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/random.h"

namespace orvo::ai {

int RoundHalfEven(float value) {
    if (std::isnan(value)) {
        return 0;
    }
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    // nearbyint rounds halves to even in the default rounding mode; done in double so no float step is lost.
    const double rounded = std::nearbyint(static_cast<double>(value));
    return static_cast<int>(std::clamp(rounded, kMin, kMax));
}

bool RollChance(float chance) {
    return Random::Main().Value() <= chance;
}

}  // namespace orvo::ai
