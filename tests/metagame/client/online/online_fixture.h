// An online session against a meta-game server on loopback, over the small fixture configuration.
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/platform/temp_folder.h"
#include "foundation/http/http_transport.h"
#include "foundation/platform/platform_session.h"
#include "metagame/client/online/metagame_session_online.h"
#include "metagame/fixture/meta_fixture.h"
#include "services/services_server.h"

namespace orvo::test {

/// The platform's achievements as last reported.
class RecordingAchievements final : public IPlatformAchievements {
public:
    bool IsAchievementUnlocked(const std::string& id) override {
        auto found = progress.find(id);
        // An id counts as unlocked from a value of 100 up, so 99 is still locked. An id never
        // reported is locked too, and looking it up with find adds no entry to the map.
        return found != progress.end() && found->second >= 100;
    }
    void UpdateAchievementProgress(const std::string& id, std::int32_t value) override {
        progress[id] = value;
    }
    void ResetAllProgress() override { progress.clear(); }
    std::map<std::string, std::int32_t> progress;
};

/// A platform whose login id is fixed.
class FixedIdPlatform final : public IPlatformSession, public IPlatformOnlineIdentity {
public:
    explicit FixedIdPlatform(std::string id) : _id(std::move(id)) {}
    std::string GetUniqueOnlineId() override { return _id; }
    std::string GetPlatformProfileId() override { return _id; }
    // The platform is its own identity, so the reference returned here is good for as long as the
    // platform object itself.
    IPlatformOnlineIdentity& OnlineIdentity() override { return *this; }
    IPlatformAchievements& Achievements() override { return _achievements; }
    IPlatformVirtualKeyboard& VirtualKeyboard() override { return _keyboard; }

private:
    std::string _id;
    RecordingAchievements _achievements;
    PlatformVirtualKeyboardGeneric _keyboard;
};

/// The server's copy of a player's data, read past the client with the session's token.
inline UserData ReadServerData(int port, const std::string& token, const ISerializationFacade& serializer) {
    // The request blocks the calling thread and runs no frames, so the client under test stays
    // where it was while the server's data is read.
    httplib::Client http("127.0.0.1", port);
    auto result = http.Get("/sync", {{"Authorization", "Bearer " + token}});
    if (!result || result->status != 200) {
        // ADD_FAILURE marks the test as failed but lets it run on, so the caller goes on with a
        // default UserData.
        ADD_FAILURE() << "the server did not answer the sync";
        return {};
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(result->body.data());
    return serializer.Deserialize<UserData>(std::span<const std::uint8_t>(bytes, result->body.size()));
}

class OnlineSessionTest : public ::testing::Test {
protected:
    static constexpr const char* kLoginId = "4b3c9a10-2f7e-4c1d-9a55-1e2f3a4b5c6d";

    OnlineSessionTest() {
        // Both members are built before this body runs, so the virtual clock and its scheduler are
        // in place before a test starts a session.
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
    }
    ~OnlineSessionTest() override {
        // Cleared in the destructor's body, while both members still exist, so neither main
        // pointer is left on a destroyed object.
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    void SetUp() override {
        // The time is set before the server starts, because the server's clock reads `ticks`.
        ticks = MetaFixtureStart().ticks;
        StartServer(0);
    }
    void TearDown() override {
        // The session goes before the server it talks to. The handle is empty if no session was
        // started, and a test may have disposed it already, so Dispose can run a second time here.
        if (session.handle) {
            session.handle->Dispose();
        }
        server.reset();
    }

    // Port 0 lets the system pick a free port, and Start returns the one in use. A test that
    // restarts the server passes the earlier port, so a running session finds it at the same
    // address, over the same data folder.
    void StartServer(int port) {
        ServicesServer::Options options;
        options.port = port;
        options.echoPort = 0;
        MetaServerOptions meta;
        meta.dataFolder = folder.Path() / "server";
        meta.configs = configs;
        meta.outdatedBuildTags = {"old-build"};
        // The server's time moves only when a test changes `ticks`; pumping frames leaves it
        // alone. The value is atomic because the server answers on another thread while the test
        // thread waits for it.
        meta.clock = [this] { return DateTime{ticks.load(), DateTimeKind::Utc}; };
        options.meta = meta;
        server = std::make_unique<ServicesServer>(options);
        this->port = server->Start();
    }
    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port); }

    /// Moves frames of `frameSeconds` of the clock on, about a millisecond of real time each, until `done` or
    /// `seconds` of real time.
    void Pump(const std::function<bool()>& done, double seconds = 10, double frameSeconds = 1.0 / 60) {
        // The limit is real time while the frames move the virtual clock. Running out of time is
        // not reported, so callers check the outcome themselves. With `frameSeconds` at 0, network
        // replies still come in but the clock stands still.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            HttpTransport::Main().WaitForActivity(1);
            clock.BeginFrame(frameSeconds);
            scheduler.RunFrameStart();
            scheduler.RunEndOfFrame();
        }
    }
    void PumpFor(double seconds) {
        Pump([] { return false; }, seconds);
    }
    template <typename T>
    T RunUntilDone(Task<T> task, double seconds = 15) {
        // The task is driven by frames from this thread, so blocking on it instead would leave it
        // without the scheduler it runs on.
        Pump([&] { return task.IsCompleted(); }, seconds);
        EXPECT_TRUE(task.IsCompleted());
        if constexpr (!std::is_void_v<T>) {
            return std::move(task.Result());
        } else {
            // Even without a value the result is asked for, since that is what rethrows the
            // exception of a failed task.
            task.Result();
        }
    }

