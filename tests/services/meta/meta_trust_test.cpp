// The meta-game server grants nothing on a client's word: match results, real-money goods, numbers, names,
// draws and refused commands, each class as a table against the real server over HTTP on loopback.
#include <climits>
#include <functional>
#include <set>

#include "metagame/model/commands/inventory.h"
#include "services/meta/meta_client_fixture.h"

namespace orvo::test {
namespace {

// A currency with no entry in the player's map counts as zero, so a difference between two
// snapshots also holds when the first grant creates the entry.
std::int32_t Currency(const UserData& data, const std::string& id) {
    auto found = data.Currencies.find(id);
    return found != data.Currencies.end() ? found->second : 0;
}

// The tests share one pattern: sign in, take a snapshot with Sync, send commands through Send,
// take a second snapshot and compare the two. Both the answer and the stored state are checked,
// since a refusal in the answer alone would not show that nothing was granted.
class MetaTrustTest : public MetaServerTest {
protected:
    // Builds on the base fixture's options and reads allowDebugCommands on each call. A test that
    // changes the flag has to restart the server afterwards for the new value to count.
    MetaServerOptions Options() override {
        MetaServerOptions options = MetaServerTest::Options();
        options.gameServerSecret = "game-server-secret";
        options.allowDebugCommands = allowDebugCommands;
        return options;
    }
    bool allowDebugCommands = false;
    // The number of the last batch sent through Send. It is raised before use, so the first batch
    // is 1, and it keeps counting across tokens and restarts within one test.
    std::int64_t batch = 0;
    CommandBatchResponse Send(const std::string& token,
                              std::vector<std::shared_ptr<IModelCommand>> commands) {
        return SendBatch(token, ++batch, std::move(commands));
    }
    // The secret travels in a header and the report as serialized bytes in the body. The default
    // secret equals the one set in Options, so a caller passes another only to be turned away.
    httplib::Result Report(const MatchResultReport& report,
                           const std::string& secret = "game-server-secret") {
        return client->Post("/gameserver/matchResult", {{"GAMESERVER_SECRET", secret}}, Bytes(report),
                            "application/octet-stream");
    }
};

// Each row starts a match, lets the server's clock run and then claims a result. The `counted`
// field picks the branch: without a value the end must be refused and change nothing, with one the
// player's totals must move by exactly that result.
TEST_F(MetaTrustTest, MatchResultsComeFromTheMatchTheServerOpened) {
    const LoginResponse login = SignIn();
    const std::string& token = login.SessionToken;
    const std::int32_t xpBefore = Currency(login.UserData, "Xp");
    struct Case {
        std::string name;
        std::function<std::string()> matchId;  // the id the client starts and ends
        std::int64_t secondsPlayed;
        PlayerEndMatchStats claimed;
        bool started;                                // whether the server takes the start
        std::optional<PlayerEndMatchStats> counted;  // the result the server counts; none: the end is refused
    };
    // Both ids exist before the table is built, because its lambdas capture these variables by
    // reference and hand them out once the loop runs.
    const std::string made = MatchFromTicket(token);
    const std::string short_ = MatchFromTicket(token);
    // The order of the rows matters: the third reuses the id that the second has already ended, so
    // it is refused as a repeat. Moved ahead of the second, it would be the first use of that id
    // and its start would be taken.
    const Case cases[] = {
        {"a match the server never made", [] { return std::string("client-made-match"); }, 180,
         MatchScore(3, 0), false, std::nullopt},
        {"a match of three minutes", [&] { return made; }, 180, MatchScore(3, 1), true, MatchScore(3, 1)},
        {"the same match again", [&] { return made; }, 180, MatchScore(3, 1), false, std::nullopt},
        // Five seconds count as the first minute: six goals and sixty passes at most.
        {"a result no minute can hold", [&] { return short_; }, 5, MatchScore(500, 0, 5000), true,
         MatchScore(6, 0, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = c.matchId();
        // Taken anew for each row, so that what an earlier row granted is not counted again. After
        // the three-minute match the total is one higher, and the repeated row must leave it at
        // that value.
        const UserData before = Sync(token);
        const CommandBatchResponse start = Send(token, {std::make_shared<Cmd_StartMatch>(id)});
        EXPECT_EQ(start.Refused.empty(), c.started) << start.Message;
        // The time between start and end passes on the server's clock, not in a field of the
        // command. After 180 seconds a claim of 3:1 stands as it is, while after 5 seconds 500
        // goals are cut to 6 and 5000 passes to 60.
        Advance(c.secondsPlayed);
        const CommandBatchResponse end = Send(token, {std::make_shared<Cmd_EndMatch>(id, c.claimed)});
        const UserData after = Sync(token);
        if (!c.counted) {
            EXPECT_EQ(end.Refused.size(), 1u);
            EXPECT_EQ(after.TotalMatches, before.TotalMatches);
            EXPECT_EQ(Currency(after, "Xp"), Currency(before, "Xp")) << "nothing granted";
            continue;
        }
        EXPECT_TRUE(end.Refused.empty()) << end.Message;
        EXPECT_EQ(after.TotalMatches, before.TotalMatches + 1);
        EXPECT_TRUE(after.OpenMatchId.empty());
        // The XP of the result as the server counted it: victory, goals and margin.
        int xp = 0;
        // The expected XP comes from a separate model built on the snapshot from before the match
        // and fed with the counted result. Feeding it the claimed one would expect XP for 500
        // goals in the last row.
        for (const auto& line :
             MetaGameModel(MetaFixtureConfigs(), before, std::make_shared<FixedTimeContext>(DateTime{}))
                 .CalculateXPGainFromMatchResult(*c.counted)) {
            // A negative line adds nothing instead of lowering the sum: lines of 50 and -10 would
            // give 50.
            xp += std::max(line.XPAmount, 0);
        }
        EXPECT_EQ(Currency(after, "Xp") - Currency(before, "Xp"), xp);
    }
    // The comparison in the loop would also pass if both sides were zero, so this makes sure that
    // some XP was really granted over the whole table.
    EXPECT_GT(Currency(Sync(token), "Xp"), xpBefore);
}

// The match is opened directly on the running server, without a ticket. The player's own end
// command is tried first and has to leave the match open, or the later report would find nothing
// to close.
TEST_F(MetaTrustTest, ADedicatedServersMatchEndsOnlyByItsReport) {
    const LoginResponse login = SignIn();
    const std::string& token = login.SessionToken;
    // The authority kind given here is what makes the player's end command fail although it names
    // the right match and comes from a player in it.
    server->Meta()->OpenMatch("dedicated-1", {login.UserId}, MatchAuthorityKind::DedicatedServer);
    EXPECT_EQ(Sync(token).OpenMatchId, "dedicated-1") << "open for the player at once";
    const CommandBatchResponse claimed =
        Send(token, {std::make_shared<Cmd_EndMatch>("dedicated-1", MatchScore(9, 0))});
    // Refusals are keyed by a command's position in its batch, so 0 is the only command sent here.
    EXPECT_EQ(Refusals(claimed)[0], "The result of the match dedicated-1 comes from its dedicated server.");
    EXPECT_EQ(Sync(token).OpenMatchId, "dedicated-1");

    // The report says 1:2 where the player claimed 9:0. One is a defeat and the other a victory,
    // so the win count shows which of them was counted.
    const MatchResultReport report{"dedicated-1", {{login.UserId, MatchScore(1, 2)}}};
    struct Case {
        std::string name;
        MatchResultReport report;
        std::string secret;
        int status;
    };
    // The rows run against one open match and depend on their order. The first two must leave it
    // open for the third to be accepted, and the fourth gets 409 only because the third has closed
    // it.
    const Case cases[] = {
        {"without the secret", report, "wrong", 401},
        {"for another match", {"dedicated-2", report.Results}, "game-server-secret", 404},
        {"the report", report, "game-server-secret", 200},
        {"the report again", report, "game-server-secret", 409},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Report(c.report, c.secret)->status, c.status) << c.name;
    }
    const UserData after = Sync(token);
    EXPECT_TRUE(after.OpenMatchId.empty());
    // Exactly one more match after the claim and four reports: neither the refused ones nor the
    // repeat added to the total.
    EXPECT_EQ(after.TotalMatches, login.UserData.TotalMatches + 1);
    EXPECT_EQ(after.TotalWins, login.UserData.TotalWins) << "the reported defeat, not the claimed victory";
}

TEST_F(MetaTrustTest, RealMoneyGoodsComeOnlyThroughAValidatedReceipt) {
    const std::string token = SignIn().SessionToken;
    // The shop is refreshed in a batch of its own before the table, so its changes are already
    // part of the first row's `before` snapshot and are not mistaken for a grant.
    Send(token, {std::make_shared<Cmd_RefreshShop>()});
    struct Case {
        std::string name;
        std::shared_ptr<IModelCommand> command;
        std::string refusal;  // empty: granted
    };
    const Case cases[] = {
        {"a store package bought with coins",
         std::make_shared<Cmd_BuyShopPackage>(ShopPurchaseDataStruct{"pkg_box", "Shop_Daily"}),
         "The shop package pkg_box is sold by the store only, through a validated purchase!"},
        {"a claim with a made-up token",
         std::make_shared<Cmd_ClaimIapPurchase>("iap_box", "tx-9", std::string(64, 'c')),
         "The store purchase tx-9 has no receipt this server validated."},
        {"the paid track without a purchase", std::make_shared<Cmd_ActivatePaidTrackPBPData>("Season_1"),
         "The paid track of Season_1 is granted only after a validated purchase."},
        {"a package with no price that is not free",
         std::make_shared<Cmd_BuyShopPackage>(ShopPurchaseDataStruct{"pkg_unpriced", "Shop_Featured"}),
         "The shop package pkg_unpriced has no price and is not free!"},
        {"a package the configuration makes free",
         std::make_shared<Cmd_BuyShopPackage>(ShopPurchaseDataStruct{"pkg_free", "Shop_Featured"}), ""},
    };
    // A refused row is compared on whole parts of the player's data, so a grant of something other
    // than the goods named in the command is noticed too. The free package is the counterpart: it
    // must add exactly one Gem without any receipt.
    for (const Case& c : cases) {
        const UserData before = Sync(token);
        const CommandBatchResponse answer = Send(token, {c.command});
        const UserData after = Sync(token);
        if (c.refusal.empty()) {
            EXPECT_TRUE(answer.Refused.empty()) << c.name << ": " << answer.Message;
            EXPECT_EQ(Currency(after, "Gem"), Currency(before, "Gem") + 1) << c.name << ": granted, unpaid";
        } else {
            EXPECT_EQ(Refusals(answer)[0], c.refusal) << c.name;
            EXPECT_EQ(after.RewardsData, before.RewardsData) << c.name;
            EXPECT_EQ(after.Currencies, before.Currencies) << c.name;
            EXPECT_EQ(after.PBPData, before.PBPData) << c.name;
        }
    }
}

// Runs the same command against two servers, first with debug commands off and then with them on.
// The flag has to be set before Restart, which brings up a server with the new options, and the
// player signs in again on each one.
TEST_F(MetaTrustTest, DevelopersCommandsApplyOnlyOnAServerStartedForDevelopment) {
    for (bool development : {false, true}) {
        allowDebugCommands = development;
        Restart();
        const std::string token = SignIn().SessionToken;
        const CommandBatchResponse answer =
            Send(token, {std::make_shared<Cmd_DebugSetGameTimeEnabled>(true)});
        // The stored flag has to match the mode in both runs, so a command that was reported as
        // refused but applied all the same would fail here.
        EXPECT_EQ(Sync(token).UsingDebugDateTime, development);
        if (development) {
            EXPECT_TRUE(answer.Refused.empty()) << answer.Message;
        } else {
            ASSERT_EQ(Refusals(answer).size(), 1u);
            EXPECT_EQ(Refusals(answer)[0],
                      "A debug command is refused: this server was not started for development.");
        }
    }
}

// The expected texts are not written down. Each command is first run on a client-side fixture, and
// the server must refuse it with the text that the fixture gave, so a reworded rule needs no
// change here as long as both sides share it.
TEST_F(MetaTrustTest, RefusesEverySquadEditTheClientRefusesWithTheSameText) {
    using S = std::vector<std::string>;
    // The second row names the keeper in the list as well, the third lists one id where the others
    // list two, the fourth leaves the keeper empty, and the last two use index 2.
    const std::shared_ptr<IModelCommand> commands[] = {
        std::make_shared<Cmd_UpdateSquad>(0, S{"fin_common", "prot_epic"}, std::string("keeper_common")),
        std::make_shared<Cmd_UpdateSquad>(0, S{"fin_common", "keeper_common"}, std::string("keeper_common")),
        std::make_shared<Cmd_UpdateSquad>(0, S{"fin_common"}, std::string("keeper_common")),
        std::make_shared<Cmd_UpdateSquad>(0, S{"fin_common", "play_rare"}, std::string()),
        std::make_shared<Cmd_UpdateSquad>(2, S{"fin_common", "play_rare"}, std::string("keeper_common")),
        std::make_shared<Cmd_UpdateActiveSquadIndex>(2),
    };
    const std::string token = SignIn().SessionToken;
    const UserData before = Sync(token);
    for (const auto& command : commands) {
        // A new fixture for each command, so that no row depends on what an earlier one left
        // behind.
        MetaFixture client;
        const std::string refusal = client.Refusal(*command);
        // An empty text would mean that the client accepts the command, and the row would then
        // prove nothing about refusals.
        ASSERT_FALSE(refusal.empty());
        const CommandBatchResponse answer = Send(token, {command});
        ASSERT_EQ(answer.Refused.size(), 1u) << refusal;
        EXPECT_EQ(Refusals(answer)[0], refusal);
    }
    // One comparison at the end is enough, because no command in the table may change a squad.
    EXPECT_EQ(Sync(token).SquadData, before.SquadData);
}

// Sends values from the ends of the 32-bit range. A match result with such values is still
// applied, after being brought into bounds, while the other commands are refused outright.
TEST_F(MetaTrustTest, EveryNumberIsBoundedBeforeAnyArithmetic) {
    const std::string token = SignIn().SessionToken;
    // The challenges are drawn before the match is played, so that its result has quantities to
    // move and the loop at the end has entries to check.
    Send(token, {std::make_shared<Cmd_RefreshChallenges>()});
    const std::string match = MatchFromTicket(token);
    Send(token, {std::make_shared<Cmd_StartMatch>(match)});
    Advance(180);
    PlayerEndMatchStats extreme = MatchScore(INT_MAX, INT_MIN, INT_MAX);
    // The outcome is a bare number cast to the enum, which C++ does not check against the
    // enumerators. The single win expected below therefore has to come from the score.
    extreme.Outcome = static_cast<PlayerEndMatchOutcome>(77);
    extreme.NumberOfSuccessfulTackles = INT_MIN;
    extreme.OtherPlayerLeagueTrophies = INT_MAX;
    struct Case {
        std::string name;
        std::shared_ptr<IModelCommand> command;
        bool applied;
    };
    const Case cases[] = {
        {"a result at the ends of 32 bits", std::make_shared<Cmd_EndMatch>(match, extreme), true},
        {"a tutorial score below zero", std::make_shared<Cmd_UpdateFTUEProgress>("Step_A", INT_MIN), false},
        {"an achievement's progress past 100", std::make_shared<Cmd_UpdateAchievementProgress>("a", INT_MAX),
         false},
        {"a squad index at the top", std::make_shared<Cmd_UpdateActiveSquadIndex>(INT_MAX), false},
        {"a squad index at the bottom", std::make_shared<Cmd_UpdateSquadName>(INT_MIN, "Night Owls"), false},
        {"a challenge set index at the bottom", std::make_shared<Cmd_AutoCompleteSeasonChallengeSet>(INT_MIN),
         false},
        {"a reward amount at the top",
         std::make_shared<Cmd_CompleteViewReward>(std::vector<Item>{Item("Coin", INT_MAX)}), false},
    };
    for (const Case& c : cases) {
        const CommandBatchResponse answer = Send(token, {c.command});
        EXPECT_EQ(answer.Refused.empty(), c.applied) << c.name << ": " << answer.Message;
    }
    const UserData after = Sync(token);
    EXPECT_EQ(after.TotalWins, 1) << "the score, read in bounds, is a victory";
    // A negative balance would be the trace of a sum that ran over: one more than INT_MAX
    // typically wraps round to INT_MIN.
    for (const auto& [id, amount] : after.Currencies) {
        EXPECT_GE(amount, 0) << id;
    }
    for (const ChallengeData& challenge : after.ChallengeData.Challenges) {
        EXPECT_LE(challenge.CurrentQuantity, challenge.RequiredQuantity) << challenge.ConfigId;
        EXPECT_GE(challenge.CurrentQuantity, 0) << challenge.ConfigId;
    }
}

// Every name is tried both as a player name and as the name of squad 0, and both must give the
// same message, which is empty when the name is accepted.
TEST_F(MetaTrustTest, NamesFollowTheClientsRuleAndTheProfanityCheck) {
    const std::string token = SignIn().SessionToken;
    const std::string tooShort = "A name is 4 to 10 characters long.";
    struct Case {
        std::string name;
        std::string refusal;
    };
    // The third row tells characters from bytes: counted in bytes its length of 5 would be
    // allowed. A hex escape in a C++ string takes in every hex digit that follows, so a name with
    // a digit or a letter from a to f right after one needs its literal split.
    const Case cases[] = {
        {"Ada", tooShort},
        {"Strikers United", tooShort},
        {"\xc3\x89t\xc3\xa9", tooShort},  // three characters in five bytes
        {"Darnell", "The name is not acceptable: choose another."},
        {"Striker", ""},
        {"\xc3\x89quipe 10", ""},  // nine characters, ten bytes
    };
    for (const Case& c : cases) {
        // The explicit base pointer type is needed because the loop deduces one element type from
        // the braced list, and pointers to two different commands would not agree.
        for (std::shared_ptr<IModelCommand> command :
             {std::shared_ptr<IModelCommand>(std::make_shared<Cmd_SetPlayerName>(c.name)),
              std::shared_ptr<IModelCommand>(std::make_shared<Cmd_UpdateSquadName>(0, c.name))}) {
            const CommandBatchResponse answer = Send(token, {command});
            EXPECT_EQ(answer.Message, c.refusal) << c.name;
            // The client's own check gives the same text for the length.
            if (c.refusal == tooShort) {
                EXPECT_EQ(NameRules::LengthProblem(c.name), tooShort);
            }
        }
    }
    // The last row's name is the last one accepted, so it replaces the earlier "Striker". A new
    // accepted row at the end of the table would change this expectation.
    EXPECT_EQ(Sync(token).ProfileData.UserName, "\xc3\x89quipe 10");
    EXPECT_EQ(Post("/profanity", "Darnell", token)->body, "false") << "the route and the commands agree";
}

// Compares two kinds of draw. The shop and the challenges are drawn by client and server
// separately and must agree, while the contents of a purchased box must not be the same for all
// players.
TEST_F(MetaTrustTest, SharedDrawsAgreeAndServerDrawsDiffer) {
    // The client draws the store and the day's challenges at its own moment, the server a while later:
    // both from the player and the day, so they draw the same.
    const LoginResponse login = SignIn();
    // The client's model starts from the data the login returned, so both sides draw for the same
    // player and from the same state.
    MetaGameModel client(MetaFixtureConfigs(), login.UserData,
                         std::make_shared<FixedTimeContext>(DateTime{ticks.load(), DateTimeKind::Utc}));
    const DateTime clientNow{ticks.load(), DateTimeKind::Utc};
    for (const auto& command : {std::shared_ptr<IModelCommand>(std::make_shared<Cmd_RefreshShop>()),
                                std::shared_ptr<IModelCommand>(std::make_shared<Cmd_RefreshChallenges>())}) {
        // Each command runs on the model the previous one produced, in the order in which the
        // server gets them in its batch below.
        client = std::move(RunCommand(client, *command, clientNow).Model);
    }
    // A draw that depended on the exact moment would now differ between the sides. The shift must
    // stay within the same day, since the day is part of what the draws depend on.
    Advance(47);
    EXPECT_TRUE(Send(login.SessionToken,
                     {std::make_shared<Cmd_RefreshShop>(), std::make_shared<Cmd_RefreshChallenges>()})
                    .Refused.empty());
    const UserData server = Sync(login.SessionToken);
    // What is shown, not when it is next refreshed (which counts from each side's own moment).
    ASSERT_EQ(server.ShopData.ShopPartitionData.size(),
              client.GetUserData().ShopData.ShopPartitionData.size());
    for (std::size_t i = 0; i < server.ShopData.ShopPartitionData.size(); ++i) {
        EXPECT_EQ(server.ShopData.ShopPartitionData[i].ShopSubPartitions,
                  client.GetUserData().ShopData.ShopPartitionData[i].ShopSubPartitions);
    }
    EXPECT_EQ(server.ChallengeData.Challenges, client.GetUserData().ChallengeData.Challenges);

    // The same box, with the same instance id, opens differently from one player to the next.
    std::set<std::string> contents;
    for (int player = 0; player < 10; ++player) {
        char loginId[37];
        // The first eight hex digits run from 2f8fad5b to 2f8fad64, giving ten different players.
        // The text is 36 characters long, and the buffer's 37th byte holds the terminating null.
        std::snprintf(loginId, sizeof loginId, "%08x-d9cb-469f-a165-70867728950e", 0x2f8fad5b + player);
        const std::string token = SignIn(loginId).SessionToken;
        // Each player's batches are counted from 1 here, apart from the fixture's shared counter.
        std::int64_t id = 0;
        UserData data = Sync(token);
        ASSERT_TRUE(data.RewardsData.PendingGachas.empty());
        // A box takes three steps in this order: the receipt is validated, the token from that
        // answer backs the claim, and the claim adds a pending box whose instance id is needed to
        // open it.
        const IapValidationResponse valid = Read<IapValidationResponse>(
            Post("/iap/validate",
                 Bytes(IapReceipt{"iap_box", "tx-" + std::to_string(player), "Mock",
                                  "mock:iap_box:tx-" + std::to_string(player)}),
                 token));
        ASSERT_TRUE(valid.Valid);
        SendBatch(token, ++id,
                  {std::make_shared<Cmd_ClaimIapPurchase>("iap_box", "tx-" + std::to_string(player),
                                                          valid.ValidationToken)});
        data = Sync(token);
        ASSERT_EQ(data.RewardsData.PendingGachas.size(), 1u);
        const std::string instance = data.RewardsData.PendingGachas[0].InstanceId;
        // The length before the box is opened marks where its rewards begin: with 2 entries before
        // and 5 after, the box held entries 2, 3 and 4.
        const std::size_t unviewed = data.RewardsData.UnviewedRewards.size();
        SendBatch(token, ++id, {std::make_shared<Cmd_ClaimGachaBoxRewards>(instance)});
        const UserData opened = Sync(token);
        std::string drawn;
        for (std::size_t i = unviewed; i < opened.RewardsData.UnviewedRewards.size(); ++i) {
            drawn += opened.RewardsData.UnviewedRewards[i].Id + " ";
        }
        contents.insert(drawn);
    }
    // The set keeps equal contents once, so two different boxes among the ten are enough.
    // Demanding ten different ones could fail by chance.
    EXPECT_GT(contents.size(), 1u) << "ten players' boxes all held the same";
}

TEST_F(MetaTrustTest, ARefusedCommandIsDroppedAndTheRestOfItsBatchApplies) {
    const std::string token = SignIn().SessionToken;
    const CommandBatchResponse answer =
        Send(token, {std::make_shared<Cmd_SetPlayerName>("Ada"),
                     std::make_shared<Cmd_UpdateAchievementProgress>("kept-1", 30),
                     std::make_shared<Cmd_ClaimGachaBoxRewards>("gacha_404"),
                     std::make_shared<Cmd_UpdateAchievementProgress>("kept-2", 60)});
    // Accepted speaks for the batch as a whole and stays true although two of its commands are
    // refused. The refusals keep the positions 0 and 2 from the batch as sent.
    EXPECT_TRUE(answer.Accepted);
    EXPECT_EQ(Refusals(answer),
              (std::map<int, std::string>{{0, "A name is 4 to 10 characters long."},
                                          {2, "There is no pending gacha with Instance ID gacha_404."}}));
    const UserData data = Sync(token);
    // Only the two valid updates are stored, so the second of them, sent at position 3, is found
    // at index 1.
    ASSERT_EQ(data.AchievementsData.size(), 2u);
    EXPECT_EQ(data.AchievementsData[1].Progress, 60);
    // The batch after it goes on as usual.
    EXPECT_TRUE(Send(token, {std::make_shared<Cmd_UpdateAchievementProgress>("kept-3", 1)}).Refused.empty());
}

}  // namespace
}  // namespace orvo::test
