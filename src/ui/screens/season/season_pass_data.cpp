/*
 * Turns the season's reward track and the player's record into the values the season screens draw
 * and claim. BuildSeasonPassData gives each step a points range that reaches halfway to its
 * neighbours, and the two marker functions later round that range to whole points to place the
 * marker. The claimable id list is also the source of the count, so the two cannot disagree. The
 * functions keep no state and only read the model, so callers ask again after a change.
 */
#include "ui/screens/season/season_pass_data.h"

#include <algorithm>

#include "metagame/model/configs/season_configs.h"
#include "metagame/model/queries/meta_game_model.h"
#include "ui/screens/season/track_math.h"

namespace orvo {

UISeasonPassData::UISeasonPassData(std::string seasonPassId, const PointsRewardTrackItem& step, int previousRequired,
                                   int nextRequired)
    : SeasonPassId(std::move(seasonPassId)),
      RequiredPoints(step.RequiredPoints),
      FreeRewardsId(step.FreeRewards.RewardUID),
      FreeRewardsItems(step.FreeRewards.Rewards),
      PaidRewardsId(step.PaidRewards.RewardUID),
      PaidRewardsItems(step.PaidRewards.Rewards) {
    const float required = static_cast<float>(step.RequiredPoints);
    // With steps at 100, 200 and 400, the middle one gets 200 - 100 * 0.5 = 150 and 200 + 200 *
    // 0.5 = 300. The step at 100 ends at the same 150, so neighbouring ranges meet without a gap.
    RangeMin = required - (required - static_cast<float>(previousRequired)) * 0.5f;
    RangeMax = required + (static_cast<float>(nextRequired) - required) * 0.5f;
}

std::vector<UISeasonPassData> BuildSeasonPassData(const IReadMetaGameModel& model, const SeasonPassConfig& config) {
    const auto steps = model.GetSeasonPassTrackItems(config);
    std::vector<UISeasonPassData> data;
    data.reserve(steps.size());
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // An end step stands in for its missing neighbour, which makes that half-distance zero.
        // The test on i also keeps the unsigned i - 1 from wrapping.
        const auto& previous = steps[i == 0 ? 0 : i - 1];
        const auto& next = steps[i + 1 < steps.size() ? i + 1 : i];
        data.emplace_back(config.Id, *steps[i], previous->RequiredPoints, next->RequiredPoints);
    }
    return data;
}

std::vector<std::string> ClaimableSeasonPassRewardIds(const IReadMetaGameModel& model,
                                                      const SeasonPassConfig& config) {
    const UserPBPData record = model.GetUserPBPData(config.Id);
    auto acquired = [&record](const std::string& id) {
        return std::find(record.AcquiredRewardIds.begin(), record.AcquiredRewardIds.end(), id) !=
               record.AcquiredRewardIds.end();
    };
    std::vector<std::string> ids;
    for (const auto& step : model.GetSeasonPassTrackItems(config))
        for (const MetagameReward* side : {&step->FreeRewards, &step->PaidRewards})
            if (!side->RewardUID.empty() && model.CanAcquirePBPReward(config.Id, side->RewardUID) &&
                !acquired(side->RewardUID))
                ids.push_back(side->RewardUID);
    return ids;
}

int CountClaimableSeasonPassRewards(const IReadMetaGameModel& model, const SeasonPassConfig& config) {
    return static_cast<int>(ClaimableSeasonPassRewardIds(model, config).size());
}

int CurrentSeasonPassCellIndex(const std::vector<UISeasonPassData>& steps, int points) {
    // Scans to the end and keeps the last match, so the result is the furthest step reached only
    // while requirements ascend. For steps 100, 200 and 400, 250 points give index 1.
    int index = -1;
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].RequiredPoints <= points)
            index = static_cast<int>(i);
    return index;
}

PointsMarker NormalStepMarker(const UISeasonPassData& step, int points, float halfBarWidth) {
    const int minRange = RoundHalfEven(step.RangeMin);
    const int maxRange = RoundHalfEven(step.RangeMax);
    const int required = step.RequiredPoints;
    // Where the range has no extent on one side, as at either end of the track, points beyond that
    // side keep the marker on the milestone instead of hiding it.
    if ((minRange == required && points < minRange) || (maxRange == required && points > maxRange))
        return {true, 0.0f};
    if (points < minRange || points > maxRange)
        return {false, 0.0f};
    const float value = static_cast<float>(points);
    if (points > required)
        return {true, halfBarWidth * TrackFill(static_cast<float>(required), static_cast<float>(maxRange), value)};
    // Left of the milestone the offset runs from -halfBarWidth up to 0. For a range of 150 to 300
    // around 200 and a half-bar of 50, 175 points give 25 - 50 = -25.
    return {true, halfBarWidth * TrackFill(static_cast<float>(minRange), static_cast<float>(required), value) -
                      halfBarWidth};
}

PointsMarker BeginningStepMarker(const UISeasonPassData& step, int points, float barWidth) {
    const int minRange = RoundHalfEven(step.RangeMin);
    const int maxRange = RoundHalfEven(step.RangeMax);
    // Here one bar spans the whole range and the offset counts from its left end, so nothing is
    // subtracted.
    if (points < minRange || points > maxRange)
        return {false, 0.0f};
    return {true, barWidth * TrackFill(static_cast<float>(minRange), static_cast<float>(maxRange),
                                       static_cast<float>(points))};
}

}  // namespace orvo
