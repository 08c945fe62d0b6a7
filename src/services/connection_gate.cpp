#include "services/connection_gate.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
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
#include "services/gate_refusals.h"
#include "services/request_budget.h"

namespace orvo {

namespace {

using Clock = std::chrono::steady_clock;

/// After a refusal the client's remaining bytes are read and dropped for a moment, so that closing does not
/// reset the connection before the client has read the answer.
constexpr std::chrono::milliseconds DrainTime{1000};
constexpr std::size_t DrainBytes = 256 * 1024;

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
    std::size_t lane = 0;  // the gate thread that waits on it
};

}  // namespace

struct ConnectionGate::State {
    ServerLimits limits;
    Routes routes;
    mutable std::mutex mutex;
    std::mutex stopMutex;  // Stop from two threads at once joins once
    std::condition_variable readyChanged;
    /// One gate thread with its own epoll set: connections are spread over the lanes as they are admitted,
    /// so reading and answering are never one thread's work for the whole server.
    struct Lane {
        std::mutex mutex;
        std::vector<Connection> incoming;  // admitted or answered, not yet seen by the lane's thread
        int wake[2] = {-1, -1};
        std::thread thread;
    };
    std::vector<std::unique_ptr<Lane>> lanes;
    std::atomic<std::size_t> nextLane{0};
    // Complete requests for the workers, queued per address and taken from the addresses in turn, so that a
    // flood of requests from some addresses never stands between another address and a worker.
    std::unordered_map<std::string, std::deque<Connection>> ready;
    std::deque<std::string> readyTurns;                       // each address with requests waiting, once
    std::unordered_map<std::string, std::size_t> perAddress;  // open connections, under the mutex
    /// Set under `mutex`; read by the lanes under their own.
    std::atomic<bool> stopping{false};
    std::atomic<std::size_t> open{0};
    std::vector<std::thread> workers;

    /// Each address's request budget, whichever lane its connections are in.
    RequestBudget budget;

    State(ServerLimits limits_, Routes routes_)
        : limits(std::move(limits_)), routes(std::move(routes_)),
          budget(limits.requestsPerSecondPerAddress, limits.requestBurstPerAddress) {}

    static void Wake(Lane& lane) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(lane.wake[1], &byte, 1);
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
            } else if (!budget.Take(connection.address)) {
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
        const Verdict verdict = Examine(connection);
        if (verdict == Verdict::Wait && connection.phase != Phase::Writing) {
            // More of the request is due: acknowledge at once, so that a client holding its next bytes back
            // until then (Nagle's rule) does not wait for a delayed acknowledgement.
            const int quick = 1;
            ::setsockopt(connection.fd, IPPROTO_TCP, TCP_QUICKACK, &quick, sizeof quick);
        }
        return verdict;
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
            std::deque<Connection>& queue = ready[connection.address];
            if (queue.empty()) {
                readyTurns.push_back(connection.address);
            }
            queue.push_back(std::move(connection));
        }
        readyChanged.notify_one();
    }

    /// The events the gate waits for on a connection: its answer's room while it writes, else its bytes.
    static std::uint32_t EventsOf(const Connection& connection) {
        return connection.phase == Phase::Writing ? EPOLLOUT : EPOLLIN;
    }

    void RunGate(Lane& lane) {
        // epoll, not poll: the gate's cost per event must not grow with the connections that wait.
        const int epoll = ::epoll_create1(EPOLL_CLOEXEC);
        epoll_event wakeEvent{};
        wakeEvent.events = EPOLLIN;
        wakeEvent.data.fd = lane.wake[0];
        ::epoll_ctl(epoll, EPOLL_CTL_ADD, lane.wake[0], &wakeEvent);
        std::unordered_map<int, Connection> waiting;
        std::unordered_map<int, std::uint32_t> watched;
        auto watch = [&](Connection& connection) {
            epoll_event event{};
            event.events = EventsOf(connection);
            event.data.fd = connection.fd;
            auto found = watched.find(connection.fd);
            if (found == watched.end()) {
                ::epoll_ctl(epoll, EPOLL_CTL_ADD, connection.fd, &event);
                watched.emplace(connection.fd, event.events);
            } else if (found->second != event.events) {
                ::epoll_ctl(epoll, EPOLL_CTL_MOD, connection.fd, &event);
                found->second = event.events;
            }
        };
        // Handed to a worker or closed: the gate stops waiting on it.
        auto release = [&](int fd) {
            if (watched.erase(fd) != 0) {
                ::epoll_ctl(epoll, EPOLL_CTL_DEL, fd, nullptr);
            }
        };
        auto settle = [&](Connection&& connection, Verdict verdict) {
            const int fd = connection.fd;
            if (verdict == Verdict::Ready) {
                release(fd);
                Hand(std::move(connection));
                waiting.erase(fd);
            } else if (verdict == Verdict::Close) {
                release(fd);
                Close(connection);
                waiting.erase(fd);
            } else {
                auto [it, added] = waiting.try_emplace(fd);
                if (&it->second != &connection) {
                    it->second = std::move(connection);
                }
                watch(it->second);
            }
        };
        // Deadlines are looked at this often: a bound on how late a cut-off may come.
        constexpr std::chrono::milliseconds kSweep{20};
        Clock::time_point nextSweep = Clock::now() + kSweep;
        std::vector<epoll_event> events(256);
        while (true) {
            std::vector<Connection> arrived;
            {
                std::lock_guard lock(lane.mutex);
                if (stopping) {
                    break;
                }
                arrived.swap(lane.incoming);
            }
            for (Connection& connection : arrived) {
                // Answered by a worker with its next request already read (pipelined).
                const Verdict verdict = connection.phase == Phase::Head && !connection.buffer.empty()
                                            ? Examine(connection)
                                            : Verdict::Wait;
                settle(std::move(connection), verdict);
            }
            const auto untilSweep =
                std::chrono::duration_cast<std::chrono::milliseconds>(nextSweep - Clock::now()).count();
            const int count =
                ::epoll_wait(epoll, events.data(), static_cast<int>(events.size()),
                             waiting.empty() ? 60'000 : static_cast<int>(std::max<long long>(0, untilSweep)));
            for (int i = 0; i < count; ++i) {
                const int fd = events[static_cast<std::size_t>(i)].data.fd;
                if (fd == lane.wake[0]) {
                    char drain[64];
                    while (::read(lane.wake[0], drain, sizeof drain) > 0) {
                    }
                    continue;
                }
                auto found = waiting.find(fd);
                if (found == waiting.end()) {
                    continue;
                }
                Connection& connection = found->second;
                const Verdict verdict =
                    connection.phase == Phase::Writing ? OnWritable(connection) : OnReadable(connection);
                settle(std::move(connection), verdict);
            }
            const Clock::time_point now = Clock::now();
            if (now >= nextSweep) {
                nextSweep = now + kSweep;
                std::vector<int> late;
                for (auto& [fd, connection] : waiting) {
                    if (now >= connection.deadline) {
                        if (connection.started && connection.phase != Phase::Draining &&
                            connection.phase != Phase::Writing) {
                            SendRefusal(fd, 408, "The request took longer than the server waits.");
                        }
                        late.push_back(fd);
                    }
                }
                for (int fd : late) {
                    settle(std::move(waiting.at(fd)), Verdict::Close);
                }
            }
        }
        for (auto& [fd, connection] : waiting) {
            Close(connection);
        }
        ::close(epoll);
    }

    /// Back to its lane's gate thread, to answer or to wait for more.
    void Return(Connection connection) {
        Lane& lane = *lanes[connection.lane];
        {
            std::lock_guard lock(lane.mutex);
            if (!stopping) {
                lane.incoming.push_back(std::move(connection));
                connection.fd = -1;
            }
        }
        if (connection.fd >= 0) {
            Close(connection);
        } else {
            Wake(lane);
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
                readyChanged.wait(lock, [this] { return stopping || !readyTurns.empty(); });
                if (stopping) {
                    return;
                }
                const std::string address = std::move(readyTurns.front());
                readyTurns.pop_front();
                auto queue = ready.find(address);
                connection = std::move(queue->second.front());
                queue->second.pop_front();
                if (queue->second.empty()) {
                    ready.erase(queue);
                } else {
                    readyTurns.push_back(address);  // its next request waits for the other addresses' turns
                }
            }
            Serve(std::move(connection));
        }
    }
};

