/*
 * Runs HttpTransport against a loopback server, then tests WebRequestResponse by itself. A
 * transport test hands a message to Start and pumps WaitForActivity and Poll until the callback
 * has filled an optional, whose result, code, reason and text it compares. Failures take different
 * forms: an error status gives ProtocolError with its code, a transfer that breaks off gives
 * ConnectionError with code 0, and an unusable request throws out of Start with nothing left in
 * flight.
 */
#include <gtest/gtest.h>

#include <limits>

#include "foundation/http/http_transport.h"
#include "foundation/http/local_server.h"

namespace orvo::test {
namespace {

class HttpTransportTest : public ::testing::Test {
protected:
    /// Runs frames until `response` arrives or `maxFrames` pass; returns the number of frames it took.
    int RunFrames(const std::optional<WebRequestResponse>& response, int maxFrames = 500) {
        // Frames count from 1, so a positive result means success and -1 means the limit passed.
        // The optional is looked at after Poll, so a response that was there before the call still
        // costs one frame.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            _transport.WaitForActivity(10);
            _transport.Poll();
            if (response) {
                return frame;
            }
        }
        return -1;
    }

    std::optional<WebRequestResponse> Send(const WebRequestMessage& message) {
        std::optional<WebRequestResponse> response;
        _transport.Start(message, [&](WebRequestResponse r) { response.emplace(std::move(r)); });
        EXPECT_GT(RunFrames(response), 0) << "no response for " << message.Url;
        return response;
    }

    LocalServer _server;
    HttpTransport _transport;
};

// Puts a newline after each line, the last included, because the echo writes "body=" directly
// behind its header lines: Lines({"POST"}) + "body=12" is "POST\nbody=12".
std::string Lines(std::initializer_list<std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST_F(HttpTransportTest, SendsMethodHeadersAndBody) {
    WebRequestMessage post(WebRequestMethod::Post, _server.Url("/echo"));
    post.Content = "hello";
    // Text and raw bytes are both set, and the echo below expects "hello": the text wins.
    post.ContentRaw = std::vector<std::uint8_t>{'r', 'a', 'w'};
    post.ContentType = "application/octet-stream";
    post.Headers = HeaderDictionary({{"X-Game", "orvo"}, {"X-Token", "abc"}});
    auto response = Send(post);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Result(), ResultType::Success);
    EXPECT_EQ(response->ResponseCode(), 200);
    EXPECT_FALSE(response->ReasonPhrase().has_value());
    EXPECT_EQ(response->Text(),
              Lines({"POST", "Content-Type=application/octet-stream", "X-Game=orvo", "X-Token=abc"}) +
                  "body=hello");
    // The server spells it "X-Served-By"; the lookup ignores letter case.
    EXPECT_EQ(response->Headers().Find("x-served-by"), "local");
}

TEST_F(HttpTransportTest, AHeaderReplacesTheContentTypeAndAnEmptyBodySendsNone) {
    WebRequestMessage put(WebRequestMethod::Put, _server.Url("/echo"));
    put.Content = "";
    put.ContentType = "text/plain";
    // Spelled in lower case to show that the match with ContentType ignores case. The echo must
    // hold one Content-Type line, not two.
    put.Headers = HeaderDictionary({{"content-type", "application/json"}});
    auto response = Send(put);
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Text(), Lines({"PUT", "Content-Type=application/json"}) + "body=");

    // No content type is given here, and the expected echo has no such line: the transport must
    // not add one of its own.
    WebRequestMessage raw(WebRequestMethod::Post, _server.Url("/echo"));
    raw.ContentRaw = std::vector<std::uint8_t>{'1', '2'};
    EXPECT_EQ(Send(raw)->Text(), Lines({"POST"}) + "body=12");
}

TEST_F(HttpTransportTest, DecodesBodiesWithAndWithoutByteOrderMarks) {
    struct Case {
        std::string path;
        std::string text;
        std::size_t bytes;
    };
    // The byte counts include the mark, which the text leaves out: 3 + 2 = 5 for UTF-8, and 2 + 5
    // * 2 = 12 for five UTF-16 letters. The 204 from "/empty" still gives data, of size zero.
    const Case cases[] = {
        {"/bom8", "{}", 5},
        {"/bom16", "h\xC3\xA9llo", 12},
        {"/empty", "", 0},
    };
    for (const Case& c : cases) {
        auto response = Send(WebRequestMessage(WebRequestMethod::Get, _server.Url(c.path)));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->Text(), c.text) << c.path;
        ASSERT_TRUE(response->Data().has_value());
        EXPECT_EQ(response->Data()->size(), c.bytes) << c.path;
    }
}

