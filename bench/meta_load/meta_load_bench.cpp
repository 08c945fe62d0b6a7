// The meta-game server on loopback under 200 clients at once: each signs in, then sends command batches and
// syncs, one request after the other, for a few seconds. Reports requests a second, the batch and sync round
// trips' p50 and p99, and checks, in the database after the server has stopped, that every acknowledged
// batch is there (none lost, none applied twice). Then an honest client's sync and batch round trips are
// measured while floods of hostile clients run, one kind at a time: oversized and trickled bodies, idle,
// slow-reading, pipelining and reconnecting connections, and sign-in floods.
//
// Clients come from loopback addresses of their own (127.0.0.10 and up), as players behind different
// addresses would: the server's share per address is what keeps a flood from one address off the others.
// ORVO_META_LOAD_CLIENTS, ORVO_META_LOAD_SECONDS scale it; the configuration is the built content's.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/content/content.h"
#include "metagame/model/commands/commands.h"
#include "metagame/wire/meta_messages.h"
#include "services/services_server.h"

namespace orvo {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Runs a ServicesServer inside the benchmark's own process, loads it in two phases and then reads
// back what it stored. In the first phase one thread per client signs in, waits for a shared start
// signal and repeats Round until a common deadline. Each thread writes only its own Player, and
// the main thread reads them after the joins. In the second, the main thread itself repeats Round
// as one more player while other threads drive one entry of the flood table at a time. The server
// is stopped and destroyed before MetaStorage opens the same folder to compare batch counts.
int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    // The fallback serves only when the variable is unset. Text that is no number reads as 0 and
    // is raised to 1, as are 0 and negative values, so there is at least one client and one
    // second.
    return value != nullptr ? std::max(1, std::atoi(value)) : fallback;
}

std::string LoginIdOf(int client) {
    // Room for the 36 characters of an 8-4-4-4-12 identifier and the terminating null. The client
    // number goes into the first and last groups, so client 1 gets
    // 10ad0001-0000-4000-8000-000000000001 on every run.
    char id[37];
    std::snprintf(id, sizeof id, "%08x-0000-4000-8000-%012x", 0x10ad0000u + static_cast<unsigned>(client),
                  static_cast<unsigned>(client));
    return id;
}

std::string AddressOf(int client) {
    return "127.0.0." + std::to_string(10 + client % 20);
}

// Takes the list by value because it sorts it; the caller's order stays as it was. An empty list
// gives 0, so a reported 0 ms means that no request succeeded.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    // The position is rounded down, with no interpolation: for 200 values the 99th percentile is
    // at 0.99 * 199 = 197.01, index 197, and the median at index 99.
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

