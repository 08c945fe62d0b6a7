// The meta-game server under hostile clients: bodies bounded while they arrive, floods of idle, slow,
// pipelining and reconnecting clients beside an honest one, sign-ins rated per address, sessions and
// tickets that expire and go, and one server per data folder.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <chrono>
#include <thread>

#include "services/meta/meta_client_fixture.h"

namespace orvo::test {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

/// A raw client from a loopback address of its own (127.0.0.x), so that it can misbehave and be told apart.
class Raw {
public:
    Raw(int port, const std::string& from) : _fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A small receive buffer: a client that does not read fills it at once.
        const int small = 4096;
        ::setsockopt(_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        _connected = ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~Raw() { ::close(_fd); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    bool Connected() const { return _connected; }
    bool Send(std::string_view bytes) {
        return ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) ==
               static_cast<ssize_t>(bytes.size());
    }
    /// What arrives until the server closes, or `wait` passes with nothing more.
    std::string Read(std::chrono::milliseconds wait) {
        std::string text;
        char bytes[4096];
        while (true) {
            pollfd entry{_fd, POLLIN, 0};
            if (::poll(&entry, 1, static_cast<int>(wait.count())) <= 0) {
                return text;
            }
            const ssize_t count = ::recv(_fd, bytes, sizeof bytes, 0);
            if (count <= 0) {
                return text;
            }
            text.append(bytes, static_cast<std::size_t>(count));
        }
    }

private:
    int _fd;
    bool _connected = false;
};

std::string Chunked(const std::string& path, const std::vector<std::string>& chunks) {
    std::string request = "POST " + path + " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (const std::string& chunk : chunks) {
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
        request += size + chunk + "\r\n";
    }
    return request;
}

TEST_F(MetaServerTest, ChunkedBodiesAreBoundedWhileTheyArrive) {
    struct Case {
        std::string name;
        std::string request;
        std::string answerStart;
    };
    const Case cases[] = {
        {"a chunked text", Chunked("/profanity", {"what the ", "HECK", ""}), "HTTP/1.1 401"},
        {"a chunk size no body may have",
         "POST /profanity HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nfffffffff\r\n", "HTTP/1.1 413"},
        {"chunks past the body limit",
         Chunked("/profanity", std::vector<std::string>(20, std::string(64 * 1024, 'a'))), "HTTP/1.1 413"},
        {"a chunk with no end", "POST /profanity HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabcXY",
         "HTTP/1.1 400"},
        {"a size that is not hex", "POST /profanity HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
         "HTTP/1.1 400"},
    };
    for (const Case& c : cases) {
        Raw raw(server->Port(), "127.0.0.1");
        ASSERT_TRUE(raw.Connected());
        // Sent in pieces, so that the server answers while the body still arrives.
        for (std::size_t at = 0; at < c.request.size(); at += 16 * 1024) {
            if (!raw.Send(std::string_view(c.request).substr(at, 16 * 1024))) {
                break;  // the server answered and stopped reading
            }
        }
        EXPECT_TRUE(raw.Read(2000ms).starts_with(c.answerStart)) << c.name;
    }
    // A chunked body reaches the route decoded.
    const std::string token = SignIn().SessionToken;
    Raw raw(server->Port(), "127.0.0.1");
    std::string request = Chunked("/profanity", {"what the ", "HECK", ""});
    request.insert(request.find("\r\n") + 2, "Authorization: Bearer " + token + "\r\n");
    raw.Send(request);
    const std::string answer = raw.Read(2000ms);
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
    EXPECT_TRUE(answer.ends_with("false")) << answer;
}

class MetaFloodTest : public MetaServerTest {
protected:
    MetaServerOptions Options() override {
        MetaServerOptions options = MetaServerTest::Options();
        options.loginPerMinute = 1000;
        return options;
    }
};

TEST_F(MetaFloodTest, FloodsOfHostileClientsLeaveTheHonestClientServed) {
    const std::string token = SignIn().SessionToken;
    const int port = server->Port();
    const std::string syncRequest =
        "GET /sync HTTP/1.1\r\nHost: x\r\nAuthorization: Bearer " + token + "\r\n\r\n";
    struct Kind {
        std::string name;
        std::function<void(Raw&)> open;  // what each hostile connection does at once
        std::function<void(Raw&)> keep;  // what it does every 100 ms
        bool reconnects;
    };
    const Kind kinds[] = {
        {"idle", [](Raw&) {}, [](Raw&) {}, false},
        {"slow-sending", [](Raw& r) { r.Send("POST /commands HTTP/1.1\r\nContent-Length: 100000\r\n\r\n"); },
         [](Raw& r) { r.Send("x"); }, false},
        {"slow-reading",
         [&](Raw& r) {
             std::string many;
             for (int i = 0; i < 50; ++i) {
                 many += syncRequest;
             }
             r.Send(many);
         },
         [](Raw&) {}, false},
        {"pipelining",
         [&](Raw& r) {
             std::string many;
             for (int i = 0; i < 200; ++i) {
                 many += "GET /live HTTP/1.1\r\nHost: x\r\n\r\n";
             }
             r.Send(many);
         },
         [](Raw& r) { r.Read(0ms); }, false},
        {"reconnecting", [](Raw& r) { r.Send("GET /live HTTP/1.1\r\nHost: x\r\n\r\n"); }, [](Raw&) {}, true},
    };
    constexpr int kClients = 600;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        std::atomic<bool> over{false};
        std::atomic<int> refused{0};
        // Ten addresses, sixty clients each: the per-address share holds them all.
        std::thread flood([&] {
            std::vector<std::unique_ptr<Raw>> clients;
            for (int i = 0; i < kClients && !over; ++i) {
                clients.push_back(std::make_unique<Raw>(port, "127.0.0." + std::to_string(2 + i % 10)));
                kind.open(*clients.back());
            }
            const auto until = Clock::now() + 3s;
            while (!over && Clock::now() < until) {
                for (auto& client : clients) {
                    if (kind.reconnects) {
                        const std::string address =
                            "127.0.0." + std::to_string(2 + (&client - &clients[0]) % 10);
                        client = std::make_unique<Raw>(port, address);
                        kind.open(*client);
                    } else {
                        kind.keep(*client);
                    }
                }
                std::this_thread::sleep_for(100ms);
            }
            for (auto& client : clients) {
                refused += client->Read(0ms).starts_with("HTTP/1.1 503") ? 1 : 0;
            }
        });
        std::this_thread::sleep_for(300ms);
        httplib::Client honest("127.0.0.1", port);
        honest.set_read_timeout(1s);
        int answered = 0;
        for (int i = 0; i < 20; ++i) {
            const auto start = Clock::now();
            auto result = honest.Get("/sync", Auth(token));
            EXPECT_TRUE(result && result->status == 200 && Clock::now() - start < 1s)
                << "honest sync " << i << ": " << (result ? result->status : -1);
            answered += result && result->status == 200 ? 1 : 0;
            std::this_thread::sleep_for(50ms);
        }
        over = true;
        flood.join();
        EXPECT_EQ(answered, 20);
    }
    // One address alone cannot take every connection: past its share it is refused.
    std::vector<std::unique_ptr<Raw>> greedy;
    int turnedAway = 0;
    for (int i = 0; i < 100; ++i) {
        greedy.push_back(std::make_unique<Raw>(port, "127.0.0.99"));
    }
    for (auto& client : greedy) {
        turnedAway += client->Read(200ms).starts_with("HTTP/1.1 503") ? 1 : 0;
    }
    EXPECT_EQ(turnedAway, 100 - static_cast<int>(ServerLimits{}.maxConnectionsPerAddress));
}

