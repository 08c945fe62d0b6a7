// Exact numeric helpers the computer opponent and the heat map share, so that every reader rounds, compares
// and draws chances the same way.
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace orvo::ai {

/// The nearest integer to `value`; a value exactly halfway between two integers goes to the even one
/// (2.5 → 2, 3.5 → 4, -0.5 → 0). Values beyond the int range saturate; NaN gives 0.
int RoundHalfEven(float value);

/// True when `a` and `b` differ by less than a millionth of the larger magnitude, or by less than eight
/// times the smallest normal float when both lie near zero. Inline: the graph nodes ask it per heat cell.
inline bool Approximately(float a, float b) {
    const float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::min() * 8.0f);
}

/// A uniform draw in [0, 1], both ends included, from the process's random source; true when it is at most
/// `chance`. A chance of 1 always succeeds; a chance of 0 succeeds only on an exact draw of 0.
bool RollChance(float chance);

}  // namespace orvo::ai
