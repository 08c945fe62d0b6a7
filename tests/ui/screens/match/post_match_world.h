// The post-match screen over the shipped templates, texts and configuration, on the squad screens' world:
// a result put on the blackboard as the playing field leaves it, and the screen opened over it.
#pragma once
#include <memory>
#include <optional>

#include "engine/loc/localization_system.h"
#include "match/core/bridge/gameplay_result.h"
#include "ui/screens/match/early_exit_popup.h"
#include "ui/screens/match/post_match_panel.h"
#include "ui/screens/season/post_match_league_page.h"
#include "ui/screens/season/post_match_pages.h"
#include "ui/screens/squad/squad_world.h"

namespace orvo::test {

using squadtest::SquadWorld;

inline std::shared_ptr<const GameplayResult> Result(int home, int away, PlayerMatchStats homeStats = {},
                                                    PlayerMatchStats awayStats = {}, bool localIsHome = true) {
    GamePlayerProfileData profile;
    profile.Level = 1;  // both sides': either may be the local player's
    return std::make_shared<const GameplayResult>(
        MatchScore{static_cast<std::int16_t>(home), static_cast<std::int16_t>(away)}, std::move(homeStats),
        std::move(awayStats), profile, profile, false, localIsHome, GameplayResultType::Finish,
        home > away ? GameplayResult::MatchOutcome::HomeWin
                    : (home < away ? GameplayResult::MatchOutcome::AwayWin : GameplayResult::MatchOutcome::Draw),
        LocalPlayerNetworkStatus{});
}

/// A match's result whose statistics hold its goals, as a played match's do.
inline std::shared_ptr<const GameplayResult> Scored(int home, int away, bool localIsHome = true) {
    PlayerMatchStats homeStats, awayStats;
    homeStats.MatchTrackerResults[static_cast<std::size_t>(MatchResultType::TotalGoals)] = static_cast<float>(home);
    awayStats.MatchTrackerResults[static_cast<std::size_t>(MatchResultType::TotalGoals)] = static_cast<float>(away);
    return Result(home, away, std::move(homeStats), std::move(awayStats), localIsHome);
}

struct PostMatchWorld {
    /// Opens the post-match screen for `result` with `before` trophies on the blackboard (none: absent) and
    /// `now` in the player's data, and lets its banner, intro and bars play out.
    PostMatchPanel* Show(std::shared_ptr<const GameplayResult> result, std::optional<int> before, int now) {
        world.model.Edit([now](UserData& data) { data.LeagueData.CurrentTrophyCount = now; });
        if (before)
            world.Board().SetValue(MatchBlackboard::kTrophiesBeforeMatch, *before);
        world.Board().SetValue(MatchBlackboard::kSessionResult, std::move(result));
        auto* post = world.Open<PostMatchPanel>("UIPostMatch");
        world.Frames(60 * 5);
        return post;
    }
    UIPostMatchResultsXP& League(PostMatchPanel& post) {
        return dynamic_cast<UIPostMatchResultsXP&>(*post._uiPostMatchXp);
    }
    UIPostMatchResultsStats& Stats(PostMatchPanel& post) {
        return dynamic_cast<UIPostMatchResultsStats&>(*post._uiPostMatchResults);
    }
    /// The shipped texts in English, for as long as the screens live.
    struct Texts {
        Texts() {
            texts.SetStartupLocale("en");
            Task<> loaded = texts.InitializeAsync();
            EXPECT_TRUE(loaded.IsCompleted());
            LocalizationSystem::SetMain(&texts);
        }
        ~Texts() { LocalizationSystem::SetMain(nullptr); }
        LocalizationSystem texts;
    } texts;
    SquadWorld world;
};

}  // namespace orvo::test
