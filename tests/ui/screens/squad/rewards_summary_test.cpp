// The rewards summary over the shipped screen and configuration: an item of the template per reward,
// coloured by its rarity, laid out inside the screen whatever their number; the pop-in, its skip and the
// confirm with its haptics; and the level-up screen.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input_device.h"
#include "engine/loc/localization_system.h"
#include "engine/platform/device_vibration.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"
#include "foundation/haptics/haptic_manager.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/configs/cosmetic_configs.h"
#include "metagame/model/helpers/meta_helpers.h"
#include "squad_world.h"
#include "ui/framework/input/ui_input_manager.h"
#include "ui/framework/text/player_text.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/match/rewards_panel.h"
#include "ui/screens/match/rewards_summary.h"
#include "ui/screens/match/rewards_summary_item.h"
#include "ui/screens/profile/player_level_up_panel.h"
#include "ui/screens/squad/cards/character_visual_data.h"

namespace orvo::squadtest {
namespace {

/// A pad that records the motor speeds it is given.
class MotorDevice : public InputDevice {
public:
    MotorDevice() : InputDevice(71, DeviceKind::Gamepad, "Motors") {}
    bool SupportsRumble() const override { return true; }
    // Speeds are appended, not overwritten, so a test can tell that the motors ran at all by the
    // list being non-empty, whatever speeds were asked for.
    void SetMotorSpeeds(float low, float high) override { speeds.emplace_back(low, high); }
    std::vector<std::pair<float, float>> speeds;
};

// Joins the gtest fixture to the squad world and adds a localisation system of its own. The tests
// mostly share one path: SummaryOf puts rewards into the model and opens the screen on them, the
// test drives the summary, and ConfirmSummary closes it again.
class RewardsSummaryTest : public ::testing::Test, public SquadWorld {
protected:
    // texts is already constructed when this body runs, so its address can be registered first and
    // its loading started after. The two frames give the load time to run before a test body opens
    // a screen that shows localised names.
    RewardsSummaryTest() {
        LocalizationSystem::SetMain(&texts);
        Task<> loading = texts.InitializeAsync();
        Frames(2);
    }
    // The body of a destructor runs before the members are destroyed, so the main pointer is
    // cleared while texts still exists and is not left pointing at a dead object for the next
    // test.
    ~RewardsSummaryTest() override { LocalizationSystem::SetMain(nullptr); }

    // The condition is checked before each frame, so one that already holds costs no frame, and at
    // most `frames` frames run.
    template <typename F>
    bool RunUntil(F done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            Frames(1);
        // Asked once more because the loop can end on its frame limit: a condition that came true
        // in the very last frame still counts.
        return done();
    }
    /// Coins, gems, tickets, then shards of one footballer after another: `count` rewards of distinct ids.
    std::vector<Item> Rewards(std::size_t count) {
        // The three currencies come first, so a count of 2 gives coins and gems, and 4 gives all
        // three plus one footballer's shards.
        std::vector<Item> granted = {Item("Coin", 500), Item("Gem", 20), Item("Ticket", 2)};
        for (const auto& shards : model.Configs().GetAll<CharacterShardsConfig>())
            granted.push_back(Item(shards->Id, 5));
        // The min keeps resize from growing the list with default-made items when the
        // configuration has too few shards. The list then comes out shorter than asked, which the
        // layout test checks for.
        granted.resize(std::min(count, granted.size()));
        return granted;
    }
    /// The rewards screen on its summary of `granted`.
    UIRewardsScreenPanel* SummaryOf(const std::vector<Item>& granted) {
        // The rewards are written before the screen opens, so they are already waiting as unviewed
        // when it looks for them.
        model.Edit([&](UserData& data) { data.RewardsData.UnviewedRewards = granted; });
        auto* rewards = Open<UIRewardsScreenPanel>("UIRewards");
        EXPECT_NE(rewards, nullptr);
        // The gtest ASSERT macros cannot be used here because they return without a value. Failure
        // is therefore reported as a null pointer, which callers must check before using it. The
        // null test stands first so that the lambda never reads a missing panel; after that the
        // screen has 60 frames to reach its summary stage.
        if (rewards == nullptr || !RunUntil([&] { return rewards->CurrentStage() == UIRewardsScreenPanel::Stage::Summary; }, 60))
            return nullptr;
        return rewards;
    }
    // The comparisons are strict, so rectangles that merely touch do not overlap: with one
    // spanning 0 to 100 and the next starting at 100, 100 < 100 is false. Neighbouring cells
    // without spacing would pass.
    static bool Overlap(const UiRect& a, const UiRect& b) {
        return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
               a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
    }

