// A meta-game server on loopback over the small fixture configuration, at a clock the test moves, and a
// scripted client that speaks its records.
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>

#include "metagame/fixture/meta_fixture.h"
#include "metagame/wire/meta_messages.h"
#include "services/services_server.h"

namespace orvo::test {

// The folder is only named here, not created. ORVO_HOME, when set, replaces the system's temporary
// folder, and the process id keeps parallel test programs apart.
inline std::filesystem::path MetaScratchFolder(const std::string& name) {
    const char* home = std::getenv("ORVO_HOME");
    return std::filesystem::path(home != nullptr ? home : std::filesystem::temp_directory_path().string()) /
           ("meta-server-" + std::to_string(getpid()) + "-" + name);
}

// SetUp starts a server on an empty data folder, and the helpers turn records into request bodies
// and answers back into records. Time stands still unless a test calls Advance, so tests can
// compare ticks exactly.
class MetaServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        data = MetaScratchFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data);
        // The clock must be set before Start, because the server's clock function reads ticks from
        // then on.
        ticks = MetaFixtureStart().ticks;
        Start();
    }
    void TearDown() override {
        client.reset();
        server.reset();
        std::filesystem::remove_all(data);
    }

    // Start calls this each time, so a derived fixture changes the server by overriding it and
    // adding to the base options, and its settings hold after Restart as well.
    virtual MetaServerOptions Options() {
        MetaServerOptions options;
        options.dataFolder = data;
        options.configs = MetaFixtureConfigs();
        options.outdatedBuildTags = {"old-build"};
        options.resolveUserPerMinute = 4;
        // The function captures the fixture and reads its atomic, so an Advance is seen by the
        // running server at once. The fixture must outlive the server.
        options.clock = [this] { return DateTime{ticks.load(), DateTimeKind::Utc}; };
        return options;
    }
    void Start() {
        ServicesServer::Options options;
        // Port 0 asks the system for a free port; the one chosen comes back from Start and is what
        // the client connects to.
        options.port = 0;
        options.echoPort = 0;
        options.meta = Options();
        server = std::make_unique<ServicesServer>(options);
        const int port = server->Start();
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
    }
    // The data folder and the clock are kept, so what the new server knows comes from disk. The
    // old server is gone before the new one opens the folder, and the client is rebuilt because
    // the port may differ.
    void Restart() {
        client.reset();
        server.reset();
        Start();
    }
    void Advance(std::int64_t seconds) { ticks += seconds * DateTime::kTicksPerSecond; }

    template <typename T>
    std::string Bytes(const T& record) {
        const ByteArray bytes = facade->Serialize(record);
        return std::string(bytes.begin(), bytes.end());
    }
    // The result must hold an answer, since it is dereferenced here. The status is not looked at;
    // callers check it first.
    template <typename T>
    T Read(const httplib::Result& result) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(result->body.data());
        return facade->Deserialize<T>(std::span<const std::uint8_t>(bytes, result->body.size()));
    }
    httplib::Headers Auth(const std::string& token) { return {{"Authorization", "Bearer " + token}}; }
    httplib::Result Post(const std::string& path, const std::string& body, const std::string& token = "") {
        // An empty token sends no Authorization header at all, which is how tests make an
        // unauthenticated request.
        return client->Post(path.c_str(), token.empty() ? httplib::Headers{} : Auth(token), body,
                            "application/octet-stream");
    }
    httplib::Result Get(const std::string& path, const std::string& token = "") {
        return client->Get(path.c_str(), token.empty() ? httplib::Headers{} : Auth(token));
    }

    LoginResponse SignIn(const std::string& loginId = kLoginId) {
        LoginRequest login;
        login.LoginId = loginId;
        login.RuntimeData.BuildTag = "test-build";
        auto result = Post("/login", Bytes(login));
        // EXPECT is used in these helpers because ASSERT returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
        return Read<LoginResponse>(result);
    }
    CommandBatchResponse SendBatch(const std::string& token, std::int64_t batchId,
                                   std::vector<std::shared_ptr<IModelCommand>> commands) {
        CommandBatchRequest batch;
        batch.BatchId = batchId;
        batch.BuildTag = "test-build";
        for (auto& command : commands) {
            // Each command is stamped with the test's clock and moved into the batch, so the
            // caller's list is used up.
            batch.Items.push_back({DateTime{ticks.load(), DateTimeKind::Utc}, std::move(command)});
        }
        auto result = Post("/commands", Bytes(batch), token);
        EXPECT_TRUE(result && result->status == 200) << (result ? result->body : "no answer");
        return Read<CommandBatchResponse>(result);
    }
    /// A match the server makes for the player through matchmaking: its id.
    std::string MatchFromTicket(const std::string& token) {
        auto created = Post("/matchmaking/ticket", Bytes(MatchmakingRequest{"local", {}}), token);
        EXPECT_TRUE(created && created->status == 200);
        const std::string ticket = Read<MatchmakingTicket>(created).TicketId;
        // The first poll still answers that the ticket is waiting, so its result is dropped; the
        // match comes with the second one.
        Get("/matchmaking/ticket/" + ticket, token);
        const auto matched = Read<MatchmakingTicket>(Get("/matchmaking/ticket/" + ticket, token));
        EXPECT_TRUE(matched.Match.has_value());
        return matched.Match ? matched.Match->MatchId : std::string();
    }
    /// The refusal texts of a batch's answer, by index.
    static std::map<int, std::string> Refusals(const CommandBatchResponse& response) {
        std::map<int, std::string> refusals;
        for (const RefusedCommand& refused : response.Refused) {
            refusals[refused.Index] = refused.Message;
        }
        return refusals;
    }
    UserData Sync(const std::string& token) {
        auto result = Get("/sync", token);
        EXPECT_TRUE(result && result->status == 200);
        return Read<UserData>(result);
    }

    static constexpr const char* kLoginId = "0f8fad5b-d9cb-469f-a165-70867728950e";
    std::shared_ptr<ISerializationFacade> facade = SerializationFacade::Create();
    std::filesystem::path data;
    std::atomic<std::int64_t> ticks{0};
    std::unique_ptr<ServicesServer> server;
    std::unique_ptr<httplib::Client> client;
};

}  // namespace orvo::test
