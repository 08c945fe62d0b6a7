// The loop a player repeats, in an offscreen window over an offline session: home, the play button by the
// keyboard, the search, the match against the computer played with the keyboard to its final whistle,
// the post-match screen with the real score, its league page and its statistics page with the match's own
// figures, the rewards screen opening a box and showing the match's coins, and home again with the new
// balance after the coins have flown to the counter. With ORVO_PICTURES set, each step is saved there.
#include <set>

#include "engine/core/random.h"
#include "engine/scene/layer_names.h"
#include "engine/render/components/camera.h"

#include "engine/render/particles/particle_system.h"
#include "support/sdl_mouse.h"
#include "ui/framework/widgets/ui_tween_animation.h"
#include "ui/screens/match/front_end_window.h"
#include "ui/screens/match/matchmaking_panel.h"

#include "metagame/model/configs/config_loading.h"
#include "ui/screens/squad/collection/ui_footballer_collection_panel.h"
#include "ui/screens/squad/gacha/ui_gacha_panel.h"
#include "ui/screens/squad/info/ui_character_info.h"
#include "ui/screens/squad/info/ui_character_info_action_button.h"
#include "ui/framework/character/ui_character_model.h"
#include "ui/framework/toggles/ui_base_toggle_group.h"
#include "ui/framework/toggles/ui_header_toggle.h"
#include "ui/screens/squad/cards/ui_base_bench_loop_scroll_viewer.h"
#include "ui/screens/squad/cards/ui_bench_item.h"
#include "ui/screens/squad/panels/ui_character_customisation_select_panel.h"
#include "ui/screens/squad/reveal/ui_character_reveal_panel.h"
#include "ui/screens/season/post_match_league_page.h"
#include "ui/screens/season/post_match_results.h"
#include "engine/ui/widgets/button.h"
#include "ui/framework/chrome/player_currency_hud.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/home/home_screen_panel.h"
#include "ui/screens/home/ui_front_end_footballer.h"
#include "ui/screens/match/rewards_panel.h"
#include "ui/screens/match/rewards_summary.h"
#include "ui/screens/shop/shop_item_views.h"
#include "ui/screens/shop/shop_panel.h"
#include "ui/screens/shop/shop_partition.h"
#include "ui/screens/shop/shop_tabs.h"

namespace orvo::test {
namespace {

class FrontEndLoopTest : public FrontEndWindow {};

TEST_F(FrontEndLoopTest, AShopPurchaseFromHomeShowsItsRewardsAndCollectingThemGoesBackToTheShop) {
    session.dataModel->Ops().SkipToFinishMetaFTUE();
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    Frames(20);
    ASSERT_EQ(TopScreen(), "UIHomeScreen");
    auto* home = Panel<HomeScreenPanel>("UIHomeScreen");
    ASSERT_NE(home, nullptr);
    UIClickWiring::Click(*home->_btnShop);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIShop"; }, 60));
    auto* shop = Panel<ShopPanel>("UIShop");
    ASSERT_NE(shop, nullptr);
    int daily = -1;
    for (const auto& config : session.dataModel->Configs().GetAll<ShopPartitionConfig>())
        if (config->PartitionType == ShopPartitionType::DailyDeals)
            daily = config->Order;
    shop->PartitionTabs()->SetToggleIsOn(daily, true, true);
    Frames(5);
    BaseUIShopItem* card = nullptr;
    for (const auto& [row, cards] : shop->Partition()->ShopItems())
        for (const auto& item : cards)
            if (item && item->ShopPackageId() == "pkg_daily_free")
                card = item.Get();
    ASSERT_NE(card, nullptr);
    const int coins = Coins();
    card->_buyButton->Press();
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIRewards"; }, 60));
    auto* rewards = Panel<UIRewardsScreenPanel>("UIRewards");
    ASSERT_NE(rewards, nullptr);
    ASSERT_TRUE(RunUntil([&] { return rewards->_UIRewardsSummary->_btnConfirm->IsActiveSelf(); }, 120));
    EXPECT_EQ(rewards->SummaryItems(), std::vector<Item>{Item("Coin", 100)});
    Frames(2);
    Frame("shop-1-rewards.png");
    UIClickWiring::Click(*rewards->_UIRewardsSummary->_btnConfirm);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() != "UIRewards"; }, 60));
    Frames(90);  // the coins fly to the shop's bar
    Frame("shop-2-back-in-the-shop.png");
    EXPECT_EQ(TopScreen(), "UIShop") << "collecting goes back to the shop, not home";
    EXPECT_EQ(Coins(), coins + 100);
    auto* bar = Panel<PlayerCurrencyHUD>("UIShopHUD");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(bar->ShownAmount("Coin"), coins + 100);
}

