// A hostile or broken server: bodies past their limit, stalls, and header sections built to cost the client.
#include <gtest/gtest.h>

#include <atomic>

#include "foundation/http/http_transport.h"
#include "foundation/http/local_server.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The nested test is needed because a compiler without __has_feature could not parse the call in a
// combined condition. The check of __SANITIZE_ADDRESS__ covers compilers that announce the
// sanitizer by macro; if both apply, the repeated definition is identical and therefore allowed.
#define ORVO_HAS_ALLOCATION_HOOKS 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define ORVO_HAS_ALLOCATION_HOOKS 1
#endif
#ifdef ORVO_HAS_ALLOCATION_HOOKS
#include <sanitizer/allocator_interface.h>
#endif

namespace orvo::test {
namespace {

/// Bytes allocated by the whole process (every thread) while a meter is alive: the sanitizer's allocator
/// reports each allocation.
class AllocationMeter {
public:
    // Installs the hooks on the first call and remembers whether that worked. A test has to ask
    // before it relies on a meter: without hooks the total stays 0, and an upper bound on it would
    // pass without proving anything.
    static bool Available() {
#ifdef ORVO_HAS_ALLOCATION_HOOKS
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(&OnMalloc, &OnFree) != 0;
        return installed;
#else
        return false;
#endif
    }

    // The total is shared, so a new meter resets the count for one already alive. Use one at a
    // time.
    AllocationMeter() { Total().store(0); }
    std::size_t Bytes() const { return Total().load(); }

private:
    static std::atomic<std::size_t>& Total() {
        static std::atomic<std::size_t> total{0};
        return total;
    }
    // Runs inside each allocation, so it must not allocate. Sizes are only added and frees are
    // ignored: the figure is everything ever requested, not the peak or what is still held.
    static void OnMalloc(const volatile void*, std::size_t size) { Total().fetch_add(size); }
    static void OnFree(const volatile void*) {}
};

class TransportBoundsTest : public ::testing::Test {
protected:
    WebRequestResponse Send(WebRequestMessage message) {
        if (!message.Timeout) {
            message.Timeout = std::chrono::duration<double>(30);  // a test that hangs still ends
        }
        std::optional<WebRequestResponse> response;
        _transport.Start(message, [&](WebRequestResponse r) { response.emplace(std::move(r)); });
        // There is no limit on the rounds here; the timeout set above is what ends the loop when a
        // server never finishes.
        while (!response) {
            _transport.WaitForActivity(10);
            _transport.Poll();
        }
        return std::move(*response);
    }

