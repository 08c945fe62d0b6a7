// The shipped navigation bar: a tab the player picks opens its screen, "NavigateToScreen" only marks a tab,
// and the Challenges tab's marker follows the finished daily challenges.
#include "engine/content/content.h"
#include "engine/loc/localization_system.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/toggle.h"
#include "ui/framework/chrome/ui_bottom_navigation_bar.h"
#include "ui/framework/toggles/ui_header_toggle.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui_fixture.h"

namespace orvo::test {
namespace {

// Drives the bottom navigation bar built from its own content template, over four screens
// registered by name. Each test starts with the home screen open and the bar shown, then changes
// one input: a tab's toggle, the blackboard key or the published challenge data. Frames are
// stepped where an opening or a refresh needs time to finish. Results are read from the tabs that
// are on, the top of the screen stack and the asset load counts, which tell marking a tab apart
// from opening its screen.
class NavigationBarTest : public UIFixture {
protected:
    void SetUp() override {
        // The captions are compared with English words, so the locale is fixed here. No frame runs
        // before the assertion, which means the load has to finish within the call.
        texts.SetStartupLocale("en");
        Task<> loaded = texts.InitializeAsync();
        ASSERT_TRUE(loaded.IsCompleted());
        LocalizationSystem::SetMain(&texts);
        for (const char* name : {"UIHomeScreen", "UIDailyChallenges", "UISquadSelect", "UIShop"})
            AddPanel(name, PanelType::Screen);
        // Registered before the bar is opened, because the manager is asked for this name below.
        assets.templates["UIBottomNavigationBar"] =
            Content::Main().BuildTemplate("ui/navbar/UIBottomNavigationBar");
        Start();
        Open("UIHomeScreen");
        Task<Ref<UIPanel>> open = manager->OpenUIPanelTask("UIBottomNavigationBar", false);
        Frames(2);
        // The cast gives null when the panel is of another type. The assertion then fails the
        // set-up, and the test body, which uses `bar` unchecked, does not run.
        bar = dynamic_cast<UIBottomNavigationBar*>(open.Result().Get());
        ASSERT_NE(bar, nullptr);
    }
    void TearDown() override {
        // The scenes go first, while the main localization pointer still leads to `texts`. The
        // pointer is cleared next because the fixture's members are destroyed after TearDown and
        // it would otherwise dangle.
        scenes.UnloadAll();
        LocalizationSystem::SetMain(nullptr);
    }
    UIHeaderToggle& Tab(NavigationScreen screen) {
        UIHeaderToggle* tab = bar->TabOf(screen);
        EXPECT_NE(tab, nullptr);
        return *tab;
    }
    /// The tabs that are on, by index.
    std::vector<int> OnTabs() const {
        // An empty list means no tab is on and two entries mean two are. Comparing with a list of
        // one therefore checks both which tab is on and that it is alone.
        std::vector<int> on;
        for (const Ref<UIHeaderToggle>& tab : bar->_toggleGroup->Toggles())
            if (tab->IsOn())
                on.push_back(tab->Index());
        return on;
    }
    bool TopScreenIs(const std::string& name) {
        // The name is read only after the peek succeeded and the reference proved set, so an empty
        // stack gives false.
        Ref<UIPanel> top;
        return manager->GetUIStackOrQueueByType(PanelType::Screen)->TryPeek(top) && top &&
               top->GetPanelName() == name;
    }

