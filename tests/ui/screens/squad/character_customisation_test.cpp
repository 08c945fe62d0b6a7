// A footballer's customisation in the footballer information screen, over the shipped content and the real
// commands: the celebration select plays on the model (the footballer's own version, locked ones too), the
// skin select swaps the model to the footballer's own unlocked skins only, the tabs move between them, a
// shown select keeps its footballer, and nothing locked can be applied.
#include <gtest/gtest.h>

#include "engine/loc/localization_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/clip_animation.h"
#include "squad_world.h"
#include "ui/framework/character/ui_character_model.h"
#include "ui/framework/toggles/ui_base_toggle_group.h"
#include "ui/screens/customisation/selects/character_customisation_selects.h"
#include "ui/screens/squad/cards/ui_base_bench_loop_scroll_viewer.h"
#include "ui/screens/squad/cards/ui_customisation_bench_item.h"
#include "ui/screens/squad/info/ui_character_info.h"

namespace orvo::squadtest {
namespace {

using Ids = std::vector<std::string>;

/// Names what the model asks to load; loads nothing.
class RecordingAssets final : public testsupport::NullAssetFacade {
public:
    // The key is written down before it is moved into the base call, because a moved-from key
    // could no longer be relied on to give its name.
    Task<std::shared_ptr<void>> LoadAsset(AssetKey key, AssetType type, CancellationToken token) override {
        loads.push_back(key.ToString());
        return NullAssetFacade::LoadAsset(std::move(key), type, token);
    }
    Ids loads;
};

// SquadWorld is a base and texts a member, so the texts are built after the world and destroyed
// before it. The destructor body clears the main localization pointer first, because texts is
// destroyed straight after it.
class CharacterCustomisation : public ::testing::Test, public SquadWorld {
protected:
    CharacterCustomisation() {
        LocalizationSystem::SetMain(&texts);
        Task<> loading = texts.InitializeAsync();
        Frames(2);
    }
    ~CharacterCustomisation() override { LocalizationSystem::SetMain(nullptr); }

    /// The footballer's screen, in its customisation.
    UICharacterInfo& Customise(const std::string& id) {
        Board().SetValue(UICharacterInfo::SelectedCharacterId, id);
        UICharacterInfo* info = Open<UICharacterInfo>("UICharacterInfo");
        // This method returns a reference, so gtest's ASSERT macros, which return void, cannot be
        // used; a throw ends the test as a failure instead.
        if (info == nullptr)
            throw std::runtime_error("no UICharacterInfo");
        Frames(3);
        info->OnBtnCustomizeClicked();
        Frames(3);
        return *info;
    }
    // Reads the ids from the cells in use, so a test compares what the list displays and not the
    // data behind it.
    static Ids Rows(const UIBaseCustomisationSelectPanel& panel) {
        Ids ids;
        for (UIBenchItem* item : panel._loopScrollViewer->BenchItemsInUse())
            ids.push_back(item->Id());
        return ids;
    }
    // Searches again on each call, so a test can fetch the current cell after a rebuild instead of
    // keeping an old reference. A missing id throws, and so does a cell of another type, through
    // the reference dynamic_cast.
    static UICustomisationBenchItem& Item(const UIBaseCustomisationSelectPanel& panel, const std::string& id) {
        for (UIBenchItem* item : panel._loopScrollViewer->BenchItemsInUse())
            if (item->Id() == id)
                return dynamic_cast<UICustomisationBenchItem&>(*item);
        throw std::runtime_error("no cell of " + id);
    }
    const UserCharacterData& Footballer(const std::string& id) const {
        for (const UserCharacterData& character : model.Data().CharactersData)
            if (character.Id == id)
                return character;
        throw std::runtime_error("no " + id);
    }
    // Turns a throw into its message, so a test can compare the exact text. An empty result means
    // nothing was thrown; anything not derived from std::exception passes through.
    static std::string ThrownBy(const std::function<void()>& call) {
        try {
            call();
        } catch (const std::exception& error) {
            return error.what();
        }
        return {};
    }

