/*
 * Serves canned answers for the HTTP tests on a loopback port, from a thread of its own. The
 * constructor installs the routes, binds to a free port, starts the listen loop and returns only
 * once it runs, so an address from Url can be used as soon as the object exists. Routes that hold
 * a request back wait on a flag shared with Release, guarded by a mutex; the destructor sets it
 * too, so that shutting down does not wait for them.
 */
#include "foundation/http/local_server.h"

#include <strings.h>

namespace orvo::test {

LocalServer::LocalServer() {
    // Echoes the request: method, then each "X-" header and the authorization as "name=value" on its own
    // line, names as received (the content type as "Content-Type" whatever its letter case), then the body.
    _server.set_logger([](const httplib::Request&, const httplib::Response&) {});
    // Headers that match neither branch are left out. Host, for one, carries the port, which
    // differs from run to run and would make the text impossible to compare.
    auto echo = [](const httplib::Request& request, httplib::Response& response) {
        std::string text = request.method + "\n";
        for (const auto& [name, value] : request.headers) {
            if (name.rfind("X-", 0) == 0 || name.rfind("x-", 0) == 0 ||
                strcasecmp(name.c_str(), "Authorization") == 0) {
                text += name + "=" + value + "\n";
            } else if (strcasecmp(name.c_str(), "Content-Type") == 0) {
                text += "Content-Type=" + value + "\n";
            }
        }
        // The body comes last and without a newline, so a test can compare it exactly, even when
        // it is empty.
        text += "body=" + request.body;
        response.set_header("X-Served-By", "local");
        response.set_content(text, "text/plain");
    };
    _server.Get("/echo", echo);
    _server.Post("/echo", echo);
    _server.Put("/echo", echo);
    _server.Delete("/echo", echo);
    // "/redirect?status=N&to=URL": answers every method with status N and the address.
    auto redirect = [](const httplib::Request& request, httplib::Response& response) {
        // The parameters arrive already decoded, so the escaped target goes into Location as a
        // plain address. std::stoi throws if the status is missing or not a number.
        response.status = std::stoi(request.get_param_value("status"));
        response.set_header("Location", request.get_param_value("to"));
    };
    _server.Get("/redirect", redirect);
    _server.Post("/redirect", redirect);
    _server.Put("/redirect", redirect);
    _server.Delete("/redirect", redirect);
    _server.Get("/loop", [](const httplib::Request&, httplib::Response& response) {
        response.status = 302;
        // A relative address, which the client resolves against the current one and so comes back
        // here.
        response.set_header("Location", "/loop");
    });
    _server.Get("/bom8", [](const httplib::Request&, httplib::Response& response) {
        // Five bytes: the three of the UTF-8 mark, then "{}".
        response.set_content(std::string("\xEF\xBB\xBF{}", 5), "application/json");
    });
    // The length of 12 is given because the zero bytes would otherwise end the string early: 2 for
    // the mark and 2 for each of the five letters.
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
        // Waiting gives up the mutex, so several requests can be held at once. The predicate
        // ignores spurious wakeups and lets a request that comes after Release through at once;
        // the ten seconds bound the wait if nobody releases.
        _released.wait_for(lock, std::chrono::seconds(10), [this] { return _isReleased; });
        response.set_content("late", "text/plain");
    });
    // "/bytes?count=N": N bytes with their length declared; "/endless": bytes without end, undeclared.
    _server.Get("/bytes", [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(std::string(std::stoull(request.get_param_value("count")), 'b'),
                             "application/octet-stream");
    });
    _server.Get("/endless", [](const httplib::Request&, httplib::Response& response) {
        // The provider is called again and again until it calls done or returns false. This one
        // never calls done, so it ends when a write fails, as it does once the client has gone.
        response.set_chunked_content_provider("application/octet-stream", [](std::size_t, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, 'e');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    // "/trickle?chunks=N&ms=T": N bytes, one every T milliseconds; "/stall": one byte, then nothing until
    // released.
    _server.Get("/trickle", [](const httplib::Request& request, httplib::Response& response) {
        const int chunks = std::stoi(request.get_param_value("chunks"));
        const int milliseconds = std::stoi(request.get_param_value("ms"));
        response.set_chunked_content_provider(
            "application/octet-stream", [chunks, milliseconds](std::size_t offset, httplib::DataSink& sink) {
                // The offset counts the bytes sent so far, which at one byte a call is also the
                // number of chunks. With chunks=3 it writes at offsets 0, 1 and 2 and finishes at
                // 3. The pause comes before each byte, the first included.
                if (offset >= static_cast<std::size_t>(chunks)) {
                    sink.done();
                    return true;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
                return sink.write("t", 1);
            });
    });
    _server.Get("/stall", [this](const httplib::Request&, httplib::Response& response) {
        // The provider runs after the handler has returned, hence the capture of `this` and not of
        // locals. The first call, at offset 0, sends the byte; the second finds offset 1 and
        // waits.
        response.set_chunked_content_provider("application/octet-stream",
                                              [this](std::size_t offset, httplib::DataSink& sink) {
                                                  if (offset > 0) {
                                                      std::unique_lock lock(_mutex);
                                                      _released.wait_for(lock, std::chrono::seconds(10),
                                                                         [this] { return _isReleased; });
                                                      sink.done();
                                                      return true;
                                                  }
                                                  return sink.write("s", 1);
                                              });
    });
    // "/headers?distinct=N&repeated=M": N headers of different names, then one name M times.
    _server.Get("/headers", [](const httplib::Request& request, httplib::Response& response) {
        const int distinct = std::stoi(request.get_param_value("distinct"));
        const int repeated = std::stoi(request.get_param_value("repeated"));
        for (int i = 0; i < distinct; ++i) {
            response.headers.emplace("X-H" + std::to_string(i), "v");
        }
        for (int i = 0; i < repeated; ++i) {
            // Adding to the container directly keeps each repeat as a header line of its own. The
            // values cycle through 0 to 9, so a test can check their order: M=12 gives 0 to 9,
            // then 0 and 1.
            response.headers.emplace("X-Repeated", std::to_string(i % 10));
        }
        response.set_content("ok", "text/plain");
    });
    // Binding happens before the thread starts, so the port is known and stored before another
    // thread uses the server.
    _port = _server.bind_to_any_port("127.0.0.1");
    _thread = std::thread([this] { _server.listen_after_bind(); });
    while (!_server.is_running()) {  // stop() before the loop runs would be lost
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void LocalServer::Release() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so a waiter cannot test the flag, miss the notification and then
        // sleep on. Nothing resets it: a released server stays released.
        _isReleased = true;
    }
    _released.notify_all();
}

LocalServer::~LocalServer() {
    // The order matters: waiting handlers are let go first, stop then ends the listen loop, and
    // join waits for the thread, which uses the members about to be destroyed. Destroying a thread
    // that is still joinable would end the process.
    Release();
    _server.stop();
    _thread.join();
}

}  // namespace orvo::test
