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
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <unordered_map>
#include <vector>

#include "services/buffered_stream.h"
#include "services/chunked_body.h"

namespace orvo {

namespace {

using Clock = std::chrono::steady_clock;

/// After a refusal the client's remaining bytes are read and dropped for a moment, so that closing does not
/// reset the connection before the client has read the answer.
constexpr std::chrono::milliseconds DrainTime{1000};
constexpr std::size_t DrainBytes = 256 * 1024;
/// Addresses whose request budget is remembered; past this, the ones with a full bucket are forgotten.
constexpr std::size_t kMaxRatedAddresses = 8192;

enum class Phase { Head, Body, Chunked, Writing, Draining };

struct Connection {
    int fd = -1;
    std::string address;
    Phase phase = Phase::Head;
    std::string buffer;   // bytes read and not yet part of a request: the start of the next one
    std::string request;  // the request being gathered (its head while the body arrives)
    std::size_t bodyLength = 0;
    std::optional<ChunkedBodyReader> chunked;
    std::string output;  // the answer being sent
    std::size_t sent = 0;
    bool closeAfterWrite = false;
    bool drainAfterWrite = false;
    Clock::time_point deadline;
    Clock::time_point writeStart;
    bool started = false;  // a byte of the current request has arrived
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
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        default:
            return "Service Unavailable";
    }
}

std::string RefusalText(int status, const std::string& text) {
    return "HTTP/1.1 " + std::to_string(status) + " " + ReasonOf(status) +
           "\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: " +
           std::to_string(text.size() + 1) + (status == 429 || status == 503 ? "\r\nRetry-After: 1" : "") +
           "\r\nConnection: close\r\n\r\n" + text + "\n";
}

/// One attempt, never blocking: a client that cannot take a short answer at once does not get one.
void SendRefusal(int fd, int status, const std::string& text) {
    const std::string answer = RefusalText(status, text);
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
    std::vector<Connection> incoming;  // admitted or answered, not yet seen by the gate thread
    std::deque<Connection> ready;      // complete requests for the workers
    std::unordered_map<std::string, std::size_t> perAddress;  // open connections, under the mutex
    bool stopping = false;
    int wake[2] = {-1, -1};
    std::atomic<std::size_t> open{0};
    std::thread gate;
    std::vector<std::thread> workers;

    // The gate thread's own.
    struct Bucket {
        double tokens = 0;
        Clock::time_point refilled;
    };
    std::unordered_map<std::string, Bucket> buckets;

    void Wake() {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(wake[1], &byte, 1);
    }

    void Close(Connection& connection) {
        ::close(connection.fd);
        connection.fd = -1;
        --open;
        std::lock_guard lock(mutex);
        auto found = perAddress.find(connection.address);
        if (found != perAddress.end() && --found->second == 0) {
            perAddress.erase(found);
        }
    }

    /// The answer goes out through the gate's writes; then the connection drains and closes.
    void Refuse(Connection& connection, int status, const std::string& text) {
        connection.output = RefusalText(status, text);
        connection.sent = 0;
        connection.closeAfterWrite = true;
        connection.drainAfterWrite = true;
        StartWriting(connection);
    }

    void StartWriting(Connection& connection) {
        connection.phase = Phase::Writing;
        connection.writeStart = Clock::now();
        connection.deadline = connection.writeStart + limits.writeStall;
    }

    /// Whether the address may make one more request now.
    bool TakeToken(const std::string& address) {
        const Clock::time_point now = Clock::now();
        if (buckets.size() >= kMaxRatedAddresses && buckets.count(address) == 0) {
            std::erase_if(buckets, [&](const auto& entry) {
                const double seconds = std::chrono::duration<double>(now - entry.second.refilled).count();
                return entry.second.tokens + seconds * limits.requestsPerSecondPerAddress >=
                       limits.requestBurstPerAddress;
            });
        }
        auto [it, added] = buckets.try_emplace(address, Bucket{limits.requestBurstPerAddress, now});
        Bucket& bucket = it->second;
        const double seconds = std::chrono::duration<double>(now - bucket.refilled).count();
        bucket.tokens = std::min(limits.requestBurstPerAddress,
                                 bucket.tokens + seconds * limits.requestsPerSecondPerAddress);
        bucket.refilled = now;
        if (bucket.tokens < 1) {
            return false;
        }
        bucket.tokens -= 1;
        return true;
    }

    enum class Verdict { Wait, Ready, Close };

    /// Decides on what a connection has read: still waiting, refused (now answering), or a complete request.
    Verdict Examine(Connection& connection) {
        if (connection.phase == Phase::Head) {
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
            const std::string_view headText = std::string_view(connection.buffer).substr(0, *end);
            const std::optional<RequestHead> head = ParseRequestHead(headText);
            if (!head) {
                Refuse(connection, 400, "The request's head is not a well-formed HTTP/1.1 request.");
            } else if (head->HasBody() && !routes.takesBody(*head)) {
                Refuse(connection, 413,
                       "No route at " + head->path.substr(0, 200) + " takes a request body.");
            } else if (head->contentLength && *head->contentLength > limits.maxBodyBytes) {
                Refuse(connection, 413, "The request body is larger than the server takes.");
            } else if (head->ranges > limits.maxRanges) {
                Refuse(connection, 416, "The request asks for more ranges than the server serves at once.");
            } else if (!TakeToken(connection.address)) {
                Refuse(connection, 429, "Too many requests from this address; slow down.");
            } else {
                connection.request.assign(headText);
                connection.buffer.erase(0, *end);
                if (head->chunked) {
                    connection.phase = Phase::Chunked;
                    connection.chunked.emplace(limits.maxBodyBytes);
                } else if (head->HasBody()) {
                    connection.phase = Phase::Body;
                    connection.bodyLength = static_cast<std::size_t>(*head->contentLength);
                } else {
                    return Verdict::Ready;
                }
                return Examine(connection);
            }
            return Verdict::Wait;
        }
        if (connection.phase == Phase::Body) {
            // Read whole before a worker sees it, at most the Content-Length the head announced.
            if (connection.buffer.size() < connection.bodyLength) {
                return Verdict::Wait;
            }
            connection.request.append(connection.buffer, 0, connection.bodyLength);
            connection.buffer.erase(0, connection.bodyLength);
            return Verdict::Ready;
        }
        if (connection.phase == Phase::Chunked) {
            std::size_t offset = 0;
            const ChunkedBodyReader::Status status = connection.chunked->Feed(connection.buffer, offset);
            connection.buffer.erase(0, offset);
            switch (status) {
                case ChunkedBodyReader::Status::NeedMore:
                    return Verdict::Wait;
                case ChunkedBodyReader::Status::TooLarge:
                    Refuse(connection, 413, "The request body is larger than the server takes.");
                    return Verdict::Wait;
                case ChunkedBodyReader::Status::Malformed:
                    Refuse(connection, 400, "The request's chunked body is malformed.");
                    return Verdict::Wait;
                case ChunkedBodyReader::Status::Done: {
                    std::string body = connection.chunked->TakeBody();
                    connection.request = WithContentLength(connection.request, body.size()) + body;
                    connection.chunked.reset();
                    return Verdict::Ready;
                }
            }
        }
        return Verdict::Wait;
    }

    Verdict OnReadable(Connection& connection) {
        char bytes[16384];
        const ssize_t received = ::recv(connection.fd, bytes, sizeof bytes, MSG_DONTWAIT);
        if (received < 0) {
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? Verdict::Wait : Verdict::Close;
        }
        if (received == 0) {
            return Verdict::Close;
        }
        if (connection.phase == Phase::Draining) {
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

    Verdict OnWritable(Connection& connection) {
        const ssize_t count = ::send(connection.fd, connection.output.data() + connection.sent,
                                     connection.output.size() - connection.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0) {
            return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? Verdict::Wait : Verdict::Close;
        }
        connection.sent += static_cast<std::size_t>(count);
        // A slow reader gets the stall time after its last progress, and in all the stall time plus the
        // time its bytes take at the minimum rate.
        const auto allowed =
            connection.writeStart + limits.writeStall +
            std::chrono::milliseconds(connection.sent * 1000 /
                                      std::max<std::size_t>(1, limits.minimumWriteBytesPerSecond));
        connection.deadline = std::min(Clock::now() + limits.writeStall, allowed);
        if (connection.sent < connection.output.size()) {
            return Verdict::Wait;
        }
        const Verdict next = AfterAnswer(connection);
        return next == Verdict::Ready ? Examine(connection) : next;
    }

    /// Once an answer is out: drain after a refusal, close, or wait for the next request (Ready: one may be
    /// here already, pipelined, for the gate thread to examine).
    Verdict AfterAnswer(Connection& connection) {
        connection.output.clear();
        connection.sent = 0;
        if (connection.drainAfterWrite) {
            ::shutdown(connection.fd, SHUT_WR);
            connection.phase = Phase::Draining;
            connection.deadline = Clock::now() + DrainTime;
            return Verdict::Wait;
        }
        if (connection.closeAfterWrite) {
            return Verdict::Close;
        }
        connection.phase = Phase::Head;
        connection.request.clear();
        connection.started = !connection.buffer.empty();
        connection.deadline = Clock::now() + (connection.started ? limits.requestTime : limits.idleTime);
        return connection.buffer.empty() ? Verdict::Wait : Verdict::Ready;
    }

    void Hand(Connection connection) {
        {
            std::lock_guard lock(mutex);
            ready.push_back(std::move(connection));
        }
        readyChanged.notify_one();
    }

    /// What becomes of a connection after an event: handed to a worker, closed, or kept waiting here.
    void Settle(Connection& connection, Verdict verdict, std::vector<Connection>& still) {
        if (verdict == Verdict::Ready) {
            Hand(std::move(connection));
        } else if (verdict == Verdict::Close) {
            Close(connection);
        } else {
            still.push_back(std::move(connection));
        }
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
                // Answered by a worker with its next request already read (pipelined).
                if (connection.phase == Phase::Head && !connection.buffer.empty()) {
                    Settle(connection, Examine(connection), waiting);
                } else {
                    waiting.push_back(std::move(connection));
                }
            }
            polled.assign(1, pollfd{wake[0], POLLIN, 0});
            Clock::time_point nearest = Clock::now() + std::chrono::seconds(60);
            for (const Connection& connection : waiting) {
                polled.push_back(
                    pollfd{connection.fd,
                           static_cast<short>(connection.phase == Phase::Writing ? POLLOUT : POLLIN), 0});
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
                    verdict =
                        connection.phase == Phase::Writing ? OnWritable(connection) : OnReadable(connection);
                } else if (now >= connection.deadline) {
                    if (connection.started && connection.phase != Phase::Draining &&
                        connection.phase != Phase::Writing) {
                        SendRefusal(connection.fd, 408, "The request took longer than the server waits.");
                    }
                    verdict = Verdict::Close;
                }
                Settle(connection, verdict, still);
            }
            waiting.swap(still);
        }
        for (Connection& connection : waiting) {
            Close(connection);
        }
    }

