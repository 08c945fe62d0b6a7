// The full profile against the real meta-game model: the statistics' texts, the order in which a showing
// collects a level-up, then rewards, then shows the profile, and the name confirmed in the name entry
// reaching the model once; one avatar, title or banner select open at a time, closed before the screen.
#include "ui/framework/ui_fixture.h"

#include "engine/content/content.h"
#include "metagame/model/configs/config_loading.h"
#include "ui/screens/profile/edit_name_template.h"
#include "ui/screens/profile/full_profile_panel.h"
#include "ui/screens/profile/naming_stand_ins.h"
#include "ui/screens/profile/player_level_up_panel.h"
#include "ui/screens/profile/profile_item_selects.h"
#include "ui/screens/profile/profile_stats_item.h"

namespace orvo::test {
namespace {

// Checks the profile in two ways: ValueText is called on a bare statistics item with the player's
// totals set by hand, and a UIFullProfilePanel is run through the panel manager with its
// neighbouring screens. The screen tests compare the step the profile last took, the panels shown,
// and what reached the model. Opening and closing take frames to settle, so those tests run some
// before they look. Argument turns a text's single argument into a string; any other count becomes
// a marker such as "<0 arguments>", which matches no expected value.
std::string Argument(const LocalizedStringRef& text) {
    if (text.Arguments.size() != 1)
        return "<" + std::to_string(text.Arguments.size()) + " arguments>";
    return std::visit(
        [](const auto& value) -> std::string {
            // Text passes through unchanged and a number goes through std::to_string. A rate
            // passed as a floating-point number would read "66.670000", so the table's "66.67"
            // also proves that the item formats rates itself.
            if constexpr (std::is_same_v<std::decay_t<decltype(value)>, std::string>)
                return value;
            else
                return std::to_string(value);
        },
        text.Arguments[0]);
}

TEST(ProfileStatsItem, ValueTextsFromThePlayersData) {
    // One row of player totals with the table entry and argument they must give; a null argument
    // means that the text takes none.
    struct Case {
        const char* name;
        PlayerStatType stat;
        int wins, matches, trophies;
        const char* entry;  // the table entry shown
        const char* argument;
    };
    // Rates are percentages with two decimals: 2 of 3 gives 66.67 and 1 of 8 gives 12.50. Zero
    // matches must not be divided by and shows the no-stat entry, whereas zero wins out of five is
    // a real rate, 0.00. A win count of zero is likewise shown as a number.
    const Case cases[] = {
        {"wins", PlayerStatType::WinCount, 7, 9, 0, "Profile_Stats_Quantity", "7"},
        {"no wins yet", PlayerStatType::WinCount, 0, 0, 0, "Profile_Stats_Quantity", "0"},
        {"rate without matches", PlayerStatType::WinRate, 0, 0, 0, "Profile_Stats_NoStat", nullptr},
        {"rate two of three", PlayerStatType::WinRate, 2, 3, 0, "Profile_Stats_WinRate_Value", "66.67"},
        {"rate one of eight", PlayerStatType::WinRate, 1, 8, 0, "Profile_Stats_WinRate_Value", "12.50"},
        {"rate all won", PlayerStatType::WinRate, 4, 4, 0, "Profile_Stats_WinRate_Value", "100.00"},
        {"rate none won", PlayerStatType::WinRate, 0, 5, 0, "Profile_Stats_WinRate_Value", "0.00"},
        {"league without its record", PlayerStatType::CurrentLeague, 0, 0, 0, "Profile_Stats_NoStat", nullptr},
        {"trophies", PlayerStatType::LeagueTrophies, 0, 0, 42, "Profile_Stats_Quantity", "42"},
    };
    UIProfileStatsItem item;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh player for each row, so that no total carries over to the next; the one item
        // serves them all.
        MetaFixture fixture;
        fixture.Data().TotalWins = c.wins;
        fixture.Data().TotalMatches = c.matches;
        fixture.Data().LeagueData.CurrentTrophyCount = c.trophies;
        const LocalizedStringRef text = item.ValueText(fixture.model, c.stat);
        EXPECT_EQ(text.TableReference, "Profile");
        EXPECT_EQ(text.TableEntryReference, c.entry);
        // Tested first because comparing a std::string with a null pointer is undefined.
        if (c.argument != nullptr)
            EXPECT_EQ(Argument(text), c.argument);
        else
            EXPECT_TRUE(text.Arguments.empty());
    }
}

TEST(ProfileStatsItem, CountsOnlyUnlockedFootballers) {
    MetaFixture fixture;
    auto& characters = fixture.Data().CharactersData;
    // The test writes to entries 0 and 1 below, so it must stop here if the fixture has fewer
    // footballers.
    ASSERT_GE(characters.size(), 2u);
    // All are locked first, so the expected 2 does not depend on whom the fixture unlocks.
    for (UserCharacterData& character : characters)
        character.IsUnlocked = false;
    characters[0].IsUnlocked = true;
    characters[1].IsUnlocked = true;
    UIProfileStatsItem item;
    EXPECT_EQ(Argument(item.ValueText(fixture.model, PlayerStatType::UnlockedCharacters)), "2");
}

/// The shipped configuration: every statistic has its record, and the league's name comes from its tier.
TEST(ProfileStatsItem, ShippedConfigurationCoversEveryStatistic) {
    // ORVO_SOURCE names the directory that holds "content". When it is unset the working directory
    // is used, so the test then has to be run from there.
    const char* source = std::getenv("ORVO_SOURCE");
    Content content(std::filesystem::path(source != nullptr ? source : ".") / "content");
    std::shared_ptr<const IConfigSource> configs(ConfigLoading::LoadSource(content, "Configs"));
    // The initial user data and the model take their time from the same fixed clock, so the result
    // does not depend on the day of the run.
    auto clock = std::make_shared<FixedTimeContext>(MetaFixtureStart());
    MetaGameModel model{configs, InitialUserDataFactory(configs).CreateInitial("shipped", clock->UtcNow()), clock};
    for (PlayerStatType stat : {PlayerStatType::WinCount, PlayerStatType::WinRate, PlayerStatType::CurrentLeague,
                                PlayerStatType::LeagueTrophies, PlayerStatType::UnlockedCharacters}) {
        const auto all = configs->GetAll<PlayerStatConfig>();
        // Exactly one record for each statistic: 0 would be a missing record and 2 a duplicate.
        EXPECT_EQ(std::count_if(all.begin(), all.end(), [&](const auto& c) { return c->StatType == stat; }), 1)
            << static_cast<int>(stat);
    }
    UIProfileStatsItem item;
    // With the league's record present the text comes from the Leagues table; in the table of
    // cases above, where the record is absent, the same statistic falls back to the no-stat entry
    // of Profile.
    const LocalizedStringRef league = item.ValueText(model, PlayerStatType::CurrentLeague);
    EXPECT_EQ(league.TableReference, "Leagues");
    EXPECT_EQ(league.TableEntryReference, "League_Wooden_Name");
}

// Starts with the home screen and its two bars open, so the profile has something to cover and to
// return to.
class FullProfile : public UIFixture {
public:
    FullProfile() {
        // The profile, the level-up and the name entry carry their real panel classes; the other
        // panels only need a name and a type, since the tests just ask whether they are shown.
        AddPanelOf<UIFullProfilePanel>("UIFullProfilePanel", PanelType::Screen);
        AddPanel("UIHomeScreen", PanelType::Screen);
        AddPanelOf<UIPlayerLevelUp>("UIPlayerLevelUp", PanelType::Screen);
        AddPanel("UIRewards", PanelType::Screen);
        AddPanel("UIEmptyHUD", PanelType::HUD);
        AddPanel("UITopHUD", PanelType::HUD);
        AddPanel("UIBottomNavigationBar", PanelType::NavBar);
        AddPanel("UIEmptyBottomNavigationBar", PanelType::NavBar);
        assets.templates["UIEditName"] = MakeEditNameTemplate();
        // The manager is given the naming wrapper, which records each name sent in addition to the
        // change in the model.
        Task<> started = manager->Initialize(&naming, [] {});
        Frames(2);
        EXPECT_TRUE(started.IsCompleted());
        Open("UIHomeScreen");
        Open("UITopHUD");  // home's bars, under the profile's own
        Open("UIBottomNavigationBar");
    }
    // Opens the profile and looks it up among the cached panels, not the shown ones, because a
    // level-up or rewards may already cover it by the time Open returns. The result is null if the
    // panel is absent or of another class, so callers assert on it.
    UIFullProfilePanel* Profile() {
        Open("UIFullProfilePanel");
        return dynamic_cast<UIFullProfilePanel*>(manager->FindCachedPanel("UIFullProfilePanel"));
    }
    // The frames after the close give the panel underneath time to come back and run its own
    // showing again.
    void Close(const char* name) {
        manager->CloseUIPanel(name);
        Frames(3);
    }
    // Asks for Current() on every call, so each expectation reads the state after the latest
    // operation.
    const UserData& User() { return model.Current()->GetUserData(); }

