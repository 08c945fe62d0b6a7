// orvo-services against hostile clients: each attack runs while an honest client fetches the catalog, which
// must be answered promptly throughout.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include "services/request_head.h"
#include "services/services_server.h"

namespace orvo::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A client that speaks raw bytes, so that it can misbehave.
class RawConnection {
public:
    // A failed connection is only recorded, not thrown, so a test that depends on it asserts
    // Connected() itself.
    explicit RawConnection(int port) : _fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        _connected = ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    // Closes the descriptor this object owns. Tests with several connections hold them by pointer,
    // so a growing vector moves pointers and does not copy a descriptor that two destructors would
    // then close.
    ~RawConnection() { ::close(_fd); }

    bool Connected() const { return _connected; }
    // MSG_NOSIGNAL turns a write to a closed connection into an error; without it SIGPIPE would
    // end the whole test process. A partial write also counts as failure.
    bool Send(std::string_view bytes) {
        return ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
    }
    /// Whether an answer or the end of the connection arrives within `wait`.
    bool Answered(std::chrono::milliseconds wait) const {
        // A closed connection is readable too, which is why the end counts as an answer. Nothing
        // is consumed, so a later Read still gets all the bytes.
        pollfd entry{_fd, POLLIN, 0};
        return ::poll(&entry, 1, static_cast<int>(wait.count())) > 0;
    }
    /// What arrives until the server closes or `wait` passes.
    std::string Read(std::chrono::milliseconds wait) {
        std::string text;
        const auto end = Clock::now() + wait;
        char bytes[4096];
        while (Clock::now() < end) {
            pollfd entry{_fd, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
            // The remaining time is rounded down to whole milliseconds and may have just run out.
            // At least 1 is passed, because a negative timeout makes poll wait forever and 0 would
            // make it spin.
            if (::poll(&entry, 1, static_cast<int>(std::max<long long>(1, left.count()))) <= 0) {
                continue;
            }
            const ssize_t count = ::recv(_fd, bytes, sizeof bytes, 0);
            // Zero means that the server closed in order, a negative count is an error such as a
            // reset. Either way the text received so far is returned.
            if (count <= 0) {
                break;
            }
            text.append(bytes, static_cast<std::size_t>(count));
        }
        return text;
    }

private:
    int _fd;
    bool _connected = false;
};

// SetUp starts a server on a small content folder and a thread that keeps asking it for the
// catalog's hash. The test body then misbehaves on connections of its own, and TearDown judges
// whether the honest thread was served all along.
class ServerLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep the folders of parallel runs and of different
        // tests apart.
        root = std::filesystem::temp_directory_path() /
               ("orvo-limits-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(root / "templates");
        // These are 11 bytes, the size the catalog states for the file.
        std::ofstream(root / "templates/Cube.yaml") << "name: Cube\n";
        std::ofstream(root / "catalog.json")
            << R"({"catalogId": "orvo", "hash": "h", "locations": [], )"
            << R"("bundles": [{"internalId": "templates/Cube.yaml", )"
            << R"("size": 11, "hash": ")" << std::string(64, 'a') << R"("}]})";
        std::ofstream(root / "catalog.hash") << "h\n";
        ServicesServer::Options options;
        options.contentFolder = root;
        options.limits.workers = Workers;
        // Both limits are short enough to run out within a test that lasts a second or two.
        options.limits.requestTime = 800ms;
        options.limits.idleTime = 800ms;
        server = std::make_unique<ServicesServer>(options);
        // The port is known only once the server has started, and the honest thread reads it, so
        // that thread has to come last.
        port = server->Start();
        honest = std::thread([this] { ServeHonestClient(); });
    }

    void TearDown() override {
        // Some honest requests overlap even the shortest attack.
        const auto start = Clock::now();
        while (honestAnswers + honestFailures < 3 && Clock::now() - start < 5s) {
            std::this_thread::sleep_for(10ms);
        }
        // The order matters: the thread is stopped and joined before its counters are judged, and
        // the server goes only after that, or the last honest request would fail for want of a
        // server. The folder is removed once nothing serves from it.
        attackOver = true;
        honest.join();
        EXPECT_GT(honestAnswers.load(), 0);
        EXPECT_EQ(honestFailures.load(), 0) << "an honest request failed or waited over a second";
        server.reset();
        std::filesystem::remove_all(root);
    }

