// The boot against orvo-services on loopback: the environment list and the build tag's file from the
// services, the online session with its status keys in order, and, with the services stopped, the
// connection screen whose button retries once they are back.
#include "boot/boot.h"
#include "boot/boot_localization.h"
#include "boot/session_factory.h"
#include "boot_fakes.h"
#include "loopback_services.h"
#include "foundation/http/http_transport.h"
#include "metagame/client/data_model/data_model.h"
#include "support/null_asset_facade.h"

namespace orvo::test {
namespace {

class BootOnlineTest : public FrameFixture {
protected:
    void StartServices() { server = StartLoopbackServices(folder.Path() / "server", port); }

    std::unique_ptr<Boot> MakeBoot() {
        BootServices services;
        services.loading = &loading;
        services.errorView = &view;
        services.assets = &assets;
        services.frontEnd = &frontEnd;
        services.useCommandLine = false;
        services.appVersion = "1.4.2";
        services.localization = std::make_shared<KeyTexts>();
        OnlineSessionOptions online = LoopbackOnlineOptions(folder.Path());
        online.sessionProtocol.retries = 1;
        online.sessionProtocol.retryDelaySeconds = 0.05;
        services.sessions = std::make_shared<MetagameSessionFactory>(OfflineSessionOptions{}, online);
        services.loadEnvironments = LoopbackEnvironments(&port);
        return std::make_unique<Boot>(std::move(services));
    }

    /// Frames with the transport given time to answer, until `done` or `seconds` of real time.
    bool Pump(const std::function<bool()>& done, double seconds = 20) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            HttpTransport::Main().WaitForActivity(1);
            Frame(1.0 / 30);
        }
        return done();
    }

    class KeyTexts final : public IBootLocalization {
    public:
        void SetLocale(const std::string&) override {}
        void BindToLocaleUpdates() override {}
        std::string GetString(const std::string& key) const override { return key; }
    };

    FakeLoading loading;
    FakeErrorView view;
    testsupport::NullAssetFacade assets;
    RecordingFrontEnd frontEnd;
    std::unique_ptr<ServicesServer> server;
    int port = 0;
};

TEST_F(BootOnlineTest, TheOnlineBootStepsThroughItsStatusKeysInOrder) {
    StartServices();
    auto boot = MakeBoot();
    boot->Start();
    ASSERT_TRUE(Pump([&] { return boot->State() == BootState::Running || view.shown; })) << view.message;
    ASSERT_EQ(boot->State(), BootState::Running) << view.message;
    EXPECT_EQ(boot->Options()->Environment.Name, "Local");
    EXPECT_EQ(loading.keys,
              (std::vector<std::string>{"Boot/FindingEnvs", "Boot/FindingUser", "Boot/PlayfabLogin",
                                        "Boot/LoggingIn", "Boot/UpdateConfigs", "Boot/StartingSession",
                                        "Boot/AllDone", "Boot/PreparingShaders"}));
    EXPECT_EQ(boot->DataModel()->EnvironmentName(), "Local");
    EXPECT_EQ(frontEnd.storageUrl, boot->Options()->Environment.StorageBaseUrl);
    boot.reset();
}

TEST_F(BootOnlineTest, WithTheServicesStoppedTheConnectionScreenShowsAndItsButtonRetries) {
    StartServices();
    server.reset();  // the port is known and nothing answers on it
    auto boot = MakeBoot();
    boot->Start();
    ASSERT_TRUE(Pump([&] { return view.shown; }));
    EXPECT_EQ(view.message, "ErrorMessage/Connection");
    StartServices();
    view.Click();
    ASSERT_TRUE(Pump([&] { return boot->State() == BootState::Running || view.shown; })) << view.message;
    EXPECT_EQ(boot->State(), BootState::Running);
}

}  // namespace
}  // namespace orvo::test