ConnectionGate::ConnectionGate(ServerLimits limits, Routes routes)
    : _state(std::make_unique<State>(limits, std::move(routes))) {
    for (std::size_t i = 0; i < std::max<std::size_t>(1, limits.gateThreads); ++i) {
        auto lane = std::make_unique<State::Lane>();
        if (::pipe2(lane->wake, O_NONBLOCK | O_CLOEXEC) != 0) {
            for (auto& made : _state->lanes) {
                ::close(made->wake[0]);
                ::close(made->wake[1]);
            }
            throw std::runtime_error("The server's connection gate could not make its wake-up pipe.");
        }
        _state->lanes.push_back(std::move(lane));
    }
    for (auto& lane : _state->lanes) {
        lane->thread = std::thread([state = _state.get(), lane = lane.get()] { state->RunGate(*lane); });
    }
    for (std::size_t i = 0; i < std::max<std::size_t>(1, limits.workers); ++i) {
        _state->workers.emplace_back([state = _state.get()] { state->RunWorker(); });
    }
}

ConnectionGate::~ConnectionGate() {
    Stop();
    for (auto& lane : _state->lanes) {
        ::close(lane->wake[0]);
        ::close(lane->wake[1]);
    }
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
    connection.lane = _state->nextLane++ % _state->lanes.size();
    connection.deadline = Clock::now() + _state->limits.requestTime;
    _state->Return(std::move(connection));
}

void ConnectionGate::Stop() {
    std::lock_guard once(_state->stopMutex);
    {
        std::lock_guard lock(_state->mutex);
        if (_state->stopping && std::none_of(_state->lanes.begin(), _state->lanes.end(),
                                             [](const auto& lane) { return lane->thread.joinable(); })) {
            return;
        }
        _state->stopping = true;
    }
    for (auto& lane : _state->lanes) {
        if (lane->wake[1] >= 0) {
            State::Wake(*lane);
        }
    }
    _state->readyChanged.notify_all();
    for (auto& lane : _state->lanes) {
        if (lane->thread.joinable()) {
            lane->thread.join();
        }
    }
    for (std::thread& worker : _state->workers) {
        if (worker.joinable()) {
            worker.join();
        }
    }
    std::vector<Connection> left;
    {
        for (auto& lane : _state->lanes) {
            std::lock_guard laneLock(lane->mutex);
            for (Connection& connection : lane->incoming) {
                left.push_back(std::move(connection));
            }
            lane->incoming.clear();
        }
        std::lock_guard lock(_state->mutex);
        for (auto& [address, queue] : _state->ready) {
            for (Connection& connection : queue) {
                left.push_back(std::move(connection));
            }
        }
        _state->ready.clear();
        _state->readyTurns.clear();
    }
    for (Connection& connection : left) {
        _state->Close(connection);
    }
}

std::size_t ConnectionGate::OpenConnections() const {
    return _state->open.load();
}

}  // namespace orvo