TEST_F(FrontEndLoopTest, HomeMatchPostMatchRewardsAndHomeAgain) {
    // A player past the meta tutorial: its overlay stays off the screens this loop clicks through.
    session.dataModel->Ops().SkipToFinishMetaFTUE();
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    Frames(20);
    Frame("1-home.png");
    ASSERT_EQ(TopScreen(), "UIHomeScreen");
    const int coinsBefore = Coins();
    const int trophiesBefore = session.dataModel->Current()->GetUserData().LeagueData.CurrentTrophyCount;
    const int matchesBefore = session.dataModel->Current()->GetUserData().TotalMatches;

    Tap(SDL_SCANCODE_RETURN);  // the play button takes the home screen's submit
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIMatchmaking"; }, 60));
    // A short match for the test: the launcher's length is the match's own configuration.
    ASSERT_TRUE(RunUntil([&] { return scenes.GetScene("Multiplayer") != nullptr; }, 30));
    for (const auto& root : scenes.GetScene("Multiplayer")->RootObjects())
        if (auto* launcher = root->GetComponent<WindowGameplayLauncher>())
            launcher->_matchLengthSeconds = 20;
    Frames(10);
    Frame("2-matchmaking-search.png");
    // The centre spins with its sparks, drawn by the panel's own 3D camera into the centre.
    auto* search = Panel<MatchmakingPanel>("UIMatchmaking");
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->_centre3DCamera && search->_centreParticles);
    ASSERT_TRUE(RunUntil([&] { return search->_centreParticles->IsPlaying(); }, 30 * 3));
    EXPECT_TRUE(search->_centre3DCamera->IsActiveSelf());
    Frames(6);
    EXPECT_GT(search->_centreParticles->ParticleCount(), 0u);
    // The opponent found: "VS" lands, then his side slides in with the carousel, all at rest before the
    // match takes over.
    auto* launch = Panel<MatchmakingPanel>("UIMatchmaking");
    ASSERT_NE(launch, nullptr);
    ASSERT_TRUE(RunUntil([&] { return launch->_versus && launch->_versus->IsActiveSelf(); }, 30 * 8));
    Frames(4);
    Frame("2a-matchmaking-versus.png");
    ASSERT_TRUE(RunUntil([&] { return launch->_carouselAnimOppenentFound->IsPlaying(); }, 30 * 8));
    Frames(5);
    Frame("2b-matchmaking-opponent-arriving.png");
    ASSERT_TRUE(RunUntil([&] { return !launch->_carouselAnimOppenentFound->IsPlaying(); }, 30 * 2));
    EXPECT_EQ(launch->_versus->GetTransform().LocalScale(), glm::vec3(1)) << "VS at rest";
    EXPECT_EQ(TopScreen(), "UIMatchmaking") << "the match waits for the opponent's arrival";
    Frame("2c-matchmaking-found.png");
    // The match's HUD stays out of the launch's last moments and comes with the playing field.
    auto matchHudDrawn = [] {
        const std::vector<Canvas*> canvases = Canvas::Active();
        return std::any_of(canvases.begin(), canvases.end(),
                           [](Canvas* canvas) { return canvas->GetSceneObject().GetName() == "UIGameplay"; });
    };
    bool hudOverTheLaunch = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            hudOverTheLaunch = hudOverTheLaunch || (TopScreen() == "UIMatchmaking" && matchHudDrawn());
            return TopScreen() == "UIPlayingField";
        },
        30 * 8));
    EXPECT_FALSE(hudOverTheLaunch);
    EXPECT_TRUE(RunUntil(matchHudDrawn, 5));
    EXPECT_FALSE(search->_centre3DCamera->IsActiveSelf()) << "the panel's 3D camera goes with it";

    // The person runs and tackles with the keyboard while the match plays to its final whistle.
    auto* field = Panel<UIPlayingField>("UIPlayingField");
    ASSERT_NE(field, nullptr);
    int frame = 0;
    bool sawResults = false;
    const bool ended = RunUntil(
        [&] {
            ++frame;
            if (frame % 90 == 1)
                Key(SDL_SCANCODE_D, true);
            if (frame % 90 == 45)
                Key(SDL_SCANCODE_D, false);
            if (frame % 60 == 30)
                Tap(SDL_SCANCODE_SPACE);
            if (frame == 200)
                Frame("3-match.png");
            WindowMatch* match = nullptr;
            if (Scene* scene = scenes.GetScene("Multiplayer"))
                for (const auto& root : scene->RootObjects())
                    if (auto* launcher = root->GetComponent<WindowGameplayLauncher>())
                        match = launcher->CurrentMatch();
            if (!sawResults && match != nullptr && match->IsDone()) {
                sawResults = true;
                Frames(20);
                Frame("4-final-whistle.png");
            }
            return field->HasHandledMatchEnd();
        },
        30 * 120);
    Key(SDL_SCANCODE_D, false);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(sawResults);
    ASSERT_EQ(field->LastDecision().route, MatchExitRoute::PostMatch);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIPostMatch"; }, 60));
    std::shared_ptr<const GameplayResult> result;
    ASSERT_TRUE(frontEnd->Manager()->GetBlackboard().TryGetValue("GameplaySessionResult", result));
    auto* post = Panel<PostMatchPanel>("UIPostMatch");
    ASSERT_NE(post, nullptr);
    // The camera's move, then the word letter by letter, then the banner with the score.
    ASSERT_TRUE(RunUntil([&] { return post->HasShownResult(); }, 30 * 5));
    Frames(10);
    Frame("5-post-match.png");
    EXPECT_EQ(post->_textHomeScore->Text(), std::to_string(result->goalsScoredHome));
    EXPECT_EQ(post->_textAwayScore->Text(), std::to_string(result->goalsScoredAway));
    // The session recorded the match: one more played, its coins paid and waiting to be shown.
    const UserData& after = session.dataModel->Current()->GetUserData();
    EXPECT_EQ(after.TotalMatches, matchesBefore + 1);
    EXPECT_TRUE(after.OpenMatchId.empty());
    EXPECT_GT(Coins(), coinsBefore);
    EXPECT_FALSE(after.RewardsData.UnviewedRewards.empty());

    EXPECT_EQ(scenes.GetScene("Match"), nullptr) << "leaving the playing field ends the match";

    // The league page follows the banner: the bar runs from the trophies before the match to those now.
    auto* league = dynamic_cast<UIPostMatchResultsXP*>(post->_uiPostMatchXp.Get());
    auto* stats = dynamic_cast<UIPostMatchResultsStats*>(post->_uiPostMatchResults.Get());
    ASSERT_NE(league, nullptr);
    ASSERT_NE(stats, nullptr);
    ASSERT_TRUE(RunUntil([&] { return league->IsShown(); }, 60));
    EXPECT_FALSE(stats->IsShown());
    EXPECT_EQ(league->OldTrophyCount(), trophiesBefore);
    ASSERT_TRUE(league->RankBar().has_value());
    EXPECT_FLOAT_EQ(league->RankBar()->Bar().after,
                    RankBarFill(*league->RankBar()->Bar().rank, league->RankBar()->Bar().nextRank.get(),
                                after.LeagueData.CurrentTrophyCount));
    Frames(60);
    Frame("5b-post-match-league.png");

    // The statistics page shows the match's own figures, home left, in the configuration's order.
    Tap(SDL_SCANCODE_LEFT);  // from Next to the page switch
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(stats->IsShown());
    EXPECT_FALSE(league->IsShown());
    auto display = session.dataModel->Current()->Find<MatchResultsDisplayConfig>("MatchResultsDisplayConfig");
    ASSERT_NE(display, nullptr);
    ASSERT_EQ(stats->Rows().size(), display->MatchResultsDisplay.size());
    for (std::size_t i = 0; i < stats->Rows().size(); ++i) {
        const auto figure = static_cast<std::size_t>(display->MatchResultsDisplay[i]);
        float home = result->HomePlayerMatchStats.MatchTrackerResults[figure];
        float away = result->AwayPlayerMatchStats.MatchTrackerResults[figure];
        const bool share = display->MatchResultsDisplay[i] == MatchResultDisplayType::BallHeldDuration;
        if (share)
            std::tie(home, away) = ResultShares(home, away);
        EXPECT_EQ(stats->Rows()[i]->_textHomePlayerScore->Text(), FormatResultValue(home, share)) << i;
        EXPECT_EQ(stats->Rows()[i]->_textAwayPlayerScore->Text(), FormatResultValue(away, share)) << i;
    }
    // The mouse flips the pages too, and does nothing else: back to the league page and to the statistics again.
    auto click = [&](glm::vec2 at) {
        for (SDL_Event event : orvo::testing::MouseClickEvents(window->Id(), at))
            SDL_PushEvent(&event);
        Frames(3);
    };
    SceneObject* statsSwitch = stats->GetSceneObject().FindChild("Buttons/Stats");
    ASSERT_NE(statsSwitch, nullptr);
    const glm::vec2 switchButton = At(*statsSwitch);  // bottom right, left of "NEXT", at any window size
    click(switchButton);
    EXPECT_TRUE(league->IsShown());
    EXPECT_FALSE(stats->IsShown());
    click(switchButton);
    EXPECT_TRUE(stats->IsShown());
    Frames(10);
    EXPECT_EQ(TopScreen(), "UIPostMatch") << "a page's switch leads nowhere else";
    const float passes = result->HomePlayerMatchStats.MatchTrackerResults[static_cast<std::size_t>(
                             MatchResultType::TotalPasses)] +
                         result->AwayPlayerMatchStats.MatchTrackerResults[static_cast<std::size_t>(
                             MatchResultType::TotalPasses)];
    EXPECT_GT(passes, 0) << "a played match has passes on the page";
    Frames(5);
    Frame("5c-post-match-stats.png");

    // A box waits for the player (bought in the shop meanwhile): home opens the rewards screen, the box first.
    ASSERT_TRUE(session.dataModel->Ops().BuyShopPackage({"pkg_box_common", "Shop_LootBoxes"}));
    ASSERT_FALSE(session.dataModel->Current()->GetUserData().RewardsData.PendingGachas.empty());
    const int coinsAfterPurchase = Coins();

    Tap(SDL_SCANCODE_RETURN);  // the page's "Next"
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIRewards"; }, 90));
    auto* rewards = Panel<UIRewardsScreenPanel>("UIRewards");
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->CurrentStage(), UIRewardsScreenPanel::Stage::Box);
    Frames(5);
    Frame("6-rewards-box.png");
    Tap(SDL_SCANCODE_RETURN);  // open the box: its own screen, over its lighting scene
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIGachaPanel"; }, 60));
    auto* gacha = Panel<UIGachaPanel>("UIGachaPanel");
    ASSERT_NE(gacha, nullptr);
    ASSERT_TRUE(RunUntil([&] { return gacha->CurrentStage() == UIGachaPanel::Stage::Appear; }, 60));
    Frames(8);
    Frame("6a-gacha-appear.png");
    ASSERT_TRUE(RunUntil([&] { return gacha->CurrentStage() == UIGachaPanel::Stage::Loop; }, 90));
    Frames(4);
    Frame("6b-gacha-tap.png");
    const int boxesBefore = static_cast<int>(session.dataModel->Current()->GetUserData().RewardsData.PendingGachas.size());
    Tap(SDL_SCANCODE_RETURN);  // one tap opens it
    Tap(SDL_SCANCODE_RETURN);  // and a second claims nothing more
    EXPECT_EQ(gacha->ClaimsSent(), 1);
    EXPECT_EQ(static_cast<int>(session.dataModel->Current()->GetUserData().RewardsData.PendingGachas.size()),
              boxesBefore - 1);
    Frames(6);
    Frame("6c-gacha-open.png");
    ASSERT_TRUE(RunUntil(
        [&] {
            return TopScreen() == "UIRewards" && (rewards->CurrentStage() == UIRewardsScreenPanel::Stage::Summary ||
                                                  rewards->CurrentStage() == UIRewardsScreenPanel::Stage::Reveal);
        },
        120));
    for (int reveals = 0; rewards->CurrentStage() == UIRewardsScreenPanel::Stage::Reveal && reveals < 10;
         ++reveals) {
        if (reveals == 0)
            Frame("7-rewards-reveal.png");
        Tap(SDL_SCANCODE_RETURN);
        Frames(2);
    }
    ASSERT_EQ(rewards->CurrentStage(), UIRewardsScreenPanel::Stage::Summary);
    // The summary holds the box's coins and the match's together.
    int summaryCoins = 0;
    for (const Item& item : rewards->SummaryItems())
        summaryCoins += item.Id == "Coin" ? item.Amount : 0;
    auto box = session.dataModel->Current()->Find<GachaBoxConfig>("box_common");
    ASSERT_NE(box, nullptr);
    EXPECT_GT(summaryCoins, box->Coins);
    Frames(60);
    Frame("8-rewards-summary.png");
    EXPECT_TRUE(session.dataModel->Current()->GetUserData().RewardsData.UnviewedRewards.empty());
    Tap(SDL_SCANCODE_RETURN);  // collect
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIHomeScreen"; }, 60));

    // The coins fly to the counter; home shows the new balance.
    Frames(12);
    Frame("9-coins-flying.png");
    Frames(90);
    Frame("10-home-again.png");
    EXPECT_FALSE(Camera::AllEnabled().empty()) << "the stadium is back behind the home screen";
    auto* hud = Panel<PlayerCurrencyHUD>("UITopHUD");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->_hudIconCoins->Text(), std::to_string(Coins()));  // the counter shows the new balance
    EXPECT_GT(Coins(), coinsAfterPurchase);                          // the box's coins
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST_F(FrontEndLoopTest, TheSearchSpeaksItsOwnTextAndLeavingALaunchEndsItsMatch) {
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIMatchmaking"; }, 60));
    auto* panel = Panel<MatchmakingPanel>("UIMatchmaking");
    ASSERT_NE(panel, nullptr);
    Frames(3);
    EXPECT_EQ(panel->StatusKey(), MatchmakingPanel::kSearchingKey);
    EXPECT_EQ(panel->_countdownText->GetSceneObject().GetComponent<Label>()->Text(),
              "Looking for an opponent...");
    // The search's camera leaves the home squad out; home shows it again.
    Camera* stadium = frontEnd->Manager()->_pitchLobbyCameraObject->GetComponentInChildren<Camera>();
    ASSERT_NE(stadium, nullptr);
    const std::uint32_t squadLayer = 1u << LayerNames::NameToLayer("HomeFootballer");
    EXPECT_EQ(stadium->CullingMask() & squadLayer, 0u);

    // The match is launched; before the playing field takes it the panel is left for home.
    WindowGameplayLauncher* launcher = nullptr;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Scene* scene = scenes.GetScene("Multiplayer"))
                for (const auto& root : scene->RootObjects())
                    if (auto* found = root->GetComponent<WindowGameplayLauncher>())
                        launcher = found;
            return launcher != nullptr && launcher->CurrentMatch() != nullptr;
        },
        30 * 8));
    ASSERT_EQ(TopScreen(), "UIMatchmaking");
    frontEnd->Manager()->OpenUIPanel("UIHomeScreen", true);
    Frames(3);
    EXPECT_EQ(TopScreen(), "UIHomeScreen");
    EXPECT_NE(stadium->CullingMask() & squadLayer, 0u);
    EXPECT_EQ(launcher->CurrentMatch(), nullptr) << "the launch's match was left running";
    EXPECT_EQ(scenes.GetScene("Match"), nullptr);
    Frames(30 * 3);
    EXPECT_EQ(TopScreen(), "UIHomeScreen");  // the abandoned launch hands nothing on
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST_F(FrontEndLoopTest, AnOnlineSearchThatTimesOutOrFaultsGoesHomeAndReportsNoMatch) {
    struct Case {
        const char* what;
        std::function<std::exception_ptr()> failure;
    };
    const Case cases[] = {
        {"time-out",
         [] {
             return std::make_exception_ptr(AggregateException(
                 {std::make_exception_ptr(TimeoutException("Matchmaking timed out after 120000 ms"))}));
         }},
        {"fault", [] { return std::make_exception_ptr(std::runtime_error("the services answered 500")); }},
    };
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    const int matches = session.dataModel->Current()->GetUserData().TotalMatches;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string queueAsked;
        MatchmakingPanel::OnlineMatchmaking() = [&](std::string queue,
                                                    CancellationToken token) -> Task<MatchInformation> {
            queueAsked = queue;
            co_await Scheduler::Seconds(0.5, token);
            std::rethrow_exception(c.failure());
        };
        Tap(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIMatchmaking"; }, 60));
        ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIHomeScreen"; }, 60));
        EXPECT_EQ(queueAsked, "offline");
        Frames(5);
        EXPECT_EQ(scenes.GetScene("Multiplayer"), nullptr);
        EXPECT_EQ(scenes.GetScene("Match"), nullptr);
    }
    MatchmakingPanel::OnlineMatchmaking() = {};
    EXPECT_EQ(session.dataModel->Current()->GetUserData().TotalMatches, matches);
    EXPECT_TRUE(session.dataModel->Current()->GetUserData().OpenMatchId.empty());
}

