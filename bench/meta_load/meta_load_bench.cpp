// The meta-game server on loopback under 1,000 simulated clients: each signs in and sends 20 command
// batches of two commands. Counts what arrived (no command lost or applied twice) and reports batches per
// second and the batch round trip's p50 and p99. ORVO_META_LOAD_CLIENTS and ORVO_META_LOAD_THREADS scale it;
// the configuration is the built content's (ORVO_CONTENT).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/content/content.h"
#include "metagame/model/commands/commands.h"
#include "metagame/wire/meta_messages.h"
#include "services/services_server.h"

namespace orvo {
namespace {

constexpr int kBatchesPerClient = 20;

int Setting(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::max(1, std::atoi(value)) : fallback;
}

std::string LoginIdOf(int client) {
    char id[37];
    std::snprintf(id, sizeof id, "%08x-0000-4000-8000-%012x", 0x10ad0000u + static_cast<unsigned>(client),
                  static_cast<unsigned>(client));
    return id;
}

void BM_MetaServerLoad(benchmark::State& state) {
    const int clients = Setting("ORVO_META_LOAD_CLIENTS", 1000);
    const int threads = Setting("ORVO_META_LOAD_THREADS", 32);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("orvo-meta-load-" + std::to_string(getpid()));
    auto facade = SerializationFacade::Create();
    auto bytes = [&](const auto& record) {
        const ByteArray written = facade->Serialize(record);
        return std::string(written.begin(), written.end());
    };
    auto read = [&]<typename T>(const std::string& body, T&&) {
        return facade->Deserialize<std::decay_t<T>>(
            std::span(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
    };

    for (auto _ : state) {
        std::filesystem::remove_all(data);
        ServicesServer::Options options;
        options.port = 0;
        options.echoPort = -1;
        options.contentFolder = Content::DefaultRoot();
        options.meta = MetaServerOptions{};
        options.meta->dataFolder = data;
        ServicesServer server(options);
        const int port = server.Start();

        std::vector<std::string> tokens(clients);
        std::vector<std::string> users(clients);
        std::vector<double> latencies;
        std::mutex latencyMutex;
        std::atomic<int> failures{0};
        std::atomic<int> resent{0};
        auto forEachClient = [&](auto&& work) {
            std::vector<std::thread> pool;
            for (int t = 0; t < threads; ++t) {
                pool.emplace_back([&, t] {
                    httplib::Client client("127.0.0.1", port);
                    client.set_read_timeout(30, 0);
                    work(client, t);
                });
            }
            for (std::thread& thread : pool) {
                thread.join();
            }
        };

        const auto signInStart = std::chrono::steady_clock::now();
        forEachClient([&](httplib::Client& client, int t) {
            for (int c = t; c < clients; c += threads) {
                LoginRequest login;
                login.LoginId = LoginIdOf(c);
                auto answer = client.Post("/login", bytes(login), "application/octet-stream");
                if (!answer || answer->status != 200) {
                    ++failures;
                    continue;
                }
                const LoginResponse response = read(answer->body, LoginResponse{});
                tokens[c] = response.SessionToken;
                users[c] = response.UserId;
            }
        });
        const double signInSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - signInStart).count();

        const auto batchStart = std::chrono::steady_clock::now();
        forEachClient([&](httplib::Client& client, int t) {
            std::vector<double> mine;
            // Round by round, so every client has a batch in the server's queue at about the same time.
            for (int round = 1; round <= kBatchesPerClient; ++round) {
                for (int c = t; c < clients; c += threads) {
                    CommandBatchRequest batch;
                    batch.BatchId = round;
                    const std::string name = "load-" + std::to_string(round);
                    batch.Items.push_back(
                        {{}, std::make_shared<Cmd_UpdateAchievementProgress>(name + "-a", 1)});
                    batch.Items.push_back(
                        {{}, std::make_shared<Cmd_UpdateAchievementProgress>(name + "-b", 1)});
                    const httplib::Headers auth = {{"Authorization", "Bearer " + tokens[c]}};
                    for (int attempt = 0; attempt < 3; ++attempt) {
                        const auto sent = std::chrono::steady_clock::now();
                        auto answer =
                            client.Post("/commands", auth, bytes(batch), "application/octet-stream");
                        if (answer && answer->status == 200 &&
                            read(answer->body, CommandBatchResponse{}).Accepted) {
                            mine.push_back(std::chrono::duration<double, std::milli>(
                                               std::chrono::steady_clock::now() - sent)
                                               .count());
                            break;
                        }
                        // A lost answer: the same batch again, which the server applies at most once.
                        ++resent;
                        if (attempt == 2) {
                            ++failures;
                        }
                    }
                }
            }
            std::lock_guard<std::mutex> lock(latencyMutex);
            latencies.insert(latencies.end(), mine.begin(), mine.end());
        });
        const double batchSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - batchStart).count();

        // What arrived: 20 batches and 40 commands per client, each achievement once.
        int lost = 0;
        int doubled = 0;
        for (int c = 0; c < clients; ++c) {
            const auto [batches, items] = server.Meta()->Storage().CountBatches(users[c]);
            lost += batches < kBatchesPerClient ? 1 : 0;
            doubled += items > 2 * kBatchesPerClient ? 1 : 0;
            httplib::Client client("127.0.0.1", port);
            auto synced = client.Get("/sync", {{"Authorization", "Bearer " + tokens[c]}});
            const UserData user =
                synced && synced->status == 200 ? read(synced->body, UserData{}) : UserData{};
            if (user.AchievementsData.size() != 2 * kBatchesPerClient) {
                ++lost;
            }
        }
        std::sort(latencies.begin(), latencies.end());
        auto percentile = [&](double p) {
            return latencies.empty() ? 0.0 : latencies[static_cast<std::size_t>(p * (latencies.size() - 1))];
        };
        state.counters["clients"] = clients;
        state.counters["batches_per_s"] = latencies.size() / batchSeconds;
        state.counters["commands_per_s"] = 2 * latencies.size() / batchSeconds;
        state.counters["p50_ms"] = percentile(0.50);
        state.counters["p99_ms"] = percentile(0.99);
        state.counters["sign_ins_per_s"] = clients / signInSeconds;
        state.counters["lost"] = lost;
        state.counters["doubled"] = doubled;
        state.counters["failed"] = failures.load();
        state.counters["resent"] = resent.load();
        server.Stop();
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_MetaServerLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace orvo