    NamingModel naming{model};
};

TEST_F(FullProfile, ShowingCollectsTheLevelUpThenTheRewardsThenShowsTheProfile) {
    model.fixture.Data().Currencies["Xp"] = 350;  // enough for levels 2 and 3
    model.Publish();
    UIFullProfilePanel* profile = Profile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->LastShowStep(), UIFullProfilePanel::ShowStep::LevelUp);
    EXPECT_EQ(User().ProfileData.Level, 3);  // both levels in the one operation
    EXPECT_TRUE(Shown("UIPlayerLevelUp"));  // over the profile
    EXPECT_FALSE(Shown("UIFullProfilePanel"));
    EXPECT_FALSE(Shown("UIRewards"));
    // The rest of the test depends on this: with no unviewed rewards, the next showing would go
    // straight to the profile.
    ASSERT_FALSE(User().RewardsData.UnviewedRewards.empty());  // the level rewards

    Close("UIPlayerLevelUp");  // the profile comes back and hands over to the rewards
    EXPECT_EQ(profile->LastShowStep(), UIFullProfilePanel::ShowStep::Rewards);
    EXPECT_TRUE(Shown("UIRewards"));
    // The second showing finds no level left to collect, so the level stays at 3.
    EXPECT_EQ(User().ProfileData.Level, 3);