TEST_F(HttpTransportTest, ADeleteDownloadsNoBody) {
    auto response = Send(WebRequestMessage(WebRequestMethod::Delete, _server.Url("/echo")));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Result(), ResultType::Success);
    EXPECT_EQ(response->ResponseCode(), 200);
    // The echo route does answer a DELETE with text, but the response carries no data at all,
    // unlike the empty data of a GET answered with 204.
    EXPECT_FALSE(response->Data().has_value());
    EXPECT_EQ(response->Text(), "");
}

TEST_F(HttpTransportTest, AnErrorStatusIsAResponseNotAFailure) {
    auto response = Send(WebRequestMessage(WebRequestMethod::Get, _server.Url("/missing")));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Result(), ResultType::ProtocolError);
    EXPECT_EQ(response->ResponseCode(), 404);
    EXPECT_EQ(response->Text(), "no such thing");
    EXPECT_NE(response->ReasonPhrase().value_or("").find("404"), std::string::npos);
    try {
        response->EnsureSuccessStatusCode();
        // Reached only if nothing was thrown.
        ADD_FAILURE();
    } catch (const WebRequestFailedError& error) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the reason phrase that follows is left open.
        EXPECT_EQ(
            std::string(error.what()).rfind("Web Request failed response code: 404, reason phrase: ", 0), 0u);
    }
}

TEST_F(HttpTransportTest, TimesOutAfterTheGivenWholeSeconds) {
    WebRequestMessage slow(WebRequestMethod::Get, _server.Url("/slow"));
    slow.Timeout = std::chrono::duration<double>(1.9);  // whole seconds: 1
    const auto start = std::chrono::steady_clock::now();
    auto response = Send(slow);
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Result(), ResultType::ConnectionError);
    EXPECT_EQ(response->ResponseCode(), 0);
    EXPECT_EQ(response->ReasonPhrase(), "Request timeout");
    // The bound lies between the truncated second and the 1.9 asked for: a timeout that kept its
    // fraction would fail here, while 0.8 seconds remain for a slow machine.
    EXPECT_LT(elapsed, 1.8);
}

TEST_F(HttpTransportTest, TimeoutsBeyondWhatTheTransportTakesStillSend) {
    // Too long waits as long as the transport can, nonsense waits not at all: the request goes out either
    // way.
    for (double seconds : {1e300, std::numeric_limits<double>::infinity(), 9.3e18, -5.0,
                           std::numeric_limits<double>::quiet_NaN(), 0.5}) {
        WebRequestMessage get(WebRequestMethod::Get, _server.Url("/echo"));
        // 9.3e18 lies just above the largest signed 64-bit integer, about 9.22e18, so it catches
        // an unchecked conversion. 0.5 has no whole second in it and must not act as an instant
        // timeout.
        get.Timeout = std::chrono::duration<double>(seconds);
        auto response = Send(get);
        ASSERT_TRUE(response);
        EXPECT_EQ(response->Result(), ResultType::Success)
            << seconds << ": " << response->ReasonPhrase().value_or("");
    }
}

TEST_F(HttpTransportTest, CancellingAbortsWithinOneFrame) {
    CancellationSource cancel;
    std::optional<WebRequestResponse> response;
    _transport.Start(WebRequestMessage(WebRequestMethod::Get, _server.Url("/slow"), cancel.Token()),
                     [&](WebRequestResponse r) { response.emplace(std::move(r)); });
    EXPECT_EQ(RunFrames(response, 5), -1);  // still waiting on the server
    cancel.Cancel();
    // One Poll, with no wait before it, has to notice the cancelled token and run the callback.
    _transport.Poll();
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Result(), ResultType::ConnectionError);
    EXPECT_FALSE(response->IsSuccessStatusCode());
    EXPECT_EQ(response->ReasonPhrase(), "Request aborted");
    EXPECT_EQ(_transport.InFlight(), 0u);
}

