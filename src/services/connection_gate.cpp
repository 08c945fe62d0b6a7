#include "services/connection_gate.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "services/bounded_socket_stream.h"

namespace orvo {

namespace {

using Clock = std::chrono::steady_clock;

/// After a refusal the client's remaining bytes are read and dropped for a moment, so that closing does not
/// reset the connection before the client has read the answer.
constexpr std::chrono::milliseconds DrainTime{1000};
constexpr std::size_t DrainBytes = 256 * 1024;

struct Connection {
    int fd = -1;
    std::string buffer;
    Clock::time_point deadline;
    bool started = false;  // a byte of the current request has arrived
    bool draining = false;
    std::size_t drained = 0;
    std::size_t served = 0;
};

const char* ReasonOf(int status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 408:
            return "Request Timeout";
        case 413:
            return "Content Too Large";
        case 416:
            return "Range Not Satisfiable";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Service Unavailable";
    }
}

/// One attempt, never blocking: a client that cannot take a short answer at once does not get one.
void SendRefusal(int fd, int status, const std::string& text) {
    const std::string answer =
        "HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) +
        "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " + std::to_string(text.size() + 1) +
        "\r\nConnection: close\r\n\r\n" + text + "\n";
    [[maybe_unused]] const ssize_t ignored =
        ::send(fd, answer.data(), answer.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

struct ConnectionGate::State {
    ServerLimits limits;
    Routes routes;
    mutable std::mutex mutex;
    std::mutex stopMutex;  // Stop from two threads at once joins once
    std::condition_variable readyChanged;
    std::vector<Connection> incoming;  // admitted or returned, not yet seen by the gate thread
    std::deque<Connection> ready;      // complete heads for the workers
    std::set<int> serving;
    bool stopping = false;
    int wake[2] = {-1, -1};
    std::atomic<std::size_t> open{0};
    std::thread gate;
    std::vector<std::thread> workers;

    void Wake() {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(wake[1], &byte, 1);
    }

    void Close(int fd) {
        ::close(fd);
        --open;
    }

    void Refuse(Connection& connection, int status, const std::string& text) {
        SendRefusal(connection.fd, status, text);
        ::shutdown(connection.fd, SHUT_WR);
        connection.draining = true;
        connection.deadline = Clock::now() + DrainTime;
    }

    enum class Verdict { Wait, Ready, Close };

    /// Decides on a connection's buffer: still waiting, refused (now draining), or a head for a worker.
    Verdict Examine(Connection& connection) {
        const std::optional<std::size_t> end = FindHeadEnd(connection.buffer);
        if (!end) {
            if (connection.buffer.size() > limits.maxHeaderBytes) {
                Refuse(connection, 431, "The request's header section is larger than the server takes.");
            }
            return Verdict::Wait;
        }
        if (*end > limits.maxHeaderBytes) {
            Refuse(connection, 431, "The request's header section is larger than the server takes.");
            return Verdict::Wait;
        }
        const std::optional<RequestHead> head =
            ParseRequestHead(std::string_view(connection.buffer).substr(0, *end));
        if (!head) {
            Refuse(connection, 400, "The request's head is not a well-formed HTTP/1.1 request.");
        } else if (head->HasBody() && !routes.takesBody(*head)) {
            Refuse(connection, 413, "No route at " + head->path + " takes a request body.");
        } else if (head->contentLength && *head->contentLength > limits.maxBodyBytes) {
            Refuse(connection, 413, "The request body is larger than the server takes.");
        } else if (head->ranges > limits.maxRanges) {
            Refuse(connection, 416, "The request asks for more ranges than the server serves at once.");
        } else {
            return Verdict::Ready;
        }
        return Verdict::Wait;
    }

    Verdict OnReadable(Connection& connection) {
        char bytes[8192];
        const ssize_t received = ::recv(connection.fd, bytes, sizeof bytes, MSG_DONTWAIT);
        if (received < 0) {
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? Verdict::Wait : Verdict::Close;
        }
        if (received == 0) {
            return Verdict::Close;
        }
        if (connection.draining) {
            connection.drained += static_cast<std::size_t>(received);
            return connection.drained > DrainBytes ? Verdict::Close : Verdict::Wait;
        }
        if (!connection.started) {
            connection.started = true;
            connection.deadline = Clock::now() + limits.requestTime;
        }
        connection.buffer.append(bytes, static_cast<std::size_t>(received));
        return Examine(connection);
    }

    void Hand(Connection connection) {
        {
            std::lock_guard lock(mutex);
            ready.push_back(std::move(connection));
        }
        readyChanged.notify_one();
    }

    void RunGate() {
        std::vector<Connection> waiting;
        std::vector<pollfd> polled;
        while (true) {
            std::vector<Connection> arrived;
            {
                std::lock_guard lock(mutex);
                if (stopping) {
                    break;
                }
                arrived.swap(incoming);
            }
            for (Connection& connection : arrived) {
                // A returned connection may already hold its next request.
                if (!connection.buffer.empty() && Examine(connection) == Verdict::Ready) {
                    Hand(std::move(connection));
                } else {
                    waiting.push_back(std::move(connection));
                }
            }
            polled.assign(1, pollfd{wake[0], POLLIN, 0});
            Clock::time_point nearest = Clock::now() + std::chrono::seconds(60);
            for (const Connection& connection : waiting) {
                polled.push_back(pollfd{connection.fd, POLLIN, 0});
                nearest = std::min(nearest, connection.deadline);
            }
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(nearest - Clock::now());
            ::poll(polled.data(), polled.size(), static_cast<int>(std::max<long long>(0, wait.count() + 1)));
            if (polled[0].revents != 0) {
                char drain[64];
                while (::read(wake[0], drain, sizeof drain) > 0) {
                }
            }
            const Clock::time_point now = Clock::now();
            std::vector<Connection> still;
            for (std::size_t i = 0; i < waiting.size(); ++i) {
                Connection& connection = waiting[i];
                Verdict verdict = Verdict::Wait;
                if (polled[i + 1].revents != 0) {
                    verdict = OnReadable(connection);
                } else if (now >= connection.deadline) {
                    if (connection.started && !connection.draining) {
                        SendRefusal(connection.fd, 408, "The request took longer than the server waits.");
                    }
                    verdict = Verdict::Close;
                }
                if (verdict == Verdict::Ready) {
                    Hand(std::move(connection));
                } else if (verdict == Verdict::Close) {
                    Close(connection.fd);
                } else {
                    still.push_back(std::move(connection));
                }
            }
            waiting.swap(still);
        }
        for (Connection& connection : waiting) {
            Close(connection.fd);
        }
    }

    void Return(Connection connection) {
        {
            std::lock_guard lock(mutex);
            if (!stopping) {
                incoming.push_back(std::move(connection));
                connection.fd = -1;
            }
        }
        if (connection.fd >= 0) {
            Close(connection.fd);
        } else {
            Wake();
        }
    }

    void Serve(Connection connection) {
        BoundedSocketStream stream(connection.fd, std::move(connection.buffer), connection.deadline, limits);
        const bool closeAfter = connection.served + 1 >= limits.maxRequestsPerConnection;
        bool closed = false;
        bool served = false;
        try {
            served = routes.serve(stream, closeAfter, closed);
        } catch (...) {
            served = false;
        }
        {
            std::lock_guard lock(mutex);
            serving.erase(connection.fd);
        }
        if (!served || closed || closeAfter || stream.Failed()) {
            Close(connection.fd);
            return;
        }
        connection.buffer = stream.TakeUnread();
        ++connection.served;
        connection.started = !connection.buffer.empty();
        connection.deadline = Clock::now() + (connection.started ? limits.requestTime : limits.idleTime);
        Return(std::move(connection));
    }

    void RunWorker() {
        while (true) {
            Connection connection;
            {
                std::unique_lock lock(mutex);
                readyChanged.wait(lock, [this] { return stopping || !ready.empty(); });
                if (stopping) {
                    return;
                }
                connection = std::move(ready.front());
                ready.pop_front();
                serving.insert(connection.fd);
            }
            Serve(std::move(connection));
        }
    }
};

ConnectionGate::ConnectionGate(ServerLimits limits, Routes routes) : _state(std::make_unique<State>()) {
    _state->limits = limits;
    _state->routes = std::move(routes);
    if (::pipe2(_state->wake, O_NONBLOCK | O_CLOEXEC) != 0) {
        throw std::runtime_error("The server's connection gate could not make its wake-up pipe.");
    }
    _state->gate = std::thread([state = _state.get()] { state->RunGate(); });
    for (std::size_t i = 0; i < std::max<std::size_t>(1, limits.workers); ++i) {
        _state->workers.emplace_back([state = _state.get()] { state->RunWorker(); });
    }
}

ConnectionGate::~ConnectionGate() {
    Stop();
    ::close(_state->wake[0]);
    ::close(_state->wake[1]);
}

void ConnectionGate::Admit(int socket) {
    if (_state->open.load() >= _state->limits.maxConnections) {
        SendRefusal(socket, 503, "The server has as many connections as it takes; try again shortly.");
        ::close(socket);
        return;
    }
    ++_state->open;
    // An answer goes out as its head and then its body: without this, the body of every answer would wait
    // for the client's delayed acknowledgement of the head.
    const int noDelay = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    Connection connection;
    connection.fd = socket;
    connection.deadline = Clock::now() + _state->limits.requestTime;
    _state->Return(std::move(connection));
}

void ConnectionGate::Stop() {
    std::lock_guard once(_state->stopMutex);
    {
        std::lock_guard lock(_state->mutex);
        if (_state->stopping && !_state->gate.joinable()) {
            return;
        }
        _state->stopping = true;
        for (int fd : _state->serving) {
            ::shutdown(fd, SHUT_RDWR);  // its worker's next wait ends at once
        }
    }
    _state->Wake();
    _state->readyChanged.notify_all();
    if (_state->gate.joinable()) {
        _state->gate.join();
    }
    for (std::thread& worker : _state->workers) {
        if (worker.joinable()) {
            worker.join();
        }
    }
    std::lock_guard lock(_state->mutex);
    for (Connection& connection : _state->incoming) {
        _state->Close(connection.fd);
    }
    for (Connection& connection : _state->ready) {
        _state->Close(connection.fd);
    }
    _state->incoming.clear();
    _state->ready.clear();
}

std::size_t ConnectionGate::OpenConnections() const {
    return _state->open.load();
}

}  // namespace orvo
