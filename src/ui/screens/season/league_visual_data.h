// Each league tier's colours, set by the designers: the small frame around a rank, and the banner base and
// decorations of the rank details. Screens hold the asset and look an entry up by tier.
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "engine/render/color.h"
#include "metagame/model/data/meta_enums.h"

namespace orvo {

struct LeagueVisualData {
    TrophyRoadLeagueTier LeagueTier = TrophyRoadLeagueTier::Wooden;
    Color SmallFrameColor = Color::White();
    Color BaseColor = Color::White();
    Color DecorColor = Color::White();
    ORVO_STRUCT(LeagueVisualData)
};

class LeagueVisualDataList : public Object {
public:
    /// The first entry of the tier, or null.
    const LeagueVisualData* Find(TrophyRoadLeagueTier tier) const {
        for (const LeagueVisualData& entry : _visualDataList)
            if (entry.LeagueTier == tier)
                return &entry;
        return nullptr;
    }
    std::vector<LeagueVisualData> _visualDataList;
    ORVO_TYPE(LeagueVisualDataList, Object);
};

}  // namespace orvo