    LocalizationSystem texts;
};

TEST_F(RewardsSummaryTest, EveryRewardIsAnItemOfTheTemplateLaidOutInsideTheScreen) {
    // All counts run on one fixture, so each pass has to close its screen before the next one
    // opens it with other rewards.
    for (std::size_t count : {2u, 3u, 4u, 7u, 10u, 13u}) {
        SCOPED_TRACE(count);
        const std::vector<Item> granted = Rewards(count);
        // Fails early when the configuration is too small: 13 rewards need the three currencies
        // and ten different shards.
        ASSERT_EQ(granted.size(), count);
        UIRewardsScreenPanel* rewards = SummaryOf(granted);
        ASSERT_NE(rewards, nullptr);
        UIRewardsSummaryBehaviour& summary = *rewards->_UIRewardsSummary;
        // Ends the pop-in at once, since items still waiting their turn have their contents hidden
        // and would fail the visibility check below.
        summary.OnBtnSkipClicked();
        Frames(2);
        ASSERT_EQ(summary.Items().size(), count);
        std::vector<UiRect> cells;
        for (std::size_t i = 0; i < count; ++i) {
            const UIRewardsSummaryItem& item = *summary.Items()[i];
            EXPECT_EQ(item.GetSceneObject().Parent(), &summary._content->GetSceneObject()) << i;
            EXPECT_TRUE(item._objContents->IsActiveInHierarchy()) << i;
            // The amount is compared with the screen's own summary list at the same index, not
            // with `granted`, so this test does not fix the order in which rewards are shown.
            EXPECT_EQ(item._textRewardAmt->Text(), std::to_string(rewards->SummaryItems()[i].Amount)) << i;
            cells.push_back(UiGeometry::CanvasRect(*item.GetSceneObject().GetComponent<RectTransform>()));
        }
        // The bounds are those of the content's parent. Measuring against the content itself would
        // not tell whether a cell sticks out of the area around it.
        const UiRect viewport = UiGeometry::CanvasRect(*summary._content->GetSceneObject().Parent()->GetComponent<RectTransform>());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            const UiRect& cell = cells[i];
            EXPECT_GT(cell.size.x, 0) << i;
            EXPECT_GE(cell.position.x, viewport.position.x) << i;
            EXPECT_GE(cell.position.y, viewport.position.y) << i;
            EXPECT_LE(cell.position.x + cell.size.x, viewport.position.x + viewport.size.x) << i;
            EXPECT_LE(cell.position.y + cell.size.y, viewport.position.y + viewport.size.y) << i;
            EXPECT_GE(viewport.position.y, 0);
            EXPECT_LE(viewport.position.y + viewport.size.y, 720);
            // Starting at i + 1 compares each pair once and never a cell with itself; 13 cells
            // make 78 pairs.
            for (std::size_t j = i + 1; j < cells.size(); ++j)
                EXPECT_FALSE(Overlap(cell, cells[j])) << i << " and " << j;
            if (count <= 3)
                EXPECT_EQ(cell.position.y, cells[0].position.y) << "a few stand on one line";
        }
        // Closing must also undo what the summary did to the grid. A constraint or anchor left
        // over from this count would carry into the layout of the next one.
        rewards->ConfirmSummary();
        Frames(3);
        EXPECT_TRUE(summary._content->GetSceneObject().Children().empty()) << "the items go with the summary";
        EXPECT_EQ(summary._layout->constraint, GridConstraint::FixedColumnCount) << "the grid's own again";
        EXPECT_EQ(summary._content->anchorMin, glm::vec2(0, 0.5f));
    }
}

TEST_F(RewardsSummaryTest, AnItemTakesItsRaritysColourOrShowsItHasNone) {
    // Shards of footballers of two rarities, coins without one.
    std::string epicShards, commonShards;
    // The ids are looked up by rarity instead of being written out, so the test survives changes
    // to the configured footballers. The first match wins in both cases, and epicShards accepts
    // whatever rarity is neither Common nor None.
    for (const auto& shards : model.Configs().GetAll<CharacterShardsConfig>()) {
        const ContentRarity rarity = ItemRarityHelper::GetRarityFromItem(*model.Current(), Item(shards->Id, 1));
        if (rarity == ContentRarity::Common && commonShards.empty())
            commonShards = shards->Id;
        if (rarity != ContentRarity::Common && rarity != ContentRarity::None && epicShards.empty())
            epicShards = shards->Id;
    }
    ASSERT_FALSE(epicShards.empty());
    ASSERT_FALSE(commonShards.empty());
    UIRewardsScreenPanel* rewards = SummaryOf({Item("Coin", 40), Item(commonShards, 3), Item(epicShards, 2)});
    ASSERT_NE(rewards, nullptr);
    UIRewardsSummaryBehaviour& summary = *rewards->_UIRewardsSummary;
    ASSERT_EQ(summary.Items().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        // Items and ShownRewards run in parallel, so the reward behind an item is read from the
        // same index instead of being assumed from the order in which the rewards were granted.
        const Item& shown = summary.ShownRewards()[i];
        UIRewardsSummaryItem& item = *summary.Items()[i];
        const ContentRarity rarity = ItemRarityHelper::GetRarityFromItem(*model.Current(), shown);
        SCOPED_TRACE(shown.Id);
        // Exactly one of the two objects may be lit: coins have no rarity and light the first,
        // shards light the second.
        EXPECT_EQ(item._noRarityObj->IsActiveSelf(), rarity == ContentRarity::None);
        EXPECT_EQ(item._rarityObj->IsActiveSelf(), rarity != ContentRarity::None);
        // Fatal on a wrong size, because the backings are indexed directly after the loop.
        ASSERT_EQ(item._imgRarityBackingList.size(), 2u);
        if (rarity != ContentRarity::None)
            for (const Ref<UiImage>& backing : item._imgRarityBackingList)
                EXPECT_EQ(backing->color, item._rarityVisualDataList->Get(rarity).CharacterRarityColor);
    }
    // The loop compares each item with its own rarity's entry and would pass even if both rarities
    // had the same colour. This check makes the two differ.
    EXPECT_NE(summary.Items()[1]->_imgRarityBackingList[0]->color, summary.Items()[2]->_imgRarityBackingList[0]->color);

    // Finds the reward's position by id and uses it as the index into the items. The id must be
    // among the shown rewards, since a failed search would give an index one past the last item.
    auto itemOf = [&](const std::string& id) -> UIRewardsSummaryItem& {
        const auto& shown = summary.ShownRewards();
        return *summary.Items()[std::find_if(shown.begin(), shown.end(), [&](const Item& i) { return i.Id == id; }) -
                                shown.begin()];
    };
    // Reads the label on the same object as the localising component, so what is compared is the
    // finished text and not a localisation key.
    auto nameOf = [](UIRewardsSummaryItem& item) {
        return item._nameLocalizeStringEvent->GetSceneObject().GetComponent<Label>()->Text();
    };
    // A rarity the visual data lacks is an error naming it.
    UIRewardsSummaryItem& epic = itemOf(epicShards);
    const ContentRarity epicRarity = ItemRarityHelper::GetRarityFromItem(*model.Current(), Item(epicShards, 1));
    // The entry is erased from a list made for this test, and this one item is pointed at it. The
    // list that the item came with keeps all its rarities.
    auto without = std::make_shared<CharacterRarityVisualDataList>();
    without->_visualDataList = epic._rarityVisualDataList->VisualDataList();
    std::erase_if(without->_visualDataList, [&](const CharacterRarityVisualData& entry) { return entry.CharacterRarity == epicRarity; });
    epic._rarityVisualDataList = without;
    const auto entity = model.Configs().GetEntity(epicShards);
    // ADD_FAILURE is reached when SetItemRarity returns normally. An exception of a type not
    // derived from std::runtime_error is not caught here and fails the test by itself.
    try {
        epic.SetItemRarity(model, entity.get());
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "[UIRewardsSummaryItem]: Unable to retrieve visual data for rarity " + EnumName(epicRarity));
    }

