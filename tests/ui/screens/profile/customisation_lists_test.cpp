// The customisation lists: taps, restored selections and seen reports; Apply and the equipped marker; the
// rows' order; the footballer's lists marking what the footballer wears of their own kind.
#include "customisation_world.h"

#include "metagame/model/data/user_data.h"
#include "ui/screens/customisation/customisation_kinds.h"

namespace orvo::test {
namespace {

// Drives real list types through a fixture player's items and checks what taps, refreshes and
// Apply do to events, selection and the equipped mark. The fixture gives the player two
// explosions, publishes and starts; a test that needs other items edits Data() and publishes again
// before it builds its list. MakeList supplies cells, RefreshList fills them in the order of the
// ids given, and Tap presses one. Subscriptions sit in locals, so they last as long as the list is
// being pressed. The last test needs no list: it asks OrderedCustomisationIds for the row order
// directly.
class BenchLists : public CustomisationWorld {
public:
    BenchLists() {
        // After the id come the unlocked flag and the seen flag: gx_fire is owned but new,
        // gx_basic is owned and already seen.
        Data().GoalExplosionsData.GoalExplosionsList = {{"gx_fire", true, false}, {"gx_basic", true, true}};
        // Every squad wears gx_basic, so the worn explosion is the same whichever squad a list
        // reads.
        for (SquadData& squad : Data().SquadData.Squads)
            squad.GoalExplosionId = "gx_basic";
        model.Publish();
        Start();
    }
};

TEST_F(BenchLists, TapsSelectOnceReportNewItemsFirstAndRestoringNeverMarksSeen) {
    auto& list = MakeList<UIGoalExplosionLoopScrollViewer>("GoalExplosionCell");
    // One log for all three events, because the order between them is checked as well as their
    // number.
    std::vector<std::string> events;
    auto selected = list.OnBenchItemSelectedEvent.Subscribe([&](UIBenchItem* item) { events.push_back("tap " + item->Id()); });
    auto clicked = list.OnBenchItemClickedEvent.Subscribe([&](UIBenchItem* item) { events.push_back("restore " + item->Id()); });
    auto seen = list.OnUpdateSeenBenchItemEvent.Subscribe([&](const std::set<std::string>& ids) {
        // The size and the first id together pin the set down: "seen 1 gx_fire" can only come from
        // a report of exactly that one item.
        events.push_back("seen " + std::to_string(ids.size()) + " " + *ids.begin());
    });

    list.RefreshList({"gx_fire", "gx_basic"});
    // The squad's explosion is filled as chosen, so the list's own restore finds it selected already.
    EXPECT_TRUE(ItemOf(list, "gx_basic").IsSelected());
    EXPECT_TRUE(ItemOf(list, "gx_basic").IsEquipped());
    // Filling alone must stay silent. A restore raised by the refresh would stand here as "restore
    // gx_basic", and a seen report as "seen 1 ...".
    EXPECT_TRUE(events.empty());

    Tap(ItemOf(list, "gx_fire"));  // unlocked, not seen yet
    Tap(ItemOf(list, "gx_fire"));  // the selected item again
    Tap(ItemOf(list, "gx_basic"));  // seen already
    // Three taps give three entries: the first tap reports gx_fire seen and then selects it, the
    // second adds nothing because it is already selected, and the third selects gx_basic with no
    // seen report.
    EXPECT_EQ(events, (std::vector<std::string>{"seen 1 gx_fire", "tap gx_fire", "tap gx_basic"}));
    EXPECT_FALSE(ItemOf(list, "gx_fire").IsSelected());
    EXPECT_TRUE(ItemOf(list, "gx_basic").IsSelected());
}

TEST_F(BenchLists, ALockedTapSelectsOpensTheLockedPopupAndReportsNothingSeen) {
    AddPanel("UILockedContentPopup", PanelType::PopupWindow);
    // Index 0 is gx_fire in the constructor's order. Its seen flag is still false, so the missing
    // seen report below comes from the lock and not from the item having been seen before.
    Data().GoalExplosionsData.GoalExplosionsList[0].IsUnlocked = false;
    model.Publish();
    auto& list = MakeList<UIGoalExplosionLoopScrollViewer>("GoalExplosionCell");
    int seen = 0, taps = 0;
    auto s = list.OnUpdateSeenBenchItemEvent.Subscribe([&](const std::set<std::string>&) { ++seen; });
    auto t = list.OnBenchItemSelectedEvent.Subscribe([&](UIBenchItem*) { ++taps; });
    list.RefreshList({"gx_basic", "gx_fire"});
    Tap(ItemOf(list, "gx_fire"));
    Frames(3);
    EXPECT_EQ(taps, 1) << "the screen may preview a locked item";
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(Shown("UILockedContentPopup"));
    std::shared_ptr<UnlockableContentConfig> config;
    // The popup learns which item was tapped through the manager's blackboard, under the key
    // "ItemConfig". The assert stops the test before an unset config is dereferenced.
    ASSERT_TRUE(manager->GetBlackboard().TryGetValue("ItemConfig", config));
    EXPECT_EQ(config->Id, "gx_fire");
}

TEST_F(BenchLists, AnEmptyListShowsItsNoResultsAndAnUnknownRowNamesIt) {
    auto& list = MakeList<UIGoalExplosionLoopScrollViewer>("GoalExplosionCell");
    // MakeList leaves this field alone, so the test supplies the object whose active state the
    // list switches.
    list._objNoResults = scenes.CreateObject("NoResults");
    list.RefreshList({});
    EXPECT_TRUE(list._objNoResults->IsActiveSelf());
    list.RefreshList({"gx_basic"});
    EXPECT_FALSE(list._objNoResults->IsActiveSelf());
    try {
        // The known row comes first, so the refresh has to get past a good record before it meets
        // the missing one, and the message must name the second id.
        list.RefreshList({"gx_basic", "gx_missing"});
        FAIL() << "a row without a record";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "No goal explosion found with ID: gx_missing");
    }
}

TEST_F(BenchLists, ApplyMovesTheEquippedMarkAndHidesEveryApplyButton) {
    auto& list = MakeList<UIGoalExplosionLoopScrollViewer>("GoalExplosionCell");
    std::vector<std::string> applied;
    auto a = list.OnBenchItemAppliedEvent.Subscribe([&](UICustomisationBenchItem* item) { applied.push_back(item->Id()); });
    list.RefreshList({"gx_fire", "gx_basic"});
    UICustomisationRecordItem& fire = ItemOf(list, "gx_fire");
    Tap(fire);
    ASSERT_TRUE(fire._btnApply->IsActiveSelf()) << "chosen, unlocked, not worn";
    // Nothing is published or refreshed after this press, so the marks checked below have moved in
    // answer to the press itself.
    fire.OnApplyButtonClicked();
    EXPECT_EQ(applied, (std::vector<std::string>{"gx_fire"}));
    for (UICustomisationRecordItem* item : Items(list)) {
        // Cells are compared by address: true is expected for gx_fire's cell alone, and gx_basic's
        // cell, marked until now through the squads, must have lost its mark.
        EXPECT_EQ(item->IsEquipped(), item == &fire) << item->Id();
        EXPECT_FALSE(item->_btnApply->IsActiveSelf()) << item->Id();
    }
}

TEST_F(BenchLists, AnAvatarTapAppliesItOnceAndALockedOneNever) {
    AddPanel("UILockedContentPopup", PanelType::PopupWindow);
    Data().ProfileData.AvatarData.AvatarDataList = {{"avatar_default", true, true}, {"avatar_fox", true, true},
                                                    {"avatar_owl", false, true}};
    Data().ProfileData.AvatarData.ActiveAvatar = "avatar_default";
    model.Publish();
    auto& list = MakeList<UIPlayerAvatarLoopScrollViewer>("AvatarCell");
    std::vector<std::string> applied;
    auto a = list.OnBenchItemAppliedEvent.Subscribe([&](UICustomisationBenchItem* item) { applied.push_back(item->Id()); });
    list.RefreshList({"avatar_default", "avatar_fox", "avatar_owl"});
    applied.clear();  // whatever restoring the selection did is not a tap

    Tap(ItemOf(list, "avatar_fox"));
    EXPECT_EQ(applied, (std::vector<std::string>{"avatar_fox"}));
    // The starting avatar can be applied again, because the fox took its place with the tap
    // before.
    Tap(ItemOf(list, "avatar_default"));
    EXPECT_EQ(applied, (std::vector<std::string>{"avatar_fox", "avatar_default"}));
    Tap(ItemOf(list, "avatar_owl"));
    Frames(3);
    // The list is unchanged from the previous check: the locked owl adds no entry and opens the
    // popup instead.
    EXPECT_EQ(applied, (std::vector<std::string>{"avatar_fox", "avatar_default"}));
    EXPECT_TRUE(Shown("UILockedContentPopup"));
}

TEST_F(BenchLists, TheSkinListMarksTheSkinTheFootballerWearsNotHisCelebration) {
    Data().CharacterSkinsData.CharacterSkinsDataList = {{"skin_fin_red", true, true}, {"skin_fin_blue", true, true}};
    Data().GoalCelebrationsData.GoalCelebrationsList = {{"gc_dance", true, true}};
    for (UserCharacterData& character : Data().CharactersData) {
        if (character.Id == "fin_common") {
            character.SkinId = "skin_fin_red";
            // A celebration is worn next to the skin, so a list that looked at the wrong kind
            // would find no row matching "gc_dance" and mark neither skin.
            character.EquippedGoalCelebration = "gc_dance";
        }
    }
    model.Publish();
    auto& skins = MakeList<UICharacterSkinLoopScrollViewer>("SkinCell");
    // Set before the refresh, since the worn skin is looked up for this footballer while the rows
    // are filled.
    skins.SetTargetCharacterID("fin_common");
    const std::vector<std::string> ids = OrderedCustomisationIds(*model.Current(), CustomisationKind::Skin, "fin_common");
    // Blue leads although red is worn and stands first in the player's own list, so neither of
    // those decides the order.
    ASSERT_EQ(ids, (std::vector<std::string>{"skin_fin_blue", "skin_fin_red"}));
    skins.RefreshList(ids);
    EXPECT_TRUE(ItemOf(skins, "skin_fin_red").IsSelected()) << "the worn skin is restored as the selection";
    // A tap only moves the selection. Without Apply the footballer still wears red, which the
    // refill below has to show.
    Tap(ItemOf(skins, "skin_fin_blue"));
    skins.RefreshList(ids);  // a model update fills the cells again, each skin filled as not worn
    EXPECT_TRUE(ItemOf(skins, "skin_fin_red").IsEquipped()) << "the list marks the skin he wears";
    EXPECT_FALSE(ItemOf(skins, "skin_fin_blue").IsEquipped());
}

TEST_F(BenchLists, RowsAreUnlockedFirstThenCommonToMythicWithoutTheOwnGoal) {
    Data().GoalExplosionsData.GoalExplosionsList = {{"gx_fire", true}, {"gx_basic", false}, {"gx_basic2", true}};
    Data().GoalCelebrationsData.GoalCelebrationsList = {{OwnGoalCelebrationId, true}, {"gc_dance", true}};
    Data().CharacterSkinsData.CharacterSkinsDataList = {{"skin_keeper_gold", true}, {"skin_fin_red", false}};
    MetaGameModel& data = model.fixture.model;
    (void)data;
    model.Publish();
    // This reference belongs to the publish just made and is used only until the next one; the
    // later expectations ask Current() again.
    const IReadMetaGameModel& read = *model.Current();
    // gx_basic2 has no record of its own: the order needs every listed explosion's configuration.
    EXPECT_THROW(OrderedCustomisationIds(read, CustomisationKind::GoalExplosion), std::runtime_error);
    // Drops gx_basic2, the last entry, which leaves an unlocked gx_fire and a locked gx_basic.
    Data().GoalExplosionsData.GoalExplosionsList.pop_back();
    model.Publish();
    EXPECT_EQ(OrderedCustomisationIds(*model.Current(), CustomisationKind::GoalExplosion),
              (std::vector<std::string>{"gx_fire", "gx_basic"}));
    EXPECT_EQ(OrderedCustomisationIds(*model.Current(), CustomisationKind::GoalCelebration),
              (std::vector<std::string>{"gc_dance"}));
    // The keeper's skin is left out although it is unlocked, and the footballer's own skin stays
    // although it is locked: ownership filters the rows, while the lock only orders them.
    EXPECT_EQ(OrderedCustomisationIds(*model.Current(), CustomisationKind::Skin, "FIN_COMMON"),
              (std::vector<std::string>{"skin_fin_red"}))
        << "only the footballer's own skins, his id in any case";
}

}  // namespace
}  // namespace orvo::test
