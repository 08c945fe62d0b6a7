// The season pass's challenges, intro and details screens and the league rank-up screen, opened from the
// shipped templates over the shipped configuration: which week shows and in what order, claims, finishing a
// week for gems, enrolment on the first intro only, and collecting a new tier's rewards.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/loc/localization_system.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "metagame/model/configs/season_configs.h"
#include "ui/screens/season/league_panels.h"
#include "ui/screens/season/season_pass_challenges_panel.h"
#include "ui/screens/season/season_pass_info_panels.h"
#include "ui/screens/squad/squad_world.h"

namespace orvo::test {
namespace {

class SeasonScreensTest : public ::testing::Test, public squadtest::SquadWorld {
protected:
    SeasonScreensTest() {
        LocalizationSystem::SetMain(&texts);
        Task<> loading = texts.InitializeAsync();
        Frames(2);
    }
    ~SeasonScreensTest() override { LocalizationSystem::SetMain(nullptr); }
    std::string TopScreen() {
        Ref<UIPanel> top;
        if (auto* stack = manager->GetUIStackOrQueueByType(PanelType::Screen))
            stack->TryPeek(top);
        return top ? top->GetPanelName() : "";
    }
    /// Counts from now on every showing of the rewards screen (loaded once for that).
    void CountRewardsScreens() {
        Open<UIPanel>("UIRewards");
        UIPanel* rewards = manager->FindCachedPanel("UIRewards");
        ASSERT_NE(rewards, nullptr);
        if (TopScreen() == "UIRewards")  // with nothing to show it leaves by itself
            manager->CloseUIPanel("UIRewards");
        Frames(2);
        _rewardsShown = rewards->ShowPanelEvent().Subscribe([this](UIPanel* panel) {
            if (panel != nullptr && panel->IsSubscribedToModel())
                ++rewardsScreens;
        });
    }
    std::shared_ptr<SeasonPassConfig> Season() const { return model.Current()->GetCurrentSeasonPassConfig(); }
    /// The season's record and challenges: `challenges` in generation order (three a week), `unlocked` weeks.
    void SetSeason(std::vector<ChallengeData> challenges, int unlocked, std::vector<std::string> claimed = {},
                   bool paid = false, bool enrolled = false) {
        const std::string id = Season()->Id;
        model.Edit([&](UserData& data) {
            std::erase_if(data.PBPData, [&](const UserPBPData& record) { return record.Id == id; });
            UserPBPData record;
            record.Id = id;
            record.ChallengeSetsUnlocked = unlocked;
            record.ClaimedChallengesInstanceIDs = claimed;
            record.HasPaidTrack = paid;
            record.Enrolled = enrolled;
            data.PBPData.push_back(record);
            std::erase_if(data.ChallengeData.Challenges,
                          [](const ChallengeData& c) { return c.Type == ChallengeType::Seasonal; });
            for (ChallengeData& challenge : challenges)
                data.ChallengeData.Challenges.push_back(challenge);
        });
    }
    static ChallengeData Challenge(std::string id, std::string config, int current, int required) {
        ChallengeData challenge;
        challenge.InstanceId = std::move(id);
        challenge.ConfigId = std::move(config);
        challenge.Type = ChallengeType::Seasonal;
        challenge.CurrentQuantity = current;
        challenge.RequiredQuantity = required;
        return challenge;
    }
    static std::vector<std::string> Ids(const std::vector<ChallengeData>& challenges) {
        std::vector<std::string> ids;
        for (const ChallengeData& challenge : challenges)
            ids.push_back(challenge.InstanceId);
        return ids;
    }
    LocalizationSystem texts;
    int rewardsScreens = 0;
    Disposable _rewardsShown;
    /// Two weeks of the shipped sets: week 1 all done, week 2 part done.
    void TwoWeeks(std::vector<std::string> claimed = {}) {
        SetSeason({Challenge("w1a", "ch_win_1", 1, 1), Challenge("w1b", "ch_goals_5", 5, 5),
                   Challenge("w1c", "ch_passes_20", 20, 20),
                   // Week 2: a rare and an epic at equal progress, a claimed one and an unclaimed complete one.
                   Challenge("w2a", "ch_win_3", 3, 3), Challenge("w2b", "ch_tackles_10", 5, 10),
                   Challenge("w2c", "ch_abilities_5", 5, 5)},
                  2, std::move(claimed));
    }
};

TEST_F(SeasonScreensTest, TheChallengesOpenOnTheNewestWeekUnclaimedAndMostAdvancedFirst) {
    TwoWeeks({"w2a"});
    auto* panel = Open<UISeasonPassChallengesPanel>("UISeasonPassChallenges");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->TabsAmount(), 4);
    EXPECT_EQ(panel->CurrentTab(), 1) << "the newest unlocked week";
    // w2c complete, then w2b half way, the claimed w2a last.
    EXPECT_EQ(Ids(panel->List()->Challenges()), (std::vector<std::string>{"w2c", "w2b", "w2a"}));
    const auto& tabs = panel->_challengeSetToggleGroup->Toggles();
    ASSERT_EQ(tabs.size(), 4u);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        auto* tab = dynamic_cast<UISeasonPassChallengeSetToggle*>(tabs[i].Get());
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->_disabledStateObject->IsActiveSelf(), i >= 2) << "week " << i + 1;
    }
    EXPECT_TRUE(panel->_claimAllBtn->IsActiveSelf());
    // Week 2 is not finished: finishing it costs the rare tackles challenge's skip price.
    EXPECT_TRUE(panel->_autoCompleteChallengesBtn->IsActiveSelf());
    EXPECT_EQ(model.Current()->GetAutoCompleteSeasonChallengeSetCost(1), 20);

    // Equal progress: the lower rarity first (the common passes before the epic goals).
    SetSeason({Challenge("e1", "ch_goals_10", 1, 2), Challenge("e2", "ch_passes_20", 10, 20)}, 1);
    panel->OnChallengeSetToggleValueChanged(0, true);
    EXPECT_EQ(Ids(panel->List()->Challenges()), (std::vector<std::string>{"e2", "e1"}));

    // Past the last unlocked week by the shoulder input: the locked week shows, with nothing in it.
    TwoWeeks();
    panel->OnChallengeSetToggleValueChanged(1, true);
    panel->OnTabNavigate(1);
    EXPECT_EQ(panel->CurrentTab(), 2);
    EXPECT_TRUE(panel->List()->Challenges().empty());
    EXPECT_TRUE(panel->_objEmptyWeek->IsActiveSelf());
    EXPECT_FALSE(panel->_autoCompleteChallengesBtn->IsActiveSelf());
    panel->OnTabNavigate(-1);
    panel->OnTabNavigate(-1);
    EXPECT_EQ(panel->CurrentTab(), 0);
    EXPECT_FALSE(panel->_objEmptyWeek->IsActiveSelf());
    EXPECT_FALSE(panel->_autoCompleteChallengesBtn->IsActiveSelf()) << "a finished week costs nothing to finish";
}