TEST_F(FrontEndLoopTest, ANewFootballerRevealedFromABoxThenLevelledUpFromTheCollection) {
    // A player further on: the shipped configuration with XP for a profile level, shards of every
    // footballer, the footballers outside the collections and a legendary box (which always holds a
    // newcomer) among the starting items, in a session of its own.
    session.handle->Dispose();
    Frames(1);
    std::shared_ptr<ConfigSource_FromEntities> configs = ConfigLoading::LoadSource(Content::Main(), "Configs");
    auto initial = std::const_pointer_cast<InitialUserDataConfig>(
        configs->Get<InitialUserDataConfig>("InitialUserDataConfig"));
    // The record is the content's own, shared by the process: the other tests get it back as it was.
    struct Restore {
        std::shared_ptr<InitialUserDataConfig> record;
        std::vector<Item> items;
        ~Restore() { record->StartingItems = items; }
    } restore{initial, initial->StartingItems};
    initial->StartingItems.push_back(Item("Xp", 5000));
    for (const auto& shards : configs->GetAll<CharacterShardsConfig>())
        initial->StartingItems.push_back(Item(shards->Id, 20));
    initial->StartingItems.push_back(Item("box_legendary", 1));
    // He already has the footballers no collection page shows, so the box's newcomer has a page.
    std::set<std::string> collected;
    for (const auto& collection : configs->GetAll<FootballerCollectionConfig>())
        collected.insert(collection->FootballerIds.begin(), collection->FootballerIds.end());
    for (const auto& character : configs->GetAll<CharacterConfig>())
        if (!collected.count(character->Id))
            initial->StartingItems.push_back(Item(character->Id, 1));
    OfflineSessionOptions offline;
    offline.savePath = (folder / "SeasonedSave.dat").string();
    offline.deviceClock = [this] { return now; };
    offline.configs = configs;
    Task<OfflineSession> start = MetagameSessionOffline::Create(true, {}, true, nullptr, [] {}, offline);
    ASSERT_TRUE(RunUntil([&] { return start.IsCompleted(); }, 600));
    session = start.Result();
    ASSERT_TRUE(session.dataModel->Current()->CanUpgradePlayerLevel());
    ASSERT_TRUE(session.dataModel->Ops().UpgradePlayerLevel());  // as the profile screen does
    session.dataModel->Ops().SkipToFinishMetaFTUE();
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    Frames(10);
    UIManager& manager = *frontEnd->Manager();
    std::set<std::string> owned;
    for (const UserCharacterData& character : session.dataModel->Current()->GetUserData().CharactersData)
        if (character.IsUnlocked)
            owned.insert(character.Id);

    // The rewards screen opens the box on its own screen; one tap opens it.
    manager.OpenUIPanel("UIRewards");
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIRewards"; }, 60));
    auto* rewards = Panel<UIRewardsScreenPanel>("UIRewards");
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->CurrentStage(), UIRewardsScreenPanel::Stage::Box);
    Frames(5);
    Frame("11-rewards-box.png");
    Tap(SDL_SCANCODE_RETURN);
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIGachaPanel"; }, 60));
    auto* gacha = Panel<UIGachaPanel>("UIGachaPanel");
    ASSERT_NE(gacha, nullptr);
    ASSERT_TRUE(RunUntil([&] { return gacha->CurrentStage() == UIGachaPanel::Stage::Loop; }, 150));
    Frames(4);
    Frame("12-gacha-tap.png");
    Tap(SDL_SCANCODE_RETURN);
    EXPECT_EQ(gacha->ClaimsSent(), 1);
    Frames(8);
    Frame("13-gacha-open.png");

    // The footballer the emulated server drew is revealed.
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UICharacterReveal"; }, 300));
    EXPECT_EQ(rewards->CurrentStage(), UIRewardsScreenPanel::Stage::Reveal);
    const std::string id = rewards->CurrentId();
    EXPECT_EQ(owned.count(id), 0u) << id << " is new to the player";
    ASSERT_NE(session.dataModel->Current()->FindCharacter(id), nullptr);
    EXPECT_TRUE(session.dataModel->Current()->FindCharacter(id)->IsUnlocked);
    auto* reveal = Panel<UICharacterRevealPanel>("UICharacterReveal");
    ASSERT_NE(reveal, nullptr);
    int claimed = 0;
    Disposable listening = reveal->OnCharacterInfoClaimedClickedEvent().Subscribe([&] { ++claimed; });
    Frames(15);
    Frame("14-reveal-silhouette.png");
    Frames(25);
    Frame("15-reveal-white.png");
    ASSERT_TRUE(RunUntil([&] { return reveal->IsComplete(); }, 30 * 6)) << "the timeline's completion signal";
    Frames(20);
    Frame("16-reveal-complete.png");
    Tap(SDL_SCANCODE_RETURN);  // continue
    ASSERT_TRUE(RunUntil([&] { return claimed == 1 && TopScreen() != "UICharacterReveal"; }, 90));
    EXPECT_EQ(scenes.GetScene("Character_Reveal_Scene"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return rewards->CurrentStage() == UIRewardsScreenPanel::Stage::Summary; }, 90));
    Frames(30);
    Frame("17-rewards-summary.png");
    rewards->ConfirmSummary();
    ASSERT_TRUE(RunUntil([&] { return TopScreen() != "UIRewards"; }, 60));

    // The collection, then a tap on the footballer: his information over its lighting scene.
    manager.OpenUIPanel("UIFootballerCollection");
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIFootballerCollection"; }, 60));
    Frames(10);
    Frame("18-collection.png");
    auto* collection = Panel<UIFootballerCollectionPanel>("UIFootballerCollection");
    ASSERT_NE(collection, nullptr);
    UIFootballerCollectionItem* tile = nullptr;
    // His page of the collection: the next page until one shows him.
    for (int page = 0; page < 8 && tile == nullptr; ++page) {
        for (const Ref<UIFootballerCollectionItem>& item : collection->_footballerCollectionItems)
            if (item && item->GetSceneObject().IsActiveSelf() && item->ShownId() == id)
                tile = item.Get();
        if (tile == nullptr) {
            collection->ProcessNextCollectionPage();
            Frames(10);
        }
    }
    ASSERT_NE(tile, nullptr);
    tile->OnBtnCollectionItemClicked();
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UICharacterInfo"; }, 60));
    auto* info = Panel<UICharacterInfo>("UICharacterInfo");
    ASSERT_NE(info, nullptr);
    Frames(30);
    Frame("19-character-info.png");
    EXPECT_NE(scenes.GetScene("CharacterInfoLighting"), nullptr);
    const int before = session.dataModel->Current()->FindCharacter(id)->Level;
    if (session.dataModel->Current()->CanUpgradeCharacter(id)) {
        Tap(SDL_SCANCODE_RETURN);  // the level-up button has the focus
        Tap(SDL_SCANCODE_RETURN);  // a second press falls inside the upgrade's animation
        Frames(10);
        Frame("20-levelled-up.png");
        EXPECT_EQ(session.dataModel->Current()->FindCharacter(id)->Level, before + 1);
    } else {
        Frame("20-level-up-unaffordable.png");
        ADD_FAILURE() << id << " cannot be upgraded by a new player";
    }
    // His customisation: a tap on a celebration of the list dances it on his model, in the lighting scene.
    DrawnFrames(2);
    Click(*info->_btnCustomize);
    ASSERT_TRUE(info->IsCustomizingCharacter());
    DrawnFrames(10);
    UICharacterCustomisationSelectPanel* celebrations = info->CustomisationPanel(0);
    ASSERT_NE(celebrations, nullptr);
    ASSERT_TRUE(celebrations->IsShowing());
    std::vector<UIBenchItem*> cells = celebrations->_loopScrollViewer->BenchItemsInUse();
    ASSERT_FALSE(cells.empty()) << "a new player owns a celebration";
    Click(cells.front()->GetSceneObject());
    ASSERT_TRUE(RunUntil([&] { return info->_uiCharacterModel->IsCelebrationPlaying(); }, 60))
        << "no celebration on the model";
    Frames(25);
    Frame("19b-customise-celebration.png");
    // The boots tab: everybody's boots, locked.
    UIBaseToggleGroup& tabs = *info->_customisationSelectHeaderToggleGroup;
    ASSERT_NE(tabs.ToggleAt(2), nullptr);
    Click(tabs.ToggleAt(2)->GetSceneObject());
    DrawnFrames(5);
    ASSERT_TRUE(info->CustomisationPanel(2)->IsShowing());
    EXPECT_FALSE(celebrations->IsShowing());
    EXPECT_FALSE(info->CustomisationPanel(2)->_loopScrollViewer->BenchItemsInUse().empty());
    Frame("19c-customise-boots.png");
    info->OnCloseButtonClicked();  // out of the customisation first
    ASSERT_FALSE(info->IsCustomizingCharacter());
    EXPECT_FALSE(info->_uiCharacterModel->IsCelebrationPlaying()) << "the model is back to idle";
    EXPECT_EQ(TopScreen(), "UICharacterInfo");

    info->OnCloseButtonClicked();
    ASSERT_TRUE(RunUntil([&] { return TopScreen() != "UICharacterInfo"; }, 60));
    Frames(5);
    EXPECT_EQ(scenes.GetScene("CharacterInfoLighting"), nullptr);
}

}  // namespace
}  // namespace orvo::test
