// A small HTTP server on a loopback port, in a thread of the test.
#pragma once
#include <httplib.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace orvo::test {

class LocalServer {
public:
    LocalServer();
    ~LocalServer();

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }

    /// Lets every request waiting in "/slow" or "/stall" finish.
    void Release();

private:
    httplib::Server _server;
    int _port = 0;
    std::thread _thread;
    std::mutex _mutex;
    std::condition_variable _released;
    bool _isReleased = false;
};

}  // namespace orvo::test