    // Names: a currency by its localised plural, a banner by its id.
    summary.OnBtnSkipClicked();
    Frames(2);
    EXPECT_EQ(nameOf(itemOf("Coin")), "Coins");
    EXPECT_EQ(nameOf(epic), "Shards");
    const auto banner = model.Configs().GetAll<PlayerBannerConfig>();
    ASSERT_FALSE(banner.empty());
    // Gives the shard item a banner's configuration directly, which tests the naming by id without
    // having to grant a banner. The expected text goes through PlayerText::ForLabel, so the raw id
    // is not what is compared.
    epic.SetItemName(1, banner.front().get());
    EXPECT_EQ(nameOf(epic), PlayerText::ForLabel(banner.front()->Id));
    rewards->ConfirmSummary();
}

TEST_F(RewardsSummaryTest, TheItemsPopInOneByOneAndSkippingShowsThemAllAtTheirEnd) {
    UIRewardsScreenPanel* rewards = SummaryOf(Rewards(5));
    ASSERT_NE(rewards, nullptr);
    UIRewardsSummaryBehaviour& summary = *rewards->_UIRewardsSummary;
    ASSERT_EQ(summary.Items().size(), 5u);
    // The waiting time below is derived from the template's own clip length, so changing the
    // animation does not break the test. The lower bound catches a missing or empty clip, with
    // which the checks on waiting items would mean little.
    const float each = summary.Items()[0]->AnimationDuration();
    EXPECT_GT(each, 0.1f) << "the template's clip";
    // The first has popped in, the rest wait their turn; only skip is offered.
    EXPECT_TRUE(summary.IsPlaying());
    EXPECT_TRUE(summary.Items()[0]->_objContents->IsActiveSelf());
    EXPECT_FALSE(summary.Items()[4]->_objContents->IsActiveSelf());
    EXPECT_TRUE(summary._btnSkip->IsActiveSelf());
    EXPECT_FALSE(summary._btnConfirm->IsActiveSelf());
    // The selection can be checked only where an input manager exists; without one this part is
    // passed over and the button states alone are tested.
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        EXPECT_TRUE(input->IsSelectedGameObject(summary._btnSkip.Get()));
    // Converts the clip's length to frames at sixty a second, with two to spare: a clip of 0.5 s
    // would give 30 + 2 = 32 frames. By then the second item must be showing while the fourth
    // still waits, which rules out items that appear all together.
    Frames(static_cast<int>(each * 60) + 2);
    EXPECT_TRUE(summary.Items()[1]->_objContents->IsActiveSelf()) << "the next after the first's length";
    EXPECT_FALSE(summary.Items()[3]->_objContents->IsActiveSelf());

    // Goes through the button's click and not through OnBtnSkipClicked, so the wiring between the
    // button and the summary is covered as well.
    UIClickWiring::Click(*summary._btnSkip);
    Frames(1);
    EXPECT_FALSE(summary.IsPlaying());
    // Stopping the clips is not enough: an item halted halfway would keep a partial scale. A scale
    // of 1 shows that skipping takes each item to its final pose, including those that had not
    // started.
    for (const Ref<UIRewardsSummaryItem>& item : summary.Items()) {
        EXPECT_TRUE(item->_objContents->IsActiveSelf());
        EXPECT_FALSE(item->_animation->IsPlaying());
        EXPECT_FLOAT_EQ(item->_objContents->GetTransform().LocalScale().x, 1.0f) << "at the pop-in's end";
    }
    // The two buttons trade places once nothing is playing, and the selection must follow, or a
    // gamepad would be left on a hidden button.
    EXPECT_TRUE(summary._btnConfirm->IsActiveSelf());
    EXPECT_FALSE(summary._btnSkip->IsActiveSelf());
    if (Ref<UIInputManager> input = UIInputManager::Instance())
        EXPECT_TRUE(input->IsSelectedGameObject(summary._btnConfirm.Get()));
    rewards->ConfirmSummary();
}

