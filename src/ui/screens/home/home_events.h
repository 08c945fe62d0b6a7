// What the home screen decides from the model alone: which home event runs on this pass (a league
// promotion, the season-end notice, pending rewards, the XP bar), the league bar's share, which of the
// league and season-pass buttons show, the breadcrumbs, and the ticket countdown's text.
#pragma once
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "metagame/model/data/meta_records.h"

namespace orvo {

class IReadMetaGameModel;

namespace HomeEvents {

inline constexpr const char* kRewardsListToAnimate = "RewardsListToAnimate";
inline constexpr const char* kLeagueRankUp = "UILeagueRankUp";
inline constexpr const char* kSeasonDemotionNotify = "UISeasonDemotionNotify";
inline constexpr const char* kRewards = "UIRewards";

/// One pass of the home events. The first two rules end the pass; the rewards rule lets the XP rule follow.
struct Decision {
    bool upgradeLeague = false;     // run the league promotion before opening its screen
    std::vector<std::string> open;  // screens to open, in order
    bool refreshXpBar = false;      // refresh the profile's XP bar now (not left to the reward's flight)
    bool operator==(const Decision&) const = default;
};

/// `rewardsToAnimate`: the list the rewards screen left for the flight to the counters, when there is one.
Decision Decide(const IReadMetaGameModel& model, const std::vector<Item>* rewardsToAnimate);
/// Whether an "Xp" reward is waiting to fly to the XP bar.
bool HasPlayerXpRewardsPending(const std::vector<Item>* rewardsToAnimate);

/// The trophies gained within the current rank out of the rank's span; no bar at the top rank.
struct LeagueProgress {
    bool showBar = false;
    int gained = 0;
    int span = 0;
    float fill = 0;  // gained / span as a share, 0 to 1
    bool operator==(const LeagueProgress&) const = default;
};
LeagueProgress MakeLeagueProgress(const IReadMetaGameModel& model);

/// The league button shows the trophy road, which is always there; the season-pass button shows only while
/// a season pass runs (it has a season of its own to open).
struct HomeButtons {
    bool showLeague = true;
    bool showSeasonPass = false;
    bool operator==(const HomeButtons&) const = default;
};
HomeButtons MakeHomeButtons(const IReadMetaGameModel& model);

/// The breadcrumbs of the trophy road, the season pass (none while no pass runs) and the profile.
struct Breadcrumbs {
    bool trophyRoad = false;
    std::optional<bool> seasonPass;
    bool profile = false;
    bool operator==(const Breadcrumbs&) const = default;
};
Breadcrumbs MakeBreadcrumbs(const IReadMetaGameModel& model);

/// "1d02h05m" from a day on, "2h05m09s" below a day; never negative.
std::string FormatTicketCountdown(std::chrono::seconds remaining);
/// The time until the next ticket, or none when the player holds the most tickets there can be.
std::optional<std::chrono::seconds> TicketCountdown(const IReadMetaGameModel& model);

}  // namespace HomeEvents

}  // namespace orvo