    OnlineSessionOptions Options() {
        OnlineSessionOptions options;
        options.baseUrl = BaseUrl();
        options.buildTag = "test-build";
        options.configCacheFolder = folder.Path() / "Config";
        options.backEnd = backEnd;
        options.analyticsSink = sink;
        options.analyticsId = "analytics-test-id";
        options.qosPort = server ? server->EchoPort() : 0;
        // One retry after a short delay lets a request to a stopped server fail well within the
        // pump limits.
        options.sessionProtocol.retries = 1;
        options.sessionProtocol.retryDelaySeconds = 0.05;
        return options;
    }
    // The callbacks write into the fixture, so `statuses` and `reboots` add up over all sessions
    // of a test; one that starts a second session clears `statuses` first.
    OnlineSession Start(OnlineSessionOptions options) {
        return RunUntilDone(
            MetagameSessionOnline::Create([this](const std::string& s) { statuses.push_back(s); }, platform,
                                          [this] { ++reboots; }, std::move(options)));
    }
    void StartSession() { session = Start(Options()); }

    /// The server's copy of the player's data, read past the client.
    UserData ServerData() { return ReadServerData(port, session.sessionProtocol->Token(), *serializer); }

    /// What the server runs with, and so what the client downloads.
    std::shared_ptr<const IConfigSource> configs = MetaFixtureConfigs();
    // The order of the members matters: the scheduler takes the clock's address, and the session
    // comes last so that it is destroyed before the platform it refers to.
    Clock clock{Clock::Mode::Virtual};
    Scheduler scheduler{&clock};
    orvo::testing::TempFolder folder;
    std::atomic<std::int64_t> ticks{0};
    std::unique_ptr<ServicesServer> server;
    int port = 0;
    FixedIdPlatform platform{kLoginId};
    std::shared_ptr<HostedBackEndFake> backEnd = std::make_shared<HostedBackEndFake>();
    std::shared_ptr<RecordingAnalyticsSink> sink = std::make_shared<RecordingAnalyticsSink>();
    std::shared_ptr<ISerializationFacade> serializer = SerializationFacade::Create();
    std::vector<std::string> statuses;
    int reboots = 0;
    OnlineSession session;
};

}  // namespace orvo::test
