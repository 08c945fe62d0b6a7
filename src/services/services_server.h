// The local stand-in for everything remote, over HTTP on loopback. Serves:
//   GET /content/<path>   the content storage: the catalog and its bundles (404 for anything else)
//   everything else       the meta-game server, when a data folder is given (docs/services.md), with its
//                         UDP ping echo
// Every request is bounded by the options' ServerLimits.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "services/meta/meta_game_server.h"
#include "services/server_limits.h"

namespace orvo {

class ServicesServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;  // 0: any free port
        std::filesystem::path contentFolder;
        ServerLimits limits;
        /// The meta-game server's settings; none: it is off. Its configuration is read from the content
        /// folder when not given, and its base address is this server's.
        std::optional<MetaServerOptions> meta;
        /// The UDP port of the ping echo beside the meta-game server (0: any free port, -1: none).
        int echoPort = 3075;
    };

    explicit ServicesServer(Options options);
    ~ServicesServer();  // stops
    ServicesServer(const ServicesServer&) = delete;
    ServicesServer& operator=(const ServicesServer&) = delete;

    /// Binds the port; returns the port bound. Throws std::runtime_error naming host and port when it cannot.
    int Bind();
    /// Serves on this thread until Stop().
    void Run();
    /// Binds and serves on a thread of its own.
    int Start();
    /// From any thread.
    void Stop();

    int Port() const { return _port; }
    std::string Url(const std::string& path) const;
    /// The meta-game server, or null when it is off.
    MetaGameServer* Meta();
    int EchoPort() const;

private:
    struct State;
    std::unique_ptr<State> _state;
    Options _options;
    int _port = 0;
};

}  // namespace orvo
