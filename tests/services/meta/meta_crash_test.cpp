// The server killed with SIGKILL at random moments while batches arrive: every acknowledged batch is there
// after the restart and none is there by halves.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <random>
#include <set>
#include <thread>

#include "services/meta/meta_client_fixture.h"

extern char** environ;

namespace orvo::test {
namespace {

/// orvo-services on a free port over `data`; the port it printed, or 0.
int StartServices(const std::filesystem::path& data, pid_t& child) {
    int output[2];
    if (pipe(output) != 0) {
        // A port of 0 stands for any failure to start, and the caller's ASSERT_GT turns it into a
        // test failure.
        return 0;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string folder = data.string();
    // The small fixture configuration: a quick start leaves each run's time to the batches.
    const std::string content = MetaFixtureRoot().string();
    std::vector<char*> argv = {const_cast<char*>("bin/orvo-services"),
                               const_cast<char*>("--port"),
                               const_cast<char*>("0"),
                               const_cast<char*>("--echo-port"),
                               const_cast<char*>("-1"),
                               const_cast<char*>("--data"),
                               const_cast<char*>(folder.c_str()),
                               const_cast<char*>("--content"),
                               const_cast<char*>(content.c_str()),
                               nullptr};
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string line;
    char c = 0;
    // Nothing is read if the spawn failed. Reading byte by byte stops right after the first line,
    // and a child that dies early ends the loop through end of file, since the parent closed its
    // write end above.
    while (spawned == 0 && read(output[0], &c, 1) == 1 && c != '\n') {
        line += c;
    }
    close(output[0]);
    const std::size_t at = line.find("http://127.0.0.1:");
    // The searched prefix is 17 characters long, so the number starts 17 past the match; atoi
    // stops at the first character that is not a digit.
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + 17);
}

// Without the variable there are 200 runs. Text that is not a number reads as 0 and is raised to
// 1, as is a negative number, so the loop runs at least once.
int KillRuns() {
    const char* runs = std::getenv("ORVO_META_KILL_RUNS");
    return runs != nullptr ? std::max(1, std::atoi(runs)) : 200;
}

TEST(MetaCrashTest, KilledAtRandomTheServerKeepsEveryAcknowledgedBatchWhole) {
    // One data folder serves all the runs. It is emptied only here, so each restart opens what the
    // killed server left behind.
    const std::filesystem::path data = MetaScratchFolder("kill-loop");
    std::filesystem::remove_all(data);
    auto facade = SerializationFacade::Create();
    auto bytes = [&](const auto& record) {
        const ByteArray written = facade->Serialize(record);
        return std::string(written.begin(), written.end());
    };
    // The second parameter only lets the compiler deduce the record type; its value is not read.
    auto read = [&]<typename T>(const std::string& body, T&) {
        return facade->Deserialize<T>(
            std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    };
    // The fixed seed repeats the same series of delays in each execution, though where a kill
    // lands still depends on scheduling.
    std::mt19937 random(20261229);
    std::string token;
    // The number moves on only after an acknowledgement, so a batch cut off by a kill is sent
    // again under the same number in the next run.
    std::int64_t nextBatch = 1;
    std::set<std::int64_t> acknowledged;
    int killedWithBatchInFlight = 0;

    const int runs = KillRuns();
    for (int run = 0; run < runs; ++run) {
        pid_t child = 0;
        const int port = StartServices(data, child);
        ASSERT_GT(port, 0) << "run " << run;
        httplib::Client client("127.0.0.1", port);
        client.set_read_timeout(5, 0);
        // Only the first run signs in. Later runs use the same token, so they also need the
        // session to survive the kill.
        if (token.empty()) {
            LoginRequest login;
            login.LoginId = "6a1f6c4e-2b0d-4c1e-9b8e-3f2a1d0c9b8a";
            auto answer = client.Post("/login", bytes(login), "application/octet-stream");
            ASSERT_TRUE(answer && answer->status == 200);
            LoginResponse response;
            token = read(answer->body, response).SessionToken;
        }
        const httplib::Headers auth = {{"Authorization", "Bearer " + token}};

        // What the last run left: every acknowledged batch whole, every other whole or absent.
        auto synced = client.Get("/sync", auth);
        ASSERT_TRUE(synced && synced->status == 200) << "run " << run;
        UserData user;
        user = read(synced->body, user);
        std::set<std::string> ids;
        for (const AchievementProgressData& achievement : user.AchievementsData) {
            ids.insert(achievement.Id);
        }
        // Each batch writes two achievements, such as b7x and b7y for batch 7. Finding one without
        // the other would mean the batch was applied in part.
        for (std::int64_t batch = 1; batch < nextBatch; ++batch) {
            const bool first = ids.count("b" + std::to_string(batch) + "x") != 0;
            const bool second = ids.count("b" + std::to_string(batch) + "y") != 0;
            ASSERT_EQ(first, second) << "batch " << batch << " half applied (run " << run << ")";
            if (acknowledged.count(batch) != 0) {
                ASSERT_TRUE(first) << "acknowledged batch " << batch << " lost (run " << run << ")";
            }
        }
        // The batch in flight at the kill is sent again: applied now or acknowledged as applied before.
        std::atomic<bool> stop{false};
        // While this thread runs, it alone touches nextBatch and acknowledged. The main thread
        // reads them only after the join, so they need no lock.
        std::thread sender([&] {
            while (!stop) {
                CommandBatchRequest batch;
                batch.BatchId = nextBatch;
                const std::string name = "b" + std::to_string(nextBatch);
                batch.Items.push_back({{}, std::make_shared<Cmd_UpdateAchievementProgress>(name + "x", 1)});
                batch.Items.push_back({{}, std::make_shared<Cmd_UpdateAchievementProgress>(name + "y", 1)});
                auto answer = client.Post("/commands", auth, bytes(batch), "application/octet-stream");
                if (!answer) {
                    return;  // killed
                }
                CommandBatchResponse response;
                // The body is decoded only when the status is 200, because || stops at the first
                // true condition. The assignment inside the condition keeps the decoded answer for
                // the check of Refused.
                if (answer->status != 200 || !(response = read(answer->body, response)).Accepted ||
                    !response.Refused.empty()) {
                    ADD_FAILURE() << "batch " << nextBatch << " refused: " << answer->body;
                    return;
                }
                // The old number is recorded and the counter advanced in one step: after batch 7
                // is acknowledged the set holds 7 and nextBatch is 8.
                acknowledged.insert(nextBatch++);
            }
        });
        // The remainder lies between 0 and 94,999, so the kill comes 5 to just under 100
        // milliseconds after the sender starts.
        std::this_thread::sleep_for(std::chrono::microseconds(5'000 + random() % 95'000));
        kill(child, SIGKILL);
        int status = 0;
        // Waiting here makes sure that the killed process is gone before the next run opens the
        // same folder, and leaves no zombie behind.
        waitpid(child, &status, 0);
        stop = true;
        sender.join();
        killedWithBatchInFlight += acknowledged.count(nextBatch) == 0 ? 1 : 0;
        // A failure reported by the sender thread does not leave this function by itself, so the
        // loop is ended here instead of piling up further errors.
        if (HasFatalFailure() || HasFailure()) {
            break;
        }
    }
    // The bar scales with the runs: 200 runs need at least 51 acknowledged batches, and a single
    // run needs at least one.
    EXPECT_GT(acknowledged.size(), static_cast<std::size_t>(runs / 4)) << "batches arrived between the kills";
    EXPECT_GT(killedWithBatchInFlight, 0) << "some kills came while a batch was on its way";
    std::printf("kill runs %d, batches acknowledged %zu, kills with a batch in flight %d\n", runs,
                acknowledged.size(), killedWithBatchInFlight);
    std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace orvo::test