TEST_F(SeasonScreensTest, ClaimAllTakesTheShownWeeksCompletedChallengesThenShowsTheRewards) {
    TwoWeeks({"w2a"});
    CountRewardsScreens();
    auto* panel = Open<UISeasonPassChallengesPanel>("UISeasonPassChallenges");
    ASSERT_NE(panel, nullptr);
    panel->OnClaimAllBtnClicked();
    Frames(3);
    EXPECT_EQ(model.Sent<Cmd_ClaimSeasonChallenge>(), 1) << "only w2c: w2a was claimed, w2b is not done";
    const auto claimed = model.Current()->GetCurrentSeasonPassUserData()->ClaimedChallengesInstanceIDs;
    EXPECT_NE(std::find(claimed.begin(), claimed.end(), "w2c"), claimed.end());
    EXPECT_EQ(rewardsScreens, 1);
    EXPECT_FALSE(panel->_claimAllBtn->IsActiveSelf()) << "redrawn before the rewards screen";
    if (TopScreen() == "UIRewards")
        manager->CloseUIPanel("UIRewards");
    Frames(3);
    ASSERT_EQ(TopScreen(), "UISeasonPassChallenges");

    // With nothing left to claim, a claim-all claims nothing and still ends on the rewards screen.
    panel->OnClaimAllBtnClicked();
    Frames(3);
    EXPECT_EQ(model.Sent<Cmd_ClaimSeasonChallenge>(), 1);
    EXPECT_EQ(rewardsScreens, 2);
}

TEST_F(SeasonScreensTest, FinishingAWeekPaysItsGemsOnlyWhenAffordable) {
    TwoWeeks();
    auto* panel = Open<UISeasonPassChallengesPanel>("UISeasonPassChallenges");
    ASSERT_NE(panel, nullptr);
    struct Case {
        int gems;
        bool finished;
    };
    for (const Case c : {Case{19, false}, Case{20, true}}) {
        TwoWeeks();
        model.Edit([&](UserData& data) { data.Currencies["Gem"] = c.gems; });
        panel->UpdateAutoCompleteButton();
        EXPECT_EQ(panel->_autoCompleteCostText->color == panel->_insufficientCostColor, !c.finished) << c.gems;
        panel->OnAutoCompleteChallengesBtnClicked();
        const std::vector<ChallengeData> week = model.Current()->GetSeasonChallengeSet(1);
        EXPECT_EQ(std::all_of(week.begin(), week.end(), [](const ChallengeData& ch) { return ch.IsCompleted(); }),
                  c.finished)
            << c.gems;
        EXPECT_EQ(model.Current()->GetCurrencyAmountByType("Gem"), c.finished ? 0 : c.gems);
    }
    EXPECT_FALSE(panel->_autoCompleteChallengesBtn->IsActiveSelf()) << "nothing left to finish";
}