TEST_F(RewardsSummaryTest, ConfirmPlaysTheCollectHapticsOnceAndTellsTheScreen) {
    int vibrations = 0;
    // The handler is shared by the whole process and holds a reference to the local counter, which
    // is why it is removed again at the end of the test.
    DeviceVibration::SetHandler([&] { ++vibrations; });
    auto pad = std::make_shared<MotorDevice>();
    Ref<SceneObject> hapticsObject = scenes.CreateObject("Haptics");
    HapticManager& haptics = hapticsObject->AddComponent<HapticManager>();
    // Replaces both inputs of the haptics: the player's setting is always on, and the recording
    // pad is the one device offered. The result then does not depend on stored settings or
    // connected hardware.
    haptics.SetHapticsSettingSource([] { return true; });
    haptics.SetDeviceSource([&] { return HapticManager::Devices{pad}; });
    Frames(1);
    // Makes sure that the instance other code will reach is the one set up here; otherwise the
    // counts below would say nothing about the confirm.
    ASSERT_EQ(HapticManager::Instance().Get(), &haptics);

    UIRewardsScreenPanel* rewards = SummaryOf(Rewards(2));
    ASSERT_NE(rewards, nullptr);
    UIRewardsSummaryBehaviour& summary = *rewards->_UIRewardsSummary;
    int confirms = 0;
    Disposable counted = summary.ConfirmEvent().Subscribe([&] { ++confirms; });
    summary.OnBtnConfirmClicked();  // not before the confirm is offered
    EXPECT_EQ(confirms, 0);
    // No skip here: the two pop-ins run out by themselves, and the confirm must be offered within
    // 120 frames.
    ASSERT_TRUE(RunUntil([&] { return summary._btnConfirm->IsActiveSelf(); }, 120));
    Frames(1);
    // No frame runs between the two clicks, so the summary has to stop accepting presses during
    // the first one and not at a later update. A repeated confirm would show as 2 in both
    // counters.
    UIClickWiring::Click(*summary._btnConfirm);
    UIClickWiring::Click(*summary._btnConfirm);  // the summary has gone: a second press does nothing
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(vibrations, 1);
    EXPECT_FALSE(pad->speeds.empty()) << "the pad's motors run";
    EXPECT_FALSE(summary.GetSceneObject().IsActiveSelf());
    // The summary is hidden at once, while the screen around it may take up to five frames to
    // close.
    EXPECT_TRUE(RunUntil([&] { return !rewards->GetSceneObject().IsActiveSelf(); }, 5)) << "the screen closes";
    // Removed before `vibrations` goes out of scope, because the handler refers to it.
    DeviceVibration::SetHandler(nullptr);
}

