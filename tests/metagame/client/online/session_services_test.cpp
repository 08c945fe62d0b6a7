/*
 * Drives matchmaking, purchases, command batches, leaderboards and the text filter of an online
 * session against the loopback server. Each test starts a session first, because the services take
 * their protocol, data model or executor from it. Calls return tasks that end only while frames
 * are pumped, through RunUntilDone or Failure. Where data changes, the test then reads the
 * server's copy past the client and compares it with what the client shows.
 */
#include "metagame/model/configs/shop_configs.h"
#include "metagame/client/online/online_errors.h"
#include "metagame/client/online/online_fixture.h"
#include "metagame/client/online/batching_executor.h"
#include "metagame/client/online/metagame_server_protocol.h"
#include "metagame/client/online/online_services.h"

namespace orvo::test {
namespace {

// The receipts below spell this id out inside their last field, as in "mock:gems.small:mock-tx-1",
// so a change here has to be made there as well.
constexpr const char* kGemsProduct = "gems.small";

/// The fixture's configuration with one package the store sells.
std::shared_ptr<const IConfigSource> ConfigsWithStorePackage() {
    // The package is added to a local vector, which leaves the source the entities came from as it
    // was.
    std::vector<std::shared_ptr<IConfigEntity>> entities = MetaFixtureConfigs()->Entities();
    // One purchase pays 100 gems, the amount the receipt tests expect on top of the starting
    // balance.
    auto package = std::make_shared<ShopPackageConfig>();
    package->Id = "pkg_gems_small";
    package->IapProductConfigId = kGemsProduct;
    package->Items = {Item("Gem", 100)};
    entities.push_back(package);
    return std::make_shared<ConfigSource_FromEntities>(std::move(entities));
}

class SessionServicesTest : public OnlineSessionTest {
protected:
    // The constructor runs before SetUp, which hands `configs` to the server. Set any later, the
    // package would be unknown to the server and to the client that downloads from it.
    SessionServicesTest() { configs = ConfigsWithStorePackage(); }

