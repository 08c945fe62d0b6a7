// The footballer information screen over the shipped configuration and the real commands: the level-up
// button's states, one upgrade for a double tap, the ability box, and the rewards variant's blackboard.
#include <gtest/gtest.h>

#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/widgets/button.h"
#include "metagame/model/commands/commands.h"
#include "engine/loc/localization_system.h"
#include "squad_world.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/squad/info/ui_ability_info_box.h"
#include "ui/screens/squad/info/ui_character_info.h"
#include "ui/screens/squad/info/ui_character_info_action_button.h"
#include "ui/screens/squad/info/ui_character_info_rewards.h"

namespace orvo::squadtest {
namespace {

// Comes to (1079, 88), a point on the level-up button. Tap goes by position, so a layout change
// that moves the button needs a new value here.
constexpr glm::vec2 kLevelUp{1280 - 36 - 165, 40 + 48};

class CharacterInfoTest : public ::testing::Test, public SquadWorld {
protected:
    CharacterInfoTest() {
        LocalizationSystem::SetMain(&texts);
        Task<> loading = texts.InitializeAsync();
        Frames(2);
    }
    ~CharacterInfoTest() override { LocalizationSystem::SetMain(nullptr); }
    LocalizationSystem texts;

    /// The player's footballer at `level` with `shards`, `coins` and profile level `profile`.
    void Player(const std::string& id, int level, int shards, int coins, int profile) {
        // Only the named footballer is changed, while the coins and the profile level belong to
        // the whole account. An id that matches nobody leaves the footballers as they were,
        // without an error.
        model.Edit([&](UserData& data) {
            data.Currencies["Coin"] = coins;
            data.ProfileData.Level = profile;
            for (UserCharacterData& character : data.CharactersData)
                if (character.Id == id) {
                    character.IsUnlocked = true;
                    character.Level = level;
                    character.ShardsAmount = shards;
                }
        });
    }
    // The id goes onto the blackboard first, because Open is told only the panel's name. The
    // result may be null, so callers assert it.
    UICharacterInfo* Show(const std::string& id) {
        Board().SetValue(UICharacterInfo::SelectedCharacterId, id);
        return Open<UICharacterInfo>("UICharacterInfo");
    }
    const UserCharacterData& Footballer(const std::string& id) const {
        for (const UserCharacterData& character : model.Data().CharactersData)
            if (character.Id == id)
                return character;
        throw std::runtime_error("no " + id);
    }
};

TEST_F(CharacterInfoTest, TheLevelUpButtonFollowsTheCostsAndTheProfileLevel) {
    // fs_rico's table: level 2 costs 50 coins and 5 shards, level 3 150 coins; its last level is 10.
    struct Case {
        const char* name;
        int level, shards, coins, profile;
        // When shown is false the other three are not checked. coinsShort is about the colour of
        // the price alone, so missing shards disable the button without it.
        bool shown, interactable, blocked, coinsShort;
    };
    // The first two rows stand on either side of a limit: 50 coins pay for level 2 and 49 do not.
    // In the fourth, level 3 meets profile level 3, so the footballer is held back although shards
    // and coins are plentiful.
    const Case cases[] = {
        {"can upgrade, coins exactly enough", 1, 5, 50, 5, true, true, false, false},
        {"one coin short", 1, 5, 49, 5, true, false, false, true},
        {"shards short", 1, 4, 500, 5, true, false, false, false},
        {"held back by the profile level", 3, 99, 9999, 3, true, false, true, false},
        {"highest level reached", 10, 99, 99999, 20, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player("fs_rico", c.level, c.shards, c.coins, c.profile);
        UICharacterInfo* screen = Show("fs_rico");
        ASSERT_NE(screen, nullptr);
        UICharacterInfoActionButton& button = *screen->_btnAction;
        EXPECT_EQ(button.IsShown(), c.shown);
        if (c.shown) {
            EXPECT_EQ(button.IsInteractable(), c.interactable);
            EXPECT_EQ(button.IsBlockedShown(), c.blocked);
            if (c.blocked) {  // the caption names the level needed, the one after the profile's
                // For profile level 3 the caption has to contain 4, and no {0} may be left, which
                // would mean the argument was never filled in.
                const std::string caption =
                    button._blockedStateLocStringEvent->GetSceneObject().GetComponent<Label>()->Text();
                EXPECT_EQ(caption.find("{0}"), std::string::npos) << caption;
                EXPECT_NE(caption.find(std::to_string(c.profile + 1)), std::string::npos) << caption;
            }
            EXPECT_EQ(button._textCost->color == button._insufficientCostColor, c.coinsShort);
        }
        screen->OnCloseButtonClicked();
        Frames(10);  // the emptied screen stack brings home back first
    }
}

TEST_F(CharacterInfoTest, ADoubleTapUpgradesOnceAndSpendsOnce) {
    // Level 2 costs 5 shards and 50 coins, which leaves 15 and 950. That still covers the 150
    // coins of level 3, so a second command would not be held back by the coins.
    Player("fs_rico", 1, 20, 1000, 5);
    UICharacterInfo* screen = Show("fs_rico");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->_btnAction->IsInteractable());
    Tap(kLevelUp);
    Tap(kLevelUp);
    // Even a click the disabled button does not take (a shortcut's) falls inside the upgrade animation.
    UIClickWiring::Click(screen->_btnAction->GetSceneObject());
    Frames(2);
    EXPECT_EQ(model.Sent<Cmd_UpgradeCharacterLevel>(), 1);
    EXPECT_EQ(Footballer("fs_rico").Level, 2);
    EXPECT_EQ(Footballer("fs_rico").ShardsAmount, 15);
    EXPECT_EQ(model.Data().Currencies.at("Coin"), 950);
    // The model update shows the next level's price; the button comes back once the animation is over.
    EXPECT_EQ(screen->_btnAction->_textCost->Text(), "150");
    EXPECT_FALSE(screen->_btnAction->IsInteractable());
    // Long enough for the upgrade animation to end; until then the button stays disabled even
    // though the next level is affordable.
    Frames(70);
    EXPECT_TRUE(screen->_btnAction->IsInteractable());
    Tap(kLevelUp);
    EXPECT_EQ(model.Sent<Cmd_UpgradeCharacterLevel>(), 2);
    EXPECT_EQ(Footballer("fs_rico").Level, 3);
}

TEST_F(CharacterInfoTest, APressOnAHeldBackFootballerExplainsWhyAndUpgradesNothing) {
    Player("fs_rico", 3, 99, 9999, 3);
    UICharacterInfo* screen = Show("fs_rico");
    ASSERT_NE(screen, nullptr);
    // The button is not interactable in this state, yet the press still has to be taken, as it
    // opens the popup with the reason.
    Tap(kLevelUp);
    Frames(3);
    EXPECT_EQ(model.Sent<Cmd_UpgradeCharacterLevel>(), 0);
    UIPanel* popup = manager->FindCachedPanel("UIPopupGeneric");
    ASSERT_NE(popup, nullptr);
    // A panel may be cached without being open, so finding it is not enough.
    EXPECT_TRUE(popup->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(screen->_btnAction->_blockedStatePopupContent.PopupDescriptionTextArguments,
              std::vector<FormatArgument>{FormatArgument(std::int64_t{4})});
}

TEST_F(CharacterInfoTest, AGoalkeeperShowsNoAbilityBoxAndAnOutfieldFootballerDoes) {
    Player("gk_ivy", 1, 0, 0, 1);
    UICharacterInfo* screen = Show("gk_ivy");
    ASSERT_NE(screen, nullptr);
    Frames(3);
    EXPECT_FALSE(screen->_infoAbility->GetSceneObject().IsActiveSelf());
    screen->OnCloseButtonClicked();
    Frames(10);
    // The second opening has to follow the id now on the blackboard: the box that was inactive for
    // the goalkeeper must be active here.
    screen = Show("fs_dash");
    Frames(3);
    EXPECT_TRUE(screen->_infoAbility->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(screen->CharacterId(), "fs_dash");
}

TEST_F(CharacterInfoTest, TheRewardsVariantClaimsThroughItsEventAndForgetsItsFootballer) {
    // This variant takes its footballer from a key of its own, not from SelectedCharacterId.
    Board().SetValue(UICharacterInfoRewards::UnlockedCharacterId, std::string("fs_dash"));
    auto* screen = Open<UICharacterInfoRewards>("UICharacterInfoRewards");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->CharacterId(), "fs_dash");
    int claims = 0;
    // Declared after claims, which the handler captures by reference, so it is destroyed first.
    Disposable listening = screen->OnClaimButtonClickedEvent().Subscribe([&] { ++claims; });
    UIClickWiring::Click(*screen->_btnClaim);
    EXPECT_EQ(claims, 1);
    EXPECT_TRUE(screen->GetSceneObject().IsActiveSelf());  // the opener closes it
    screen->OnCloseButtonClicked();
    Frames(2);
    // Closing removes the key, so a later opening does not find the old footballer.
    EXPECT_FALSE(Board().ContainsKey(UICharacterInfoRewards::UnlockedCharacterId));
}

}  // namespace
}  // namespace orvo::squadtest
