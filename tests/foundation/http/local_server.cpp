#include "foundation/http/local_server.h"

#include <strings.h>

namespace orvo::test {

LocalServer::LocalServer() {
    // Echoes the request: method, then each "X-" header as "name=value" on its own line, names as received
    // (the content type as "Content-Type" whatever its letter case), then the body.
    _server.set_logger([](const httplib::Request&, const httplib::Response&) {});
    auto echo = [](const httplib::Request& request, httplib::Response& response) {
        std::string text = request.method + "\n";
        for (const auto& [name, value] : request.headers) {
            if (name.rfind("X-", 0) == 0 || name.rfind("x-", 0) == 0) {
                text += name + "=" + value + "\n";
            } else if (strcasecmp(name.c_str(), "Content-Type") == 0) {
                text += "Content-Type=" + value + "\n";
            }
        }
        text += "body=" + request.body;
        response.set_header("X-Served-By", "local");
        response.set_content(text, "text/plain");
    };
    _server.Get("/echo", echo);
    _server.Post("/echo", echo);
    _server.Put("/echo", echo);
    _server.Delete("/echo", echo);
    _server.Get("/bom8", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string("\xEF\xBB\xBF{}", 5), "application/json");
    });
    _server.Get("/bom16", [](const httplib::Request&, httplib::Response& response) {
        // "héllo" in UTF-16 little-endian behind its mark
        response.set_content(std::string("\xFF\xFEh\0\xE9\0l\0l\0o\0", 12), "text/plain");
    });
    _server.Get("/empty",
                [](const httplib::Request&, httplib::Response& response) { response.status = 204; });
    _server.Get("/missing", [](const httplib::Request&, httplib::Response& response) {
        response.status = 404;
        response.set_content("no such thing", "text/plain");
    });
    _server.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
        std::unique_lock lock(_mutex);
        _released.wait_for(lock, std::chrono::seconds(10), [this] { return _isReleased; });
        response.set_content("late", "text/plain");
    });
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) {  // stop() before the loop runs would be lost
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void LocalServer::Release() {
    {
        std::lock_guard lock(_mutex);
        _isReleased = true;
    }
    _released.notify_all();
}

LocalServer::~LocalServer() {
    Release();
    _server.stop();
    _thread.join();
}

}  // namespace orvo::test
