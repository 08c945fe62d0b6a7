// The front end in an off-screen window signed in against orvo-services on loopback: the meta-game server
// over the shipped configuration, an online session for one fixed login, the player's data as the server
// holds it, and the game signed out and in again (the server stopped and started between, when asked).
#pragma once
#include "foundation/http/http_transport.h"
#include "foundation/serialization/serialization_facade.h"
#include "metagame/client/online/hosted_back_end.h"
#include "metagame/client/online/metagame_session_online.h"
#include "metagame/client/online/online_fixture.h"
#include "metagame/client/online/recording_analytics.h"
#include "services/meta/meta_storage.h"
#include "services/services_server.h"
#include "ui/screens/match/front_end_window.h"

namespace orvo::test {

class OnlineFrontEndWindow : public FrontEndWindow {
protected:
    static constexpr const char* kLoginId = "7d1e2f30-4a5b-4c6d-8e9f-0a1b2c3d4e5f";

    OnlineFrontEndWindow() : FrontEndWindow(false) { StartServices(); }
    ~OnlineFrontEndWindow() override {
        SignOut();
        server.reset();
    }

    /// The services on the port they had before (any free one the first time), over the shipped content.
    void StartServices() {
        ServicesServer::Options options;
        options.port = port;
        options.echoPort = -1;
        options.contentFolder = Content::DefaultRoot();
        MetaServerOptions meta;
        meta.dataFolder = folder / "server";
        meta.baseUrl = "http://127.0.0.1:" + std::to_string(port);
        options.meta = meta;  // the configuration is the content's
        server = std::make_unique<ServicesServer>(options);
        port = server->Start();
    }
    /// Signs in as the fixed login; the session's model is then `online.dataModel`.
    void SignIn() {
        OnlineSessionOptions options;
        options.baseUrl = "http://127.0.0.1:" + std::to_string(port);
        options.buildTag = "test-build";
        options.configCacheFolder = folder / "Config";
        options.backEnd = backEnd;
        options.analyticsSink = std::make_shared<RecordingAnalyticsSink>();
        options.qosPort = 0;
        options.sessionProtocol.retries = 1;
        options.sessionProtocol.retryDelaySeconds = 0.05;
        Task<OnlineSession> start = MetagameSessionOnline::Create([](const std::string&) {}, platform, [] {},
                                                                  std::move(options));
        ASSERT_TRUE(Pump([&] { return start.IsCompleted(); }, 30)) << "the sign-in did not finish within 30 s";
        online = start.Result();
    }
    /// The front end goes and the session with it: what quitting the game leaves is the server's.
    void SignOut() {
        frontEnd.reset();
        Frames(2);
        if (online.handle)
            online.handle->Dispose();
        Frames(1);
        online = {};
    }
    void OpenFrontEnd() {
        frontEnd = std::make_unique<FrontEnd>(scenes, *online.dataModel);
        ASSERT_TRUE(Pump([&] { return frontEnd->IsReady(); }, 20));
    }
    /// Frames with the transport given time to answer, until `done` or `seconds` of real time.
    bool Pump(const std::function<bool()>& done, double seconds = 10) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < until) {
            HttpTransport::Main().WaitForActivity(1);
            Frame(nullptr, true);
        }
        return done();
    }
    /// The server's copy of the player's data, read past the client.
    UserData ServerData() { return ReadServerData(port, online.sessionProtocol->Token(), *serializer); }
    /// With the services stopped, changes the player's data where the server keeps it.
    void EditStoredData(const std::string& userId, const std::function<void(UserData&)>& edit) {
        MetaStorage storage(folder / "server");
        auto lock = storage.Lock();
        UserData data = serializer->Deserialize<UserData>(storage.LoadPlayerData(userId));
        edit(data);
        storage.SavePlayerData(userId, serializer->Serialize(data));
    }

    std::unique_ptr<ServicesServer> server;
    int port = 0;
    FixedIdPlatform platform{kLoginId};
    std::shared_ptr<HostedBackEndFake> backEnd = std::make_shared<HostedBackEndFake>();
    std::shared_ptr<ISerializationFacade> serializer = SerializationFacade::Create();
    OnlineSession online;
};

}  // namespace orvo::test