    /// Back to the gate thread, to answer or to wait for more.
    void Return(Connection connection) {
        {
            std::lock_guard lock(mutex);
            if (!stopping) {
                incoming.push_back(std::move(connection));
                connection.fd = -1;
            }
        }
        if (connection.fd >= 0) {
            Close(connection);
        } else {
            Wake();
        }
    }

    void Serve(Connection connection) {
        BufferedStream stream(connection.fd, std::move(connection.request), limits);
        connection.request.clear();
        const bool closeAfter = connection.served + 1 >= limits.maxRequestsPerConnection;
        bool closed = false;
        bool served = false;
        try {
            served = routes.serve(stream, closeAfter, closed);
        } catch (...) {
            served = false;
        }
        ++connection.served;
        connection.output = stream.TakeOutput();
        connection.sent = 0;
        connection.closeAfterWrite = !served || closed || closeAfter || stream.Failed();
        connection.drainAfterWrite = false;
        if (connection.output.empty()) {
            Close(connection);
            return;
        }
        // Most answers fit the socket's buffer: sent at once, without a turn through the gate.
        const ssize_t count = ::send(connection.fd, connection.output.data(), connection.output.size(),
                                     MSG_NOSIGNAL | MSG_DONTWAIT);
        if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            Close(connection);
            return;
        }
        connection.sent = static_cast<std::size_t>(std::max<ssize_t>(count, 0));
        StartWriting(connection);
        if (connection.sent == connection.output.size() && AfterAnswer(connection) == Verdict::Close) {
            Close(connection);
            return;
        }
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
    const std::string address = PeerAddress(socket);
    {
        std::lock_guard lock(_state->mutex);
        std::size_t& fromAddress = _state->perAddress[address];
        if (_state->open.load() >= _state->limits.maxConnections ||
            fromAddress >= _state->limits.maxConnectionsPerAddress) {
            if (fromAddress == 0) {
                _state->perAddress.erase(address);
            }
            SendRefusal(socket, 503, "The server has as many connections as it takes; try again shortly.");
            ::close(socket);
            return;
        }
        ++fromAddress;
        ++_state->open;
    }
    // An answer goes out as its head and then its body: without this, the body of every answer would wait
    // for the client's delayed acknowledgement of the head.
    const int noDelay = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);
    Connection connection;
    connection.fd = socket;
    connection.address = address;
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
    std::vector<Connection> left;
    {
        std::lock_guard lock(_state->mutex);
        for (Connection& connection : _state->incoming) {
            left.push_back(std::move(connection));
        }
        for (Connection& connection : _state->ready) {
            left.push_back(std::move(connection));
        }
        _state->incoming.clear();
        _state->ready.clear();
    }
    for (Connection& connection : left) {
        _state->Close(connection);
    }
}

std::size_t ConnectionGate::OpenConnections() const {
    return _state->open.load();
}

}  // namespace orvo
