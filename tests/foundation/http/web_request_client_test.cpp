/*
 * Tests the web request client at two levels. The first fixture swaps in a provider that stores
 * the message it is handed, so a test makes a call and then inspects what the client built from
 * its defaults and the arguments. The second joins the client to the engine provider, the
 * transport and a local server, and drives them by hand: a request moves on as frames are run,
 * until its task completes. Both register or hold their shared objects in an order that teardown
 * relies on.
 */
#include <gtest/gtest.h>

#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "foundation/http/http_transport.h"
#include "foundation/http/local_server.h"
#include "foundation/http/web_request_client.h"

namespace orvo::test {
namespace {

using Entries = std::vector<std::pair<std::string, std::string>>;

/// Records what it is asked to send and answers at once.
class RecordingProvider final : public IWebRequestProvider {
public:
    // Runs up to its end within the call, which is why the tests can read the sent message right
    // after starting a request.
    Task<WebRequestResponse> SendMessageAsync(WebRequestMessage message) override {
        // Recorded before the failure check, so a request that is about to fail is still kept.
        sent.push_back(message);
        if (failure) {
            // Thrown inside a coroutine, so the error is stored in the returned task instead of
            // leaving the call.
            throw std::runtime_error(*failure);
        }
        co_return WebRequestResponse(ResultType::Success, 200, std::nullopt, HeaderDictionary(),
                                     std::nullopt);
    }

    std::vector<WebRequestMessage> sent;
    std::optional<std::string> failure;
};

class WebRequestClientTest : public ::testing::Test {
protected:
    // Declared before the client, whose initialiser reads it.
    std::shared_ptr<RecordingProvider> _provider = std::make_shared<RecordingProvider>();
    WebRequestClient _client{_provider};

