/*
 * Joins a cpp-httplib server to a connection gate: the library accepts sockets and routes
 * requests, while the gate holds the connections. An accepted socket passes to the gate through
 * process_and_close_socket, and a request comes back through the serve callback into
 * process_request and the registered handlers. The constructor sets up storage, gate, routes and,
 * when configured, the meta-game server. Bind must come before Run, and Start does both with a
 * thread of its own. Stop ends the listening loop first and the gate after it.
 */
#include "services/services_server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <fstream>
#include <sstream>
#include <thread>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "metagame/model/configs/config_loading.h"
#include "services/buffered_stream.h"
#include "services/connection_gate.h"
#include "services/content_storage.h"
#include "services/meta/meta_routes.h"
#include "services/meta/udp_echo.h"

namespace orvo {

namespace {

/// Runs each accepted connection's task at once, on the accepting thread: the task only admits the socket
/// to the gate, which does the waiting.
class AdmitAtOnce final : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> task) override { task(); }
    // Nothing to join: a task has finished by the time enqueue returns.
    void shutdown() override {}
};

/// cpp-httplib's routing and answers, over connections that the gate keeps and bounds.
class GuardedServer final : public httplib::Server {
public:
    // Not owned; ServicesServer's constructor sets it before the socket is bound, since
    // process_and_close_socket uses it without a null test.
    ConnectionGate* gate = nullptr;

    bool ServeOne(BufferedStream& stream, bool closeAfter, bool& closed) {
        // The callback copies the peer's address from the stream into the request, where handlers
        // can read it.
        return process_request(stream, closeAfter, closed, [&stream](httplib::Request& request) {
            stream.get_remote_ip_and_port(request.remote_addr, request.remote_port);
        });
    }

    /// cpp-httplib listens with a backlog of five: a burst of connections would wait a second for a retry.
    void WidenBacklog(int backlog) { ::listen(svr_sock_, backlog); }

private:
    // Takes the place of the library's own serving of the socket: the gate has it from here on,
    // and nothing is closed in this method.
    bool process_and_close_socket(socket_t socket) override {
        gate->Admit(socket);
        return true;
    }
};

}  // namespace

// Members are destroyed in reverse order. The gate, whose callback refers to the server, goes
// before the server, and the echo joins its thread in its own destructor; `thread` must have been
// joined by then, or its destructor would end the program.
struct ServicesServer::State {
    GuardedServer server;
    std::unique_ptr<ConnectionGate> gate;
    std::unique_ptr<ContentStorage> storage;
    std::unique_ptr<MetaGameServer> meta;
    std::unique_ptr<UdpEcho> echo;
    std::thread thread;
};

namespace {

// The comparison is case-sensitive, so ".PNG" falls through to the general binary type.
std::string ContentTypeOf(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".json") {
        return "application/json";
    }
    if (extension == ".png") {
        return "image/png";
    }
    if (extension == ".wav") {
        return "audio/wav";
    }
    if (extension == ".yaml" || extension == ".hash") {
        return "text/plain; charset=utf-8";
    }
    return "application/octet-stream";
}

}  // namespace