    /// Fetches the catalog's hash over and over, each time on a new connection, until the attack is over.
    void ServeHonestClient() {
        while (!attackOver) {
            // A kept connection could go on being served while new ones were starved, so each
            // round has to get through the accept anew.
            httplib::Client client("127.0.0.1", port);
            client.set_connection_timeout(1s);
            client.set_read_timeout(1s);
            const auto start = Clock::now();
            auto answer = client.Get("/content/catalog.hash");
            // The time is measured as well, since the two timeouts cover separate waits that
            // together could exceed one second.
            if (answer && answer->status == 200 && answer->body == "h\n" && Clock::now() - start < 1s) {
                ++honestAnswers;
            } else {
                ++honestFailures;
                ADD_FAILURE()
                    << "honest request: " << (answer ? answer->status : -1) << " after "
                    << std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count()
                    << " ms, " << httplib::to_string(answer.error());
            }
            std::this_thread::sleep_for(20ms);
        }
    }

    static constexpr std::size_t Workers = 4;
    std::filesystem::path root;
    std::unique_ptr<ServicesServer> server;
    int port = 0;
    std::thread honest;
    // This flag and the two counters are used by the test's thread and the honest one at the same
    // time, hence the atomics.
    std::atomic<bool> attackOver{false};
    std::atomic<int> honestAnswers{0};
    std::atomic<int> honestFailures{0};
};

TEST_F(ServerLimitsTest, SlowAndIdleConnectionsHoldNoWorker) {
    std::vector<std::unique_ptr<RawConnection>> slow;
    // With 4 workers this opens 2 * 8 = 16 slow connections, four times as many as there are
    // workers.
    for (std::size_t i = 0; i < 2 * std::max<std::size_t>(Workers, 8); ++i) {
        slow.push_back(std::make_unique<RawConnection>(port));
        ASSERT_TRUE(slow.back()->Connected());
        slow.back()->Send("GET /content/catalog.hash HTTP/1.1\r\n");
    }
    std::vector<std::unique_ptr<RawConnection>> idle;
    for (std::size_t i = 0; i < Workers; ++i) {
        idle.push_back(std::make_unique<RawConnection>(port));
    }
    // A header byte every 100 ms: never a stall, but the request never completes in its time.
    const auto start = Clock::now();
    // Runs for 1500 ms, well past the 800 ms limits, so the time of every slow request is over
    // before the answers are read.
    while (Clock::now() - start < 1500ms) {
        for (auto& connection : slow) {
            connection->Send("X");
        }
        std::this_thread::sleep_for(100ms);
    }
    for (auto& connection : slow) {
        const std::string answer = connection->Read(500ms);
        // No text is accepted too, because a reset can discard a 408 before it is read.
        EXPECT_TRUE(answer.empty() || answer.starts_with("HTTP/1.1 408")) << answer;
        // Two writes are needed: the first can still succeed locally after the server has closed,
        // and the reset it provokes makes the second fail.
        EXPECT_FALSE(connection->Send("X\r\n\r\n") && connection->Send("more")) << "cut off after its time";
    }
    for (auto& connection : idle) {
        EXPECT_TRUE(connection->Answered(100ms)) << "an idle connection is closed after its time";
    }
}

TEST_F(ServerLimitsTest, AHeaderSectionThatNeverEndsIsRefusedEarly) {
    RawConnection connection(port);
    ASSERT_TRUE(connection.Connected());
    connection.Send("GET /content/catalog.hash HTTP/1.1\r\n");
    const std::string line = "X-Filler: " + std::string(100, 'a') + "\r\n";
    std::size_t sent = 0;
    // Stops as soon as the server answers or a write fails. The cap of 64 MiB only makes the test
    // end if neither happens.
    while (sent < 64 * 1024 * 1024 && !connection.Answered(0ms) && connection.Send(line)) {
        sent += line.size();
    }
    // A line has 112 bytes, so this allows about 9,300 of them. The count includes bytes still
    // waiting in socket buffers, so it can exceed what the server has read.
    EXPECT_LT(sent, 1024u * 1024u) << "the server read on";
    EXPECT_TRUE(connection.Read(1s).starts_with("HTTP/1.1 431"));
}