/// A raw connection from a loopback address, for the hostile clients.
class Raw {
public:
    // Binds to the given source address before connecting, so that the server sees the connection
    // come from there. The local port stays 0, which lets the system pick a free one.
    Raw(int port, const std::string& from) : _fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in local{};
        local.sin_family = AF_INET;
        ::inet_pton(AF_INET, from.c_str(), &local.sin_addr);
        ::bind(_fd, reinterpret_cast<sockaddr*>(&local), sizeof local);
        // A small receive buffer fills after a few kilobytes of unread answers, which soon holds
        // up the server's sending. It is set before connecting because the TCP window is
        // negotiated then.
        const int small = 4096;
        ::setsockopt(_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~Raw() { ::close(_fd); }
    // The object owns its descriptor; a copy would close the same one twice.
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;
    // Never blocks and may send only part of the bytes or none, since one thread drives hundreds
    // of these connections. MSG_NOSIGNAL keeps a connection closed by the server from ending the
    // process with SIGPIPE.
    void Send(std::string_view bytes) {
        [[maybe_unused]] ssize_t ignored =
            ::send(_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    // Discards what has already arrived and returns as soon as nothing is waiting, the peer has
    // closed or an error occurs.
    void Drain() {
        char bytes[4096];
        while (::recv(_fd, bytes, sizeof bytes, MSG_DONTWAIT) > 0) {
        }
    }

private:
    int _fd;
};

// Turns message records into request bodies and back. One constant instance is shared by all
// client and flood threads.
struct Facade {
    std::shared_ptr<ISerializationFacade> facade = SerializationFacade::Create();
    template <typename T>
    std::string Bytes(const T& record) const {
        const ByteArray written = facade->Serialize(record);
        return std::string(written.begin(), written.end());
    }
    template <typename T>
    T Read(const std::string& body) const {
        return facade->Deserialize<T>(
            std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    }
};

/// One honest player: signs in, then sends a batch and syncs, over and over.
struct Player {
    std::string token;
    std::string userId;
    // Also the source of the next batch id, so it may grow only on an acknowledged batch.
    std::int64_t batches = 0;  // acknowledged
    std::vector<double> batchMs;
    std::vector<double> syncMs;
    int failures = 0;
};

// Fills in the token and user id only on a 200 answer. After a failure the user id stays empty,
// which later marks the player as having nothing to look up in storage.
bool SignIn(httplib::Client& client, const Facade& wire, int index, Player& player) {
    LoginRequest login;
    login.LoginId = LoginIdOf(index);
    auto answer = client.Post("/login", wire.Bytes(login), "application/octet-stream");
    if (!answer || answer->status != 200) {
        return false;
    }
    const LoginResponse response = wire.Read<LoginResponse>(answer->body);
    player.token = response.SessionToken;
    player.userId = response.UserId;
    return true;
}

/// One batch and one sync; their round trips go to the player's lists.
void Round(httplib::Client& client, const Facade& wire, Player& player) {
    CommandBatchRequest batch;
    // Ids run 1, 2, 3 and so on for each player. The count moves only on acceptance, so a batch
    // that failed is rebuilt with the same id and the same items.
    batch.BatchId = player.batches + 1;
    // Cycles through 100 names, so batches 1 and 101 both report progress on load-1.
    const std::string name = "load-" + std::to_string(batch.BatchId % 100);
    batch.Items.push_back({{}, std::make_shared<Cmd_UpdateAchievementProgress>(name, 1)});
    // Two items per batch; the storage check at the end relies on that number.
    batch.Items.push_back({{}, std::make_shared<Cmd_StartSession>()});
    const httplib::Headers auth = {{"Authorization", "Bearer " + player.token}};
    // Starts before the request is serialised and is read after the answer is decoded, so the
    // batch time includes both. The sync time covers the request alone, as its body is not
    // decoded.
    auto sent = Clock::now();
    auto answer = client.Post("/commands", auth, wire.Bytes(batch), "application/octet-stream");
    if (answer && answer->status == 200 && wire.Read<CommandBatchResponse>(answer->body).Accepted) {
        player.batchMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
        ++player.batches;
    } else {
        ++player.failures;  // sent again with the same id next round: applied at most once
    }
    // The sync is sent whether or not the batch was accepted, so one round can add two failures.
    sent = Clock::now();
    auto synced = client.Get("/sync", auth);
    if (synced && synced->status == 200) {
        player.syncMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - sent).count());
    } else {
        ++player.failures;
    }
}

std::unique_ptr<httplib::Client> ClientFrom(int port, const std::string& address) {
    auto client = std::make_unique<httplib::Client>("127.0.0.1", port);
    // Sets the source address of the client's connections, which is how each player gets an
    // address of its own.
    client->set_interface(address.c_str());
    // A request whose answer stalls for 30 s returns as failed, so a thread cannot wait on it
    // forever.
    client->set_read_timeout(30, 0);
    client->set_keep_alive(true);
    return client;
}

/// The hostile kinds: what each of `count` connections does at once and every 100 ms.
struct Flood {
    std::string name;
    // Connections driven by a single thread, or, with viaHttp, the number of threads with a client
    // each.
    int count;
    // The table below fills these members by position, so their order matters. Both functions are
    // left empty for a viaHttp flood, whose branch does not call them.
    std::function<void(Raw&, int)> open;
    std::function<void(Raw&)> keep;
    // Each pass replaces every connection and calls open again, and keep is not used.
    bool reconnects = false;
    bool viaHttp = false;  // sign-in floods: whole requests as fast as they are answered
};

void BM_MetaServerLoad(benchmark::State& state) {
    const int clients = Setting("ORVO_META_LOAD_CLIENTS", 200);
    const int seconds = Setting("ORVO_META_LOAD_SECONDS", 5);
    // The process id in the name keeps two runs at the same time out of each other's database.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("orvo-meta-load-" + std::to_string(getpid()));
    const Facade wire;

    for (auto _ : state) {
        // Starts from an empty database, since the batch ids begin at 1 again and the final counts
        // must hold this iteration's batches only.
        std::filesystem::remove_all(data);
        ServicesServer::Options options;
        // No fixed port is asked for; the clients use the one that Start returns.
        options.port = 0;
        options.echoPort = -1;
        options.contentFolder = Content::DefaultRoot();
        options.limits.workers = 12;
        options.meta = MetaServerOptions{};
        options.meta->dataFolder = data;
        options.meta->loginPerMinute = 120;
        // Sized in full before any thread starts, so the references the threads hold into it stay
        // valid.
        std::vector<Player> players(static_cast<std::size_t>(clients));
        std::size_t groups = 0;
        double requestsPerSecond = 0;
        {
            ServicesServer server(options);
            const int port = server.Start();

            // All at once: every client signs in, then goes round until the time is up.
            std::atomic<int> signedIn{0};
            std::atomic<bool> go{false};
            std::vector<std::thread> threads;
            // A plain variable shared with the threads: it is written before go is set and read
            // only after a thread has seen go, and that order makes the access well defined.
            Clock::time_point start;
            for (int c = 0; c < clients; ++c) {
                threads.emplace_back([&, c] {
                    auto client = ClientFrom(port, AddressOf(c));
                    Player& player = players[static_cast<std::size_t>(c)];
                    // A client that cannot sign in leaves here with one failure and no batches,
                    // and is not counted in signedIn.
                    if (!SignIn(*client, wire, c, player)) {
                        ++player.failures;
                        return;
                    }
                    ++signedIn;
                    while (!go) {
                        std::this_thread::sleep_for(1ms);
                    }
                    // The deadline is the same for all clients. A round begun just before it still
                    // runs to its end.
                    const auto until = start + std::chrono::seconds(seconds);
                    while (Clock::now() < until) {
                        Round(*client, wire, player);
                    }
                });
            }
            const auto signInStart = Clock::now();
            // Waits for everyone, but 60 s at most. If a sign-in has failed the count cannot reach
            // the total, so the load starts at that limit with the clients that got in.
            while (signedIn < clients && Clock::now() - signInStart < 60s) {
                std::this_thread::sleep_for(1ms);
            }
            const double signInSeconds = std::chrono::duration<double>(Clock::now() - signInStart).count();
            start = Clock::now();
            go = true;
            for (std::thread& thread : threads) {
                thread.join();
            }
            // Measured up to the last join and not taken as the nominal duration, because the
            // rounds that overrun the deadline are counted in the totals too.
            const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
            std::vector<double> batchMs;
            std::vector<double> syncMs;
            int failures = 0;
            for (const Player& player : players) {
                batchMs.insert(batchMs.end(), player.batchMs.begin(), player.batchMs.end());
                syncMs.insert(syncMs.end(), player.syncMs.begin(), player.syncMs.end());
                failures += player.failures;
            }
            // Only successful requests have a time in the lists, so failures do not raise the
            // rate.
            requestsPerSecond = static_cast<double>(batchMs.size() + syncMs.size()) / elapsed;
            // Read before the floods begin, so that their batches stay out of batches_per_commit.
            // With 300 batches in 100 groups that counter is 3.
            groups = server.Meta()->CommitGroups();
            state.counters["clients"] = clients;
            state.counters["sign_in_s"] = signInSeconds;
            state.counters["requests_per_s"] = requestsPerSecond;
            state.counters["batches_per_s"] = static_cast<double>(batchMs.size()) / elapsed;
            state.counters["batch_p50_ms"] = Percentile(batchMs, 0.50);
            state.counters["batch_p99_ms"] = Percentile(batchMs, 0.99);
            state.counters["sync_p50_ms"] = Percentile(syncMs, 0.50);
            state.counters["sync_p99_ms"] = Percentile(syncMs, 0.99);
            state.counters["failed"] = failures;
            state.counters["batches_per_commit"] =
                groups > 0 ? static_cast<double>(batchMs.size()) / static_cast<double>(groups) : 0;

            // The honest client beside each flood.
            Player honest;
            auto honestClient = ClientFrom(port, "127.0.0.1");
            // An index past those of the load clients, which end at clients - 1, gives this player
            // an account of its own. It is not in the players list, so the storage check leaves it
            // out.
            SignIn(*honestClient, wire, clients + 1, honest);
            honest.batches = 0;
            // 65,536 bytes, which is the hexadecimal chunk size 10000 announced in front of it;
            // the two must change together.
            const std::string bigChunk(64 * 1024, 'x');
            const std::vector<Flood> floods = {
                {"oversized_chunked", 200,
                 [&](Raw& r, int) {
                     r.Send("POST /commands HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n");
                 },
                 [&](Raw& r) { r.Send("10000\r\n" + bigChunk + "\r\n"); }},
                {"trickled_body", 600,
                 [](Raw& r, int) {
                     // Announces 900,000 bytes while keep adds one about every 100 ms, so the body
                     // would take some 25 hours to complete.
                     r.Send("POST /commands HTTP/1.1\r\nHost: x\r\nContent-Length: 900000\r\n\r\n");
                 },
                 [](Raw& r) { r.Send("x"); }},
                {"idle", 600, [](Raw&, int) {}, [](Raw&) {}},
                {"slow_reading", 600,
                 [&](Raw& r, int) {
                     std::string many;
                     for (int i = 0; i < 40; ++i) {
                         many += "GET /content/catalog.json HTTP/1.1\r\nHost: x\r\n\r\n";
                     }
                     // Forty answers are asked for and none is read, so they back up behind the
                     // small receive buffer.
                     r.Send(many);
                 },
                 [](Raw&) {}},
                {"pipelining", 600,
                 [](Raw& r, int) {
                     std::string many;
                     for (int i = 0; i < 100; ++i) {
                         many += "GET /live HTTP/1.1\r\nHost: x\r\n\r\n";
                     }
                     r.Send(many);
                 },
                 [](Raw& r) { r.Drain(); }},
                {"reconnecting", 600, [](Raw& r, int) { r.Send("GET /live HTTP/1.1\r\nHost: x\r\n\r\n"); },
                 [](Raw&) {}, true},
                {"sign_in_flood", 60, {}, {}, false, true},
            };
            for (const Flood& flood : floods) {
                // Declared anew for each flood, and outlives its threads because they are joined
                // before the loop body ends.
                std::atomic<bool> over{false};
                std::vector<std::thread> attackers;
                if (flood.viaHttp) {
                    for (int a = 0; a < flood.count; ++a) {
                        attackers.emplace_back([&, a] {
                            auto client = ClientFrom(port, "127.0.0." + std::to_string(100 + a % 10));
                            int n = 0;
                            while (!over) {
                                LoginRequest login;
                                // Each thread cycles through 1,000 ids of its own: thread 0 uses
                                // 100000 to 100999, thread 1 starts at 101000.
                                login.LoginId = LoginIdOf(100000 + a * 1000 + (n++ % 1000));
                                client->Post("/login", wire.Bytes(login), "application/octet-stream");
                                client->Post("/resolveUser", wire.Bytes(ResolveUserRequest{login.LoginId}),
                                             "application/octet-stream");
                            }
                        });
                    }
                } else {
                    attackers.emplace_back([&] {
                        std::vector<std::unique_ptr<Raw>> raws;
                        auto address = [](int i) { return "127.0.0." + std::to_string(100 + i % 10); };
                        // The flag is checked while opening too, so a flood that is slow to
                        // connect can still be ended on time.
                        for (int i = 0; i < flood.count && !over; ++i) {
                            raws.push_back(std::make_unique<Raw>(port, address(i)));
                            flood.open(*raws.back(), i);
                        }
                        while (!over) {
                            for (std::size_t i = 0; i < raws.size() && !over; ++i) {
                                if (flood.reconnects) {
                                    // The new connection is made before the assignment closes the
                                    // old one, so the two exist side by side for a moment.
                                    raws[i] = std::make_unique<Raw>(port, address(static_cast<int>(i)));
                                    flood.open(*raws[i], static_cast<int>(i));
                                } else {
                                    flood.keep(*raws[i]);
                                }
                            }
                            std::this_thread::sleep_for(100ms);
                        }
                    });
                }
                // Gives the flood half a second to build up before timing starts.
                std::this_thread::sleep_for(500ms);
                // Clears only the times. The batch count goes on from flood to flood because the
                // ids must keep rising, and the failures add up to one total for all floods.
                honest.batchMs.clear();
                honest.syncMs.clear();
                const auto until = Clock::now() + 3s;
                while (Clock::now() < until) {
                    Round(*honestClient, wire, honest);
                    // With this pause there are at most 150 rounds in 3 s, so the 99th percentile
                    // is roughly the third slowest of them.
                    std::this_thread::sleep_for(20ms);
                }
                // Must come before the joins, as the flood threads loop until they see it.
                over = true;
                for (std::thread& attacker : attackers) {
                    attacker.join();
                }
                state.counters[flood.name + "_batch_p50_ms"] = Percentile(honest.batchMs, 0.50);
                state.counters[flood.name + "_batch_p99_ms"] = Percentile(honest.batchMs, 0.99);
                state.counters[flood.name + "_sync_p50_ms"] = Percentile(honest.syncMs, 0.50);
                state.counters[flood.name + "_sync_p99_ms"] = Percentile(honest.syncMs, 0.99);
                std::this_thread::sleep_for(1s);  // the flood's connections close
            }
            state.counters["honest_failed"] = honest.failures;
            server.Stop();
        }
        // After the server has stopped: what is on disk, read by a storage of its own.
        MetaStorage storage(data);
        int lost = 0;
        int doubled = 0;
        for (const Player& player : players) {
            if (player.userId.empty()) {
                continue;
            }
            const auto [batches, items] = storage.CountBatches(player.userId);
            // Counts players and not batches: one with 50 acknowledged batches and 49 stored adds
            // 1, and so does one with 10 stored.
            lost += batches < player.batches ? 1 : 0;
            // For 50 acknowledged batches, 51 stored batches or more than 100 items for 50 stored
            // ones mark the player.
            doubled += batches > player.batches || items > 2 * batches ? 1 : 0;
        }
        state.counters["players_missing_batches"] = lost;
        state.counters["players_doubled"] = doubled;
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MetaServerLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace orvo