    LocalServer _server;
    HttpTransport _transport;
};

TEST_F(TransportBoundsTest, ABodyPastItsLimitEndsTheTransferAsItArrives) {
    struct Case {
        std::string path;
        std::optional<std::uint64_t> limit;
        ResultType result;
    };
    // The limit is inclusive: 1000 bytes pass a limit of 1000, and 1001 do not.
    const Case cases[] = {
        {"/bytes?count=1000", 1000, ResultType::Success},
        {"/bytes?count=1001", 1000, ResultType::DataProcessingError},  // declared too long
        {"/endless", 1 << 20, ResultType::DataProcessingError},        // never ends, length undeclared
        {"/endless", std::nullopt, ResultType::DataProcessingError},   // the default limit
    };
    for (const Case& c : cases) {
        WebRequestMessage get(WebRequestMethod::Get, _server.Url(c.path));
        get.MaxResponseBytes = c.limit;
        const WebRequestResponse response = Send(get);
        const std::uint64_t limit = c.limit.value_or(kDefaultMaxResponseBytes);
        EXPECT_EQ(response.Result(), c.result) << c.path << ": " << response.ReasonPhrase().value_or("");
        // Data must be present even after an overrun; what had arrived may be kept, but never more
        // than the limit.
        ASSERT_TRUE(response.Data().has_value());
        EXPECT_LE(response.Data()->size(), limit) << c.path;
        if (c.result == ResultType::Success) {
            EXPECT_EQ(response.Data()->size(), 1000u);
            continue;
        }
        // The status line had arrived, yet a transfer cut off by the limit reports code 0.
        EXPECT_EQ(response.ResponseCode(), 0) << c.path;
        EXPECT_EQ(response.ReasonPhrase(), fmt::format("The response body exceeds the limit of {} bytes.", limit))
            << c.path;
    }
}

TEST_F(TransportBoundsTest, AStallEndsATransferAndASlowLiveOneFinishes) {
    WebRequestMessage stalled(WebRequestMethod::Get, _server.Url("/stall"));
    // "/stall" sends one byte and then holds the connection for up to ten seconds, so the transfer
    // has begun when the silence starts.
    stalled.StallTimeout = std::chrono::duration<double>(0.3);
    const WebRequestResponse stall = Send(stalled);
    EXPECT_EQ(stall.Result(), ResultType::ConnectionError);
    EXPECT_EQ(stall.ResponseCode(), 0);
    EXPECT_EQ(stall.ReasonPhrase(), "Request stalled: no data arrived in time");

    // Longer in all than the stall limit, but never silent for that long.
    WebRequestMessage slow(WebRequestMethod::Get, _server.Url("/trickle?chunks=6&ms=100"));
    // Six bytes with 100 ms before each take at least 0.6 seconds, past the 0.4 allowed, while
    // each gap is only about 0.1. A limit on the whole transfer would fail here.
    slow.StallTimeout = std::chrono::duration<double>(0.4);
    const WebRequestResponse live = Send(slow);
    EXPECT_EQ(live.Result(), ResultType::Success) << live.ReasonPhrase().value_or("");
    EXPECT_EQ(live.Text(), "tttttt");
}

TEST_F(TransportBoundsTest, ManyResponseHeadersAreMergedInLinearTime) {
    // As many as fit in the header section curl accepts.
    constexpr int kDistinct = 8'000;
    constexpr int kRepeated = 8'000;
    if (!AllocationMeter::Available()) {
        GTEST_SKIP() << "needs the sanitizer's allocation hooks";
    }
    // The expected merged value, "0, 1, 2" and so on in the order sent: 8000 digits and 7999
    // separators of two characters, 23,998 in all. It is built before the meter starts, so it does
    // not count.
    std::string joined;
    for (int i = 0; i < kRepeated; ++i) {
        joined += (i > 0 ? ", " : "") + std::to_string(i % 10);
    }
    const AllocationMeter meter;
    const WebRequestResponse response = Send(WebRequestMessage(
        WebRequestMethod::Get,
        _server.Url(fmt::format("/headers?distinct={}&repeated={}", kDistinct, kRepeated))));
    // Read before the checks below, which may allocate as well. The server runs in this process,
    // so its allocations are included.
    const std::size_t allocated = meter.Bytes();
    ASSERT_EQ(response.Result(), ResultType::Success) << response.ReasonPhrase().value_or("");
    EXPECT_EQ(response.Headers().Find("x-h0"), "v");
    EXPECT_EQ(response.Headers().Find("X-H7999"), "v");
    EXPECT_EQ(response.Headers().Find("x-repeated"), joined);
    // The repeats count as one entry beside the distinct names. The comparison is "at least"
    // because the server sends headers of its own, such as the content type.
    EXPECT_GE(response.Headers().Size(), std::size_t{kDistinct + 1});
    // Joining each repeat into a copy of all before it costs gigabytes; once in place, a few megabytes.
    EXPECT_LT(allocated, std::size_t{64} << 20);
}

TEST(WebRequestResponseText, ABodyIsDecodedOnlyWhenItsTextIsAskedForAndThenOnce) {
    if (!AllocationMeter::Available()) {
        GTEST_SKIP() << "needs the sanitizer's allocation hooks";
    }
    constexpr std::size_t kBytes = 4 << 20;
    // Allocated before the meter starts and moved into the response below, so these 4 MiB count
    // only if something copies them.
    std::vector<std::uint8_t> binary(kBytes, 0xFF);  // each byte would become a three-byte U+FFFD
    const AllocationMeter meter;
    const WebRequestResponse response(ResultType::Success, 200, std::nullopt, HeaderDictionary(),
                                      std::move(binary));
    // Below 1 MiB, the constructor can neither have copied the body, at 4 MiB, nor decoded it, at
    // 12.
    EXPECT_LT(meter.Bytes(), std::size_t{1} << 20);
    const std::string& text = response.Text();
    EXPECT_EQ(text.size(), kBytes * 3);
    // The same address means that the second call returns the string already stored and does not
    // decode again.
    EXPECT_EQ(&response.Text(), &text);
}

}  // namespace
}  // namespace orvo::test