TEST_F(RewardsSummaryTest, TheLevelUpScreenShowsTheNewLevelAndContinues) {
    // The level is set before opening, so the number on the label must come from the model and not
    // from the template's text.
    model.Edit([](UserData& data) { data.ProfileData.Level = 7; });
    auto* levelUp = Open<UIPlayerLevelUp>("UIPlayerLevelUp");
    ASSERT_NE(levelUp, nullptr);
    EXPECT_EQ(levelUp->GetPanelName(), "UIPlayerLevelUp");
    ASSERT_TRUE(levelUp->_textPlayerLevel);
    EXPECT_EQ(levelUp->_textPlayerLevel->Text(), "7");
    // The lookup can return null, so it is tested before the panel is used. The empty HUD has to
    // be up together with this screen and, as checked at the end, go away with it.
    EXPECT_TRUE(manager->FindCachedPanel("UIEmptyHUD") && manager->FindCachedPanel("UIEmptyHUD")->GetSceneObject().IsActiveSelf());
    SceneObject* button = levelUp->GetSceneObject().FindChild("Continue");
    ASSERT_NE(button, nullptr);
    UIClickWiring::Click(*button);
    Frames(2);
    EXPECT_FALSE(levelUp->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(manager->FindCachedPanel("UIEmptyHUD")->GetSceneObject().IsActiveSelf());
}

}  // namespace
}  // namespace orvo::squadtest
