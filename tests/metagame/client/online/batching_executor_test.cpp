/*
 * Tests how queued commands travel to the server in numbered batches, and what becomes of a batch
 * whose answer is lost, refused or an error. One substitute protocol forwards to the real services
 * and drops an answer, another replies from a script without any server, and one test uses a
 * complete online session. The batch id ties them together: a repeated send keeps its id, while
 * the next batch takes the next number. Flush must have finished before ids, messages or the
 * unacknowledged count are read.
 */
#include "metagame/client/online/batching_executor.h"
#include "metagame/client/online/metagame_server_protocol.h"
#include "metagame/client/online/online_errors.h"
#include "metagame/client/online/online_fixture.h"

namespace orvo::test {
namespace {

/// Passes batches to the server, but loses the answer of the first one it is told to.
class LosingAnswers final : public IMetagameCommandsProtocol {
public:
    explicit LosingAnswers(std::shared_ptr<IMetagameCommandsProtocol> inner) : _inner(std::move(inner)) {}
    Task<CommandBatchResponse> SendBatch(CommandBatchRequest batch) override {
        // Noted before the call, so a send that ends in an exception is counted too.
        sentIds.push_back(batch.BatchId);
        CommandBatchResponse response = co_await _inner->SendBatch(std::move(batch));
        // Kept before the throw below, so the test can read the answer that the executor never
        // received.
        answers.push_back(response);
        // Clears the flag as it reads it, so exactly one answer is lost and the repeated send gets
        // through.
        if (std::exchange(loseNext, false)) {
            // By this point the server has already handled the batch. Status 0 means no answer
            // came, which the executor treats as a reason to send again.
            throw MetagameServerError(0, "the answer was lost on the way");
        }
        co_return response;
    }
    bool loseNext = true;
    std::vector<std::int64_t> sentIds;
    std::vector<CommandBatchResponse> answers;

private:
    std::shared_ptr<IMetagameCommandsProtocol> _inner;
};

// Returns false both for a season that is not in the data and for one without the paid track, so a
// false alone does not prove that the player is enrolled.
bool HasPaidTrack(const UserData& data, const std::string& season) {
    for (const UserPBPData& pbp : data.PBPData) {
        if (pbp.Id == season) {
            return pbp.HasPaidTrack;
        }
    }
    return false;
}

TEST_F(OnlineSessionTest, ABatchWhoseAnswerWasLostIsSentAgainWithItsIdAndAppliedOnce) {
    StartSession();
    // A session of its own, so that its batch ids start at 1 and are this executor's alone.
    auto client = WebRequestClient::CreateWebRequestClient();
    MetagameServerProtocol protocol(BaseUrl(), "test-build", client, serializer,
                                    ConfigCache(folder / "Config"), {});
    OnlineLogin login =
        RunUntilDone(protocol.LoginAsync(kLoginId, {}, ClientRuntimeData{"test-build", "Linux", false}));
    auto losing = std::make_shared<LosingAnswers>(
        std::make_shared<MetagameCommandsProtocol>(login.session, serializer, "test-build"));
    ModelCommandExecutorOnlineWithBatching executor(losing, {}, {}, BatchingOptions{0.01, 256});
    executor.Send(std::make_shared<Cmd_RegisterAccountDeletionAttempt>("del-once"), DateTime{ticks.load()});
    RunUntilDone(executor.Flush());
    // Two sends under one id: the repeat is recognisable as the same batch, not as a second one.
    ASSERT_EQ(losing->sentIds, (std::vector<std::int64_t>{1, 1}));
    // The lost answer reported a first application; the repeat is accepted as well, but flagged as
    // already applied. The single entry in the server's list confirms that the command ran once.
    EXPECT_FALSE(losing->answers[0].AlreadyApplied);
    EXPECT_TRUE(losing->answers[1].Accepted);
    EXPECT_TRUE(losing->answers[1].AlreadyApplied);
    EXPECT_EQ(ServerData().AccountDeleteRequestIds, (std::vector<std::string>{"del-once"}));
    executor.Dispose();
}

TEST_F(OnlineSessionTest, ABatchTheServerRefusesIsDroppedAndTheClientGoesOnFromTheServersData) {
    StartSession();
    ASSERT_TRUE(session.dataModel->Ops().ActivateEnrollmentPBPData("Season_1"));
    // The client's model takes the paid track without a check; the server asks for a validated purchase.
    ASSERT_TRUE(session.dataModel->Ops().ActivatePaidTrackPBPData("Season_1"));
    // Shows that the local model did take the track. Without this check the wait below could
    // succeed at once and prove nothing.
    EXPECT_TRUE(HasPaidTrack(session.dataModel->Current()->GetUserData(), "Season_1"));
    // Current() is fetched anew on each pass, because the correction arrives as a change of the
    // current model.
    Pump([&] { return !HasPaidTrack(session.dataModel->Current()->GetUserData(), "Season_1"); }, 3);
    EXPECT_FALSE(HasPaidTrack(session.dataModel->Current()->GetUserData(), "Season_1"));
    RunUntilDone(session.executor->Flush());
    EXPECT_FALSE(HasPaidTrack(ServerData(), "Season_1"));
    // The refused batch must not linger as unacknowledged, or it would be sent again.
    EXPECT_EQ(session.executor->Unacknowledged(), 0u);
}

/// Answers each batch as its script says: a failure of a status (0: no answer) or an answer.
class ScriptedServer final : public IMetagameCommandsProtocol {
public:
    Task<CommandBatchResponse> SendBatch(CommandBatchRequest batch) override {
        sent.push_back(batch);
        // Each failure is used up by one send, and once the list is empty batches are accepted.
        // With {0, 0} the first batch therefore goes out three times before it succeeds.
        if (!failures.empty()) {
            const int status = failures.front();
            failures.erase(failures.begin());
            throw MetagameServerError(status, "scripted failure " + std::to_string(status));
        }
        CommandBatchResponse response;
        response.Accepted = true;
        response.BatchId = batch.BatchId;
        // The batch as a whole is accepted while single commands in it are refused. The same
        // refusals go into each answer, so the two batches of that row produce two messages.
        response.Refused = refused;
        co_return response;
    }
    std::vector<int> failures;
    std::vector<RefusedCommand> refused;
    std::vector<CommandBatchRequest> sent;
};

TEST_F(OnlineSessionTest, OnlyTransportFailuresAreSentAgainAndARefusalNeverBlocksWhatFollows) {
    struct Case {
        std::string name;
        std::vector<int> failures;  // of the first batch's sends
        std::vector<RefusedCommand> refused;
        std::vector<std::int64_t> sentIds;  // every send, the second batch's included
        std::vector<std::string> heard;     // what the session was told
    };
    // Statuses 400, 413 and 401 drop the batch after one send and tell the session; 0, 503 and 429
    // repeat it under its id and tell it nothing. In each row the second batch still gets through
    // as id 2.
    const Case cases[] = {
        {"malformed", {400}, {}, {1, 2}, {"scripted failure 400"}},
        {"too large", {413}, {}, {1, 2}, {"scripted failure 413"}},
        {"not signed in", {401}, {}, {1, 2}, {"scripted failure 401"}},
        {"a rule's refusal",
         {},
         {{0, "refused by a rule"}},
         {1, 2},
         {"refused by a rule", "refused by a rule"}},
        {"no answer, twice", {0, 0}, {}, {1, 1, 1, 2}, {}},
        {"unavailable", {503}, {}, {1, 1, 2}, {}},
        {"rate limited", {429}, {}, {1, 1, 2}, {}},
    };
    for (const Case& c : cases) {
        auto server = std::make_shared<ScriptedServer>();
        server->failures = c.failures;
        server->refused = c.refused;
        std::vector<std::string> heard;
        // A new executor for each row starts its ids at 1 again, which the expected lists rely on.
        ModelCommandExecutorOnlineWithBatching executor(
            server, [&](const std::string& text) { heard.push_back(text); }, {}, BatchingOptions{0.01, 256});
        executor.Send(std::make_shared<Cmd_UpdateAchievementProgress>("first", 1), DateTime{});
        // Flushing between the two commands puts them into separate batches; sent together they
        // could share one id.
        RunUntilDone(executor.Flush());
        executor.Send(std::make_shared<Cmd_UpdateAchievementProgress>("second", 1), DateTime{});
        RunUntilDone(executor.Flush());
        std::vector<std::int64_t> ids;
        for (const CommandBatchRequest& batch : server->sent) {
            ids.push_back(batch.BatchId);
        }
        EXPECT_EQ(ids, c.sentIds) << c.name;
        EXPECT_EQ(heard, c.heard) << c.name;
        EXPECT_EQ(executor.Unacknowledged(), 0u) << c.name;
        executor.Dispose();
    }
}

}  // namespace
}  // namespace orvo::test
