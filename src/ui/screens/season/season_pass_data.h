// What the season pass screens compute from the model: one record per step of the points track with the
// midpoints towards its neighbours, the rewards the player may claim now in the order they are claimed,
// and the step the player has reached.
#pragma once
#include <string>
#include <vector>

#include "metagame/model/data/meta_records.h"
#include "metagame/model/data/user_data.h"

namespace orvo {

class IReadMetaGameModel;
struct PointsRewardTrackItem;
struct SeasonPassConfig;

struct UISeasonPassData {
    std::string SeasonPassId;
    int RequiredPoints = 0;
    std::string FreeRewardsId;
    std::vector<Item> FreeRewardsItems;
    std::string PaidRewardsId;
    std::vector<Item> PaidRewardsItems;
    float RangeMin = 0;
    float RangeMax = 0;

    UISeasonPassData() = default;
    UISeasonPassData(std::string seasonPassId, const PointsRewardTrackItem& step, int previousRequired,
                     int nextRequired);
};

/// One record per step in configuration order; the first step's RangeMin and the last step's RangeMax are
/// their own requirement.
std::vector<UISeasonPassData> BuildSeasonPassData(const IReadMetaGameModel& model, const SeasonPassConfig& config);

/// Every reward the player may claim now: step by step, the free side before the paid side.
std::vector<std::string> ClaimableSeasonPassRewardIds(const IReadMetaGameModel& model, const SeasonPassConfig& config);

/// (claimable free rewards) + (claimable paid rewards): what the season pass tab's breadcrumb counts.
int CountClaimableSeasonPassRewards(const IReadMetaGameModel& model, const SeasonPassConfig& config);

/// The last step whose requirement the points reach; -1 when none.
int CurrentSeasonPassCellIndex(const std::vector<UISeasonPassData>& steps, int points);

/// Where a step's marker sits for `points`: hidden, or shown at an x offset from the milestone over a
/// half-bar of width `halfBarWidth`.
struct PointsMarker {
    bool shown = false;
    float x = 0;
};
PointsMarker NormalStepMarker(const UISeasonPassData& step, int points, float halfBarWidth);
PointsMarker BeginningStepMarker(const UISeasonPassData& step, int points, float barWidth);

}  // namespace orvo
