#include <regex>

#include "engine/core/log.h"
#include "metagame/client/online/iap_facade.h"
#include "metagame/client/online/online_errors.h"
#include "metagame/client/online/online_fixture.h"
#include "metagame/client/online/online_services.h"
#include "metagame/client/trackers/trackers.h"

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
    // The handle holds, first added first: the executor, the analytics client, the inactivity tracker, the
    // store facade the data model asked for, the data model and the achievement manager.
    const auto& entries = session.handle->Entries();
    std::size_t next = 0;
    ASSERT_GE(entries.size(), 5u);
    EXPECT_EQ(entries[next++].get(), static_cast<IDisposable*>(session.executor.get()));
    EXPECT_EQ(entries[next++].get(), static_cast<IDisposable*>(session.analytics.get()));
    EXPECT_NE(dynamic_cast<InactivityTracker*>(entries[next++].get()), nullptr);
    if (session.iap != nullptr) {
        EXPECT_EQ(entries[next++].get(), static_cast<IDisposable*>(session.iap.get()));
    }
    ASSERT_EQ(entries.size(), next + 2);
    EXPECT_EQ(entries[next++].get(), static_cast<IDisposable*>(session.dataModel.get()));
    EXPECT_NE(dynamic_cast<MetagameAchievementManager*>(entries[next].get()), nullptr);

    // One batch tick (100 ms of the clock) sends it; the clock then stands still while the loopback answer
    // comes, so no second tick can be what delivered it.
    ASSERT_TRUE(session.dataModel->Ops().SetPlayerName("Striker"));
    ASSERT_GE(session.executor->Unacknowledged(), 1u);
    const double queued = clock.Time();
    Pump([&] { return clock.Time() - queued > 0.1; });
    // Six frames of 1/60 s may sum to a hair under 0.1 s, so the seventh frame counts too.
    EXPECT_LE(clock.Time() - queued, 0.1 + 1.0 / 60 + 1e-9);
    Pump([&] { return session.executor->Unacknowledged() == 0; }, 5, 0);
    EXPECT_EQ(session.executor->Unacknowledged(), 0u);
    EXPECT_EQ(ServerData().ProfileData.UserName, "Striker");

    // The next session finds the configuration in the cache.
    session.handle->Dispose();
    statuses.clear();
    StartSession();
    EXPECT_EQ(statuses, (std::vector<std::string>{"Boot/FindingUser", "Boot/PlayfabLogin", "Boot/LoggingIn",
                                                  "Boot/StartingSession"}));
    EXPECT_EQ(session.dataModel->Current()->GetUserData().ProfileData.UserName, "Striker");
    EXPECT_EQ(session.dataModel->Current()->GetUserData().LoginsCount, 2);
}

