// The name of every panel template: the asset key it is loaded by and the key of the manager's cache.
#pragma once
#include <string>
#include <vector>

namespace orvo {

// One row per template: the constant's name and its value.
#define ORVO_UI_SCREENS(X)                                              \
    X(BootWelcomeScreen, "UIBootWelcomeScreen")                         \
    X(HomeScreen, "UIHomeScreen")                                       \
    X(HomeScreenFootballers, "UIHomeScreenFootballers")                 \
    X(TopHUD, "UITopHUD")                                               \
    X(CustomizationTopHUD, "UICustomizationTopHUD")                     \
    X(ShopHUD, "UIShopHUD")                                             \
    X(EmptyHUD, "UIEmptyHUD")                                           \
    X(EmptyBottomNavBar, "UIEmptyBottomNavigationBar")                  \
    X(NavBar, "UIBottomNavigationBar")                                  \
    X(Settings, "UISettings")                                           \
    X(Collection, "UIFootballerCollection")                             \
    X(Shop, "UIShop")                                                   \
    X(Rewards, "UIRewards")                                             \
    X(TrophyRoad, "UITrophyRoad")                                       \
    X(Leaderboard, "UILeaderboard")                                     \
    X(Matchmaking, "UIMatchmaking")                                     \
    X(PlayingField, "UIPlayingField")                                   \
    X(PlayingFieldFTUE, "UIPlayingFieldFTUE")                           \
    X(GameModeSelect, "UIGameModeSelect")                               \
    X(LocalMultiplayer, "UILocalMultiplayer")                           \
    X(PitchBenchmark, "Benchmark")                                      \
    X(PitchSelect, "UIPitchSelect")                                     \
    X(PostMatch, "UIPostMatch")                                         \
    X(SeasonPass, "UISeasonPass")                                       \
    X(SeasonPassChallenges, "UISeasonPassChallenges")                   \
    X(SeasonPassIntro, "UISeasonPassIntro")                             \
    X(SeasonPassDetails, "UISeasonPassDetails")                         \
    X(SeasonDemotionNotifyPanel, "UISeasonDemotionNotify")              \
    X(SquadSelect, "UISquadSelect")                                     \
    X(SquadSwapDisplay, "UISquadSwapDisplay")                           \
    X(SquadSelectSortFilter, "UISquadSelectSortFilter")                 \
    X(GoalExplosionSelect, "UIGoalExplosionSelect")                     \
    X(Benchmark, "UIBenchmark")                                         \
    X(CharacterInfo, "UICharacterInfo")                                 \
    X(CharacterInfoRewards, "UICharacterInfoRewards")                   \
    X(CharacterReveal, "UICharacterReveal")                             \
    X(OpenGacha, "UIGachaPanel")                                        \
    X(GachaTransition, "UIGachaPanelAnimationOverlay")                  \
    X(PlayerLevelUp, "UIPlayerLevelUp")                                 \
    X(LeagueRankUp, "UILeagueRankUp")                                   \
    X(SettingsCredits, "UISettingsCreditsPanel")                        \
    X(CustomizeButtonLayoutPanel, "UICustomizeButtonLayoutPanel")       \
    X(DailyChallenges, "UIDailyChallenges")                             \
    X(PopupGeneric, "UIPopupGeneric")                                   \
    X(FullProfilePanel, "UIFullProfilePanel")                           \
    X(ShopPopupConfirmPurchase, "UIShopConfirmPurchasePopup")           \
    X(EditName, "UIEditName")                                           \
    X(LockedContentPopup, "UILockedContentPopup")                       \
    X(MainMenuSettingsSidePanel, "UIMainMenuSettingsSidePanel")         \
    X(GameSettingsSidePanel, "UIGameSettingsSidePanel")                 \
    X(GameSettingsSidePanelFTUE, "UIGameSettingsSidePanelFTUE")         \
    X(SettingsConfigurations, "UISettingsConfigurations")               \
    X(TextTooltip, "UITextTooltip")                                     \
    X(ProcessingPanel, "UIProcessingPanel")                             \
    X(MetaFTUEOverlay, "UIMetaFTUEOverlay")                             \
    X(FTUELoading, "UIFTUELoading")                                     \
    X(UIPopupMetaFTUE, "UIPopupMetaFTUE")                               \
    X(AchievementNotification, "UIAchievementNotification")             \
    X(AdModal, "UIAdStatusModal")                                       \
    X(DebugPlatformHUD, "UIDebugPlatformHUD")                           \
    X(ContentUpdateAndFTUECheck, "UIContentUpdateAndFTUECheck")         \
    X(ContentUpdate, "UIContentUpdate")

// The table above is expanded here into one constant per row and in GetAllScreenNames into the
// list of values, so a new row reaches both without another edit in this struct. A panel's value
// has to equal what its GetPanelName() returns, because UIPanel asks UIManager to close it by that
// string. AdModal, for example, is "UIAdStatusModal", the name AdStatusModal returns. If only one
// of the two strings were changed, the name the panel reports would no longer be the one its
// constant holds.
struct UIScreen {
// Turns one row into one declaration: X(Shop, "UIShop") becomes a constant Shop that holds
// "UIShop". The first part must therefore be a valid identifier and unique within the struct, or
// the header does not compile. The macro is undefined again right after its use, so it does not
// reach the files that include this header.
#define ORVO_UI_SCREEN_CONSTANT(name, value) static constexpr const char* name = value;
    // The constants are plain C strings, so == between two of them compares addresses, not text;
    // make one side a std::string first. Take the constant instead of building a value from its
    // name, since the two can differ by more than a prefix: Collection is
    // "UIFootballerCollection", and PitchBenchmark is "Benchmark" while Benchmark is
    // "UIBenchmark".
    ORVO_UI_SCREENS(ORVO_UI_SCREEN_CONSTANT)
#undef ORVO_UI_SCREEN_CONSTANT

    /// The match scene's name; not a panel.
    static constexpr const char* Pitch = "Multiplayer";

    /// Every panel name above, in table order; one array, made on first use.
    static const std::vector<std::string>& GetAllScreenNames();
    // Tests the values, not the constants' names: "UIShop" gives true, "Shop" and "uishop" give
    // false. "Benchmark" also gives true, but as the value of PitchBenchmark. Pitch stands outside
    // the table, so "Multiplayer" gives false.
    static bool IsScreenName(const std::string& name);
};

}  // namespace orvo