TEST_F(MetaServerTest, SignInsAreRatedPerAddressAndSessionsAndTicketsExpire) {
    // Each address has its own allowance of sign-ins a minute.
    int signedIn = 0;
    for (int i = 0; i < 40; ++i) {
        LoginRequest login;
        login.LoginId = kLoginId;
        auto result = Post("/login", Bytes(login));
        if (result->status == 429) {
            EXPECT_EQ(result->get_header_value("Retry-After"), "60");
            break;
        }
        ++signedIn;
    }
    EXPECT_EQ(signedIn, MetaServerOptions{}.loginPerMinute);
    httplib::Client other("127.0.0.1", server->Port());
    other.set_interface("127.0.0.7");
    LoginRequest login;
    login.LoginId = kLoginId;
    auto fromElsewhere = other.Post("/login", Bytes(login), "application/octet-stream");
    ASSERT_TRUE(fromElsewhere);
    EXPECT_EQ(fromElsewhere->status, 200) << "another address has its own allowance";
    const std::string token = Read<LoginResponse>(fromElsewhere).SessionToken;
    ASSERT_EQ(Post("/matchmaking/ticket", Bytes(MatchmakingRequest{"local", {}}), token)->status, 200);

    MetaStorage& storage = server->Meta()->Storage();
    struct Case {
        std::string name;
        std::int64_t seconds;
        bool sessionsLeft;
        bool ticketsLeft;
    };
    const Case cases[] = {
        {"a minute on", 60, true, true},
        {"past a ticket's time", 600, true, false},
        {"past a session's time", 24 * 3600, false, false},
    };
    for (const Case& c : cases) {
        Advance(c.seconds);
        server->Meta()->RemoveExpired();
        auto lock = storage.Lock();
        EXPECT_EQ(storage.CountRows("sessions") > 0, c.sessionsLeft) << c.name;
        EXPECT_EQ(storage.CountRows("tickets") > 0, c.ticketsLeft) << c.name;
    }
    EXPECT_EQ(Get("/sync", token)->status, 401);
    auto lock = storage.Lock();
    EXPECT_EQ(storage.CountRows("command_batches"), 0) << "a gone session's batch ids go with it";
}

TEST(MetaStorageTest, OneServerPerDataFolder) {
    const std::filesystem::path folder = MetaScratchFolder("one-server");
    std::filesystem::remove_all(folder);
    MetaServerOptions options;
    options.dataFolder = folder;
    options.configs = MetaFixtureConfigs();
    struct Case {
        std::string name;
        std::filesystem::path folder;
        bool starts;
    };
    auto first = std::make_unique<MetaGameServer>(options);
    const Case cases[] = {
        {"the same folder", folder, false},
        {"the same folder by another path", folder / "." / "", false},
        {"another folder", MetaScratchFolder("one-server-other"), true},
    };
    for (const Case& c : cases) {
        MetaServerOptions second = options;
        second.dataFolder = c.folder;
        try {
            MetaGameServer server(second);
            EXPECT_TRUE(c.starts) << c.name;
        } catch (const StorageError& error) {
            EXPECT_FALSE(c.starts) << c.name;
            EXPECT_NE(std::string(error.what()).find("is in use by another meta-game server"),
                      std::string::npos)
                << error.what();
        }
    }
    first.reset();
    EXPECT_NO_THROW(MetaGameServer{options}) << "free again once the first has stopped";
    std::filesystem::remove_all(folder);
    std::filesystem::remove_all(MetaScratchFolder("one-server-other"));
}

}  // namespace
}  // namespace orvo::test
