// The local stand-in for everything remote, over HTTP on loopback. Serves so far:
//   GET /content/<path>   the content storage: the catalog and its bundles (404 for anything else)
// Every request is bounded by the options' ServerLimits.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "services/server_limits.h"

namespace orvo {

class ServicesServer {
public:
    struct Options {
        std::string host = "127.0.0.1";
        int port = 0;  // 0: any free port
        std::filesystem::path contentFolder;
        ServerLimits limits;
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

private:
    struct State;
    std::unique_ptr<State> _state;
    Options _options;
    int _port = 0;
};

}  // namespace orvo
