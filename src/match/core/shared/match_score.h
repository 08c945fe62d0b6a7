// Goals per side; networked as two words, home first, each holding its 16-bit value.
#pragma once
#include <cstdint>

#include "engine/core/type_info.h"

namespace orvo {

struct MatchScore {
    std::int16_t HomeScore = 0;
    std::int16_t AwayScore = 0;
    bool operator==(const MatchScore&) const = default;

    ORVO_STRUCT(MatchScore)
};

}  // namespace orvo
