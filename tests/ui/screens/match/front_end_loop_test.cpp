// The loop a player repeats, in an offscreen window over an offline session: home, the play button by the
// keyboard, the search, the match against the computer played with the keyboard to its final whistle,
// the post-match screen with the real score, the rewards screen opening a box, and home again with the new
// balance after the coins have flown to the counter. With ORVO_PICTURES set, each step is saved there.
#include "front_end_fixture.h"

namespace orvo::test {
namespace {

class FrontEndLoopTest : public FrontEndFixture {};

TEST_F(FrontEndLoopTest, HomeMatchPostMatchRewardsAndHomeAgain) {
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    Frames(20);
    Frame("1-home.png");
    ASSERT_EQ(TopScreen(), "UIHomeScreen");
    const int coinsBefore = Coins();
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
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIPlayingField"; }, 30 * 8));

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
    Frames(45);
    Frame("5-post-match.png");
    auto* post = Panel<PostMatchPanel>("UIPostMatch");
    ASSERT_NE(post, nullptr);
    EXPECT_EQ(post->_textHomeScore->Text(), std::to_string(result->goalsScoredHome));
    EXPECT_EQ(post->_textAwayScore->Text(), std::to_string(result->goalsScoredAway));
    // The session recorded the match: one more played, its coins paid.
    const UserData& after = session.dataModel->Current()->GetUserData();
    EXPECT_EQ(after.TotalMatches, matchesBefore + 1);
    EXPECT_TRUE(after.OpenMatchId.empty());
    EXPECT_GT(Coins(), coinsBefore);

    EXPECT_EQ(scenes.GetScene("Match"), nullptr) << "leaving the playing field ends the match";

    // A box waits for the player (bought in the shop meanwhile): home opens the rewards screen.
    ASSERT_TRUE(session.dataModel->Ops().BuyShopPackage({"pkg_box_common", "Shop_LootBoxes"}));
    ASSERT_FALSE(session.dataModel->Current()->GetUserData().RewardsData.PendingGachas.empty());
    const int coinsAfterPurchase = Coins();

    Tap(SDL_SCANCODE_RETURN);  // "Continue"
    ASSERT_TRUE(RunUntil([&] { return TopScreen() == "UIRewards"; }, 90));
    auto* rewards = Panel<UIRewardsScreenPanel>("UIRewards");
    ASSERT_NE(rewards, nullptr);
    ASSERT_EQ(rewards->CurrentStage(), UIRewardsScreenPanel::Stage::Box);
    Frames(5);
    Frame("6-rewards-box.png");
    Tap(SDL_SCANCODE_RETURN);  // open the box
    ASSERT_TRUE(RunUntil(
        [&] {
            return rewards->CurrentStage() == UIRewardsScreenPanel::Stage::Summary ||
                   rewards->CurrentStage() == UIRewardsScreenPanel::Stage::Reveal;
        },
        30));
    for (int reveals = 0; rewards->CurrentStage() == UIRewardsScreenPanel::Stage::Reveal && reveals < 10;
         ++reveals) {
        if (reveals == 0)
            Frame("7-rewards-reveal.png");
        Tap(SDL_SCANCODE_RETURN);
        Frames(2);
    }
    ASSERT_EQ(rewards->CurrentStage(), UIRewardsScreenPanel::Stage::Summary);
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
    EXPECT_EQ(launcher->CurrentMatch(), nullptr) << "the launch's match was left running";
    EXPECT_EQ(scenes.GetScene("Match"), nullptr);
    Frames(30 * 3);
    EXPECT_EQ(TopScreen(), "UIHomeScreen");  // the abandoned launch hands nothing on
}

}  // namespace
}  // namespace orvo::test

namespace orvo::test {
namespace {

TEST_F(FrontEndLoopTest, TheSquadStandsOnThePitchOnceAndLeavesWithTheHomeScreen) {
    frontEnd = std::make_unique<FrontEnd>(scenes, *session.dataModel);
    ASSERT_TRUE(RunUntil([&] { return frontEnd->IsReady(); }, 300));
    Frames(3);
    auto figures = [&] {
        int count = 0;
        SceneObject* stage = frontEnd->Manager()->_pitchLobbyCameraObject.Get();
        for (const auto& child : stage->Children())
            count += child->GetName().rfind("FrontEndFootballer_", 0) == 0 ? 1 : 0;
        return count;
    };
    const SquadData& squad = session.dataModel->Current()->GetUserData().SquadData.Squads.at(0);
    const int expected =
        static_cast<int>(squad.SoccerPlayerIds.size()) + (squad.GoalkeeperId.empty() ? 0 : 1);
    EXPECT_EQ(figures(), expected);
    auto* footballers = Panel<UIHomeScreenFootballers>("UIHomeScreenFootballers");
    ASSERT_NE(footballers, nullptr);
    footballers->ShowUI();  // shown again: the squad is made anew, not added to
    Frames(2);
    EXPECT_EQ(figures(), expected);
    EXPECT_EQ(footballers->ShownCharacters().size(), static_cast<std::size_t>(expected));
    footballers->HideUI();
    Frames(2);
    EXPECT_EQ(figures(), 0);
    footballers->HideUI();  // a second hide releases nothing more
    Frames(2);
    EXPECT_EQ(figures(), 0);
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

}  // namespace
}  // namespace orvo::test
