// orvo-services' meta-game server on loopback over the fixture configuration, and what boot needs to reach
// it: the online session's options and the environment loader of its storage.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "boot/environment_config.h"
#include "metagame/client/online/hosted_back_end.h"
#include "metagame/client/online/metagame_session_online.h"
#include "metagame/client/online/recording_analytics.h"
#include "metagame/fixture/meta_fixture.h"
#include "services/services_server.h"

namespace orvo::test {

/// Started on `port` (0: any free one); `port` is set to the one it listens on. With a content folder its
/// storage serves that folder's catalog; an environment name that is an address makes every build tag's
/// file ask for that update.
inline std::unique_ptr<ServicesServer> StartLoopbackServices(const std::filesystem::path& dataFolder, int& port,
                                                             const std::filesystem::path& contentFolder = {},
                                                             const std::string& environmentName = "Local") {
    ServicesServer::Options options;
    options.port = port;
    options.echoPort = -1;
    options.contentFolder = contentFolder;
    MetaServerOptions meta;
    meta.dataFolder = dataFolder;
    meta.configs = MetaFixtureConfigs();
    meta.environmentName = environmentName;
    options.meta = meta;
    auto server = std::make_unique<ServicesServer>(options);
    port = server->Start();
    return server;
}

/// The online session's options for a test: the hosted back end's fake, no regions to ping.
inline OnlineSessionOptions LoopbackOnlineOptions(const std::filesystem::path& folder) {
    OnlineSessionOptions online;
    online.buildTag = "test-build";
    online.configCacheFolder = folder / "Config";
    online.backEnd = std::make_shared<HostedBackEndFake>();
    online.analyticsSink = std::make_shared<RecordingAnalyticsSink>();
    online.qosPort = 0;
    return online;
}

/// Loads the environment list of the services on `*port` (read at each load).
inline std::function<Task<EnvLoadResult>(std::optional<std::string>)> LoopbackEnvironments(const int* port) {
    return [port](std::optional<std::string> forced) {
        EnvironmentSource source;
        source.baseUrl = "http://127.0.0.1:" + std::to_string(*port) + "/";
        source.buildTag = "test-build";
        source.inEditor = true;  // the services' environment is a local one
        return EnvironmentLoader::Load(std::move(forced), source);
    };
}

}  // namespace orvo::test
