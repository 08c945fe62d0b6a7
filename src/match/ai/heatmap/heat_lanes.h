// Four heat-map floats at once, in the compiler's portable vector types (the same on x86 and ARM): each
// lane's arithmetic is the plain float operation, so a lane holds the float the one-cell code gives.
#pragma once
#include <cstring>

namespace orvo::ai {

using Lanes = float __attribute__((vector_size(16)));
/// Lanes of comparison results: all ones where it held, all zeros elsewhere.
using LaneTest = int __attribute__((vector_size(16)));
constexpr int kLanes = 4;

/// Four floats from memory of any alignment.
inline Lanes LoadLanes(const float* at) {
    Lanes lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
}

inline void StoreLanes(float* at, Lanes lanes) {
    std::memcpy(at, &lanes, sizeof lanes);
}

}  // namespace orvo::ai