    // The latest message. Needs at least one earlier send, and the reference must not be kept
    // across another send, because the vector may move its elements.
    const WebRequestMessage& Last() { return _provider->sent.back(); }
};

TEST_F(WebRequestClientTest, MergesDefaultHeadersFirstAndReplacesOnlyExactNames) {
    _client.DefaultRequestHeaders().Set("X-Version", "1.2");
    _client.DefaultRequestHeaders().Set("Authorization", "old");
    _client.GetAsync("http://h/a").Forget();
    EXPECT_EQ(Last().Headers->Entries(), (Entries{{"X-Version", "1.2"}, {"Authorization", "old"}}));

    // The defaults come first in their own order. Authorization matches exactly and takes the new
    // value in its old place; X-Retry and x-version match no default by exact spelling and are
    // appended, which gives four entries.
    _client
        .GetAsync("http://h/a",
                  HeaderDictionary({{"X-Retry", "1"}, {"Authorization", "new"}, {"x-version", "9"}}))
        .Forget();
    EXPECT_EQ(
        Last().Headers->Entries(),
        (Entries{{"X-Version", "1.2"}, {"Authorization", "new"}, {"X-Retry", "1"}, {"x-version", "9"}}));
    EXPECT_EQ(Last().Headers->NameComparison(), HeaderDictionary::Names::Exact);
    EXPECT_EQ(_client.DefaultRequestHeaders().Size(), 2u);  // the defaults are left alone
}

// A message without a timeout takes the client's 90 seconds, while its own 3 seconds win over
// them. A client timeout of 0 is a value like the others: it is passed on as 0 and not treated as
// missing.
TEST_F(WebRequestClientTest, TakesTheClientTimeoutOnlyWhenTheMessageHasNone) {
    _client.SetTimeout(std::chrono::seconds(90));
    _client.GetAsync("http://h/a").Forget();
    EXPECT_EQ(Last().Timeout->count(), 90.0);
    WebRequestMessage own(WebRequestMethod::Get, "http://h/a");
    own.Timeout = std::chrono::seconds(3);
    _client.SendAsync(own).Forget();
    EXPECT_EQ(Last().Timeout->count(), 3.0);
    _client.SetTimeout(WebRequestClient::Seconds(0));
    _client.GetAsync("http://h/a").Forget();
    EXPECT_EQ(Last().Timeout->count(), 0.0);
}

// The limit follows the same rule as the timeout, except that a client nobody has configured still
// supplies the default constant.
TEST_F(WebRequestClientTest, TakesTheClientBodyLimitOnlyWhenTheMessageHasNone) {
    _client.GetAsync("http://h/a").Forget();
    EXPECT_EQ(Last().MaxResponseBytes, kDefaultMaxResponseBytes);
    _client.SetMaxResponseBytes(1234);
    _client.GetAsync("http://h/a").Forget();
    EXPECT_EQ(Last().MaxResponseBytes, 1234u);
    WebRequestMessage own(WebRequestMethod::Get, "http://h/a");
    own.MaxResponseBytes = 99;
    _client.SendAsync(own).Forget();
    EXPECT_EQ(Last().MaxResponseBytes, 99u);
}

// Raw bytes and text travel in separate optional fields, so a text request must leave the raw one
// empty. The content type left out gives text/plain for a POST of bytes but an empty string for a
// PUT of text.
TEST_F(WebRequestClientTest, BuildsEachKindOfRequest) {
    const std::vector<std::uint8_t> bytes{1, 2, 3};
    _client.PostAsync("http://h/p", bytes).Forget();
    EXPECT_EQ(Last().Method, WebRequestMethod::Post);
    EXPECT_EQ(Last().ContentRaw, bytes);
    EXPECT_EQ(Last().ContentType, "text/plain");
    _client.PostAsync("http://h/p", bytes, "application/octet-stream").Forget();
    EXPECT_EQ(Last().ContentType, "application/octet-stream");
    _client.PostAsync("http://h/p", std::string("{}"), "application/json").Forget();
    EXPECT_EQ(Last().Content, "{}");
    EXPECT_FALSE(Last().ContentRaw.has_value());
    _client.PutAsync("http://h/p", "text").Forget();
    EXPECT_EQ(Last().Method, WebRequestMethod::Put);
    EXPECT_EQ(Last().ContentType, "");
    _client.DeleteAsync("http://h/p").Forget();
    EXPECT_EQ(Last().Method, WebRequestMethod::Delete);
    EXPECT_FALSE(Last().Content.has_value());
}

TEST_F(WebRequestClientTest, AProviderFailureFailsTheTask) {
    _provider->failure = "The address is unusable.";
    Task<WebRequestResponse> task = _client.GetAsync("http://h/a");
    // Asserted first, since reading the result makes sense here only for a task that has already
    // ended.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::runtime_error);
}

/// The whole road: client, engine provider, transport and a local server, one scheduler frame at a time.
class WebRequestEndToEndTest : public ::testing::Test {
protected:
    // The main scheduler is a global pointer. The destructor body clears it before the members are
    // destroyed, so it does not dangle once the fixture's scheduler goes.
    WebRequestEndToEndTest() { Scheduler::SetMain(&_scheduler); }
    ~WebRequestEndToEndTest() override { Scheduler::SetMain(nullptr); }

    // Lets the transport make progress first, then runs both ends of the scheduler's frame so that
    // waiting tasks can see the result.
    void Frame() {
        _transport.WaitForActivity(10);
        _scheduler.RunFrameStart();
        _scheduler.RunEndOfFrame();
    }

    WebRequestResponse Await(Task<WebRequestResponse>& task) {
        // The limit of 500 frames turns a request that hangs into a failed expectation instead of
        // an endless loop.
        for (int frame = 0; frame < 500 && !task.IsCompleted(); ++frame) {
            Frame();
        }
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }

    Scheduler _scheduler;
    LocalServer _server;        // outlives the transport: the server's stop waits for open connections
    HttpTransport _transport;
    // Declared last and so destroyed first: the provider inside holds a plain pointer to the
    // transport.
    WebRequestClient _client{std::make_shared<EngineWebRequestProvider>(&_transport)};
};

TEST_F(WebRequestEndToEndTest, SendsTheMergedHeadersToTheServer) {
    _client.DefaultRequestHeaders().Set("X-Default", "d");
    _client.DefaultRequestHeaders().Set("X-Session", "old");
    auto task = _client.PostAsync(_server.Url("/echo"), std::string("payload"), "application/json",
                                  HeaderDictionary({{"X-Session", "new"}, {"X-Extra", "e"}}));
    WebRequestResponse response = Await(task);
    EXPECT_TRUE(response.IsSuccessStatusCode());
    EXPECT_NE(response.Text().find("X-Default=d\n"), std::string::npos) << response.Text();
    EXPECT_NE(response.Text().find("X-Session=new\n"), std::string::npos);
    EXPECT_NE(response.Text().find("X-Extra=e\n"), std::string::npos);
    // Searches the whole reply, so the replaced default must not appear under another name or in
    // the body either.
    EXPECT_EQ(response.Text().find("old"), std::string::npos);
    // The line break and the X- after it pin the end of the value: nothing may follow json on that
    // line, and the next header starts at once.
    EXPECT_NE(response.Text().find("Content-Type=application/json\nX-"), std::string::npos);
    EXPECT_NE(response.Text().find("body=payload"), std::string::npos);
}

TEST_F(WebRequestEndToEndTest, AHeaderDifferingOnlyInLetterCaseGoesOutBesideTheDefault) {
    _client.DefaultRequestHeaders().Set("X-Token", "default");
    auto task = _client.GetAsync(_server.Url("/echo"), HeaderDictionary({{"x-token", "request"}}));
    WebRequestResponse response = Await(task);
    EXPECT_NE(response.Text().find("X-Token=default\n"), std::string::npos) << response.Text();
    EXPECT_NE(response.Text().find("x-token=request\n"), std::string::npos) << response.Text();

    // Exactly the same name still replaces it.
    auto same = _client.GetAsync(_server.Url("/echo"), HeaderDictionary({{"X-Token", "request"}}));
    WebRequestResponse replaced = Await(same);
    EXPECT_NE(replaced.Text().find("X-Token=request\n"), std::string::npos) << replaced.Text();
    EXPECT_EQ(replaced.Text().find("default"), std::string::npos) << replaced.Text();
}

TEST_F(WebRequestEndToEndTest, CancellationAbortsWithinOneFrameAndStillAnswers) {
    CancellationSource cancel;
    auto task = _client.GetAsync(_server.Url("/slow"), std::nullopt, cancel.Token());
    // Five frames get the transfer under way; the slow address must still be unanswered after
    // them.
    for (int frame = 0; frame < 5; ++frame) {
        Frame();
    }
    ASSERT_FALSE(task.IsCompleted());
    cancel.Cancel();
    // Just the frame start, with no wait on the transport: cancelling has to take effect without
    // further network activity. The task then ends normally with a connection error as its
    // response, and is not itself faulted.
    _scheduler.RunFrameStart();
    ASSERT_TRUE(task.IsCompleted());
    WebRequestResponse response = task.Result();
    EXPECT_EQ(response.Result(), ResultType::ConnectionError);
    EXPECT_FALSE(response.IsSuccessStatusCode());
    EXPECT_EQ(_transport.InFlight(), 0u);
}

TEST_F(WebRequestEndToEndTest, AnUnusableAddressFailsTheTask) {
    auto task = _client.GetAsync("ftp://example.invalid/file");
    // No frame has run yet, so the address is refused while the request is being started.
    ASSERT_TRUE(task.IsFaulted());
    EXPECT_THROW(task.Result(), std::invalid_argument);
}

TEST_F(WebRequestEndToEndTest, StoppingTheAwaitingRoutineStopsTheTransfer) {
    RoutineSet routines;
    bool answered = false;
    // The coroutine uses the captures stored in this lambda object, so the object has to live as
    // long as the routine may resume.
    auto fetch = [&]() -> Task<> {
        co_await _client.GetAsync(_server.Url("/slow"));
        answered = true;
    };
    Routine routine = routines.Start(fetch());
    Frame();
    EXPECT_EQ(_transport.InFlight(), 1u);
    routine.Stop();
    // Checked before the next frame: stopping the routine drops the transfer at once. The frame
    // after it shows that no late answer resumes the routine.
    EXPECT_EQ(_transport.InFlight(), 0u);
    Frame();
    EXPECT_FALSE(answered);
}

}  // namespace
}  // namespace orvo::test
