// What happens to an online session over time: the regions are pinged, the token is renewed, the player
// leaves the game in the background, watches an advert, unlocks an achievement, or quits mid sign-in.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include "engine/core/routine.h"
#include "metagame/client/online/online_fixture.h"
#include "metagame/client/trackers/trackers.h"
#include "services/meta/udp_echo.h"

namespace orvo::test {
namespace {

/// A TCP port that takes connections and never answers.
class SilentListener {
public:
    SilentListener() {
        _socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(_socket, 8);
        socklen_t length = sizeof address;
        ::getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        _port = ntohs(address.sin_port);
    }
    ~SilentListener() { ::close(_socket); }
    int Port() const { return _port; }

private:
    int _socket = -1;
    int _port = 0;
};

/// A UDP port on `host` that reads pings and never answers.
class SilentPingServer {
public:
    SilentPingServer(const char* host, int port) {
        _socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        ::inet_pton(AF_INET, host, &address.sin_addr);
        bound = ::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~SilentPingServer() { ::close(_socket); }
    bool bound = false;

private:
    int _socket = -1;
};

Task<> Compose(std::function<void(const std::string&)> status, IPlatformSession* platform,
               OnlineSessionOptions options, bool* composed) {
    OnlineSession session = co_await MetagameSessionOnline::Create(std::move(status), *platform, {}, options);
    *composed = true;
    session.handle->Dispose();
}

using SessionLifetimeTest = OnlineSessionTest;

TEST_F(SessionLifetimeTest, QosMeasuresTheRegionsThatAnswerTheirPing) {
    UdpEcho echo("127.0.0.1", 0);
    SilentPingServer silent("127.0.0.3", echo.Port());
    ASSERT_TRUE(silent.bound);
    QosSamplerPlayFab sampler({{"near", "localhost"},
                               {"silent", "127.0.0.3"},
                               {"nobody", "127.0.0.2"},
                               {"unnamed", "qos.example.com"},
                               {"near-again", "127.0.0.1"}},
                              echo.Port(), 300);
    const auto started = std::chrono::steady_clock::now();
    const std::vector<QosMeasurement> measured = RunUntilDone(sampler.Measure());
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[0].Region, "near");
    EXPECT_EQ(measured[1].Region, "near-again");
    for (const QosMeasurement& m : measured) {
        EXPECT_GE(m.Latency, 0);
        EXPECT_LT(m.Latency, 300);
    }
    // The silent region was waited for until the time-out, and no longer.
    EXPECT_GE(took, std::chrono::milliseconds(300));
    EXPECT_LT(took, std::chrono::milliseconds(2500));
    EXPECT_TRUE(RunUntilDone(QosSamplerPlayFab({}).Measure()).empty());
    // A measurement whose sampler is gone meanwhile runs to its end on its own.
    Task<std::vector<QosMeasurement>> orphan;
    {
        QosSamplerPlayFab gone({{"silent", "127.0.0.3"}}, echo.Port(), 100);
        orphan = gone.Measure();
    }
    EXPECT_TRUE(RunUntilDone(std::move(orphan)).empty());
}

TEST_F(SessionLifetimeTest, ARenewedTokenIsUsedFromItsReplyOnAndTheOldOneFadesOut) {
    StartSession();
    const std::string first = session.sessionProtocol->Token();
    auto status = [this](const std::string& token) {
        httplib::Client http("127.0.0.1", port);
        auto result = http.Get("/sync", {{"Authorization", "Bearer " + token}});
        return result ? result->status : 0;
    };
    RunUntilDone(session.dataModel->SyncUserData());
    EXPECT_EQ(session.sessionProtocol->Token(), first);  // young: no renewal

    ticks += 13LL * 3600 * DateTime::kTicksPerSecond;  // past half of the 24 h
    RunUntilDone(session.dataModel->SyncUserData());
    const std::string renewed = session.sessionProtocol->Token();
    EXPECT_NE(renewed, first);
    EXPECT_EQ(renewed.size(), 64u);
    EXPECT_EQ(status(first), 200);  // requests already under way still get through
    ticks += 6LL * 60 * DateTime::kTicksPerSecond;
    EXPECT_EQ(status(first), 401);
    EXPECT_EQ(status(renewed), 200);

    // The session, and so its batches, stays the same: an operation still arrives once.
    ticks += 12LL * 3600 * DateTime::kTicksPerSecond;  // past the first token's whole lifetime
    ASSERT_TRUE(session.dataModel->Ops().SetPlayerName("Renewed"));
    Pump([&] { return ServerData().ProfileData.UserName == "Renewed"; });
    EXPECT_EQ(ServerData().ProfileData.UserName, "Renewed");
    EXPECT_EQ(status(first), 401);
}

TEST_F(SessionLifetimeTest, AdvertsInactivityAndAchievementsOfAnOnlineSession) {
    auto pauses = std::make_shared<Subject<bool>>();
    double seconds = 0;
    OnlineSessionOptions options = Options();
    options.appFlow = std::make_shared<AppFlowObservable>(pauses->AsObservable());
    options.inactivityClock = [&] { return seconds; };
    session = Start(options);
    GameDataModel& model = *session.dataModel;

    // A rewarded advert: asked for, started and finished as rewarded, in that order, for its placement.
    std::vector<std::string> adverts;
    std::shared_ptr<AdProviderMock> ads = model.RewardedAds();
    ASSERT_NE(ads, nullptr);
    Disposable tried = ads->TryShowAdObservable().AsObservable().Subscribe(
        [&](const std::string& id) { adverts.push_back("try " + id); });
    Disposable started = ads->StartShowAdObservable().AsObservable().Subscribe(
        [&](const std::string& id) { adverts.push_back("start " + id); });
    Disposable finished = ads->FinishShowAdObservable().AsObservable().Subscribe(
        [&](const std::pair<std::string, AdShowResult>& end) {
            adverts.push_back("finish " + end.first + (end.second == AdShowResult::Rewarded ? " rewarded" : ""));
        });
    ads->ShowAd("ad_chest");
    EXPECT_EQ(adverts, (std::vector<std::string>{"try ad_chest", "start ad_chest", "finish ad_chest rewarded"}));

    // Ten minutes in the background (InactivityMS 600,000) reboot; a shorter pause does not.
    auto background = [&](double pause) {
        pauses->OnNext(true);
        seconds += pause;
        pauses->OnNext(false);
    };
    background(599);
    EXPECT_EQ(reboots, 0);
    background(601);
    EXPECT_EQ(reboots, 1);

    // An achievement unlocked in the model reaches the platform and the server.
    AchievementProgressionTrackingViaDataModel achievements(model);
    EXPECT_TRUE(achievements.UpdateAchievementProgress("ach_goals", 100));
    EXPECT_TRUE(platform.Achievements().IsAchievementUnlocked("ach_goals"));
    const UserData mine = model.Current()->GetUserData();
    Pump([&] { return ServerData().AchievementsData == mine.AchievementsData; });
    EXPECT_EQ(ServerData().AchievementsData, mine.AchievementsData);

    session.handle->Dispose();  // the tracker stops with the session
    background(1000);
    EXPECT_EQ(reboots, 1);
}

TEST_F(SessionLifetimeTest, QuittingDuringSignInStopsTheCompositionAndLeavesNothingRunning) {
    SilentListener silent;
    TaskCompletionSource<DataCollectionPopupResults> neverAnswered;
    struct Case {
        const char* name;
        std::function<OnlineSessionOptions()> options;
    };
    const Case cases[] = {
        {"the server never answers",
         [&] {
             OnlineSessionOptions options = Options();
             options.baseUrl = "http://127.0.0.1:" + std::to_string(silent.Port());
             return options;
         }},
        {"the consent popup is still open",
         [&] {
             OnlineSessionOptions options = Options();
             options.consentPopup = [&] { return neverAnswered.GetTask(); };
             return options;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        statuses.clear();
        bool composed = false;
        {
            RoutineSet routines;
            Routine composing = routines.Start(Compose({}, &platform, c.options(), &composed));
            PumpFor(0.3);
            ASSERT_TRUE(composing.IsRunning());
        }  // the application quits: its routines stop
        PumpFor(0.2);
        EXPECT_FALSE(composed);
        EXPECT_EQ(HttpTransport::Main().InFlight(), 0u);
    }
}

}  // namespace
}  // namespace orvo::test