TEST_F(HttpTransportTest, ANetworkFailureIsAConnectionError) {
    // Starting a server and deleting it yields an address whose port was just closed. The server
    // is on the heap so that its life can end before the request is sent.
    LocalServer* closed = new LocalServer();
    const std::string url = closed->Url("/echo");
    delete closed;
    auto response = Send(WebRequestMessage(WebRequestMethod::Get, url));
    ASSERT_TRUE(response);
    EXPECT_EQ(response->Result(), ResultType::ConnectionError);
    EXPECT_EQ(response->ResponseCode(), 0);
    // The wording comes from the network layer, so only its presence is checked.
    EXPECT_TRUE(response->ReasonPhrase().has_value());
}

TEST_F(HttpTransportTest, RefusesUnusableRequestsBeforeSending) {
    // Expects Start to throw std::invalid_argument with `expected` somewhere in its message. The
    // null callback is never needed, because a refused request gets no response.
    auto refuse = [&](WebRequestMessage message, const std::string& expected) {
        try {
            _transport.Start(message, nullptr);
            ADD_FAILURE() << "started: " << expected;
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(expected), std::string::npos) << error.what();
        }
    };
    refuse(WebRequestMessage(static_cast<WebRequestMethod>(7), _server.Url("/echo")), "request method 7");
    refuse(WebRequestMessage(WebRequestMethod::Get, "file:///etc/passwd"),
           "not a usable http or https address");
    refuse(WebRequestMessage(WebRequestMethod::Get, "not an address"), "not a usable");
    WebRequestMessage injected(WebRequestMethod::Get, _server.Url("/echo"));
    // Written out as it stands, this value would end its line and add a second header, X-Admin, to
    // the request.
    injected.Headers = HeaderDictionary({{"X-Id", "1\r\nX-Admin: yes"}});
    refuse(injected, "contains a line break");
    WebRequestMessage injectedType(WebRequestMethod::Post, _server.Url("/echo"));
    injectedType.Content = "body";
    // ContentType ends up as a header too, so the same rule applies to it.
    injectedType.ContentType = "text/plain\r\nX-Admin: yes";
    refuse(injectedType, "contains a line break");
    WebRequestMessage badName(WebRequestMethod::Get, _server.Url("/echo"));
    // A space cannot be part of an HTTP header name.
    badName.Headers = HeaderDictionary({{"X Id", "1"}});
    refuse(badName, "not a valid header name");
    // Checked after all the refusals: a throwing Start must leave no request registered.
    EXPECT_EQ(_transport.InFlight(), 0u);
}

TEST(WebRequestResponse, SuccessIsTheTwoHundreds) {
    for (auto [code, success] : {std::pair{200, true}, {299, true}, {199, false}, {300, false}, {0, false}}) {
        // ResultType::Success is passed for each code, so the outcome depends on the code alone,
        // with 199, 200, 299 and 300 as the edges of the range.
        WebRequestResponse response(ResultType::Success, code, std::nullopt, HeaderDictionary(),
                                    std::nullopt);
        EXPECT_EQ(response.IsSuccessStatusCode(), success) << code;
    }
}

TEST(WebRequestResponse, DecodesTextByItsMark) {
    auto bytes = [](std::string_view text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
    EXPECT_EQ(WebRequestResponse::DecodeText(std::nullopt), "");
    EXPECT_EQ(WebRequestResponse::DecodeText(bytes("{}")), "{}");
    // The two bytes are the start of one incomplete sequence and give a single U+FFFD, not one for
    // each.
    EXPECT_EQ(WebRequestResponse::DecodeText(bytes("\xEF\xBB")), "\xEF\xBF\xBD");  // too short for a mark
    EXPECT_EQ(WebRequestResponse::DecodeText(bytes("\xEF\xBB\xBF")), "");
    // The literal is split because a hex escape takes in all the hex digits that follow, and 'b'
    // is one.
    EXPECT_EQ(WebRequestResponse::DecodeText(bytes("a\xFF"
                                                   "b")),
              "a\xEF\xBF\xBD"
              "b");
    // Behind the little-endian mark stand the units D83D and DE00, a surrogate pair for U+1F600,
    // which is F0 9F 98 80 in UTF-8. The length is explicit because the text contains a zero byte.
    EXPECT_EQ(WebRequestResponse::DecodeText(bytes(std::string_view("\xFF\xFE\x3D\xD8\x00\xDE", 6))),
              "\xF0\x9F\x98\x80");
}

}  // namespace
}  // namespace orvo::test
