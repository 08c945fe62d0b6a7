/*
 * Turns league step configs and the season's rewards into a flat list of steps, then answers index
 * questions about that list without keeping state of its own. The builder sets the ranges that the
 * snap lookup compares against, and leaves the reward id empty where the tier walks look for a
 * tier. Steps must arrive in ascending trophy order: nothing here sorts them, and the midpoints
 * and walks depend on it.
 */
#include "ui/screens/season/trophy_road_data.h"

#include <algorithm>

#include "metagame/model/configs/progression_configs.h"

namespace orvo {

std::vector<UITrophyRoadData> BuildTrophyRoadData(const std::vector<TrophyRoadConfig>& steps,
                                                  const SeasonTrophyRoadRewardsConfig* rewards) {
    std::vector<UITrophyRoadData> data;
    data.reserve(steps.size());
    for (const TrophyRoadConfig& step : steps) {
        UITrophyRoadData entry;
        entry.LeagueTier = step.LeagueTier;
        entry.LeagueRank = step.LeagueRank;
        entry.TrophyRequired = step.TrophyRequired;
        if (rewards != nullptr) {
            auto reward = std::find_if(rewards->TrophyRoadRewards.begin(), rewards->TrophyRoadRewards.end(),
                                       [&step](const TrophyRoadRewardsConfig& r) {
                                           return r.TrophyRequired == step.TrophyRequired;
                                       });
            if (reward != rewards->TrophyRoadRewards.end()) {
                entry.RewardId = reward->Id;
                entry.RewardItems = reward->Rewards;
                entry.HasRewardList = true;
            }
        }
        // Neighbours share one midpoint, and the earlier entry gets its upper end only once the
        // next step is known. Steps at 100 and 205 meet at 152.5; the first step keeps a lower end
        // of 0.
        if (!data.empty()) {
            const float mid = static_cast<float>(data.back().TrophyRequired + step.TrophyRequired) / 2.0f;
            entry.TrophyRangeMin = mid;
            data.back().TrophyRangeMax = mid;
        }
        data.push_back(std::move(entry));
    }
    // The last step has no neighbour above, so its range ends at its own requirement and its right
    // half-bar has no span.
    if (data.size() >= 2)
        data.back().TrophyRangeMax = static_cast<float>(data.back().TrophyRequired);
    return data;
}

glm::vec2 TrophyRoadItemsSize(const std::vector<UITrophyRoadData>& steps, const TrophyRoadCellSizes& sizes, int n) {
    const int count = std::clamp(n, 0, static_cast<int>(steps.size()));
    glm::vec2 size{0.0f};
    for (int i = 0; i < count; ++i) {
        size.x += sizes.WidthOf(steps[static_cast<std::size_t>(i)]);
        size.y += sizes.height;
    }
    return size;
}

// Both ends count as inside, so a value on a shared midpoint goes to the lower step: with steps at
// 100 and 200, 150 gives the one at 100.
int TrophyRoadSnapIndex(const std::vector<UITrophyRoadData>& steps, int trophies) {
    const float value = static_cast<float>(trophies);
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].TrophyRangeMin <= value && value <= steps[i].TrophyRangeMax)
            return static_cast<int>(i);
    return -1;
}

int TrophyRoadNextTierIndex(const std::vector<UITrophyRoadData>& steps, int viewingTrophies) {
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].TrophyRequired > viewingTrophies && steps[i].RewardId.empty())
            return static_cast<int>(i);
    return -1;
}

int TrophyRoadPrevTierIndex(const std::vector<UITrophyRoadData>& steps, int viewingTrophies, int viewingIndex) {
    if (steps.empty())
        return -1;
    // The clamp lets a viewing index of 0 still test step 0, and one far past the end start at the
    // last step.
    const int start = std::clamp(viewingIndex - 1, 0, static_cast<int>(steps.size()) - 1);
    for (int i = start; i >= 0; --i) {
        const UITrophyRoadData& step = steps[static_cast<std::size_t>(i)];
        if (step.TrophyRequired < viewingTrophies && (i == 0 || step.RewardId.empty()))
            return i;
    }
    return -1;
}

int TrophyRoadIndexOfItem(const std::vector<UITrophyRoadData>& steps, const std::string& itemId) {
    int found = -1;
    // The loop runs on after a match, so matches at 2 and 7 give 7.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].HasRewardList &&
            std::any_of(steps[i].RewardItems.begin(), steps[i].RewardItems.end(),
                        [&itemId](const Item& item) { return item.Id == itemId; }))
            found = static_cast<int>(i);
    return found;
}

}  // namespace orvo