TEST_F(ServerLimitsTest, ABodyForARouteThatTakesNoneIsRefusedUnread) {
    for (const char* target : {"/nothing", "/content/catalog.hash"}) {
        RawConnection connection(port);
        ASSERT_TRUE(connection.Connected());
        // A body of a billion bytes is announced and none of it sent, so an answer can only come
        // from the request head. One target is a served path, the other is not.
        connection.Send(std::string("POST ") + target +
                        " HTTP/1.1\r\nHost: x\r\nContent-Length: 1000000000\r\n\r\n");
        ASSERT_TRUE(connection.Answered(500ms)) << target << ": the server waits for the body";
        EXPECT_TRUE(connection.Read(500ms).starts_with("HTTP/1.1 413")) << target;
    }
    // A chunked body states no length in advance, so it has to be refused for its encoding alone.
    RawConnection chunked(port);
    chunked.Send("PUT /nothing HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n");
    EXPECT_TRUE(chunked.Read(500ms).starts_with("HTTP/1.1 413"));
}

TEST_F(ServerLimitsTest, ManyRangesAreRefusedAndAFewAreServed) {
    // Makes 1001 overlapping ranges. Each "0-10" covers all 11 bytes of the file, so serving them
    // would take over 11,000 bytes, against the bound of 1000 below.
    std::string many = "bytes=0-0";
    for (int i = 0; i < 1000; ++i) {
        many += ",0-10";
    }
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(1s);
    auto refused = client.Get("/content/templates/Cube.yaml", {{"Range", many}});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 416);
    EXPECT_LT(refused->body.size(), 1000u);
    auto served = client.Get("/content/templates/Cube.yaml", {{"Range", "bytes=0-3"}});
    ASSERT_TRUE(served);
    EXPECT_EQ(served->status, 206);
    EXPECT_EQ(served->body, "name");
}

TEST(RequestHead, FramingIsReadOrRefused) {
    struct Case {
        const char* head;
        bool parses;
        bool body;
        std::size_t ranges;
    };
    // A length of 0 counts as no body, and header names match in any case. Ranges add up over both
    // Range lines, and the empty piece after a trailing comma is not counted, which gives 3. Two
    // different lengths, or a length beside a chunked encoding, are refused because they leave
    // open where the body ends.
    const Case cases[] = {
        {"GET /a?b HTTP/1.1\r\nHost: x\r\n\r\n", true, false, 0},
        {"POST /a HTTP/1.1\r\ncontent-length: 0\r\n\r\n", true, false, 0},
        {"POST /a HTTP/1.1\r\nContent-Length: 5\r\n\r\n", true, true, 0},
        {"POST /a HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n", true, true, 0},
        {"GET /a HTTP/1.1\r\nRange: bytes=0-1, 4-,\r\nRange: bytes=-3\r\n\r\n", true, false, 3},
        {"POST /a HTTP/1.1\r\nContent-Length: 5\r\nContent-Length: 6\r\n\r\n", false, false, 0},
        {"POST /a HTTP/1.1\r\nContent-Length: -5\r\n\r\n", false, false, 0},
        {"POST /a HTTP/1.1\r\nContent-Length: 99999999999999999999999\r\n\r\n", false, false, 0},
        {"POST /a HTTP/1.1\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n", false, false, 0},
        {"POST /a HTTP/1.1\r\nTransfer-Encoding: gzip\r\n\r\n", false, false, 0},
        {"GET /a\r\n\r\n", false, false, 0},
        {"GET /a HTTP/1.1\r\nno colon\r\n\r\n", false, false, 0},
    };
    for (const Case& c : cases) {
        const auto head = ParseRequestHead(c.head);
        ASSERT_EQ(head.has_value(), c.parses) << c.head;
        if (head) {
            EXPECT_EQ(head->HasBody(), c.body) << c.head;
            EXPECT_EQ(head->ranges, c.ranges) << c.head;
            // Holds for each head that parses, including "/a?b": the query is not part of the
            // path.
            EXPECT_EQ(head->path, "/a");
        }
    }
    // Without the blank line the head is unfinished and there is no end to report. In the next
    // line the request line has 14 characters and the two line ends 4, so the result 18 is the
    // offset where the body begins.
    EXPECT_FALSE(FindHeadEnd("GET / HTTP/1.1\r\nHost: x\r\n"));
    EXPECT_EQ(FindHeadEnd("GET / HTTP/1.1\r\n\r\nbody"), 18u);
}

}  // namespace
}  // namespace orvo::test