    LocalizationSystem texts;
};

TEST_F(CharacterCustomisation, TheCelebrationSelectPlaysTheFootballersOwnVersionAndPreviewsLockedOnes) {
    // The data lists robot, slide, dance, while the rows checked later read dance, slide, robot,
    // so the expected order cannot simply be the order of the data.
    model.Edit([](UserData& data) {
        data.GoalCelebrationsData.GoalCelebrationsList = {
            {"gc_robot", false}, {"GoalCelebration_OwnGoal", true}, {"gc_slide", true}, {"gc_dance", true}};
        for (UserCharacterData& character : data.CharactersData)
            if (character.Id == "pm_nova")
                character.EquippedGoalCelebration = "gc_dance";
    });
    UICharacterInfo& info = Customise("pm_nova");
    UICharacterModel& view = *info._uiCharacterModel;
    // The lists grow in over the details' place.
    ASSERT_TRUE(info._animation);
    EXPECT_EQ(info._animation->Current(), "CustomizeOpened");
    auto* lists = info._objCustomisationView->GetComponent<CanvasGroup>();
    ASSERT_NE(lists, nullptr);
    EXPECT_LT(lists->alpha, 1.0f);
    Frames(20);
    EXPECT_FALSE(info._animation->IsPlaying());
    EXPECT_FLOAT_EQ(lists->alpha, 1.0f);
    // Panel indices match the header toggles: 0 is the celebrations, 1 the skins and 2 the boots.
    auto* select = dynamic_cast<UIGoalCelebrationSelectPanel*>(info.CustomisationPanel(0));
    ASSERT_NE(select, nullptr);
    EXPECT_TRUE(select->IsShowing());
    EXPECT_EQ(select->TargetCharacterID(), "pm_nova");
    // Shown at once with what he has equipped, in his own version of the dance.
    EXPECT_EQ(view.CurrentGoalCelebrationID(), "Celebration_pm_nova_dance");
    // Unlocked first, Common to Legendary; the own-goal celebration never.
    EXPECT_EQ(Rows(*select), (Ids{"gc_dance", "gc_slide", "gc_robot"}));

    Item(*select, "gc_robot").OnItemClicked();
    // The robot's id carries no footballer, unlike Celebration_pm_nova_dance for gc_dance: a
    // celebration without a version of his own is played in the general one.
    EXPECT_EQ(view.CurrentGoalCelebrationID(), "Celebration_gc_robot") << "a locked celebration previews";
    // The handler is called directly because the Apply button does not show on a locked item; the
    // select has to refuse by itself too. The next check proves that the equipped celebration was
    // left alone.
    EXPECT_EQ(ThrownBy([&] { select->OnCustomisationItemApplied(&Item(*select, "gc_robot")); }),
              "Tried to apply a locked goal celebration. This shouldn't happen!");
    EXPECT_EQ(Footballer("pm_nova").EquippedGoalCelebration, "gc_dance");

    Item(*select, "gc_slide").OnItemClicked();
    Item(*select, "gc_slide").OnApplyButtonClicked();
    EXPECT_EQ(Footballer("pm_nova").EquippedGoalCelebration, "gc_slide");
    EXPECT_TRUE(Item(*select, "gc_slide").IsEquipped()) << "the rebuilt list marks what he wears now";

    // Leaving the customisation stops the celebration; the model stands idle again.
    info.OnCloseButtonClicked();
    Frames(2);
    EXPECT_EQ(info._animation->Current(), "CustomizeClosed") << "the details fade back in";
    EXPECT_FALSE(select->IsShowing());
    EXPECT_TRUE(view.CurrentGoalCelebrationID().empty());
    EXPECT_FALSE(info.IsCustomizingCharacter());
    EXPECT_TRUE(info.GetSceneObject().IsActiveSelf()) << "the first close only leaves the customisation";
}

TEST_F(CharacterCustomisation, TheSkinTabListsOnlyTheFootballersSkinsAndWearsOnlyUnlockedOnes) {
    model.Edit([](UserData& data) {
        // One row is unlocked but belongs to pm_nova, the other is his but locked, so the owner
        // filter and the lock are tested apart. Keep the order: the later edit unlocks the row at
        // index 1.
        data.CharacterSkinsData.CharacterSkinsDataList = {{"skin_pm_nova_cosmic", true}, {"skin_fs_rico_street", false}};
    });
    UICharacterInfo& info = Customise("fs_rico");
    UICharacterModel& view = *info._uiCharacterModel;
    RecordingAssets assets;
    // Attached after the screen has opened, so loads made while opening are not in the list.
    view.SetAssets(&assets);
    info._customisationSelectHeaderToggleGroup->SetToggleIsOn(1);
    Frames(2);
    EXPECT_FALSE(info.CustomisationPanel(0)->IsShowing()) << "one select at a time";
    auto* skins = dynamic_cast<UICharacterSkinSelectPanel*>(info.CustomisationPanel(1));
    ASSERT_NE(skins, nullptr);
    ASSERT_TRUE(skins->IsShowing());
    EXPECT_EQ(info.CurrentCustomisationIndex(), 1);
    EXPECT_EQ(Rows(*skins), (Ids{"skin_fs_rico_street"})) << "another footballer's skin is not his";

    Item(*skins, "skin_fs_rico_street").OnItemClicked();
    Frames(2);
    EXPECT_EQ(assets.loads, Ids{}) << "a locked skin is not tried on";
    EXPECT_EQ(ThrownBy([&] { skins->OnCustomisationItemApplied(&Item(*skins, "skin_fs_rico_street")); }),
              "Tried to apply a locked character skin. This shouldn't happen!");

    // Unlocked since: chosen again (as a new showing of the tab does), it goes onto the model.
    model.Edit([](UserData& data) { data.CharacterSkinsData.CharacterSkinsDataList[1].IsUnlocked = true; });
    Frames(2);
    skins->OnCustomisationItemSelected(&Item(*skins, "skin_fs_rico_street"));
    Item(*skins, "skin_fs_rico_street").OnApplyButtonClicked();
    Frames(2);
    // One entry covers both steps: choosing the skin loads it, and applying it does not ask for it
    // again.
    EXPECT_EQ(assets.loads, Ids{"Skin_skin_fs_rico_street"});
    EXPECT_EQ(Footballer("fs_rico").SkinId, "skin_fs_rico_street");
    // The view lives on with the fixture while the recorder ends with this test body, so the
    // pointer is taken back first.
    view.SetAssets(nullptr);
}

TEST_F(CharacterCustomisation, AShownSelectKeepsItsFootballerUntilHidden) {
    UICharacterInfo& info = Customise("fs_rico");
    UICharacterCustomisationSelectPanel& select = *info.CustomisationPanel(0);
    // The select is already showing fs_rico, so this request is ignored; after HideUI the same
    // call takes pm_nova.
    select.ShowUIForCharacter("pm_nova");
    EXPECT_EQ(select.TargetCharacterID(), "fs_rico");
    select.HideUI();
    select.ShowUIForCharacter("pm_nova");
    EXPECT_EQ(select.TargetCharacterID(), "pm_nova");
    auto* list = dynamic_cast<UICharacterCustomisationLoopScrollViewer*>(select._loopScrollViewer.Get());
    ASSERT_NE(list, nullptr);
    // The list keeps a target of its own, which has to change with the select's, or the two would
    // disagree about whose items are shown.
    EXPECT_EQ(list->TargetCharacterID(), "pm_nova");
}

// A cell that belongs to no list, with the breadcrumb and popup hooks emptied. Unlock writes the
// inherited flag directly, so a test can reach states the shipped content does not give.
class LockableItem final : public UICustomisationBenchItem {
public:
    void DisplayBreadcrumb(bool) override {}
    void SetupLockedPopupContent() override {}
    void Unlock(bool unlocked) { _isUnlocked = unlocked; }
};

TEST_F(CharacterCustomisation, TheBootsTabListsHisBootsLockedAndApplyingChangesNothing) {
    UICharacterInfo& info = Customise("fs_rico");
    info._customisationSelectHeaderToggleGroup->SetToggleIsOn(2);
    Frames(2);
    auto* shoes = dynamic_cast<UICharacterShoesSelectPanel*>(info.CustomisationPanel(2));
    ASSERT_NE(shoes, nullptr);
    ASSERT_TRUE(shoes->IsShowing());
    EXPECT_FALSE(info.CustomisationPanel(1)->IsShowing());
    // His own and everybody's, Common to Legendary; nobody owns boots, so none is new and none can be applied.
    EXPECT_EQ(Rows(*shoes), (Ids{"boots_classic", "boots_neon", "boots_fs_rico_blaze", "boots_gold"}));
    for (const std::string& id : Rows(*shoes)) {
        EXPECT_FALSE(Item(*shoes, id).IsUnlocked()) << id;
        EXPECT_FALSE(Item(*shoes, id).IsEquipped()) << id;
    }

    // No boots are owned, so an unlocked cell has to be made by hand to get past the lock check in
    // the apply handler.
    auto& item = scenes.CreateObject("Item")->AddComponent<LockableItem>();
    // Taken before both calls, so an equal count afterwards shows that neither applying nor
    // marking as seen sent a command.
    const int sent = static_cast<int>(model.commands.size());
    item.Unlock(true);
    shoes->OnCustomisationItemApplied(&item);
    shoes->OnUpdateSeenCustomisationItems({"boots_classic"});
    EXPECT_EQ(static_cast<int>(model.commands.size()), sent);
    item.Unlock(false);
    EXPECT_EQ(ThrownBy([&] { shoes->OnCustomisationItemApplied(&item); }),
              "Tried to apply locked character shows. This shouldn't happen!");
}

}  // namespace
}  // namespace orvo::squadtest