TEST_F(SeasonScreensTest, TheIntroEnrolsOnceAndTheInfoScreensHideThePurchaseWhenOwned) {
    SetSeason({}, 0);
    auto* intro = Open<UISeasonPassIntroPanel>("UISeasonPassIntro");
    ASSERT_NE(intro, nullptr);
    EXPECT_EQ(model.Sent<Cmd_ActivateEnrollmentPBPData>(), 1);
    EXPECT_TRUE(model.Current()->GetCurrentSeasonPassUserData()->Enrolled);
    EXPECT_TRUE(intro->_purchaseController->_purchaseButton->IsActiveSelf());
    manager->CloseUIPanel("UISeasonPassIntro");
    Frames(2);
    Open<UISeasonPassIntroPanel>("UISeasonPassIntro");
    EXPECT_EQ(model.Sent<Cmd_ActivateEnrollmentPBPData>(), 1) << "enrolled already";

    intro->OnDetailsBtnClicked();
    Frames(4);
    EXPECT_EQ(TopScreen(), "UISeasonPassDetails");
    auto* details = dynamic_cast<UISeasonPassDetailsPanel*>(manager->FindCachedPanel("UISeasonPassDetails"));
    ASSERT_NE(details, nullptr);
    model.Edit([&](UserData& data) {
        for (UserPBPData& record : data.PBPData)
            record.HasPaidTrack = true;
    });
    Frames(1);
    EXPECT_FALSE(details->_purchaseController->_purchaseButton->IsActiveSelf());
    details->OnCloseButtonClicked();
    Frames(3);
    intro->OnViewBtnClicked();
    Frames(4);
    EXPECT_EQ(TopScreen(), "UISeasonPass");
}

TEST_F(SeasonScreensTest, ARankUpCollectsItsRewardsOrOnlyCarriesOn) {
    // The shipped road shows a reward on the step of its trophy count (200, 500, ...) and claims it there; a
    // reward between the steps (50, 350, ...) is shown nowhere on the road and comes with the rank-up.
    struct Case {
        const char* what;
        int trophies;
        std::vector<std::string> acquirable;
        std::vector<std::string> collected;
    };
    CountRewardsScreens();
    for (const Case& c :
         {Case{"into iron past 50 and 200", 320, {"SeasonRoad_50", "SeasonRoad_200"}, {"SeasonRoad_50"}},
          Case{"into iron with only a step's reward", 320, {"SeasonRoad_200"}, {}},
          Case{"into bronze past 350 and 500", 610, {"SeasonRoad_500", "SeasonRoad_350"}, {"SeasonRoad_350"}},
          Case{"into iron with a tier reward", 320, {"LeagueTier_Iron_Bonus"}, {"LeagueTier_Iron_Bonus"}}}) {
        SCOPED_TRACE(c.what);
        model.Edit([&](UserData& data) {
            data.LeagueData.CurrentTrophyCount = c.trophies;
            data.LeagueData.CurrentLeagueTier =
                model.Current()->CalculateLeagueRankFromTrophyCount(c.trophies).first->LeagueTier;
            data.LeagueData.CanAcquireRewardIds = c.acquirable;
            data.LeagueData.AcquiredRewardIds.clear();
        });
        EXPECT_EQ(model.Current()->GetAutoClaimableRewardIdsOnRankUp(), c.collected);
        const int sent = model.Sent<Cmd_AcquireLeagueRewards>();
        const int shown = rewardsScreens;
        auto* panel = Open<UILeagueRankUpPanel>("UILeagueRankUp");
        ASSERT_NE(panel, nullptr);
        const bool collect = !c.collected.empty();
        const LocalizedStringRef& label =
            collect ? panel->_textCollectLocalizedString : panel->_textNextLocalizedString;
        EXPECT_EQ(
            panel->_textActionButtonLocalizeStringEvent->GetSceneObject().GetComponent<Label>()->Text(),
            LocalizationSystem::Main().GetLocalizedString(label.TableReference, label.TableEntryReference));
        panel->OnBtnActionClicked();
        Frames(3);
        EXPECT_EQ(model.Sent<Cmd_AcquireLeagueRewards>(), sent + (collect ? 1 : 0));
        EXPECT_EQ(rewardsScreens, shown + (collect ? 1 : 0));
        EXPECT_NE(TopScreen(), "UILeagueRankUp");
        EXPECT_EQ(model.Data().LeagueData.AcquiredRewardIds, c.collected);
        if (TopScreen() == "UIRewards") {  // the summary leaves, so that the next case counts afresh
            manager->CloseUIPanel("UIRewards");
            Frames(3);
        }
        for (const std::string& id : c.acquirable)  // what the road shows stays for its claim button
            EXPECT_EQ(model.Current()->CanAcquireSeasonReward(id),
                      std::find(c.collected.begin(), c.collected.end(), id) == c.collected.end())
                << id;
    }
}

}  // namespace
}  // namespace orvo::test
