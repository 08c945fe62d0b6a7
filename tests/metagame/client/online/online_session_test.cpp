#include "metagame/client/online/online_errors.h"
#include "metagame/client/online/online_services.h"
#include "metagame/client/online/online_fixture.h"

namespace orvo::test {
namespace {

TEST_F(OnlineSessionTest, CreatesInOrderAndAnOperationReachesTheServerWithinOneBatchTick) {
    StartSession();
    ASSERT_NE(session.dataModel, nullptr);
    EXPECT_EQ(statuses, (std::vector<std::string>{"Boot/FindingUser", "Boot/PlayfabLogin", "Boot/LoggingIn",
                                                  "Boot/UpdateConfigs", "Boot/StartingSession"}));
    EXPECT_EQ(session.overlay.UserId.size(), 9u);
    EXPECT_EQ(session.overlay.ConfigHash.size(), 11u);
    EXPECT_EQ(backEnd->SignInCount(), 1);
    EXPECT_FALSE(session.dataModel->HasConfigChanged());
    EXPECT_EQ(ServerData().LoginsCount, 1);  // the start-session command was flushed before Create ended

    ASSERT_TRUE(session.dataModel->Ops().SetPlayerName("Striker"));
    PumpFor(0.25);  // a batch tick is 100 ms, a loopback answer a few
    EXPECT_EQ(ServerData().ProfileData.UserName, "Striker");
    EXPECT_EQ(session.executor->Unacknowledged(), 0u);

    // The next session finds the configuration in the cache.
    session.handle->Dispose();
    statuses.clear();
    StartSession();
    EXPECT_EQ(statuses, (std::vector<std::string>{"Boot/FindingUser", "Boot/PlayfabLogin", "Boot/LoggingIn",
                                                  "Boot/StartingSession"}));
    EXPECT_EQ(session.dataModel->Current()->GetUserData().ProfileData.UserName, "Striker");
    EXPECT_EQ(session.dataModel->Current()->GetUserData().LoginsCount, 2);
}

TEST_F(OnlineSessionTest, EndMatchWaitsForTheServerToCloseTheMatch) {
    StartSession();
    session.dataModel->StartMatch("match-1", false);
    RunUntilDone(session.dataModel->EndMatch(PlayerEndMatchStats{}, "match-1", false));
    EXPECT_TRUE(ServerData().OpenMatchId.empty());
    EXPECT_TRUE(session.dataModel->Current()->GetUserData().OpenMatchId.empty());

    // A match the server never closes (its end is reported by a dedicated server that never does).
    session.dataModel->StartMatch("match-2", false);
    Task<> end = session.dataModel->EndMatch(PlayerEndMatchStats{}, "match-2", true);
    Pump([&] { return end.IsCompleted(); });
    ASSERT_TRUE(end.IsFaulted());
    try {
        end.Result();
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "Timed out while waiting for post-match sync");
    }
    EXPECT_EQ(ServerData().OpenMatchId, "match-2");
}

TEST_F(OnlineSessionTest, AnOutdatedBuildIsToldToUpdateAndLeavesNothingRunning) {
    OnlineSessionOptions options = Options();
    options.buildTag = "old-build";
    Task<OnlineSession> create = MetagameSessionOnline::Create({}, platform, {}, options);
    Pump([&] { return create.IsCompleted(); });
    ASSERT_TRUE(create.IsFaulted());
    EXPECT_THROW(create.Result(), SaveUpgradeRequiredException);
    EXPECT_EQ(backEnd->SignInCount(), 0);
    EXPECT_EQ(HttpTransport::Main().InFlight(), 0u);
}

TEST_F(OnlineSessionTest, CommandsMadeWhileTheServerIsDownArriveExactlyOnce) {
    StartSession();
    const int serverPort = port;
    server.reset();
    for (const char* id : {"del-1", "del-2", "del-3"}) {
        ASSERT_TRUE(session.dataModel->Ops().RegisterAccountDeletionAttempt(id));
        PumpFor(0.15);
    }
    PumpFor(1.0);  // several ticks against no server: nothing is lost
    EXPECT_GE(session.executor->Unacknowledged(), 3u);  // with the clock's housekeeping commands
    EXPECT_EQ(session.dataModel->Current()->GetUserData().AccountDeleteRequestIds.size(), 3u);

    StartServer(serverPort);
    RunUntilDone(session.executor->Flush());
    EXPECT_EQ(session.executor->Unacknowledged(), 0u);
    const UserData server = ServerData();
    EXPECT_EQ(server.AccountDeleteRequestIds, (std::vector<std::string>{"del-1", "del-2", "del-3"}));
}

TEST_F(OnlineSessionTest, TheLoginIdAndTokenNeverReachAnErrorText) {
    StartSession();
    const std::string token = session.sessionProtocol->Token();
    EXPECT_EQ(Redact("Bearer " + token + " failed", {token}), "Bearer <redacted> failed");
    // The analytics id is its own, never the back-end id or the login id.
    EXPECT_EQ(session.analytics->GetAnalyticsId(), "analytics-test-id");
    MetagameServerSessionProtocol stale(WebRequestClient::CreateWebRequestClient(), BaseUrl(),
                                        std::string(64, 'a'), "test-build", std::string(64, '0'));
    Task<std::optional<UserData>> sync = UserDataSyncProtocol(
        std::shared_ptr<IMetagameServerSessionProtocol>(&stale, [](auto*) {}), serializer).SyncUserData();
    Pump([&] { return sync.IsCompleted(); });
    try {
        sync.Result();
        ADD_FAILURE() << "an unknown token was accepted";
    } catch (const MetagameServerError& error) {
        EXPECT_EQ(error.Status(), 401);
        EXPECT_EQ(std::string(error.what()).find(std::string(64, 'a')), std::string::npos);
    }
}

}  // namespace
}  // namespace orvo::test
