// Each league tier's colours, set by the designers: the small frame around a rank, and the banner base and
// decorations of the rank details. Screens hold the asset and look an entry up by tier.
#pragma once
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/ui_image.h"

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

/// Tints a rank-details banner and its decorations in the tier's colours; a tier without colours (or no
/// list) leaves them as they are.
inline void TintRankDetails(const LeagueVisualDataList* list, TrophyRoadLeagueTier tier, UiImage* bannerBase,
                            const std::vector<Ref<UiImage>>& decorations) {
    const LeagueVisualData* visual = list != nullptr ? list->Find(tier) : nullptr;
    if (visual == nullptr)
        return;
    if (bannerBase != nullptr)
        bannerBase->color = visual->BaseColor;
    for (const Ref<UiImage>& decor : decorations)
        if (decor)
            decor->color = visual->DecorColor;
}

}  // namespace orvo