TEST(OnlineSessionOverlay, ShortensLongIdsAndKeepsShortOrEmptyOnesWhole) {
    struct Case {
        std::string text;
        std::size_t head, tail;
        std::string shown;
    };
    const Case cases[] = {
        {"", 6, 0, ""},
        {"", 4, 4, ""},
        {"A1B", 6, 0, "A1B"},
        {"A1B2C3", 6, 0, "A1B2C3"},
        {"A1B2C3D", 6, 0, "A1B2C3..."},
        {"ab12", 4, 4, "ab12"},
        {"ab12cd3", 4, 4, "ab12cd3"},
        {"ab12cd34", 4, 4, "ab12cd34"},
        {"ab12cd34e", 4, 4, "ab12...d34e"},
        {"0123456789abcdef0123", 4, 4, "0123...0123"},
        {"xyz", 0, 2, "...yz"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OnlineSessionOverlay::Shortened(c.text, c.head, c.tail), c.shown)
            << '"' << c.text << "\" " << c.head << '/' << c.tail;
}

TEST_F(OnlineSessionTest, EndMatchWaitsForTheServerToCloseTheMatch) {
    StartSession();
    // Matches the server made for the player (as matchmaking does).
    const std::string user = session.dataModel->Current()->GetUserData().UserId;
    server->Meta()->OpenMatch("match-1", {user}, MatchAuthorityKind::SinglePlayer);
    session.dataModel->StartMatch("match-1", false);
    RunUntilDone(session.dataModel->EndMatch(PlayerEndMatchStats{}, "match-1", false));
    EXPECT_TRUE(ServerData().OpenMatchId.empty());
    EXPECT_TRUE(session.dataModel->Current()->GetUserData().OpenMatchId.empty());

    // A match the server never closes (its end is reported by a dedicated server that never does).
    server->Meta()->OpenMatch("match-2", {user}, MatchAuthorityKind::DedicatedServer);
    session.dataModel->StartMatch("match-2", true);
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
    Task<OnlineSession> create = MetagameSessionOnline::Create(
        [this](const std::string& s) { statuses.push_back(s); }, platform, {}, options);
    Pump([&] { return create.IsCompleted(); });
    ASSERT_TRUE(create.IsFaulted());
    EXPECT_THROW(create.Result(), SaveUpgradeRequiredException);
    EXPECT_EQ(backEnd->SignInCount(), 0);
    // Refused at the first request: nothing past it (no executor, no tracker, no data model) was made, and
    // the handle Create disposed is not handed out. Nothing waits on the scheduler or the network.
    EXPECT_EQ(statuses, (std::vector<std::string>{"Boot/FindingUser"}));
    PumpFor(0.2);
    EXPECT_EQ(scheduler.PendingWaitCount(), 0u);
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
    PumpFor(1.0);                                       // several ticks against no server: nothing is lost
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
    Task<std::optional<UserData>> sync =
        UserDataSyncProtocol(std::shared_ptr<IMetagameServerSessionProtocol>(&stale, [](auto*) {}),
                             serializer)
            .SyncUserData();
    Pump([&] { return sync.IsCompleted(); });
    try {
        sync.Result();
        ADD_FAILURE() << "an unknown token was accepted";
    } catch (const MetagameServerError& error) {
        EXPECT_EQ(error.Status(), 401);
        EXPECT_EQ(std::string(error.what()).find(std::string(64, 'a')), std::string::npos);
    }
}

TEST_F(OnlineSessionTest, AWholeSessionLogsNoCredential) {
    std::vector<std::string> lines;
    Log::SetListener([&](LogLevel, std::string_view category, std::string_view message) {
        lines.push_back(std::string(category) + ": " + std::string(message));
    });
    StartSession();  // sign-in
    ASSERT_TRUE(session.dataModel->Ops().SetPlayerName("Striker"));
    RunUntilDone(session.executor->Flush());  // a command batch
    const std::string token = session.sessionProtocol->Token();
    // A refused request: the server knows no such token.
    MetagameServerSessionProtocol stale(WebRequestClient::CreateWebRequestClient(), BaseUrl(),
                                        std::string(64, 'b'), "test-build", std::string(64, '0'));
    Task<std::optional<UserData>> sync =
        UserDataSyncProtocol(std::shared_ptr<IMetagameServerSessionProtocol>(&stale, [](auto*) {}),
                             serializer)
            .SyncUserData();
    Pump([&] { return sync.IsCompleted(); });
    ASSERT_TRUE(sync.IsFaulted());
    try {
        sync.Result();
    } catch (const std::exception& error) {
        lines.push_back(error.what());
    }
    session.handle->Dispose();
    Log::SetListener(nullptr);
    ASSERT_FALSE(token.empty());
    // The back end's session ticket and entity token are random 32-digit hex ids; no line carries one.
    const std::regex credential("[0-9a-fA-F]{32}");
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        EXPECT_EQ(line.find(token), std::string::npos);
        EXPECT_EQ(line.find(std::string(64, 'b')), std::string::npos);
        EXPECT_EQ(line.find(kLoginId), std::string::npos);
        EXPECT_FALSE(std::regex_search(line, credential));
    }
}

}  // namespace
}  // namespace orvo::test
