/*
 * Drives the meta-game server through its HTTP routes as a client would and checks status codes,
 * decoded records and what is kept in storage. Most tests sign in for a session token, send
 * numbered command batches or other requests with it, and read the player's data back to see the
 * effect. The fixture gives each test its own server and a clock that moves only on request.
 * Derived fixtures switch on debug commands or a game server secret, and a few tests reach into
 * storage directly to force or inspect a state.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/seat_ticket.h"
#include "foundation/serialization/gzip.h"
#include "services/meta/meta_client_fixture.h"

namespace orvo::test {
namespace {

TEST_F(MetaServerTest, EnvironmentFilesAndProbeNeedNoSignIn) {
    auto environments = Get("/Environments.json");
    ASSERT_TRUE(environments && environments->status == 200);
    const auto list = nlohmann::json::parse(environments->body);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["Name"], "Local");
    // The port is picked at start, so the expected addresses are built from the running server
    // instead of being written out.
    EXPECT_EQ(list[0]["BaseUrl"], server->Url(""));
    EXPECT_EQ(list[0]["StorageBaseUrl"], server->Url("/content/"));
    EXPECT_EQ(list[0]["MaintenanceMessage"], "");
    auto tag = Get("/1.4.2-local.config");
    ASSERT_TRUE(tag && tag->status == 200);
    EXPECT_EQ(tag->body, "Local\n");
    EXPECT_EQ(Get("/live")->status, 200);
    EXPECT_EQ(Get("/local---a/live")->status, 200);
}

TEST_F(MetaServerTest, ResolveUserChecksTheIdFormTheBuildAndTheRate) {
    auto ok = Post("/resolveUser", Bytes(ResolveUserRequest{kLoginId}));
    ASSERT_TRUE(ok && ok->status == 200) << ok->body;
    const auto first = Read<ResolveUserResponse>(ok);
    EXPECT_FALSE(first.BackEndId.empty());
    // The id handed out must not contain the login id, and the next check needs it to be the same
    // on each look-up.
    EXPECT_EQ(first.BackEndId.find(kLoginId), std::string::npos);
    EXPECT_EQ(Read<ResolveUserResponse>(Post("/resolveUser", Bytes(ResolveUserRequest{kLoginId}))).BackEndId,
              first.BackEndId);

    auto malformed = Post("/resolveUser", Bytes(ResolveUserRequest{"'; DROP TABLE users; --"}));
    EXPECT_EQ(malformed->status, 400);
    // The fixture's Post has no place for extra headers, so the build tag goes through the client
    // directly.
    auto outdated = client->Post("/resolveUser", {{"X-Orvo-Build-Tag", "old-build"}},
                                 Bytes(ResolveUserRequest{kLoginId}), "application/octet-stream");
    EXPECT_EQ(outdated->status, 426);
    // Four a minute per address (the test's setting): the fifth look-up waits.
    auto limited = Post("/resolveUser", Bytes(ResolveUserRequest{kLoginId}));
    // The count includes refused requests: two good look-ups, the malformed one and the outdated
    // one use up the four. Adding or removing a request above shifts where the 429 falls.
    EXPECT_EQ(limited->status, 429);
    EXPECT_EQ(limited->get_header_value("Retry-After"), "60");
}

TEST_F(MetaServerTest, LoginGivesTheDataATokenAndTheConfigurationByHash) {
    LoginRequest old;
    old.LoginId = kLoginId;
    // At login the build tag is read from the record itself, not from a header as in the look-up.
    old.RuntimeData.BuildTag = "old-build";
    auto outdated = Post("/login", Bytes(old));
    ASSERT_TRUE(outdated);
    EXPECT_EQ(outdated->status, 426);

    const LoginResponse login = SignIn();
    EXPECT_EQ(login.UserData.UserId, login.UserId);
    EXPECT_EQ(login.ServerBuildTag, "local");
    EXPECT_EQ(login.SessionToken.size(), 64u);
    // The times can be compared exactly because the test's clock does not move on its own.
    EXPECT_EQ(login.ServerTime.ticks, ticks.load());
    EXPECT_EQ(login.ConfigHash.size(), 64u);
    EXPECT_EQ(SignIn().UserId, login.UserId) << "the same login id is the same account";
    EXPECT_NE(SignIn("1f8fad5b-d9cb-469f-a165-70867728950e").UserId, login.UserId);

    auto config = Get("/config/" + login.ConfigHash);
    ASSERT_TRUE(config && config->status == 200);
    const auto records = Read<std::vector<std::shared_ptr<IConfigEntity>>>(config);
    EXPECT_EQ(records.size(), MetaFixtureConfigs()->Entities().size());
    // A hash of the right form that names no configuration is 404, while text that is not a hash
    // at all is 400, including attempts to climb out of the path.
    EXPECT_EQ(Get("/config/" + std::string(64, '0'))->status, 404);
    for (const char* bad : {"/config/..%2Fmeta.sqlite3", "/config/abc", "/config/../../etc/passwd"}) {
        EXPECT_EQ(Get(bad)->status, 400) << bad;
    }
}

TEST_F(MetaServerTest, AuthenticatedRoutesNeedALiveSession) {
    const LoginResponse login = SignIn();
    EXPECT_EQ(Get("/sync")->status, 401);
    // This token has the right length but was not issued, so the 401 comes from the session
    // look-up and not from the token's form.
    EXPECT_EQ(Get("/sync", std::string(64, 'a'))->status, 401);
    EXPECT_EQ(client->Get("/sync", {{"Authorization", login.SessionToken}})->status, 401) << "no Bearer";
    auto synced = Get("/sync", login.SessionToken);
    ASSERT_EQ(synced->status, 200);
    EXPECT_EQ(synced->get_header_value("X-Orvo-Config-Hash"), login.ConfigHash);
    EXPECT_TRUE(synced->get_header_value("Authorization").empty()) << "request headers are never echoed";
    // One second past 24 hours, or 86,401 seconds, moves the server's clock beyond the session's
    // life without any waiting.
    Advance(24 * 3600 + 1);
    auto expired = Get("/sync", login.SessionToken);
    EXPECT_EQ(expired->status, 401);
    // The refusal must not repeat the token that it turned down.
    EXPECT_EQ(expired->body.find(login.SessionToken), std::string::npos);
}

TEST_F(MetaServerTest, ABatchAppliesOnceAndARefusedOneChangesNothing) {
    const LoginResponse login = SignIn();
    const std::string& token = login.SessionToken;
    CommandBatchResponse first = SendBatch(
        token, 1,
        {std::make_shared<Cmd_StartSession>(), std::make_shared<Cmd_UpdateAchievementProgress>("first", 40)});
    EXPECT_TRUE(first.Accepted) << first.Message;
    EXPECT_FALSE(first.AlreadyApplied);
    const UserData afterFirst = Sync(token);
    EXPECT_EQ(afterFirst.LoginsCount, login.UserData.LoginsCount + 1);
    EXPECT_EQ(afterFirst.LastLoggedIn.ticks, ticks.load()) << "stamped by the server's clock";

    // The answer was lost and the client sends the batch again: acknowledged, not applied twice.
    CommandBatchResponse again = SendBatch(token, 1, {std::make_shared<Cmd_StartSession>()});
    // The second batch 1 holds fewer commands than the first, so it is the number that marks it as
    // applied already, not its content.
    EXPECT_TRUE(again.Accepted && again.AlreadyApplied);
    // The whole record is compared, which would reveal a second login count or any other side
    // effect of the repeat.
    EXPECT_EQ(Sync(token), afterFirst);

    // A valid command, then one the model refuses: the refused one is dropped, the valid one stays.
    CommandBatchResponse refused = SendBatch(token, 2,
                                             {std::make_shared<Cmd_UpdateAchievementProgress>("second", 10),
                                              std::make_shared<Cmd_UpdateActiveSquadIndex>(99)});
    EXPECT_TRUE(refused.Accepted);
    // Indexes count from 0, so 1 is the squad command. The batch as a whole still reads as
    // accepted, and a batch without refusals gives -1.
    EXPECT_EQ(refused.RefusedIndex, 1);
    EXPECT_EQ(refused.Message, "Attempting to update the active squad index to an invalid squad index!");
    // Exactly one achievement more shows that the command before the refused one was kept.
    EXPECT_EQ(Sync(token).AchievementsData.size(), afterFirst.AchievementsData.size() + 1);
    // Two batches with two commands each give {2, 4}; the refused command is counted and the
    // repeat of batch 1 is not.
    EXPECT_EQ(server->Meta()->Storage().CountBatches(login.UserId),
              (std::pair<std::int64_t, std::int64_t>{2, 4}));

    CommandBatchRequest outdated;
    outdated.BatchId = 3;
    outdated.BuildTag = "old-build";
    EXPECT_EQ(Post("/commands", Bytes(outdated), token)->status, 426);
    CommandBatchRequest empty;
    // The item is left without a command, which must come back as a message in a normal answer and
    // not break the server.
    empty.Items.push_back({});
    empty.BatchId = 4;
    EXPECT_EQ(Read<CommandBatchResponse>(Post("/commands", Bytes(empty), token)).Message,
              "The command batch item holds no command.");
}

/// A server started for development, where the debug clock's command applies.
class MetaDevelopmentServerTest : public MetaServerTest {
protected:
    // The base options are taken first and one is changed, so the clock, the data folder and the
    // fixture configuration stay as in the other tests.
    MetaServerOptions Options() override {
        MetaServerOptions options = MetaServerTest::Options();
        options.allowDebugCommands = true;
        return options;
    }
};

TEST_F(MetaDevelopmentServerTest, TheDebugClockNeverMovesTheServersTime) {
    const LoginResponse login = SignIn();
    // The client's stamp is a year ahead; the server applies at its own time.
    CommandBatchRequest batch;
    // Switching on the debug clock comes first in the batch, so the session command after it would
    // pick up the shifted time if the server honoured it.
    batch.BatchId = 1;
    batch.Items.push_back({DateTime{ticks.load() + 365 * DateTime::kTicksPerDay, DateTimeKind::Utc},
                           std::make_shared<Cmd_DebugSetGameTimeEnabled>(true)});
    batch.Items.push_back({DateTime{ticks.load() + 365 * DateTime::kTicksPerDay, DateTimeKind::Utc},
                           std::make_shared<Cmd_StartSession>()});
    EXPECT_TRUE(Read<CommandBatchResponse>(Post("/commands", Bytes(batch), login.SessionToken)).Accepted);
    const UserData data = Sync(login.SessionToken);
    EXPECT_TRUE(data.UsingDebugDateTime);
    // The flag is stored, yet the login time is the server's own and not the stamp 365 days ahead.
    EXPECT_EQ(data.LastLoggedIn.ticks, ticks.load());
}

TEST_F(MetaServerTest, PurchasesAreGrantedOnlyWithTheServersValidation) {
    const std::string token = SignIn().SessionToken;
    // A receipt that fails validation is still answered with 200; the verdict is in Valid, so the
    // status check here holds for good and bad receipts alike.
    auto validate = [&](IapReceipt receipt) {
        auto result = Post("/iap/validate", Bytes(receipt), token);
        EXPECT_EQ(result->status, 200) << result->body;
        return Read<IapValidationResponse>(result);
    };
    // The paid track is not a client's to take.
    CommandBatchResponse paid =
        SendBatch(token, 1, {std::make_shared<Cmd_ActivatePaidTrackPBPData>("Season_1")});
    // The only command in the batch is number 0, so 0 means refused here and -1 means that nothing
    // was.
    EXPECT_EQ(paid.RefusedIndex, 0);
    EXPECT_EQ(paid.Message, "The paid track of Season_1 is granted only after a validated purchase.");
    // The mock store accepts a payload of the form mock:product:transaction, here
    // mock:paidtrack.Season_1:tx-1. The next receipt follows that form but names an unknown
    // product, so the form alone is not enough.
    EXPECT_FALSE(validate({"paidtrack.Season_1", "tx-1", "Mock", "forged"}).Valid);
    EXPECT_FALSE(validate({"unknown", "tx-1", "Mock", "mock:unknown:tx-1"}).Valid);
    EXPECT_TRUE(validate({"paidtrack.Season_1", "tx-1", "Mock", "mock:paidtrack.Season_1:tx-1"}).Valid);
    // The same command passes now that a receipt was validated. It needs the new batch number 2,
    // because a repeat of 1 would be acknowledged without being applied.
    EXPECT_EQ(SendBatch(token, 2, {std::make_shared<Cmd_ActivatePaidTrackPBPData>("Season_1")}).RefusedIndex,
              -1);

    // A claim carries the token of its own validated receipt, once.
    const UserData beforeClaim = Sync(token);
    CommandBatchResponse forged = SendBatch(
        token, 3, {std::make_shared<Cmd_ClaimIapPurchase>("iap_box", "tx-2", std::string(64, 'b'))});
    // The token has a plausible length but was not given out by the validation, so the claim is
    // refused before any receipt exists for tx-2.
    EXPECT_EQ(forged.RefusedIndex, 0);
    EXPECT_EQ(forged.Message, "The store purchase tx-2 has no receipt this server validated.");
    const IapValidationResponse valid = validate({"iap_box", "tx-2", "Mock", "mock:iap_box:tx-2"});
    ASSERT_TRUE(valid.Valid);
    EXPECT_EQ(SendBatch(token, 4,
                        {std::make_shared<Cmd_ClaimIapPurchase>("iap_box", "tx-2", valid.ValidationToken)})
                  .RefusedIndex,
              -1);
    const UserData granted = Sync(token);
    // The transaction is remembered in the player's data.
    EXPECT_EQ(granted.IapTransactionIds, std::vector<std::string>{"tx-2"});
    EXPECT_NE(granted.RewardsData, beforeClaim.RewardsData) << "the package's gacha box is granted";
    // The claim is repeated with its genuine token under a new batch number, so the refusal comes
    // from the used transaction and not from batch deduplication.
    EXPECT_EQ(SendBatch(token, 5,
                        {std::make_shared<Cmd_ClaimIapPurchase>("iap_box", "tx-2", valid.ValidationToken)})
                  .RefusedIndex,
              0);
    EXPECT_FALSE(validate({"iap_box", "tx-2", "Mock", "mock:iap_box:tx-2"}).Valid) << "claimed already";
    // Another player cannot take over the transaction.
    const std::string other = SignIn("1f8fad5b-d9cb-469f-a165-70867728950e").SessionToken;
    auto stolen =
        Post("/iap/validate", Bytes(IapReceipt{"iap_box", "tx-2", "Mock", "mock:iap_box:tx-2"}), other);
    // The receipt text itself is well formed; it fails because tx-2 already belongs to the first
    // player.
    EXPECT_FALSE(Read<IapValidationResponse>(stolen).Valid);
}

TEST_F(MetaServerTest, ATicketBecomesASinglePlayerMatchOnTheSecondPoll) {
    const LoginResponse login = SignIn();
    const std::string& token = login.SessionToken;
    MatchmakingRequest ask{"local", {{"local", 3}}};
    auto created = Post("/matchmaking/ticket", Bytes(ask), token);
    ASSERT_EQ(created->status, 200) << created->body;
    const auto ticket = Read<MatchmakingTicket>(created);
    EXPECT_EQ(ticket.Status, "WaitingForMatch");
    // The ticket moves on by being polled: the first poll still reports waiting, and the second
    // one carries the match.
    const auto first = Read<MatchmakingTicket>(Get("/matchmaking/ticket/" + ticket.TicketId, token));
    EXPECT_EQ(first.Status, "WaitingForMatch");
    EXPECT_FALSE(first.Match.has_value());
    const auto second = Read<MatchmakingTicket>(Get("/matchmaking/ticket/" + ticket.TicketId, token));
    ASSERT_EQ(second.Status, "Matched");
    ASSERT_TRUE(second.Match.has_value());
    const MatchInformation& match = *second.Match;
    EXPECT_EQ(match.Authority, MultiplayerAuthority::SinglePlayer);
    EXPECT_EQ(match.LocalUser.UserId, login.UserId);
    EXPECT_EQ(match.HomeTeamUserId, login.UserId);
    EXPECT_EQ(match.OpponentUser.UserId, "ai_rival");
    EXPECT_EQ(match.OpponentUser.DisplayName, "Rival");
    // The opponent is run by the computer, so it carries no account id and no token.
    EXPECT_TRUE(match.OpponentUser.PlayFabId.empty() && match.OpponentUser.PhotonAuthToken.empty());
    EXPECT_EQ(match.MatchId.size(), 32u);
    const auto third = Read<MatchmakingTicket>(Get("/matchmaking/ticket/" + ticket.TicketId, token));
    // Further polls give back the same match and do not make a new one.
    EXPECT_EQ(third.Match, second.Match) << "a matched ticket keeps its match";

    // This is a fresh ticket that is still waiting when it is deleted; a poll afterwards keeps
    // answering Canceled instead of moving on to a match.
    const auto cancelled = Read<MatchmakingTicket>(Post("/matchmaking/ticket", Bytes(ask), token));
    auto deleted = client->Delete(("/matchmaking/ticket/" + cancelled.TicketId).c_str(), Auth(token));
    EXPECT_EQ(Read<MatchmakingTicket>(deleted).Status, "Canceled");
    EXPECT_EQ(Read<MatchmakingTicket>(Get("/matchmaking/ticket/" + cancelled.TicketId, token)).Status,
              "Canceled");

    const std::string other = SignIn("1f8fad5b-d9cb-469f-a165-70867728950e").SessionToken;
    // Another player's ticket is answered as not found, so the answer does not tell that it
    // exists.
    EXPECT_EQ(Get("/matchmaking/ticket/" + ticket.TicketId, other)->status, 404);
    // None of these tickets is polled, so all four stay waiting and the fifth goes over the limit.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Post("/matchmaking/ticket", Bytes(ask), other)->status, 200);
    }
    EXPECT_EQ(Post("/matchmaking/ticket", Bytes(ask), other)->status, 429) << "four may wait at once";
    EXPECT_EQ(Post("/matchmaking/ticket", Bytes(MatchmakingRequest{"../x", {}}), token)->status, 400);
}

TEST_F(MetaServerTest, TheLeagueBoardRanksThePlayersOfTheLeague) {
    const std::string first = SignIn().SessionToken;
    // The sign-in is made only for its effect: it creates the second account, which the board must
    // then list.
    SignIn("1f8fad5b-d9cb-469f-a165-70867728950e");
    const auto board = Read<LeaderboardResponse>(Get("/leaderboards/league", first));
    ASSERT_EQ(board.Rows.size(), 2u);
    EXPECT_EQ(board.Rows[0].Rank, 1);
    EXPECT_EQ(board.Rows[1].Rank, 2);
    // Exactly one row may be marked as the asking player's own.
    EXPECT_EQ(
        std::count_if(board.Rows.begin(), board.Rows.end(), [](const auto& r) { return r.IsPlayerSelf; }), 1);
}

TEST_F(MetaServerTest, ProfanityAnswersTrueForACleanText) {
    const std::string token = SignIn().SessionToken;
    // The answer is the bare word true or false, where true means that the text may be used. A
    // text of 5,000 characters is refused with 400 instead of being judged.
    EXPECT_EQ(Post("/profanity", "Goal Machine", token)->body, "true");
    EXPECT_EQ(Post("/profanity", "what the HECK", token)->body, "false");
    EXPECT_EQ(Post("/profanity", std::string(5000, 'a'), token)->status, 400);
}

TEST_F(MetaServerTest, MalformedBodiesAreClearFourHundreds) {
    const std::string token = SignIn().SessionToken;
    // This is a well-formed body of the wrong record type, so it gets through unpacking and must
    // be caught by the type check.
    const std::vector<std::uint8_t> notARequest = facade->Serialize(ResolveUserRequest{kLoginId});
    // Here the type is right but LoginId is a number instead of text, so the fault only shows
    // while the fields are read.
    const std::string json = R"({"$type": "Orvo.Shared.Login.LoginRequest, Orvo.Shared", "LoginId": 5})";
    const std::vector<std::uint8_t> gzipped =
        Gzip::Compress(std::span(reinterpret_cast<const std::uint8_t*>(json.data()), json.size()));
    // The cases fail at different depths: no bytes, bytes that are not gzip, a wrong record, a
    // wrong field, and a body that has gzip's first two bytes but nothing valid after them.
    const std::pair<std::string, std::string> cases[] = {
        {"/login", ""},
        {"/login", "not gzip at all"},
        {"/login", std::string(notARequest.begin(), notARequest.end())},
        {"/login", std::string(gzipped.begin(), gzipped.end())},
        {"/commands", std::string(notARequest.begin(), notARequest.end())},
        {"/iap/validate", "\x1f\x8b garbage"},
    };
    for (const auto& [path, body] : cases) {
        auto result = Post(path, body, token);
        ASSERT_TRUE(result) << path;
        EXPECT_EQ(result->status, 400) << path << ": " << result->body;
        // The error names the method and the route, for example "POST /login", whichever layer
        // refused the body.
        EXPECT_NE(result->body.find("POST " + path), std::string::npos) << result->body;
    }
    // Larger than the body limit: refused before it is read.
    EXPECT_EQ(Post("/commands", std::string(2 << 20, 'x'), token)->status, 413);
}

TEST_F(MetaServerTest, DataOutlivesTheServer) {
    const LoginResponse login = SignIn();
    ASSERT_TRUE(
        SendBatch(login.SessionToken, 1, {std::make_shared<Cmd_UpdateAchievementProgress>("kept", 100)})
            .Accepted);
    const UserData before = Sync(login.SessionToken);
    Restart();
    EXPECT_EQ(Sync(login.SessionToken), before) << "the session lives in the database too";
    // The batch is empty, yet it counts as applied, because the numbers of applied batches are
    // kept on disk with the player's data.
    EXPECT_TRUE(SendBatch(login.SessionToken, 1, {}).AlreadyApplied);
    EXPECT_EQ(server->Meta()->Storage().SchemaVersion(), MetaStorage::kSchemaVersion);
}

TEST_F(MetaServerTest, NoTokenOrLoginIdReachesTheLogEvenWhenRequestsFail) {
    std::vector<std::string> lines;
    // The listener may be called from the server's threads while the test's own thread runs, so
    // the list is guarded.
    std::mutex linesMutex;
    Log::SetListener([&](LogLevel, std::string_view, std::string_view message) {
        std::lock_guard<std::mutex> lock(linesMutex);
        lines.emplace_back(message);
    });
    const LoginResponse login = SignIn();
    SendBatch(login.SessionToken, 1, {std::make_shared<Cmd_UpdateActiveSquadIndex>(99)});
    // Removing the table makes the next board request fail inside storage, which is the kind of
    // error most likely to carry details into the log.
    server->Meta()->Storage().Database().Exec("DROP TABLE league_boards");
    auto failed = Get("/leaderboards/league", login.SessionToken);
    EXPECT_EQ(failed->status, 503);
    EXPECT_EQ(failed->body.find("league_boards"), std::string::npos) << "storage details stay in the log";
    // The listener refers to local variables and must be taken off before they go out of scope.
    // After this the lines are read without the lock.
    Log::SetListener(nullptr);
    // With no lines at all the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty()) << "the failure was logged";
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(login.SessionToken), std::string::npos) << line;
        EXPECT_EQ(line.find(kLoginId), std::string::npos) << line;
    }
}

TEST_F(MetaServerTest, ThePingEchoReturnsTwoBytes) {
    const int port = server->EchoPort();
    ASSERT_GT(port, 0);
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    ::inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    const unsigned char ping[2] = {0xFF, 0x01};
    ::sendto(socket, ping, 2, 0, reinterpret_cast<sockaddr*>(&address), sizeof address);
    pollfd ready{socket, POLLIN, 0};
    // A lost datagram would leave recv waiting forever, so the wait is limited to 2,000
    // milliseconds.
    ASSERT_EQ(::poll(&ready, 1, 2000), 1);
    unsigned char echo[8] = {};
    // The buffer is larger than the expected reply, so an answer that is too long shows up as a
    // size other than 2 and is not cut to fit.
    EXPECT_EQ(::recv(socket, echo, sizeof echo, 0), 2);
    EXPECT_EQ(echo[0], 0xFF);
    EXPECT_EQ(echo[1], 0x01);
    ::close(socket);
}

class MetaServerWithSecretTest : public MetaServerTest {
protected:
    MetaServerOptions Options() override {
        MetaServerOptions options = MetaServerTest::Options();
        options.gameServerSecret = "s3cret-from-the-environment";
        return options;
    }
};

TEST_F(MetaServerWithSecretTest, GameServerRoutesNeedTheSecret) {
    EXPECT_EQ(Get("/gameserver/live")->status, 401);
    // Only the last letter differs, and only in case, so the comparison must cover the full length
    // and tell capitals apart.
    EXPECT_EQ(client->Get("/gameserver/live", {{"GAMESERVER_SECRET", "s3cret-from-the-environmenT"}})->status,
              401);
    EXPECT_EQ(client->Get("/gameserver/live", {{"GAMESERVER_SECRET", "s3cret-from-the-environment"}})->status,
              200);
}

TEST_F(MetaServerWithSecretTest, AMatchGivesItsPlayerASeatTicketForThatMatchAndUserOnly) {
    const LoginResponse login = SignIn();
    MatchmakingRequest ask{"local", {{"local", 3}}};
    const auto ticket = Read<MatchmakingTicket>(Post("/matchmaking/ticket", Bytes(ask), login.SessionToken));
    // This poll only moves the ticket along; the next one brings the match.
    Get("/matchmaking/ticket/" + ticket.TicketId, login.SessionToken);
    const auto matched =
        Read<MatchmakingTicket>(Get("/matchmaking/ticket/" + ticket.TicketId, login.SessionToken));
    ASSERT_TRUE(matched.Match.has_value());
    const MatchInformation& match = *matched.Match;
    // The key depends on both the server's secret and the match id, so the test can derive the
    // same key as the server without asking for it.
    const std::string key = SeatTicket::SessionKey("s3cret-from-the-environment", match.MatchId);
    const std::string& seat = match.LocalUser.PhotonAuthToken;
    EXPECT_TRUE(SeatTicket::Verify(key, login.UserId, seat));
    // The refusals that follow each change one input and keep the rest: first the user, then the
    // match, then the secret. A failure therefore points at the part that is not bound.
    EXPECT_FALSE(SeatTicket::Verify(key, "ai_rival", seat)) << "bound to the user";
    EXPECT_FALSE(SeatTicket::Verify(SeatTicket::SessionKey("s3cret-from-the-environment", "another-room"),
                                    login.UserId, seat))
        << "bound to the match";
    EXPECT_FALSE(
        SeatTicket::Verify(SeatTicket::SessionKey("another-secret", match.MatchId), login.UserId, seat))
        << "signed with the server's secret";
    EXPECT_TRUE(match.OpponentUser.PhotonAuthToken.empty());
}

TEST_F(MetaServerTest, GameServerRoutesAreOffWithoutASecret) {
    // Without a configured secret the route answers 404, as if it did not exist, and not 401.
    EXPECT_EQ(client->Get("/gameserver/live", {{"GAMESERVER_SECRET", ""}})->status, 404);
}

TEST(MetaStorageTest, ANewerSchemaIsRefusedByName) {
    const std::filesystem::path folder = MetaScratchFolder("newer-schema");
    std::filesystem::remove_all(folder);
    {
        // The inner block closes this storage before the same folder is opened again below.
        MetaStorage storage(folder);
        // SQLite keeps user_version in the database file, so the value 99 is still there at the
        // next opening and looks like the work of a newer server.
        storage.Database().Exec("PRAGMA user_version=99");
    }
    try {
        MetaStorage storage(folder);
        // This line is reached only if the constructor did not throw, so it reports the missing
        // refusal.
        ADD_FAILURE() << "opened";
    } catch (const StorageError& error) {
        EXPECT_NE(std::string(error.what()).find("schema version 99, newer than this server's 2"),
                  std::string::npos)
            << error.what();
    }
    std::filesystem::remove_all(folder);
}

TEST_F(MetaServerTest, TheSquadAPlayerEditedIsTheOneHisNextSignInFinds) {
    const LoginResponse first = SignIn();
    const SquadData squad = Sync(first.SessionToken).SquadData.Squads.at(0);
    // With fewer than two players the reversed list would equal the original and the test would
    // prove nothing.
    ASSERT_GE(squad.SoccerPlayerIds.size(), 2u);
    const std::vector<std::string> turned(squad.SoccerPlayerIds.rbegin(), squad.SoccerPlayerIds.rend());
    ASSERT_TRUE(
        SendBatch(first.SessionToken, 1, {std::make_shared<Cmd_UpdateSquad>(0, turned, squad.GoalkeeperId)})
            .Accepted);
    // The restart makes sure that the order found afterwards was read from disk and not from the
    // old server's memory.
    Restart();
    const LoginResponse again = SignIn();
    EXPECT_EQ(Sync(again.SessionToken).SquadData.Squads.at(0).SoccerPlayerIds, turned);
}

}  // namespace
}  // namespace orvo::test