ServicesServer::ServicesServer(Options options)
    : _state(std::make_unique<State>()), _options(std::move(options)) {
    _state->storage = std::make_unique<ContentStorage>(_options.contentFolder);
    GuardedServer& server = _state->server;
    ConnectionGate::Routes routes;
    // The content storage is read only; the meta-game server takes bodies on its POST routes.
    const bool meta = _options.meta.has_value();
    // `meta` is tested at call time because it is created further down and stays null when the
    // meta-game server is off; then no route takes a body.
    routes.takesBody = [this](const RequestHead& head) {
        return _state->meta != nullptr && MetaGameServer::TakesBody(head.method, head.path);
    };
    routes.serve = [&server](BufferedStream& stream, bool closeAfter, bool& closed) {
        return server.ServeOne(stream, closeAfter, closed);
    };
    _state->gate = std::make_unique<ConnectionGate>(_options.limits, std::move(routes));
    server.gate = _state->gate.get();
    server.new_task_queue = [] { return new AdmitAtOnce; };
    // The library gets the same body limit as the gate, so the two agree on what is too large.
    server.set_payload_max_length(_options.limits.maxBodyBytes);
    ContentStorage* storage = _state->storage.get();
    _state->server.Get(R"(/content/(.+))", [storage](const httplib::Request& request,
                                                     httplib::Response& response) {
        const std::string path = request.matches[1];
        // The requested path serves as a lookup key; the file opened below is the one Find
        // returns.
        std::optional<std::filesystem::path> file = storage->Find(path);
        if (!file) {
            response.status = 404;
            response.set_content("Not in the content catalog: " + path + "\n", "text/plain; charset=utf-8");
            return;
        }
        std::ifstream stream(*file, std::ios::binary);
        std::ostringstream bytes;
        bytes << stream.rdbuf();
        response.set_content(bytes.str(), ContentTypeOf(*file).c_str());
    });
    if (meta) {
        // A reference, so a configuration loaded here is also kept in _options.
        MetaServerOptions& metaOptions = *_options.meta;
        if (metaOptions.configs == nullptr) {
            Content content(_options.contentFolder);
            metaOptions.configs = ConfigLoading::LoadSource(content, "Configs");
        }
        if (metaOptions.configs->Entities().empty()) {
            // A content folder of remote bundles only: the content storage serves alone.
            Log::Warning("services",
                         "{} holds no meta-game configuration (settings/Configs): the meta-game "
                         "server is off.",
                         _options.contentFolder.string());
        } else {
            _state->meta = std::make_unique<MetaGameServer>(metaOptions);
            RegisterMetaRoutes(_state->server, *_state->meta);
        }
    }
}

MetaGameServer* ServicesServer::Meta() {
    return _state->meta.get();
}

// Gives -1 before Bind, when the echo is turned off and when its port could not be bound.
int ServicesServer::EchoPort() const {
    return _state->echo != nullptr ? _state->echo->Port() : -1;
}

ServicesServer::~ServicesServer() {
    // Stopping first lets the listening loop return; joining before that would wait without end.
    Stop();
    if (_state->thread.joinable()) {
        _state->thread.join();
    }
    // The thread made by Start has ended by now, so it can admit no further socket after this
    // second stop.
    _state->gate->Stop();
}

int ServicesServer::Bind() {
    if (_options.port == 0) {
        _port = _state->server.bind_to_any_port(_options.host.c_str());
    } else {
        // bind_to_port reports success as a bool; it is mapped to the port or -1 so that one test
        // below covers both ways of binding.
        _port = _state->server.bind_to_port(_options.host.c_str(), _options.port) ? _options.port : -1;
    }
    if (_port <= 0) {
        throw std::runtime_error("Could not listen on " + _options.host + ":" +
                                 std::to_string(_options.port) + ".");
    }
    // Calling listen again on the bound socket changes its backlog. With maxConnections at 1024
    // and SOMAXCONN at 4096 it becomes 1024.
    _state->server.WidenBacklog(
        static_cast<int>(std::min<std::size_t>(_options.limits.maxConnections, SOMAXCONN)));
    if (_state->meta != nullptr) {
        // Set here and not in the constructor, because with port 0 the address is known only after
        // binding.
        _state->meta->SetBaseUrl(Url(""));
        if (_options.echoPort >= 0) {
            try {
                _state->echo = std::make_unique<UdpEcho>(_options.host, _options.echoPort);
            } catch (const std::runtime_error& error) {
                // Pings only rank regions; the services work without them.
                Log::Warning("services", "{} The ping echo is off.", error.what());
            }
        }
    }
    return _port;
}

void ServicesServer::Run() {
    _state->server.listen_after_bind();
}

int ServicesServer::Start() {
    const int port = Bind();
    _state->thread = std::thread([this] { Run(); });
    // A stop before the loop runs would be lost: wait for it.
    while (!_state->server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return port;
}

void ServicesServer::Stop() {
    _state->server.stop();
    _state->gate->Stop();
}

// Uses the port Bind stored, so it names a reachable address only after Bind. `path` is appended
// as it stands and needs its own leading slash.
std::string ServicesServer::Url(const std::string& path) const {
    return "http://" + _options.host + ":" + std::to_string(_port) + path;
}

}  // namespace orvo