    model.fixture.Data().RewardsData.UnviewedRewards.clear();  // as the rewards screen does
    // Published before the rewards close, because the profile's next showing reads the rewards
    // again and would return to the Rewards step if any were left.
    model.Publish();
    Close("UIRewards");
    EXPECT_TRUE(Shown("UIFullProfilePanel"));
    EXPECT_EQ(profile->LastShowStep(), UIFullProfilePanel::ShowStep::Profile);
    // The profile brings its own empty bars, which take the place of home's while it is open.
    EXPECT_TRUE(Shown("UIEmptyHUD"));
    EXPECT_TRUE(Shown("UIEmptyBottomNavigationBar"));

    profile->OnCloseButtonClicked();
    Frames(3);
    EXPECT_FALSE(Shown("UIFullProfilePanel"));
    // Closing the profile must take its bars along, otherwise they would stay over the home
    // screen.
    EXPECT_FALSE(Shown("UIEmptyHUD"));
    EXPECT_FALSE(Shown("UIEmptyBottomNavigationBar"));
    EXPECT_TRUE(Shown("UIHomeScreen"));
}

TEST_F(FullProfile, NothingPendingShowsTheProfileAtOnce) {
    UIFullProfilePanel* profile = Profile();
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->LastShowStep(), UIFullProfilePanel::ShowStep::Profile);
    EXPECT_FALSE(Shown("UIPlayerLevelUp"));
    EXPECT_FALSE(Shown("UIRewards"));
    // No Xp was set here, so the showing has nothing to collect and leaves the level as it was.
    EXPECT_EQ(User().ProfileData.Level, 1);
}

