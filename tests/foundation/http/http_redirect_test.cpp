/*
 * Sends requests through a redirect and checks what reaches the final address. The target travels
 * percent-encoded in the query of /redirect, which answers with the wanted status and a Location;
 * the transport follows that to /echo, whose text lists the method, headers and body that arrived.
 * Two servers on different ports make the difference between staying on a host and leaving it.
 */
#include <gtest/gtest.h>

#include "foundation/http/http_transport.h"
#include "foundation/http/local_server.h"

namespace orvo::test {
namespace {

std::string QueryEscaped(const std::string& text) {
    std::string escaped;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            escaped += static_cast<char>(c);
        } else {
            escaped += fmt::format("%{:02X}", c);
        }
    }
    return escaped;
}

class HttpRedirectTest : public ::testing::Test {
protected:
    std::optional<WebRequestResponse> Send(const WebRequestMessage& message) {
        std::optional<WebRequestResponse> response;
        _transport.Start(message, [&](WebRequestResponse r) { response.emplace(std::move(r)); });
        // Pumps the transport until the callback has filled the optional, for at most 500 rounds.
        // After that the result is empty and a failure is recorded, so callers assert on it before
        // reading.
        for (int frame = 0; frame < 500 && !response; ++frame) {
            _transport.WaitForActivity(10);
            _transport.Poll();
        }
        EXPECT_TRUE(response) << "no response for " << message.Url;
        return response;
    }

    std::string RedirectTo(int status, const std::string& target) {
        return _server.Url("/redirect?status=" + std::to_string(status) + "&to=" + QueryEscaped(target));
    }

    LocalServer _server;
    LocalServer _otherHost;  // another port: another origin
    // Declared last and therefore destroyed first, while both servers are still running.
    HttpTransport _transport;
};

TEST_F(HttpRedirectTest, CredentialsStayWithTheirHostAndOnlyTemporaryAndPermanentKeepThePost) {
    // The echo lists the headers by name: the authorization, the content type, then the session.
    struct Case {
        WebRequestMethod method;
        int status;
        bool sameHost;
        std::string echoed;
    };
    // A POST turns into a GET without its body on 301, 302 and 303, while a PUT does so on 303 but
    // keeps method and body on 302. Leaving the host drops Authorization and X-Session;
    // Content-Type stays, even when the body is gone.
    const Case cases[] = {
        {WebRequestMethod::Post, 301, true,
         "GET\nAuthorization=Bearer secret\nContent-Type=text/plain\nX-Session=token\nbody="},
        {WebRequestMethod::Post, 302, true,
         "GET\nAuthorization=Bearer secret\nContent-Type=text/plain\nX-Session=token\nbody="},
        {WebRequestMethod::Post, 303, false, "GET\nContent-Type=text/plain\nbody="},
        {WebRequestMethod::Post, 301, false, "GET\nContent-Type=text/plain\nbody="},
        {WebRequestMethod::Post, 307, true,
         "POST\nAuthorization=Bearer secret\nContent-Type=text/plain\nX-Session=token\nbody=data"},
        {WebRequestMethod::Post, 308, false, "POST\nContent-Type=text/plain\nbody=data"},
        {WebRequestMethod::Put, 302, true,
         "PUT\nAuthorization=Bearer secret\nContent-Type=text/plain\nX-Session=token\nbody=data"},
        {WebRequestMethod::Put, 303, true,
         "GET\nAuthorization=Bearer secret\nContent-Type=text/plain\nX-Session=token\nbody="},
        {WebRequestMethod::Get, 302, false, "GET\nContent-Type=text/plain\nbody="},
    };
    for (const Case& c : cases) {
        const std::string target = (c.sameHost ? _server : _otherHost).Url("/echo");
        // The first hop is on _server in each case, so only the target decides whether the host
        // changes.
        WebRequestMessage message(c.method, RedirectTo(c.status, target));
        message.ContentType = "text/plain";
        message.Headers = HeaderDictionary({{"Authorization", "Bearer secret"}, {"X-Session", "token"}});
        if (c.method != WebRequestMethod::Get) {
            message.Content = "data";
        }
        auto response = Send(message);
        ASSERT_TRUE(response);
        const std::string label = fmt::format("{} {} to {} host", static_cast<int>(c.method), c.status,
                                              c.sameHost ? "the same" : "another");
        EXPECT_EQ(response->Result(), ResultType::Success)
            << label << ": " << response->ReasonPhrase().value_or("");
        EXPECT_EQ(response->Text(), c.echoed) << label;
        // The /redirect handler does not set this header, so finding it shows that the headers
        // belong to the last response.
        EXPECT_EQ(response->Headers().Find("x-served-by"), "local") << label;
    }
}

TEST_F(HttpRedirectTest, ARedirectOutOfHttpOrInALoopEndsAsAFailure) {
    struct Case {
        std::string url;
        std::string reason;
    };
    // Both start from a usable http address, so Start accepts them and the failure arises only
    // while redirects are followed.
    const Case cases[] = {
        {RedirectTo(302, "file:///etc/passwd"), "not a usable http or https address"},
        {_server.Url("/loop"), "redirected more than"},
    };
    for (const Case& c : cases) {
        auto response = Send(WebRequestMessage(WebRequestMethod::Get, c.url));
        ASSERT_TRUE(response);
        EXPECT_EQ(response->Result(), ResultType::ConnectionError) << c.url;
        // The server did answer with a 302, yet a redirect that cannot be completed reports no
        // status.
        EXPECT_EQ(response->ResponseCode(), 0) << c.url;
        EXPECT_NE(response->ReasonPhrase().value_or("").find(c.reason), std::string::npos)
            << response->ReasonPhrase().value_or("");
    }
    EXPECT_EQ(_transport.InFlight(), 0u);
}

}  // namespace
}  // namespace orvo::test
