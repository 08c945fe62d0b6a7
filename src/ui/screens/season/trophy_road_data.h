// The trophy road as the list draws it: every league step in ascending order, the season's reward on the
// steps that have one, the trophy ranges between neighbouring steps, and the walks the list makes over
// them (the player's step, the next or previous league tier, a reward's step).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "metagame/model/data/meta_enums.h"
#include "metagame/model/data/meta_records.h"

namespace orvo {

class IReadMetaGameModel;
struct TrophyRoadConfig;
struct SeasonTrophyRoadRewardsConfig;

struct UITrophyRoadData {
    TrophyRoadLeagueTier LeagueTier = TrophyRoadLeagueTier::Wooden;
    int LeagueRank = 0;
    int TrophyRequired = 0;
    float TrophyRangeMin = 0;
    float TrophyRangeMax = 0;
    /// The season's reward on this step; empty id and no list when it has none.
    std::string RewardId;
    std::vector<Item> RewardItems;
    bool HasRewardList = false;

    /// Tier cells open a league tier: the first ranks draw the wide tier view.
    bool IsTierCell() const { return LeagueRank < 2; }
};

/// Steps in the given order with the rewards of `rewards` (the first of equal trophies) and the midpoint
/// ranges; a road of one step keeps both ranges at 0.
std::vector<UITrophyRoadData> BuildTrophyRoadData(const std::vector<TrophyRoadConfig>& steps,
                                                  const SeasonTrophyRoadRewardsConfig* rewards);

/// The cell widths of the list: tier cells are wider. Both what is measured and what is drawn key on
/// IsTierCell, so scroll targets land where the cells are.
struct TrophyRoadCellSizes {
    float height = 960;
    float normalWidth = 400;
    float tierWidth = 450;
    float WidthOf(const UITrophyRoadData& step) const { return step.IsTierCell() ? tierWidth : normalWidth; }
};
/// The size of the first min(n, steps) cells side by side.
glm::vec2 TrophyRoadItemsSize(const std::vector<UITrophyRoadData>& steps, const TrophyRoadCellSizes& sizes, int n);

/// The first step whose range holds `trophies`; -1 when none.
int TrophyRoadSnapIndex(const std::vector<UITrophyRoadData>& steps, int trophies);
/// The first later tier step (no reward) above `viewingTrophies`; -1 when none.
int TrophyRoadNextTierIndex(const std::vector<UITrophyRoadData>& steps, int viewingTrophies);
/// Walking down from viewingIndex - 1: the first step below `viewingTrophies` that is index 0 or has no
/// reward; -1 when none.
int TrophyRoadPrevTierIndex(const std::vector<UITrophyRoadData>& steps, int viewingTrophies, int viewingIndex);
/// The last step whose reward list holds an item of that id; -1 when none.
int TrophyRoadIndexOfItem(const std::vector<UITrophyRoadData>& steps, const std::string& itemId);

}  // namespace orvo