TEST_F(FullProfile, TheConfirmedNameReachesTheModelOnce) {
    UIFullProfilePanel* profile = Profile();
    ASSERT_NE(profile, nullptr);
    // Pressed twice before the popup is used: still one handler.
    profile->OnEditPlayerNameButtonClicked().Forget();
    Frames(3);
    profile->OnEditPlayerNameButtonClicked().Forget();
    Frames(3);
    auto* popup = dynamic_cast<UIEditNamePanel*>(manager->FindCachedPanel("UIEditName"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(Shown("UIEditName"));
    popup->_nameInputField->SetText("Striker");
    popup->OnConfirmClicked().Forget();
    Frames(3);
    // The recorded list shows how often the name was sent; UserName below would read "Striker"
    // after one call or two.
    EXPECT_EQ(naming.names, (std::vector<std::string>{"Striker"}));
    EXPECT_EQ(User().ProfileData.UserName, "Striker");
    EXPECT_FALSE(Shown("UIEditName"));

    // A name the length check refuses is never sent, and a cancelled popup leaves no handler behind.
    profile->OnEditPlayerNameButtonClicked().Forget();
    Frames(3);
    popup->_nameInputField->SetText("abc");
    popup->OnConfirmClicked().Forget();
    Frames(3);
    popup->OnCloseButtonClicked();
    Frames(3);
    // Raises the event by hand after the close. A handler left over from any of the three presses
    // would add "Ghost" to the names.
    popup->OnConfirmEditNameEvent.Invoke("Ghost");
    EXPECT_EQ(naming.names, (std::vector<std::string>{"Striker"}));
}

/// The three selects as children of the open profile, each hidden until its button opens it.
template <typename T>
T& AddSelect(UIFullProfilePanel& profile, SceneManager& scenes, const char* name) {
    Ref<SceneObject> object = scenes.CreateObject(name);
    object->SetParent(&profile.GetSceneObject(), false);
    // Made inactive before the select is added, so it starts out closed and is shown only when its
    // button opens it.
    object->SetActive(false);
    return object->AddComponent<T>();
}

TEST_F(FullProfile, OneSelectOpensAtATimeAndCloseShutsItBeforeTheScreen) {
    UIFullProfilePanel* profile = Profile();
    ASSERT_NE(profile, nullptr);
    // The statistics and the customisation area share the screen in turn: opening a select hides
    // the first and shows the second, and closing it swaps them back.
    Ref<SceneObject> stats = scenes.CreateObject("Stats");
    Ref<SceneObject> area = scenes.CreateObject("Area");
    stats->SetParent(&profile->GetSceneObject(), false);
    area->SetParent(&profile->GetSceneObject(), false);
    area->SetActive(false);
    profile->_statsArea = stats;
    profile->_customisationArea = area;
    auto& avatars = AddSelect<UIPlayerAvatarSelectPanel>(*profile, scenes, "Avatars");
    auto& titles = AddSelect<UIPlayerTitleSelectPanel>(*profile, scenes, "Titles");
    auto& banners = AddSelect<UIPlayerBannerSelectPanel>(*profile, scenes, "Banners");
    profile->_avatarCustomisationPanel = &avatars;
    profile->_titleCustomisationPanel = &titles;
    profile->_bannerCustomisationPanel = &banners;

    profile->OnEditPlayerAvatarButtonClicked();
    profile->OnEditPlayerAvatarButtonClicked();  // pressed again: still the one select, still shown
    // No frames are run after the edit buttons, so the switch to a select has to be complete when
    // the press returns.
    EXPECT_EQ(profile->CurrentCustomisationPanel(), &avatars);
    EXPECT_TRUE(avatars.IsShowing());
    EXPECT_TRUE(area->IsActiveSelf());
    EXPECT_FALSE(stats->IsActiveSelf());

    profile->OnEditPlayerTitleButtonClicked();  // the avatars make way
    EXPECT_EQ(profile->CurrentCustomisationPanel(), &titles);
    EXPECT_FALSE(avatars.IsShowing());
    EXPECT_FALSE(avatars.GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(titles.IsShowing());

    profile->OnCloseButtonClicked();  // closes the select, the screen stays
    Frames(3);
    // With no current select left, the next press of the same close button reaches the screen
    // itself, as the end of the test shows.
    EXPECT_EQ(profile->CurrentCustomisationPanel(), nullptr);
    EXPECT_FALSE(titles.IsShowing());
    EXPECT_FALSE(area->IsActiveSelf());
    // The statistics return together with the close, so the player is not left with an empty
    // profile.
    EXPECT_TRUE(stats->IsActiveSelf());
    EXPECT_TRUE(Shown("UIFullProfilePanel"));

    profile->OnEditPlayerBannerButtonClicked();  // a closed select can be followed by another
    EXPECT_TRUE(banners.IsShowing());
    profile->OnCloseButtonClicked();
    Frames(3);
    // Checked before the second press, so that the first is known to have closed the banners and
    // not the whole screen.
    EXPECT_FALSE(banners.IsShowing());
    profile->OnCloseButtonClicked();  // nothing open: the screen closes
    Frames(3);
    EXPECT_FALSE(Shown("UIFullProfilePanel"));
    EXPECT_TRUE(Shown("UIHomeScreen"));
}

}  // namespace
}  // namespace orvo::test
