// The post-match screen's result pages over the shipped templates and configuration: the league page's rank
// bar from the trophies before the match to those now (a win inside a rank, a promotion, demotions within a
// tier and out of one, a loss at the top rank), and the statistics page's rows from the match's figures.
#include <gtest/gtest.h>

#include "engine/loc/localization_system.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "match/core/bridge/gameplay_result.h"
#include "ui/framework/widgets/step_slider.h"
#include "ui/screens/match/early_exit_popup.h"
#include "ui/screens/match/post_match_panel.h"
#include "engine/ui/widgets/button.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/season/post_match_emote.h"
#include "ui/screens/season/post_match_league_page.h"
#include "ui/screens/season/post_match_pages.h"
#include "ui/screens/match/post_match_world.h"
#include "support/wrapped_data_model.h"

namespace orvo::test {
namespace {

TEST(PostMatchLeaguePage, TheRankBarRunsFromTheTrophiesBeforeTheMatchToThoseNow) {
    using T = TrophyRoadLeagueTier;
    // The trophy counts choose the rank, and the score only goes into the match result. The counts
    // in promotions and demotions are those played, not ranks held.
    struct Case {
        const char* what;
        int before, now, goalsFor, goalsAgainst;
        // The share of the way from the shown rank's requirement to the next one's. With 180
        // trophies between 100 and 200 it is 80 / 100 = 0.8; with 290 between 200 and 300 it is
        // 0.9. A promotion leaves the old rank's bar full at 1, and the top rank has nothing to
        // fill towards, so it is 1 too.
        float fill;  // where the bar ends
        int promotions, demotions;
        T tierShown;
        bool nextRankShown;
    };
    // The shipped road: Wooden at 0, 100 and 200, Iron from 300; the last rank, Champion, at 2400.
    const Case cases[] = {
        {"a win inside a rank", 150, 180, 2, 1, 0.8f, 0, 0, T::Wooden, true},
        {"a win past the next rank: the promotion, the badge of the rank before", 190, 220, 3, 0, 1.0f, 1, 0,
         T::Wooden, true},
        {"a loss inside a rank drains part of the bar", 180, 165, 0, 1, 0.65f, 0, 0, T::Wooden, true},
        {"a loss into the rank below, landing on its requirement: one demotion", 205, 100, 0, 2, 0.0f, 0, 1,
         T::Wooden, true},
        {"a loss out of the tier: the lower tier's badge", 310, 290, 1, 2, 0.9f, 0, 1, T::Wooden, true},
        {"a loss that keeps the top rank: the bar is full, with no next rank", 2450, 2430, 0, 1, 1.0f, 0, 0,
         T::Champion, false},
    };
    for (const Case& c : cases) {
        // A new world for each case: the clip counters and the blackboard start afresh, so no case
        // sees the promotion or demotion of the one before.
        PostMatchWorld w;
        PostMatchPanel* post = w.Show(Result(c.goalsFor, c.goalsAgainst), c.before, c.now);
        ASSERT_NE(post, nullptr) << c.what;
        UIPostMatchResultsXP& league = w.League(*post);
        EXPECT_TRUE(league.IsShown()) << c.what;
        EXPECT_EQ(league.OldTrophyCount(), c.before) << c.what;
        // Removing the key keeps a later showing from starting its bar at this match's old count.
        EXPECT_FALSE(w.world.Board().ContainsKey(MatchBlackboard::kTrophiesBeforeMatch)) << "the key is consumed";
        ASSERT_NE(league._playerLeagueRankSliderBar, nullptr);
        EXPECT_NEAR(league._playerLeagueRankSliderBar->_imgBarFill->fillAmount, c.fill, 1e-4) << c.what;
        EXPECT_EQ(league.PromotionsPlayed(), c.promotions) << c.what;
        EXPECT_EQ(league.DemotionsPlayed(), c.demotions) << c.what;
        EXPECT_EQ(league.ShownTier(), c.tierShown) << c.what;
        EXPECT_EQ(league._iconNextLeagueOnProgress->GetSceneObject().IsActiveSelf(), c.nextRankShown) << c.what;
        EXPECT_TRUE(league._textLeaguePointsEarnedLocalizeStringEvent->GetSceneObject().IsActiveSelf());
        // The label sits on the same object as the localized event, so the text read here is what
        // the player sees after formatting.
        const std::string won = league._textLeaguePointsEarnedLocalizeStringEvent->GetSceneObject()
                                    .GetComponent<Label>()
                                    ->Text();
        const int change = c.now - c.before;
        // A negative number brings its own sign, a gain needs the plus added: 150 to 180 reads
        // "+30", 180 to 165 reads "-15".
        EXPECT_EQ(won, change > 0 ? "+" + std::to_string(change) : std::to_string(change)) << c.what;
    }

    // The tier the loss left: Iron's badge becomes Wooden's, with the demotion clip.
    {
        // 300 is exactly Iron's requirement, so the player starts in Iron, and losing 15 is enough
        // to cross into Wooden.
        PostMatchWorld w;
        PostMatchPanel* post = w.Show(Result(0, 3), 300, 285);
        UIPostMatchResultsXP& league = w.League(*post);
        EXPECT_EQ(league.DemotionsPlayed(), 1);
        EXPECT_EQ(league.ShownTier(), T::Wooden);
        EXPECT_EQ(league._textLeagueLocalizeStringEvent->GetSceneObject().GetComponent<Label>()->Text(),
                  "WOODEN LEAGUE");
    }
    // No count on the blackboard: the bar starts at the step that holds 0 trophies; no trophies moved, so
    // the level shows as a caption.
    {
        // A missing count is not an error: it is read as 0, which equals the trophies now, so
        // there is no change to animate.
        PostMatchWorld w;
        PostMatchPanel* post = w.Show(Result(0, 1), std::nullopt, 0);
        UIPostMatchResultsXP& league = w.League(*post);
        EXPECT_EQ(league.OldTrophyCount(), 0);
        EXPECT_FALSE(league.IsTrophyCountChanged());
        EXPECT_EQ(league.DemotionsPlayed(), 0) << "no rank below the first";
        EXPECT_TRUE(league._playerLevelFrame->IsActiveSelf());
    }
}

TEST(PostMatchLeaguePage, SwitchingPagesReplaysTheIntroButNotTheBars) {
    PostMatchWorld w;
    // 190 to 220 passes the requirement at 200, so one promotion has played before any page is
    // switched. The checks at the end compare against that 1 and the full bar.
    PostMatchPanel* post = w.Show(Result(2, 0), 190, 220);
    UIPostMatchResultsXP& league = w.League(*post);
    UIPostMatchResultsStats& stats = w.Stats(*post);
    ASSERT_EQ(league.PromotionsPlayed(), 1);
    EXPECT_FALSE(post->_btnNext->IsActiveSelf()) << "the page's own Next leads on";

    // A tap on "STATS" (bottom right, left of "NEXT") flips to the statistics page and nothing more; a tap
    // in the same place flips back.
    const glm::vec2 switchButton{872, 80};
    // One position serves both taps, so the two pages' switch buttons have to stay in the same
    // place. The page shown when the tap lands decides which way it flips.
    w.world.Tap(switchButton);
    EXPECT_FALSE(league.IsShown());
    EXPECT_TRUE(stats.IsShown());
    EXPECT_TRUE(post->GetSceneObject().IsActiveInHierarchy());
    w.world.Frames(3);
    w.world.Tap(switchButton);
    EXPECT_TRUE(league.IsShown());
    EXPECT_FALSE(stats.IsShown());
    // Soon after the return the intro is the current clip again, which shows that it was restarted
    // by the switch.
    w.world.Frames(2);
    EXPECT_EQ(league._animation->Current(), "Intro");
    // Three seconds at 60 frames each, to give a repeated bar animation time to raise the
    // promotion count to 2.
    w.world.Frames(60 * 3);
    EXPECT_EQ(league.PromotionsPlayed(), 1) << "the bar does not animate again";
    EXPECT_FLOAT_EQ(league._playerLeagueRankSliderBar->_imgBarFill->fillAmount, 1.0f);
}

TEST(PostMatchStatsPage, RowsShowTheMatchsFiguresAndAreReplacedNotAppended) {
    PlayerMatchStats home, away;
    // The result type's numeric value is the index into the tracker's array. Figures that are not
    // set here, such as saves, are expected to read as 0.
    auto set = [](PlayerMatchStats& stats, MatchResultType type, float value) {
        stats.MatchTrackerResults[static_cast<std::size_t>(type)] = value;
    };
    set(home, MatchResultType::BallHeldDuration, 30);
    set(away, MatchResultType::BallHeldDuration, 10);
    set(home, MatchResultType::TotalShots, 4);
    set(away, MatchResultType::TotalShots, 7);
    set(home, MatchResultType::TotalPasses, 5);
    set(away, MatchResultType::TotalPasses, 5);
    PostMatchWorld w;
    PostMatchPanel* post = w.Show(Result(1, 1, home, away), 50, 55);
    UIPostMatchResultsStats& stats = w.Stats(*post);
    // The configuration decides which rows exist and in what order; the row lookup below depends
    // on that order.
    auto display = w.world.model.Current()->Find<MatchResultsDisplayConfig>("MatchResultsDisplayConfig");
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(stats.Rows().size(), display->MatchResultsDisplay.size());

    // Row i shows the configuration's i-th statistic, so the position found in one list indexes
    // the other. The search runs on each call, so the call after the second showing reads the
    // rebuilt row and not one kept from before.
    auto row = [&](MatchResultDisplayType type) -> UIPostMatchResultItem& {
        for (std::size_t i = 0; i < display->MatchResultsDisplay.size(); ++i)
            if (display->MatchResultsDisplay[i] == type)
                return *stats.Rows()[i];
        // The lambda returns a reference, so it has no null to give back, and a fatal gtest
        // assertion needs a void function; throwing ends the test instead.
        throw std::runtime_error("the shipped rows lack a statistic");
    };
    // Possession is a share of both sides' time: 30 and 10 give 30 / 40 = 75% and 25%. The larger
    // figure is highlighted, and equal figures highlight neither side.
    struct Case {
        MatchResultDisplayType type;
        const char *label, *home, *away;
        bool homeHighlighted, awayHighlighted;
    };
    for (const Case& c : {
             Case{MatchResultDisplayType::BallHeldDuration, "Possession", "75%", "25%", true, false},
             Case{MatchResultDisplayType::TotalShots, "Shots", "4", "7", false, true},
             Case{MatchResultDisplayType::TotalPasses, "Passes", "5", "5", false, false},
             Case{MatchResultDisplayType::GoalsSaved, "Saves", "0", "0", false, false},
         }) {
        UIPostMatchResultItem& item = row(c.type);
        EXPECT_EQ(item._textItemDescription->Text(), c.label);
        EXPECT_EQ(item._textHomePlayerScore->Text(), c.home) << c.label;
        EXPECT_EQ(item._textAwayPlayerScore->Text(), c.away) << c.label;
        // Comparing the colour's equality with the expected flag checks both directions: a side
        // that should not stand out fails if it does.
        EXPECT_EQ(item._textHomePlayerScore->color == item._highlightedTextColor, c.homeHighlighted) << c.label;
        EXPECT_EQ(item._textAwayPlayerScore->color == item._highlightedTextColor, c.awayHighlighted) << c.label;
    }

    // A second showing rebuilds the rows: as many as before, none appended.
    w.world.Board().SetValue(MatchBlackboard::kSessionResult, Result(0, 0));
    // The same panel is shown again, so the rows of the first showing are still there to be
    // replaced.
    post->ShowUI();
    w.world.Frames(2);
    EXPECT_EQ(stats.Rows().size(), display->MatchResultsDisplay.size());
    // Both durations are 0, so there is no total to divide by; the row must still give a plain
    // percentage.
    EXPECT_EQ(row(MatchResultDisplayType::BallHeldDuration)._textHomePlayerScore->Text(), "0%")
        << "no possession on either side";
}

/// The shipped model whose server configuration can be made to have changed.
class ChangingConfigModel final : public WrappedDataModel {
public:
    explicit ChangingConfigModel(IDataModel& inner) : WrappedDataModel(inner) {}
    // Reads the flag at the moment of the call, so a test can change the answer while a screen is
    // already open.
    bool HasConfigChanged() const override { return changed; }
    bool changed = false;
};

TEST(PostMatchPages, NextRebootsInsteadOfGoingHomeWhenTheServersConfigurationChanged) {
    PostMatchWorld w;
    ChangingConfigModel model(w.world.model);
    int reboots = 0;
    // The manager is initialized with the wrapping model and a reboot callback that merely counts.
    // Nothing is really restarted, so the panel can still be examined afterwards.
    Task<> started = w.world.manager->Initialize(&model, [&] { ++reboots; });
    w.world.Frames(2);
    ASSERT_TRUE(started.IsCompleted());
    PostMatchPanel* post = w.Show(Result(1, 0), 40, 70);
    ASSERT_NE(post, nullptr);
    // Set after the panel is shown, so the pages have to ask the model when Next is pressed and
    // not when they open.
    model.changed = true;
    // Each page has its own Next, and both must take the reboot path: one call each makes the 2
    // expected below.
    w.League(*post).OnNextBtnClicked();
    w.Stats(*post).OnNextBtnClicked();
    w.world.Frames(5);
    EXPECT_EQ(reboots, 2);
    EXPECT_TRUE(post->GetSceneObject().IsActiveInHierarchy()) << "no way home but the reboot";
}

TEST(PostMatchEmote, ThreeButtonsEachShowingTheOneMessage) {
    SceneManager scenes;
    Ref<SceneObject> strip = scenes.CreateObject("Emotes");
    Ref<SceneObject> container = scenes.CreateObject("Container");
    container->SetParent(strip.Get(), false);
    Ref<SceneObject> bubble = scenes.CreateObject("Bubble");
    bubble->SetParent(strip.Get(), false);
    // The text is a component of the bubble's own object, so showing or hiding the bubble does the
    // same to the text.
    auto& text = bubble->AddComponent<Label>();
    Ref<SceneObject> prefab = scenes.CreateObject("EmoteButton");
    prefab->AddComponent<Button>();
    // The template is inactive, which keeps it out of sight beside the buttons made from it.
    prefab->SetActive(false);
    auto& emote = strip->AddComponent<UIPostMatchEmote>();
    emote._emoteContainer = container;
    emote._objEmoteSpeechBubble = bubble;
    emote._textEmote = Ref<Label>(&text);
    emote._emoteLinePrefab = prefab;
    // Declared before the subscription that captures it by reference, so it outlives the listener.
    int selected = 0;
    Disposable listening = emote.OnEmoteSelectedEvent().Subscribe([&] { ++selected; });

    emote.Initialize(nullptr);
    emote.Initialize(nullptr);  // again: the buttons are replaced, not added to
    // Appending on the second Initialize would give 6. The assertion is fatal because the third
    // button is indexed below.
    ASSERT_EQ(emote.EmoteButtons().size(), 3u);
    emote.ShowUI();
    EXPECT_TRUE(container->IsActiveSelf());
    EXPECT_FALSE(bubble->IsActiveSelf());
    // One click does three things: it raises the event once, hides the row of buttons and shows
    // the bubble in its place.
    UIClickWiring::Click(*emote.EmoteButtons()[2]);
    EXPECT_EQ(selected, 1);
    EXPECT_FALSE(container->IsActiveSelf());
    EXPECT_TRUE(bubble->IsActiveSelf());
    EXPECT_EQ(text.Text(), "GOOD GAME!!!!");
    emote.DeInitialize();
    EXPECT_TRUE(emote.EmoteButtons().empty());
    // Comes last, since emote and text refer to components on these scene objects.
    scenes.UnloadAll();
}

}  // namespace
}  // namespace orvo::test
