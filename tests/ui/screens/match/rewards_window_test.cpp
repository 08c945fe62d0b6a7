// The rewards screen in the window over an offline session, as a player meets it: home opens it for the
// rewards waiting, the items pop in and are collected with the keyboard, for many rewards and for two; and the
// level-up screen the profile opens when the XP allows a new level. With ORVO_PICTURES set, each step is
// saved there.
#include "engine/ui/label.h"
#include "engine/ui/ui_geometry.h"
#include "metagame/client/save/offline_save_game.h"
#include "metagame/model/configs/character_configs.h"
#include "ui/screens/match/front_end_window.h"
#include "ui/screens/match/rewards_panel.h"
#include "ui/screens/match/rewards_summary.h"
#include "ui/screens/match/rewards_summary_item.h"
#include "ui/screens/profile/player_level_up_panel.h"

namespace orvo::test {
namespace {

class RewardsWindow : public FrontEndWindow {
protected:
    std::string Picture(const std::string& step) const {
        const glm::ivec2 size = window->DrawableSize();
        return fmt::format("rewards-{}-{}x{}.png", step, size.x, size.y);
    }
    /// The game started again over a save that `edit` changed, past the tutorials, and its front end.
    void RestartWith(const std::function<void(UserData&)>& edit) {
        frontEnd.reset();
        Frames(2);
        session.handle->Dispose();
        Frames(1);
        OfflineSaveGameStorage storage(SerializationFacade::Create(), SavePath());
        UserData data = storage.Load();
        edit(data);
        storage.Save(data);
        StartSession(false);
        session.dataModel->Ops().SkipToFinishMetaFTUE();
        frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
        ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    }
    std::vector<Item> Rewards(std::size_t count) {
        std::vector<Item> granted = {Item("Coin", 250), Item("Gem", 15), Item("Ticket", 3)};
        for (const auto& shards : session.dataModel->Configs().GetAll<CharacterShardsConfig>())
            if (granted.size() < count)
                granted.push_back(Item(shards->Id, 10));
        granted.resize(count);
        return granted;
    }
    /// Home opens the rewards screen for what waits; its summary pops in, is pictured, and is collected
    /// with the Enter key, once to skip and once to collect.
    void CollectSummaryOf(std::size_t count) {
        ASSERT_NO_FATAL_FAILURE(RestartWith([&](UserData& data) { data.RewardsData.UnviewedRewards = Rewards(count); }));
        ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIRewards"; }, 300));
        auto* rewards = Panel<UIRewardsScreenPanel>("UIRewards");
        ASSERT_NE(rewards, nullptr);
        ASSERT_TRUE(RunUntil([&] { return rewards->CurrentStage() == UIRewardsScreenPanel::Stage::Summary; }, 120));
        UIRewardsSummaryBehaviour& summary = *rewards->_UIRewardsSummary;
        ASSERT_EQ(summary.Items().size(), count);
        Frames(3);
        Frame(Picture(std::to_string(count) + "-1-popping").c_str());
        if (count > 2) {
            EXPECT_TRUE(summary.IsPlaying());
            Tap(SDL_SCANCODE_RETURN);  // skip
        }
        ASSERT_TRUE(RunUntil([&] { return summary._btnConfirm->IsActiveInHierarchy(); }, 90));
        EXPECT_FALSE(summary.IsPlaying());
        for (const Ref<UIRewardsSummaryItem>& item : summary.Items())
            EXPECT_TRUE(item->_objContents->IsActiveInHierarchy());
        Frames(2);
        Frame(Picture(std::to_string(count) + "-2-summary").c_str());
        const int coins = Coins();
        Tap(SDL_SCANCODE_RETURN);  // collect
        ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIHomeScreen"; }, 60));
        EXPECT_TRUE(session.dataModel->Current()->GetUserData().RewardsData.UnviewedRewards.empty());
        EXPECT_EQ(Coins(), coins) << "the coins were the player's already; the summary only shows them";
    }
};

TEST_F(RewardsWindow, ManyRewardsThenTwoCollectedByTheKeyboardAndTheLevelUp) {
    ASSERT_NO_FATAL_FAILURE(CollectSummaryOf(8));
    ASSERT_NO_FATAL_FAILURE(CollectSummaryOf(13));  // more than the grid's two rows: the list scrolls from its top
    ASSERT_NO_FATAL_FAILURE(CollectSummaryOf(2));

    // XP for two levels: the profile raises the level and shows it.
    ASSERT_NO_FATAL_FAILURE(RestartWith([](UserData& data) { data.Currencies["Xp"] = 350; }));
    Frames(10);
    frontEnd->Manager()->OpenUIPanel("UIFullProfilePanel");
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIPlayerLevelUp"; }, 120));
    auto* levelUp = Panel<UIPlayerLevelUp>("UIPlayerLevelUp");
    ASSERT_NE(levelUp, nullptr);
    const int level = session.dataModel->Current()->GetUserData().ProfileData.Level;
    EXPECT_GT(level, 1);
    EXPECT_EQ(levelUp->_textPlayerLevel->Text(), std::to_string(level));
    Frames(20);
    Frame(Picture("levelup").c_str());
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() != "UIPlayerLevelUp"; }, 60));
}

}  // namespace
}  // namespace orvo::test
