// The panel stacks: what an open and a close hide, show and report, and what they refuse.
#include "ui_fixture.h"

namespace orvo::test {

namespace {

using Transitions = std::vector<Transition>;

// Only puts templates in the asset facade; nothing is loaded until an open asks for a name. The
// home screen has to be among them, because the manager opens it by itself when the last screen or
// bar closes.
void AddStandardPanels(UIWorld& world) {
    world.AddPanel("UIHomeScreen", PanelType::Screen);
    world.AddPanel("ScreenA", PanelType::Screen);
    world.AddPanel("UITopHUD", PanelType::HUD);
    world.AddPanel("UIBottomNavigationBar", PanelType::NavBar);
}

// Each test gets a world of its own with the manager already started. "Overlay" is the one
// template here that is not stackable.
class UIManagerStacks : public UIFixture {
protected:
    void SetUp() override {
        AddPanel("UIHomeScreen", PanelType::Screen);
        AddPanel("ScreenA", PanelType::Screen);
        AddPanel("ScreenB", PanelType::Screen);
        AddPanel("ScreenC", PanelType::Screen);
        AddPanel("PopupA", PanelType::PopupWindow);
        AddPanel("PopupB", PanelType::PopupWindow);
        AddPanel("UITopHUD", PanelType::HUD);
        AddPanel("UIBottomNavigationBar", PanelType::NavBar);
        AddPanel("Overlay", PanelType::Screen, false);
        Start();
    }
    // The live list, not a copy: a test clears it through this reference to drop the events of its
    // own preparation.
    Transitions& Reported() { return model.analytics.transitions; }
};

TEST_F(UIManagerStacks, OpeningTheScreenOnTopDoesNothingAndALowerOneIsPushedAgain) {
    TestPanel* a = Open("ScreenA");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetSceneObject().GetName(), "ScreenA(Clone)");
    EXPECT_EQ(a->GetSceneObject().Parent(), parents[1]);
    // The open still completes, but with an empty reference, which the helper turns into null.
    EXPECT_EQ(Open("ScreenA"), nullptr);  // already on top: nothing pushed, hidden or shown
    EXPECT_EQ(a->shows, 1);
    EXPECT_EQ(assets.loads["ScreenA"], 1);  // loaded and made once, then cached
    Open("ScreenB");
    EXPECT_EQ(Open("ScreenA"), a);  // lower in the stack: pushed a second time
    // The stack now holds A, B, A: one cached panel stands in it twice, so the count is of entries
    // and not of panels.
    EXPECT_EQ(manager->GetUIStackOrQueueByType(PanelType::Screen)->Count(), 3u);
    EXPECT_EQ(Reported(), (Transitions{{"Screen", "None", "ScreenA"},
                                       {"Screen", "ScreenA", "ScreenB"},
                                       {"Screen", "ScreenB", "ScreenA"}}));
    EXPECT_TRUE(Shown("ScreenA"));
    EXPECT_FALSE(Shown("ScreenB"));
}

// A plain TEST rather than a fixture test, because each case needs a fresh world with empty stacks
// and an empty panel cache.
TEST(UIManagerStackRules, ClosingTheLastPanelOfAStackOpensTheHomeScreen) {
    struct Case {
        const char* name;
        bool homeCachedFirst;
        Transitions reported;  // after the opens
    };
    const Case cases[] = {
        {"ScreenA", false,
         {{"Screen", "None", "UIHomeScreen"}, {"Screen", "ScreenA", "UIHomeScreen"}}},
        // Home already cached (and shown under A): its push report comes first.
        {"ScreenA", true,
         {{"Screen", "ScreenA", "UIHomeScreen"}}},
        // The last heads-up bar or navigation bar also opens the home screen, with no event of its own.
        {"UITopHUD", false, {{"Screen", "None", "UIHomeScreen"}}},
        {"UIBottomNavigationBar", false, {{"Screen", "None", "UIHomeScreen"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(c.homeCachedFirst ? " over home" : ""));
        // Built and destroyed within one pass of the loop. A world installs the process-wide
        // clock, scheduler and preferences and its destructor sets them to null, so two worlds
        // must not overlap.
        UIWorld world;
        AddStandardPanels(world);
        // An ASSERT inside Start only returns from Start; this wrapper makes its failure end the
        // test as well.
        ASSERT_NO_FATAL_FAILURE(world.Start());
        if (c.homeCachedFirst)
            world.Open("UIHomeScreen");  // beneath: shown again, not opened
        world.Open(c.name);
        // Drops the reports of the opens, so that the comparison sees only what the close causes.
        world.model.analytics.transitions.clear();
        world.manager->CloseUIPanel(c.name);
        // Opening the home screen runs as a task, so a frame is run before its result is looked
        // at.
        world.Frames(1);
        EXPECT_EQ(world.model.analytics.transitions, c.reported);
        EXPECT_TRUE(world.Shown("UIHomeScreen"));
        EXPECT_FALSE(world.Shown(c.name));
    }
}

// With nothing beneath it, home is taken off and pushed again. The push reports from "None", since
// the stack is empty by then, and the close then reports home as both its source and its target.
// The two shows are the first open and this return.
TEST_F(UIManagerStacks, ClosingTheOnlyHomeScreenShowsItAgainAtOnce) {
    Open("UIHomeScreen");
    Reported().clear();
    manager->CloseUIPanel("UIHomeScreen");
    Frames(1);
    EXPECT_TRUE(Shown("UIHomeScreen"));
    EXPECT_EQ(Reported(), (Transitions{{"Screen", "None", "UIHomeScreen"}, {"Screen", "UIHomeScreen", "UIHomeScreen"}}));
    EXPECT_EQ(Cached("UIHomeScreen")->shows, 2);
}

TEST_F(UIManagerStacks, AClosePanelNotOnTopIsRefusedNamingItAndChangesNothing) {
    Open("ScreenA");
    Open("ScreenB");
    Open("UITopHUD");
    // Leaves the screen stack as A, B, home and the heads-up stack empty, which sets up both kinds
    // of refusal below: a panel under the top, and a panel missing from its stack.
    manager->CloseUIPanel("UITopHUD");  // the last HUD: home opens on the screen stack
    Frames(1);
    struct Case {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"ScreenB", "Attempting to close ScreenB but it is not the topmost UI, the topmostUI is UIHomeScreen"},
        {"ScreenA", "Attempting to close ScreenA but it is not the topmost UI, the topmostUI is UIHomeScreen"},
        {"UITopHUD", "Attempting to close UITopHUD but it is not in the Selected Stack for panel type HUD."},
    };
    // Cleared so that a refused close that still reported something would be noticed.
    Reported().clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            manager->CloseUIPanel(c.name);
            // Reached only when the close did not throw; without it an accepted close would pass
            // unseen.
            ADD_FAILURE() << "the close was accepted";
        } catch (const UIManagerError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
    EXPECT_TRUE(Reported().empty());
    EXPECT_TRUE(Shown("UIHomeScreen"));
    // Still ScreenA, ScreenB and home, so no refused close removed an entry.
    EXPECT_EQ(manager->GetUIStackOrQueueByType(PanelType::Screen)->Count(), 3u);
    manager->CloseUIPanel("NeverOpened");  // silently ignored
    // Home is on top but not the last entry here, so this is an ordinary close that uncovers
    // ScreenB.
    manager->CloseUIPanel("UIHomeScreen");
    EXPECT_TRUE(Shown("ScreenB"));
}

TEST_F(UIManagerStacks, PopupsStackOverTheScreenWithoutHidingEachOther) {
    Open("ScreenA");
    Open("PopupA");
    Open("PopupB");
    EXPECT_TRUE(Shown("ScreenA"));
    EXPECT_TRUE(Shown("PopupA"));
    // The newest popup must be the last child of its parent, since later siblings are drawn over
    // earlier ones.
    EXPECT_EQ(Cached("PopupB")->GetSceneObject().Parent()->Children().back().get(), &Cached("PopupB")->GetSceneObject());
    manager->CloseUIPanel("PopupB");
    EXPECT_TRUE(Shown("PopupA"));
    // Opening PopupB never hid PopupA, so closing PopupB has nothing to show again.
    EXPECT_EQ(Cached("PopupA")->shows, 1);  // not shown again
    manager->CloseUIPanel("PopupA");
    // The last popup's close reports "None" as its target: an empty popup stack does not bring up
    // the home screen, unlike the screen and bar stacks.
    EXPECT_EQ(Reported(), (Transitions{{"Screen", "None", "ScreenA"},
                                       {"PopupWindow", "None", "PopupA"},
                                       {"PopupWindow", "PopupA", "PopupB"},
                                       {"PopupWindow", "PopupB", "PopupA"},
                                       {"PopupWindow", "PopupA", "None"}}));
    EXPECT_TRUE(Shown("ScreenA"));
}

TEST_F(UIManagerStacks, ClearingTheStackHidesOnlyThePreviousTop) {
    TestPanel* a = Open("ScreenA");
    TestPanel* b = Open("ScreenB");
    // The second argument asks for the stack to be cleared before the push.
    Open("ScreenC", true);
    // A's one hide dates from ScreenB's open; the clear drops its entry without hiding it a second
    // time. B was on top, so the clear hides it.
    EXPECT_EQ(a->hides, 1);
    EXPECT_EQ(b->hides, 1);
    EXPECT_EQ(manager->GetUIStackOrQueueByType(PanelType::Screen)->Count(), 1u);
    // C was the only entry left, so home follows and not A or B, whose entries are gone.
    manager->CloseUIPanel("ScreenC");
    Frames(1);
    EXPECT_TRUE(Shown("UIHomeScreen"));
    EXPECT_FALSE(Shown("ScreenA"));
}

TEST_F(UIManagerStacks, ANonStackablePanelOnlyShowsAndHides) {
    Open("ScreenA");
    TestPanel* overlay = Open("Overlay");
    Open("ScreenB");  // covers A; the overlay is on no stack
    EXPECT_TRUE(Shown("Overlay"));
    // ScreenA and ScreenB only; opening the overlay added no entry.
    EXPECT_EQ(manager->GetUIStackOrQueueByType(PanelType::Screen)->Count(), 2u);
    manager->CloseUIPanel("Overlay");  // closable although another screen is on top
    EXPECT_FALSE(Shown("Overlay"));
    EXPECT_TRUE(Shown("ScreenB"));
    Open("Overlay");
    // The second open reuses the cached panel, so the same object counts both shows.
    EXPECT_EQ(overlay->shows, 2);
    EXPECT_EQ(&overlay->GetSceneObject(), parents[1]->Children().back().get());  // drawn above its siblings
}

TEST_F(UIManagerStacks, APanelIsClosedByTheNameItWasOpenedWith) {
    // The template is filed under one name while its panel answers with another, the same one the
    // normal heads-up panel gives. Templates are looked up at load time, so adding one after Start
    // works.
    AddPanel("UICustomizationTopHUD", PanelType::HUD).name = "UITopHUD";
    Open("UITopHUD");
    TestPanel* customization = Open("UICustomizationTopHUD");
    EXPECT_EQ(customization->GetPanelName(), "UITopHUD");
    // The opening name is the key for the cache and for the close. Going by the panel's own answer
    // would mix up the two panels, which both say "UITopHUD".
    manager->CloseUIPanel("UICustomizationTopHUD");
    EXPECT_FALSE(Shown("UICustomizationTopHUD"));
    EXPECT_TRUE(Shown("UITopHUD"));
}

TEST_F(UIManagerStacks, AFailedLoadCachesNothingAndTheNextOpenTriesAgain) {
    // Calls the manager directly because the Open helper reads the result itself, and the error
    // would leave the helper before it could be examined.
    Task<Ref<UIPanel>> open = manager->OpenUIPanelTask("UIMissing", false);
    Frames(1);
    ASSERT_TRUE(open.IsCompleted());
    try {
        open.Result();
        ADD_FAILURE() << "the open succeeded";
    } catch (const UIManagerError& error) {
        EXPECT_EQ(std::string(error.what()), "Failed to load asset UIPanel UIMissing. there is no template of that name.");
    }
    EXPECT_EQ(manager->FindCachedPanel("UIMissing"), nullptr);
    AddPanel("UIMissing", PanelType::Screen);
    EXPECT_NE(Open("UIMissing"), nullptr);
    // One load for the failure and one for the success: the failed attempt left nothing behind
    // that could answer the second open.
    EXPECT_EQ(assets.loads["UIMissing"], 2);
    EXPECT_THROW(manager->OpenUIPanel("UIPopupGeneric"), UIManagerError);
}

// The counter shows subscriptions starting and ending: showing a panel delivers the current model
// at once, and each publish adds one per live subscription.
TEST_F(UIManagerStacks, AShownPanelFollowsTheModelWithOneSubscription) {
    TestPanel* a = Open("ScreenA");
    EXPECT_EQ(a->updates, 1);  // the current model at once
    model.Publish();
    EXPECT_EQ(a->updates, 2);
    Open("ScreenB");
    model.Publish();
    EXPECT_EQ(a->updates, 2);  // hidden: no subscription
    manager->CloseUIPanel("ScreenB");
    // Shown again, A subscribes anew and gets the current model, which makes 3. The next publish
    // must add exactly 1; a subscription left over from the first show would add more.
    EXPECT_EQ(a->updates, 3);
    model.Publish();
    EXPECT_EQ(a->updates, 4);
}

}  // namespace
}  // namespace orvo::test
