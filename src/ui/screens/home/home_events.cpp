/*
 * Derives the home screen's events, league bar, buttons, breadcrumbs and ticket countdown from a
 * read-only model. The functions keep no state between calls, so a caller asks again whenever the
 * model has changed. Decide ranks the events, returns early for the first two, and asks
 * HasPlayerXpRewardsPending for its last rule. The others do not depend on one another, though the
 * duration from TicketCountdown is of the kind FormatTicketCountdown turns into text.
 */
#include "ui/screens/home/home_events.h"

#include <algorithm>

#include <fmt/format.h>

#include "metagame/model/configs/progression_configs.h"
#include "metagame/model/queries/meta_game_model.h"

namespace orvo::HomeEvents {

bool HasPlayerXpRewardsPending(const std::vector<Item>* rewardsToAnimate) {
    return rewardsToAnimate != nullptr && std::any_of(rewardsToAnimate->begin(), rewardsToAnimate->end(),
                                                      [](const Item& item) { return item.Id == "Xp"; });
}

// A promotion returns before the season-end notice and the rewards are looked at, so those wait
// for a later pass. Both early returns leave refreshXpBar false.
Decision Decide(const IReadMetaGameModel& model, const std::vector<Item>* rewardsToAnimate) {
    Decision decision;
    if (model.CanUpgradeLeagueRank()) {
        decision.upgradeLeague = true;
        decision.open.push_back(kLeagueRankUp);
        return decision;
    }
    const UserData& user = model.GetUserData();
    if (!user.LeagueData.UserHasViewedSeasonEnd) {
        decision.open.push_back(kSeasonDemotionNotify);
        return decision;
    }
    // A pending box is an unviewed reward of its own.
    if (!user.RewardsData.UnviewedRewards.empty() || !user.RewardsData.PendingGachas.empty())
        decision.open.push_back(kRewards);
    decision.refreshXpBar = !HasPlayerXpRewardsPending(rewardsToAnimate);
    return decision;
}

LeagueProgress MakeLeagueProgress(const IReadMetaGameModel& model) {
    const int trophies = model.GetUserData().LeagueData.CurrentTrophyCount;
    auto [current, next] = model.CalculateLeagueRankFromTrophyCount(trophies);
    LeagueProgress progress;
    if (current == nullptr || next == nullptr)
        return progress;
    progress.showBar = true;
    // With 130 trophies between ranks at 100 and 200, gained is 30, span is 100 and fill is 0.3.
    progress.gained = trophies - current->TrophyRequired;
    progress.span = next->TrophyRequired - current->TrophyRequired;
    // Only the share is clamped, not gained. A span of zero or less gives a full bar instead of a
    // division by zero.
    progress.fill =
        progress.span > 0
            ? std::clamp(static_cast<float>(progress.gained) / static_cast<float>(progress.span), 0.f, 1.f)
            : 1.f;
    return progress;
}

HomeButtons MakeHomeButtons(const IReadMetaGameModel& model) {
    return HomeButtons{.showLeague = true, .showSeasonPass = model.GetCurrentSeasonPassConfig() != nullptr};
}

Breadcrumbs MakeBreadcrumbs(const IReadMetaGameModel& model) {
    Breadcrumbs crumbs;
    crumbs.trophyRoad = !model.GetUnAcquiredSeasonRewardsConfigIds().empty();
    const UserData& user = model.GetUserData();
    if (auto pass = model.GetCurrentSeasonPassConfig()) {
        std::size_t count = model.GetUnAcquiredPBPRewards(pass->Id).size();
        const std::optional<UserPBPData> passData = model.GetCurrentSeasonPassUserData();
        for (const ChallengeData& challenge :
             user.ChallengeData.GetChallengesOfType(ChallengeType::Seasonal)) {
            if (!challenge.IsCompleted())
                continue;
            // Without user data for the pass nothing counts as claimed, so each completed seasonal
            // challenge adds one.
            const bool claimed =
                passData && std::find(passData->ClaimedChallengesInstanceIDs.begin(),
                                      passData->ClaimedChallengesInstanceIDs.end(),
                                      challenge.InstanceId) != passData->ClaimedChallengesInstanceIDs.end();
            count += claimed ? 0 : 1;
        }
        // Set only while a pass runs: false means there is nothing to collect, an empty value
        // means there is no pass.
        crumbs.seasonPass = count >= 1;
    }
    auto unseen = [](const std::vector<ProfileItemData>& items) {
        return std::any_of(items.begin(), items.end(),
                           [](const ProfileItemData& item) { return item.IsUnlocked && !item.IsSeen; });
    };
    const UserProfileData& profile = user.ProfileData;
    crumbs.profile = model.CanUpgradePlayerLevel() || unseen(profile.AvatarData.AvatarDataList) ||
                     unseen(profile.BannerData.BannerDataList) || unseen(profile.TitleData.TitleDataList);
    return crumbs;
}

std::string FormatTicketCountdown(std::chrono::seconds remaining) {
    const std::int64_t total = std::max<std::int64_t>(remaining.count(), 0);
    // 93,900 seconds split into 1 day, 2 hours and 5 minutes, which reads "1d02h05m"; from a day
    // on the seconds are dropped.
    const std::int64_t days = total / 86'400, hours = total / 3'600 % 24, minutes = total / 60 % 60,
                       seconds = total % 60;
    if (days > 0)
        return fmt::format("{}d{:02}h{:02}m", days, hours, minutes);
    return fmt::format("{}h{:02}m{:02}s", hours, minutes, seconds);
}

std::optional<std::chrono::seconds> TicketCountdown(const IReadMetaGameModel& model) {
    auto ticket = model.Find<CurrencyConfig>("Ticket");
    if (ticket == nullptr || model.GetCurrencyAmountByType("Ticket") >= ticket->MaxLimit)
        return std::nullopt;
    // An end time already past gives zero. The division truncates, so 1.9 seconds left count as 1.
    const std::int64_t left = model.GetTimestampGenTicketEnd().ticks - model.TimeContext().UtcNow().ticks;
    return std::chrono::seconds(std::max<std::int64_t>(left, 0) / DateTime::kTicksPerSecond);
}

}  // namespace orvo::HomeEvents
