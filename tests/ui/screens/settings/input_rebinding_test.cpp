// The rebinding rules as the player meets them: the clash question names at most two actions, a pick during
// the 0.15 s after a rebinding is ignored, skip empties only a binding that may be skipped, declining restores
// the undo point, and only saving (or a reset) puts the bindings into the player's data.
#include "rebinding_fixture.h"

#include "ui/screens/settings/settings_configurations.h"

namespace orvo::test {
namespace {

// Walks the rebinding page through whole player actions: pick a row, press a key, answer the popup
// if one appears, then compare bindings and override texts. Three states have to agree: the live
// bindings, the undo point that a cancel or refusal goes back to, and the text in the player's
// data. Each finished rebinding starts a short cool-down during which picks are dropped, so a test
// that rebinds more than once has to wait in between.
class RebindingRules : public RebindingFixture {};

// Without a clash there is no question, and the undo point moves forward with the new binding.
// Left behind, it would let a later cancel take this rebinding back as well.
TEST_F(RebindingRules, AnUnusedKeyIsTakenAtOnce) {
    EXPECT_EQ(Binding("Shoot"), "<Mouse>/rightButton");
    Pick("Shoot");
    ASSERT_TRUE(page->IsInRebindingOperation());
    EXPECT_TRUE(PopupShows(page->RebindingPopupContent()));
    Press(Key::K);
    EXPECT_FALSE(page->IsInRebindingOperation());
    EXPECT_EQ(Binding("Shoot"), "<Keyboard>/k");
    EXPECT_FALSE(Shown("UIPopupGeneric"));
    EXPECT_EQ(page->UndoPoint(), page->CurrentOverridesJson());
}

// Shoot is moved to space, which Tackle already holds. In the last case Tackle, Clear and Ability
// all sit on space: the text names Tackle and Clear, yet confirming empties Ability too.
TEST_F(RebindingRules, TheClashQuestionNamesTheFirstTwoAndConfirmClearsThemAll) {
    struct Case {
        std::vector<std::string> alsoOnSpace;  // beside Tackle, whose key space is
        std::vector<std::string> named;
    };
    const Case cases[] = {
        {{}, {"Tackle"}},
        {{"Clear"}, {"Tackle", "Clear"}},
        {{"Clear", "Ability"}, {"Tackle", "Clear"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alsoOnSpace.size());
        // The cases share one page, so each starts by dropping the overrides of the one before.
        // The rows are refreshed afterwards because Binding() reads the packages they hold, not
        // the actions themselves.
        page->RestoreBindingsFromJson({});
        for (UIInputRebindableAction* row : page_rows)
            row->UpdatePromptDataAndBindingIcons();
        for (const std::string& action : c.alsoOnSpace)
            SetBinding(action, "<Keyboard>/space");
        // Confirming in the previous case started a cool-down, and a pick made inside it would be
        // ignored.
        CoolDown();
        Pick("Shoot");
        Press(Key::Space);
        ASSERT_TRUE(PopupShows(page->OverwritePopupContent()));
        std::string expected;
        for (const std::string& name : c.named)
            expected += (expected.empty() ? "" : ", ") + Row(name).ActionDisplayName();
        ASSERT_EQ(page->OverwritePopupContent()->PopupDescriptionTextArguments.size(), 1u);
        EXPECT_EQ(std::get<std::string>(page->OverwritePopupContent()->PopupDescriptionTextArguments[0]), expected);
        page->OverwritePopupContent()->OnConfirmButtonClicked();
        EXPECT_EQ(Binding("Shoot"), "<Keyboard>/space");
        EXPECT_EQ(Binding("Tackle"), "");
        for (const std::string& action : c.alsoOnSpace)
            EXPECT_EQ(Binding(action), "") << action;
        // Pass was never on space and must come through the clearing untouched.
        EXPECT_EQ(Binding("Pass"), "<Mouse>/leftButton");
    }
}

// Both sides of the clash are checked: Shoot must not keep the new key, and Tackle must not lose
// its own.
TEST_F(RebindingRules, DecliningTheQuestionRestoresTheUndoPoint) {
    const std::string before = page->CurrentOverridesJson();
    Pick("Shoot");
    Press(Key::Space);
    ASSERT_TRUE(PopupShows(page->OverwritePopupContent()));
    page->OverwritePopupContent()->OnCancelButtonClicked();
    EXPECT_EQ(page->CurrentOverridesJson(), before);
    EXPECT_EQ(Binding("Shoot"), "<Mouse>/rightButton");
    EXPECT_EQ(Binding("Tackle"), "<Keyboard>/space");
}

// The waits lie on both sides of the 0.15 seconds: 0 and 0.1 are too early, 0.2 is late enough.
// Press() also runs a frame for the release, so slightly more time than the listed wait has passed
// at the second pick.
TEST_F(RebindingRules, APickWithinTheCoolDownIsIgnored) {
    const std::pair<double, bool> cases[] = {{0.0, false}, {0.1, false}, {0.2, true}};
    for (auto [waited, accepted] : cases) {
        SCOPED_TRACE(waited);
        // Lets the cool-down left by the previous case run out; otherwise the pick of Shoot, which
        // is only preparation, could be dropped.
        CoolDown();
        Pick("Shoot");
        Press(Key::J);  // ends that rebinding: the cool-down begins this frame
        ASSERT_FALSE(page->IsInRebindingOperation());
        ASSERT_TRUE(page->IsRebindingDisabled());
        if (waited > 0)
            Frames(1, waited);
        Pick("Pass");
        EXPECT_EQ(page->IsInRebindingOperation(), accepted);
        // An accepted pick leaves a rebinding waiting for a key, which is ended here.
        if (accepted)
            page->OnCancelRebinding();
    }
}

TEST_F(RebindingRules, SkipEmptiesOnlyABindingThatMayBeSkipped) {
    struct Case {
        bool skippable;
        bool emptyBefore;
        bool stillWaiting;
        std::string after;
    };
    const Case cases[] = {
        {true, false, false, ""},                      // the binding goes
        {false, false, true, "<Mouse>/rightButton"},   // ignored: the rebinding waits on
        {true, true, false, ""},                       // nothing changed: a cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.skippable << c.emptyBefore);
        page->RestoreBindingsFromJson({});
        if (c.emptyBefore)
            SetBinding("Shoot", "");
        Row("Shoot").UpdatePromptDataAndBindingIcons();
        CoolDown();
        const std::string undo = page->CurrentOverridesJson();
        const InputRebindableComposite& set = Row("Shoot").KBMRebindableComposites().front();
        // The second constructor argument is what makes the entry skippable. The entry is built by
        // hand and handed straight to the page, so both kinds can be tried on the same Shoot
        // binding, whatever its row says.
        InputRebindableComposite entry = c.skippable ? InputRebindableComposite(set.PromptComposite, 0)
                                                     : InputRebindableComposite(set.PromptComposite);
        page->OnInteractiveRebindingTriggered(std::make_shared<RebindOperationData>(&Row("Shoot"), entry));
        page->OnSkipRebinding();
        EXPECT_EQ(page->IsInRebindingOperation(), c.stillWaiting);
        EXPECT_EQ(Binding("Shoot"), c.after);
        // Skipping a binding that is already empty must leave the override text exactly as it was,
        // including the override that emptied it.
        if (c.emptyBefore)
            EXPECT_EQ(page->CurrentOverridesJson(), undo);
        // In the case that may not be skipped the rebinding is still waiting and would run on into
        // the next case.
        if (page->IsInRebindingOperation())
            page->OnCancelRebinding();
    }
}

// Escape ends the rebinding instead of becoming Shoot's new key, and the overwrite question
// doesn't appear.
TEST_F(RebindingRules, TheCancelKeyAndAnEscapeLeaveEverythingAsItWas) {
    const std::string before = page->CurrentOverridesJson();
    Pick("Shoot");
    Press(Key::Escape);
    EXPECT_FALSE(page->IsInRebindingOperation());
    EXPECT_EQ(page->CurrentOverridesJson(), before);
    EXPECT_FALSE(Shown("UIPopupGeneric"));
}

TEST_F(RebindingRules, OnlySavingOrAResetReachesThePlayersData) {
    // Fetches the model's current user data at each call, so every check sees what is stored at
    // that moment.
    auto saved = [&] { return model.Current()->GetUserData().GameSettings.PlayerMapRebindingsJson; };
    Pick("Shoot");
    Press(Key::K);
    EXPECT_TRUE(page->HasUnsavedChanges());
    EXPECT_EQ(saved(), "");
    page->DiscardChanges();
    EXPECT_EQ(Binding("Shoot"), "<Mouse>/rightButton");
    EXPECT_FALSE(page->HasUnsavedChanges());

    // The first rebinding's cool-down may still be running, as discarding takes no frames.
    CoolDown();
    Pick("Shoot");
    Press(Key::K);
    page->SaveChanges();
    EXPECT_NE(saved().find("<Keyboard>/k"), std::string::npos);
    EXPECT_FALSE(page->HasUnsavedChanges());

    page->ResetToDefault();
    Frames(1);  // a frame later, and saved at once
    EXPECT_EQ(Binding("Shoot"), "<Mouse>/rightButton");
    // The reset stores its result without a call to SaveChanges, so the stored text already equals
    // the page's and nothing is left unsaved.
    EXPECT_EQ(saved(), page->CurrentOverridesJson());
    EXPECT_FALSE(page->HasUnsavedChanges());
}

}  // namespace
}  // namespace orvo::test