    // Pumps a task that is expected to fail and returns its exception. The result is never null,
    // because rethrowing a null exception_ptr is undefined: a task that did not fail yields a
    // plain logic_error, which lands in the callers' catch-all branch.
    template <typename T>
    std::exception_ptr Failure(Task<T>& task) {
        Pump([&] { return task.IsCompleted(); });
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_TRUE(task.IsFaulted()) << "the task did not fail";
        return task.Exception() ? task.Exception() : std::make_exception_ptr(std::logic_error("no failure"));
    }
};

TEST_F(SessionServicesTest, MatchmakingEndsAsAMatchACancellationOrATimeOut) {
    StartSession();
    auto protocol = std::make_shared<MatchmakingServerProtocol>(
        session.sessionProtocol, serializer, std::make_shared<QosSamplerPlayFab>(std::vector<QosServer>{}));
    // Matched on the second poll, against a computer opponent whose credentials are blank.
    MatchmakingFacadeOnline quick(protocol, 10'000, {}, {0.01, 0.01});
    MatchInformation match = RunUntilDone(quick.FindMatch("local", {}));
    EXPECT_EQ(match.Authority, MultiplayerAuthority::SinglePlayer);
    EXPECT_FALSE(match.MatchId.empty());
    EXPECT_TRUE(match.OpponentUser.PlayFabId.empty());
    EXPECT_TRUE(match.OpponentUser.PhotonAuthToken.empty());

    // The larger pair 5.0, 7.0 keeps this search unfinished through the short pumping below, so
    // the cancellation meets a running task. It has to end as cancelled, which is a different
    // outcome from faulted.
    MatchmakingFacadeOnline slow(protocol, 10'000, {}, {5.0, 7.0});
    CancellationSource cancel;
    Task<MatchTicketResult> cancelled = slow.RunMatchmaking("local", cancel.Token());
    PumpFor(0.05);
    cancel.Cancel();
    Pump([&] { return cancelled.IsCompleted(); });
    EXPECT_TRUE(cancelled.IsCancelled());

    // The limit of 100 ms is over long before a search with the pair 5.0, 7.0 finds a match, so
    // this one ends in the time-out.
    MatchmakingFacadeOnline hurried(protocol, 100, {}, {5.0, 7.0});
    Task<MatchInformation> late = hurried.FindMatch("local", {});
    std::exception_ptr failure = Failure(late);
    try {
        std::rethrow_exception(failure);
    } catch (const AggregateException& error) {
        // The time-out arrives wrapped: the aggregate holds exactly one inner exception, Find
        // picks it out by type, and the outer text repeats the inner one in brackets.
        ASSERT_EQ(error.InnerExceptions().size(), 1u);
        const TimeoutException* timeout = error.Find<TimeoutException>();
        ASSERT_NE(timeout, nullptr);
        EXPECT_STREQ(timeout->what(), "Matchmaking timed out after 100 ms");
        EXPECT_STREQ(error.what(), "One or more errors occurred. (Matchmaking timed out after 100 ms)");
    } catch (...) {
        ADD_FAILURE() << "not a time-out";
    }

    // For "Local" the suffix depends on both flags. With the third argument false, a false second
    // argument adds "_no_server"; with the third true, the name gains "_brivel" and a true second
    // argument adds "_server".
    EXPECT_EQ(MatchmakingQueueIDs::GetForEnv("Offline", true, false), "offline");
    EXPECT_EQ(MatchmakingQueueIDs::GetForEnv("Local", true, false), "local");
    EXPECT_EQ(MatchmakingQueueIDs::GetForEnv("Local", false, false), "local_no_server");
    EXPECT_EQ(MatchmakingQueueIDs::GetForEnv("Local", true, true), "local_brivel_server");
    EXPECT_EQ(MatchmakingQueueIDs::GetForEnv("Local", false, true), "local_brivel");
}

TEST_F(SessionServicesTest, EachPurchaseStatusComesFromItsServerReply) {
    // The test keeps a share of the store to steer its next answer and to read what was consumed.
    auto store = std::make_shared<IapProvider_Mock>();
    OnlineSessionOptions options = Options();
    options.iapProvider = store;
    session = Start(options);
    ASSERT_NE(session.iap, nullptr);
    // Read now because the server is stopped before the id is needed at the end of the test.
    const std::string userId = ServerData().UserId;
    // Declared before the subscription that writes to it, so it is destroyed after it.
    std::vector<PurchaseStatus> seen;
    Disposable watch = session.iap->PurchaseStatusUpdate().AsObservable().Subscribe(
        [&](const Purchase& purchase) { seen.push_back(purchase.purchaseStatus); });

    // A valid receipt: the claim is recorded by the server.
    EXPECT_EQ(RunUntilDone(session.iap->InitiatePurchase(kGemsProduct)), PurchaseStatus::Success);
    EXPECT_EQ(ServerData().IapTransactionIds, (std::vector<std::string>{"mock-tx-1"}));
    // The same transaction again is consumed silently.
    StoreReceipt again{true, IapReceipt{kGemsProduct, "mock-tx-1", "mock", "mock:gems.small:mock-tx-1"}};
    // No value means that no status is reported for the repeat, which is why it leaves no trace in
    // `seen`.
    EXPECT_EQ(RunUntilDone(session.iap->ProcessReceipt(again)), std::nullopt);
    // A receipt the server finds invalid (no such product).
    EXPECT_EQ(RunUntilDone(session.iap->InitiatePurchase("no.such.product")), PurchaseStatus::FailureUnrecoverable);
    // The store took no payment.
    store->CancelNext();
    // The cancellation applies to this purchase only; the next one gets as far as the server call.
    EXPECT_EQ(RunUntilDone(session.iap->InitiatePurchase(kGemsProduct)),
              PurchaseStatus::FailureCancelledPaymentNotTaken);
    // No answer from the server: left with the store for later.
    server.reset();
    EXPECT_EQ(RunUntilDone(session.iap->InitiatePurchase(kGemsProduct)), PurchaseStatus::FailureWillProcessLater);
    // The first id is there twice, for the purchase and for its repeat, and mock-tx-2 belongs to
    // the receipt found invalid. The cancelled purchase and the unanswered one consume nothing.
    EXPECT_EQ(store->Consumed(), (std::vector<std::string>{"mock-tx-1", "mock-tx-1", "mock-tx-2"}));

    // Four calls of InitiatePurchase give eight entries: Processing first, then the outcome.
    EXPECT_EQ(seen, (std::vector<PurchaseStatus>{
                        PurchaseStatus::Processing, PurchaseStatus::Success, PurchaseStatus::Processing,
                        PurchaseStatus::FailureUnrecoverable, PurchaseStatus::Processing,
                        PurchaseStatus::FailureCancelledPaymentNotTaken, PurchaseStatus::Processing,
                        PurchaseStatus::FailureWillProcessLater}));

    // Analytics: exactly the named parameters, under the analytics id (never the back-end id).
    std::vector<RecordedAnalyticsEvent> purchases;
    for (const RecordedAnalyticsEvent& event : sink->Events()) {
        // Searching backwards from position 0 can match only at the start, so this keeps the names
        // that begin with "Purchase".
        if (event.name.rfind("Purchase", 0) == 0) {
            purchases.push_back(event);
        }
    }
    // Eight is two events for each of the four InitiatePurchase calls. The first pair, checked
    // below, belongs to the successful one.
    ASSERT_EQ(purchases.size(), 8u);
    // Collects only the parameter names, so an added or missing parameter fails the comparison
    // whatever its value.
    auto keys = [](const RecordedAnalyticsEvent& event) {
        std::vector<std::string> names;
        for (const auto& [name, value] : event.parameters) {
            names.push_back(name);
        }
        return names;
    };
    EXPECT_EQ(purchases[0].name, "PurchaseInitiated");
    EXPECT_EQ(keys(purchases[0]), (std::vector<std::string>{"ProductId"}));
    EXPECT_EQ(purchases[1].name, "PurchaseProcessed");
    EXPECT_EQ(keys(purchases[1]), (std::vector<std::string>{"Currency", "Price", "ProductId", "PurchaseStatus",
                                                            "Success", "TransactionId"}));
    EXPECT_EQ(purchases[1].parameters.at("PurchaseStatus"), "4");
    EXPECT_EQ(purchases[1].parameters.at("Success"), "true");
    EXPECT_NE(session.analytics->GetAnalyticsId(), userId);
}

TEST_F(SessionServicesTest, AForgedOrReplayedReceiptGrantsNothingAndTheClientAloneGrantsNothing) {
    auto store = std::make_shared<IapProvider_Mock>();
    OnlineSessionOptions options = Options();
    options.iapProvider = store;
    session = Start(options);
    // The starting balance is read from the server, so the expected amounts do not depend on the
    // fixture's number.
    const int gems = ServerData().Currencies.at("Gem");
    struct Case {
        const char* what;
        std::optional<IapReceipt> handedBack;
        PurchaseStatus status;
        int gemsAfter;
    };
    // The rows depend on their order: the last one hands back mock-tx-1, which the first has
    // claimed by then. Only the first pays, so all three expect the same balance. The forged
    // receipt names forged-1 as its transaction while its last field ends in mock-tx-9.
    const Case cases[] = {
        {"a receipt of the store", std::nullopt, PurchaseStatus::Success, gems + 100},
        {"a forged receipt", IapReceipt{kGemsProduct, "forged-1", "mock", "mock:gems.small:mock-tx-9"},
         PurchaseStatus::FailureUnrecoverable, gems + 100},
        {"the claimed receipt again", IapReceipt{kGemsProduct, "mock-tx-1", "mock", "mock:gems.small:mock-tx-1"},
         PurchaseStatus::FailureUnrecoverable, gems + 100},
    };
    for (const Case& c : cases) {
        // Without a receipt of its own a row leaves the store to issue one.
        if (c.handedBack)
            store->HandBackNext(*c.handedBack);
        EXPECT_EQ(RunUntilDone(session.iap->InitiatePurchase(kGemsProduct)), c.status) << c.what;
        EXPECT_EQ(ServerData().Currencies.at("Gem"), c.gemsAfter) << c.what;
        // The client's copy is compared as well, so a refused receipt may not leave gems on either
        // side.
        EXPECT_EQ(session.dataModel->Current()->GetCurrencyAmountByType("Gem"), c.gemsAfter) << c.what;
    }
    // A receipt of a transaction another purchase claimed is not validated again, not even by a second
    // client of the same player that has no record of it.
    httplib::Client http("127.0.0.1", port);
    // Posting the receipt directly goes around the session's purchase facade, so the answer rests
    // on the server's records alone.
    const IapReceipt replay{kGemsProduct, "mock-tx-1", "mock", "mock:gems.small:mock-tx-1"};
    const std::vector<std::uint8_t> body = serializer->Serialize(replay);
    auto answer = http.Post("/iap/validate", {{"Authorization", "Bearer " + session.sessionProtocol->Token()}},
                            std::string(body.begin(), body.end()), "application/octet-stream");
    ASSERT_TRUE(answer);
    // A refused receipt is still answered with 200; the refusal is in the body.
    ASSERT_EQ(answer->status, 200);
    // The bytes point into the answer's body, so `answer` has to outlive the deserialization.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(answer->body.data());
    const auto validation =
        serializer->Deserialize<IapValidationResponse>(std::span<const std::uint8_t>(bytes, answer->body.size()));
    EXPECT_FALSE(validation.Valid);
    EXPECT_TRUE(validation.ValidationToken.empty());

    // The client's own claim with a token nobody issued: its copy runs ahead, the server refuses the
    // command, and the client goes on from the server's data.
    ASSERT_TRUE(session.dataModel->Ops().Run(std::make_shared<Cmd_ClaimIapPurchase>(kGemsProduct, "made-up", "made-up-token")));
    // The claim puts the client at gems + 200 at first. Waiting for gems + 100 therefore waits for
    // the server's refusal to come back and replace the client's copy.
    Pump([&] { return session.dataModel->Current()->GetCurrencyAmountByType("Gem") == gems + 100; }, 5);
    EXPECT_EQ(session.dataModel->Current()->GetCurrencyAmountByType("Gem"), gems + 100);
    EXPECT_EQ(ServerData().Currencies.at("Gem"), gems + 100);
    // The forged receipt's transaction is on the server's list although it paid nothing, while the
    // made-up one is not.
    EXPECT_EQ(ServerData().IapTransactionIds, (std::vector<std::string>{"mock-tx-1", "forged-1"}));
}

TEST_F(SessionServicesTest, ABatchOfPurchasesSentAgainAppliesOnceAndNeverPaysBelowZero) {
    StartSession();
    // The shop's packages reach the server's copy some time after the session starts, so the test
    // waits for them before buying.
    Pump([&] { return !ServerData().ShopData.ShopPackagesData.empty(); }, 5);
    // Flushing first keeps a command still in the queue from changing the server's data after
    // `before` is taken.
    RunUntilDone(session.executor->Flush());
    const UserData before = ServerData();
    // The sums below rest on this number: 50 gems at 10 each pay for five purchases.
    ASSERT_EQ(before.Currencies.at("Gem"), 50);
    // A batch of its own, on a session of its own: seven purchases at 10 gems each, of which five can be paid.
    auto client = WebRequestClient::CreateWebRequestClient();
    MetagameServerProtocol protocol(BaseUrl(), "test-build", client, serializer, ConfigCache(folder / "Config"), {});
    // The same login id leads to the same player, so ServerData, read through the fixture's
    // session, shows what this batch does.
    OnlineLogin login =
        RunUntilDone(protocol.LoginAsync(kLoginId, {}, ClientRuntimeData{"test-build", "Linux", false}));
    MetagameCommandsProtocol commands(login.session, serializer, "test-build");
    CommandBatchRequest batch;
    batch.BatchId = 1;
    batch.BuildTag = "test-build";
    for (int i = 0; i < 7; ++i) {
        // Each command is stamped from `ticks`, the same time the server runs on.
        batch.Items.push_back({DateTime{ticks.load(), DateTimeKind::Utc},
                               std::make_shared<Cmd_BuyShopPackage>(ShopPurchaseDataStruct{"pkg_coins", "Shop_Featured"})});
    }
    // Five of the seven are paid and two are refused. The refusals do not reject the batch: it is
    // accepted, and the paid purchases stand.
    const CommandBatchResponse first = RunUntilDone(commands.SendBatch(batch));
    EXPECT_TRUE(first.Accepted);
    EXPECT_FALSE(first.AlreadyApplied);
    EXPECT_EQ(first.Refused.size(), 2u);
    // The batch goes out again with its BatchId unchanged, as after a lost reply, and the server
    // reports it as applied before.
    const CommandBatchResponse again = RunUntilDone(commands.SendBatch(batch));
    EXPECT_TRUE(again.AlreadyApplied);
    const UserData after = ServerData();
    EXPECT_EQ(after.Currencies.at("Gem"), 0);
    // Five purchases bring 1000 coins each, so 5000 in all; the second sending adds nothing.
    EXPECT_EQ(after.Currencies.at("Coin"), before.Currencies.at("Coin") + 5 * 1000);
    for (const ShopPackageData& package : after.ShopData.ShopPackagesData) {
        if (package.Id == "pkg_coins")
            EXPECT_EQ(package.TotalPurchasedCount, 5);
    }
    // The client's own copy refuses what it cannot pay before anything is sent.
    RunUntilDone(session.dataModel->SyncUserData());
    EXPECT_FALSE(session.dataModel->Ops().BuyShopPackage(ShopPurchaseDataStruct{"pkg_coins", "Shop_Featured"}));
    EXPECT_EQ(session.dataModel->Current()->GetCurrencyAmountByType("Gem"), 0);
}

TEST_F(SessionServicesTest, LeaderboardsCheckTheirArgumentsAndReadTheirBoards) {
    StartSession();
    ILeaderboardFacade& boards = *session.leaderboards;
    struct Case {
        // The call is stored rather than its task, so each request starts only when the loop
        // reaches its row.
        std::function<Task<LeaderboardResponse>()> call;
        const char* text;
    };
    // These are edge values: rank 0 lies just below the first valid rank, and equal ends are
    // refused although a range includes both its ends.
    const std::vector<Case> cases = {
        {[&] { return boards.GetBetweenRanks(0, 10); }, "Start rank must be greater than 0"},
        {[&] { return boards.GetBetweenRanks(5, 5); }, "Start rank must be less than end rank"},
        {[&] { return boards.GetAroundPlayer(0); }, "Max surrounding entries must be greater than 0"},
    };
    for (const Case& c : cases) {
        // The call stands outside the try block, because a bad argument is reported through the
        // task and is not thrown by the call.
        Task<LeaderboardResponse> task = c.call();
        std::exception_ptr failure = Failure(task);
        try {
            std::rethrow_exception(failure);
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.text);
        } catch (...) {
            ADD_FAILURE() << c.text;
        }
    }
    // The league board comes from the meta-game server.
    LeaderboardResponse league = RunUntilDone(boards.GetLeagueForPlayer());
    ASSERT_FALSE(league.Rows.empty());
    EXPECT_TRUE(std::any_of(league.Rows.begin(), league.Rows.end(),
                            [](const LeaderboardRow& row) { return row.IsPlayerSelf; }));

    // Ranks and the rows around the player come from the hosted back end's board of this environment.
    auto ranks = [](const LeaderboardResponse& board) {
        std::vector<std::pair<int, std::string>> rows;
        for (const LeaderboardRow& row : board.Rows) {
            rows.emplace_back(row.Rank, row.Data.PlayerName + (row.IsPlayerSelf ? "*" : ""));
        }
        return rows;
    };
    using Rows = std::vector<std::pair<int, std::string>>;
    EXPECT_EQ(ranks(RunUntilDone(boards.GetAroundPlayer(1))), Rows{});  // not on the board yet
    // Scores rise with the number, so Player5 with 500 leads and Player1 with 100 is last.
    for (int i = 1; i <= 5; ++i) {
        backEnd->SetLeaderboardEntry("Local", "other-" + std::to_string(i),
                                     {"Player" + std::to_string(i), "", i, 100 * i});
    }
    // With 9999 this entry would take first place and shift every rank below if the boards of two
    // environments were mixed.
    backEnd->SetLeaderboardEntry("Elsewhere", "other-9", {"Stranger", "", 0, 9999});
    // A score of 250 falls between Player3's 300 and Player2's 200, which makes the player fourth
    // of six.
    backEnd->SetLeaderboardEntry("Local", backEnd->LastBackEndId(), {"Me", "", 3, 250});
    EXPECT_EQ(ranks(RunUntilDone(boards.GetBetweenRanks(2, 4))), (Rows{{2, "Player4"}, {3, "Player3"}, {4, "Me*"}}));
    // One row on each side of rank 4 gives ranks 3 to 5.
    EXPECT_EQ(ranks(RunUntilDone(boards.GetAroundPlayer(1))), (Rows{{3, "Player3"}, {4, "Me*"}, {5, "Player2"}}));
    // A range reaching past the end is cut to the rows there are, here just the sixth.
    EXPECT_EQ(ranks(RunUntilDone(boards.GetBetweenRanks(6, 100))), (Rows{{6, "Player1"}}));
}

TEST_F(SessionServicesTest, TheServersProfanityAnswerDecidesIsTextValid) {
    StartSession();
    ProfanityFilterFacadeOnline filter(session.sessionProtocol);
    // Both answers are checked, so a filter that gave the same answer to every text would fail.
    EXPECT_TRUE(RunUntilDone(filter.IsTextValid("Golden Boots", {})));
    EXPECT_FALSE(RunUntilDone(filter.IsTextValid("what the heck", {})));
    // More than the server takes is an error naming it, not a silent yes.
    Task<bool> tooLong = filter.IsTextValid(std::string(2000, 'a'), {});
    std::exception_ptr failure = Failure(tooLong);
    // The failure has to be the server's error type, which tells a refused request from a verdict
    // on the text.
    EXPECT_THROW(std::rethrow_exception(failure), MetagameServerError);
}

}  // namespace
}  // namespace orvo::test