    LocalizationSystem texts;
    UIBottomNavigationBar* bar = nullptr;
};

TEST_F(NavigationBarTest, ShowsOneCaptionedTabPerScreenWithTheScreenBeneathChosen) {
    ASSERT_EQ(bar->_toggleGroup->Toggles().size(), 4u);
    const std::vector<std::pair<NavigationScreen, std::string>> captions = {
        {NavigationScreen::Home, "Home"},
        {NavigationScreen::Challenges, "Challenges"},
        {NavigationScreen::Team, "Team"},
        {NavigationScreen::Shop, "Shop"}};
    for (const auto& [screen, caption] : captions) {
        EXPECT_EQ(Tab(screen).HeaderText(), caption);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(Tab(screen)._imgIcon->SpriteName().rfind("Icon_", 0), 0u);
    }
    EXPECT_EQ(OnTabs(), std::vector<int>{0});
    EXPECT_TRUE(Tab(NavigationScreen::Home)._textHeader->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(Tab(NavigationScreen::Shop)._textHeader->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(assets.loads["UIShop"], 0);  // showing the bar opened nothing
}

TEST_F(NavigationBarTest, PickingATabOpensItsScreen) {
    // Home is on already, so it comes last: each pick is then a real change, and the loop leaves
    // Home chosen for the check after it.
    const std::vector<std::pair<NavigationScreen, std::string>> picks = {
        {NavigationScreen::Shop, "UIShop"},
        {NavigationScreen::Team, "UISquadSelect"},
        {NavigationScreen::Challenges, "UIDailyChallenges"},
        {NavigationScreen::Home, "UIHomeScreen"}};
    for (const auto& [screen, panel] : picks) {
        Tab(screen).GetToggle()->SetIsOn(true);  // what a tap or a submit does
        Frames(3);
        EXPECT_TRUE(TopScreenIs(panel)) << panel;
        EXPECT_EQ(OnTabs(), std::vector<int>{static_cast<int>(screen)});
    }
    // Picking the chosen tab again changes nothing.
    const int homeLoads = assets.loads["UIHomeScreen"];
    // A tap on a chosen toggle would flip it off. The tab must stay on all the same, and the
    // screen's load count must not grow.
    Tab(NavigationScreen::Home).GetToggle()->SetIsOn(false);
    Frames(2);
    EXPECT_EQ(OnTabs(), std::vector<int>{0});
    EXPECT_EQ(assets.loads["UIHomeScreen"], homeLoads);
}

TEST_F(NavigationBarTest, NavigateToScreenMarksTheTabWithoutOpeningIt) {
    // Three frames pass after the write, as in the picking test, so an opening started by mistake
    // would have time to show in the load count.
    manager->GetBlackboard().SetValue(UIBottomNavigationBar::NavigateToScreenKey, NavigationScreen::Shop);
    Frames(3);
    EXPECT_EQ(OnTabs(), std::vector<int>{3});
    EXPECT_TRUE(Tab(NavigationScreen::Shop)._textHeader->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(assets.loads["UIShop"], 0);
    EXPECT_TRUE(TopScreenIs("UIHomeScreen"));

    // Another type under the key is not a tab.
    manager->GetBlackboard().SetValue(UIBottomNavigationBar::NavigateToScreenKey, std::string("Home"));
    // 1 lies within the range of tab indices, but it is an int and not a NavigationScreen, so the
    // mark must stay on 3.
    manager->GetBlackboard().SetValue(UIBottomNavigationBar::NavigateToScreenKey, 1);
    EXPECT_EQ(OnTabs(), std::vector<int>{3});

    // A hidden bar does not listen.
    bar->GetSceneObject().SetActive(false);
    // The value is written while the bar is inactive, and activating it again must not catch up:
    // the mark stays on 3, not on Team.
    manager->GetBlackboard().SetValue(UIBottomNavigationBar::NavigateToScreenKey, NavigationScreen::Team);
    bar->GetSceneObject().SetActive(true);
    EXPECT_EQ(OnTabs(), std::vector<int>{3});
}

TEST_F(NavigationBarTest, TheChallengesMarkerShowsWhileAFinishedDailyChallengeWaits) {
    struct Case {
        const char* what;
        std::vector<ChallengeData> challenges;
        bool marked;
    };
    // The required quantity is fixed at 3, so `done` values of 1 and 2 are unfinished and 3 is
    // finished.
    auto challenge = [](ChallengeType type, int done) {
        ChallengeData c;
        c.Type = type;
        c.RequiredQuantity = 3;
        c.CurrentQuantity = done;
        return c;
    };
    // One finished daily is enough, even beside an unfinished one (1 of 3 and 3 of 3). A seasonal
    // at 3 of 3 does not count. The marked case comes before the last one, so the marker is also
    // seen to go off again.
    const std::vector<Case> cases = {
        {"none", {}, false},
        {"daily, none finished",
         {challenge(ChallengeType::Daily, 1), challenge(ChallengeType::Daily, 2)},
         false},
        {"one daily finished",
         {challenge(ChallengeType::Daily, 1), challenge(ChallengeType::Daily, 3)},
         true},
        {"only a seasonal finished",
         {challenge(ChallengeType::Seasonal, 3), challenge(ChallengeType::Daily, 0)},
         false},
    };
    UIBreadcrumb& marker = *Tab(NavigationScreen::Challenges)._uiBreadcrumb;
    for (const Case& c : cases) {
        // The whole list is replaced before publishing, so no case inherits challenges from the
        // one before.
        model.fixture.Data().ChallengeData.Challenges = c.challenges;
        model.Publish();
        Frames(1);
        EXPECT_EQ(marker._objBreadcrumb->IsActiveSelf(), c.marked) << c.what;
        // Home's marker is checked in each case too, since the state must reach the Challenges tab
        // and not its neighbour.
        EXPECT_FALSE(Tab(NavigationScreen::Home)._uiBreadcrumb->_objBreadcrumb->IsActiveSelf()) << c.what;
    }
}

}  // namespace
}  // namespace orvo::test
