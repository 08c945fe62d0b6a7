/*
 * Starts a game server process for one match and waits until it reports the UDP port it listens
 * on. Start writes the match record to the child's standard input, closes that pipe, then collects
 * the child's output until the listening line is complete, the deadline passes, the output ends or
 * too much has been printed. Whether that succeeds or fails, the process and the read end of its
 * output pass to FollowToTheEnd, whose detached thread drains the pipe and reaps the child.
 * Descriptor closes the pipe ends still held when Start returns or throws.
 */
#include "apps/orvo-services/game_server_launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/printable_text.h"
#include "match/session/host/gameplay_data_reader.h"
#include "ui/screens/home/gameplay_launcher_helper.h"

// Handed on whole to the host, so variables set for the services reach it too.
extern char** environ;

namespace orvo {

namespace {

// Start looks for this exact text and reads the port right behind it, so the host's wording must
// stay the same.
constexpr const char* kListening = "listening on UDP port ";
/// What a host may print before it listens (its refusal included) that is kept for the error.
constexpr std::size_t kMaxEarlyOutput = 16 * 1024;

/// Closes a descriptor once.
struct Descriptor {
    int fd = -1;
    ~Descriptor() { Close(); }
    void Close() {
        if (fd >= 0)
            ::close(fd);
        // Marks the descriptor as closed, so the destructor cannot close a number the system has
        // since given to another file.
        fd = -1;
    }
};

/// Reads the host's output to its end and reaps it, logging what it printed last (its result).
void FollowToTheEnd(pid_t pid, int output, std::string matchId) {
    std::thread([pid, output, matchId = std::move(matchId)] {
        std::string tail;
        char buffer[4096];
        for (ssize_t got; (got = ::read(output, buffer, sizeof buffer)) != 0;) {
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                break;
            tail.append(buffer, static_cast<std::size_t>(got));
            // Keeps the newest bytes: at 20096 collected, the first 3712 go and 16384 stay.
            if (tail.size() > kMaxEarlyOutput)
                tail.erase(0, tail.size() - kMaxEarlyOutput);
        }
        ::close(output);
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        // A host ended by a signal is logged as 128 plus its number, so SIGTERM (15) shows as 143.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        Log::Info("services", "The game server of match {} ended with status {}: {}", matchId, code,
                  LogSafeText(tail));
    }).detach();
}

}  // namespace

std::string GameServerLauncher::Start(const MatchInformation& match, const IConfigSource& configs) const {
    // The server's own record: the same builder a dedicated server uses, with no credentials of its own.
    const std::string record =
        WriteGameplayData(GameplayLauncherHelper::MakeGameplayDataFromMatchmakingInformationServer(
            match, configs, "orvo-services", ""));
    int input[2], output[2];
    // Close-on-exec keeps these ends out of spawned programs. A host that inherited the write end
    // of its own input would never see that input end.
    if (::pipe2(input, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("no pipe for the game server: ") + std::strerror(errno));
    Descriptor inRead{input[0]}, inWrite{input[1]};
    if (::pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("no pipe for the game server: ") + std::strerror(errno));
    Descriptor outRead{output[0]}, outWrite{output[1]};

    const std::string program = _options.program.string();
    const std::string length = std::to_string(static_cast<int>(_options.matchSeconds));
    std::vector<std::string> arguments = {program, "--port", "0", "--length", length};
    if (!_servicesUrl.empty()) {
        arguments.push_back("--services");
        arguments.push_back(_servicesUrl);
    }
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    // The pointers lead into the strings of `arguments`, which must not change from here until the
    // spawn.
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inRead.fd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outWrite.fd, STDOUT_FILENO);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number, so the message is made from that and not from errno.
    if (spawned != 0)
        throw std::runtime_error("the game server " + program +
                                 " could not be started: " + std::strerror(spawned));
    // With the parent's copies closed, the output pipe ends when the host does, and writing to a
    // host that has gone fails.
    inRead.Close();
    outWrite.Close();

    std::size_t written = 0;
    // A pipe may take only part of the record at a time, so the rest is sent from where the last
    // write stopped.
    while (written < record.size()) {
        const ssize_t put = ::write(inWrite.fd, record.data() + written, record.size() - written);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;  // the host ended early: its output says why
        written += static_cast<std::size_t>(put);
    }
    inWrite.Close();

    std::string early;
    const auto deadline = std::chrono::steady_clock::now() + _options.startTimeout;
    for (;;) {
        // The newline must have arrived too: a read may stop in the middle of the number, turning
        // 7480 into 74.
        if (auto at = early.find(kListening);
            at != std::string::npos && early.find('\n', at) != std::string::npos) {
            const int port = std::atoi(early.c_str() + at + std::strlen(kListening));
            if (port < 1 || port > 65535)
                break;
            FollowToTheEnd(pid, outRead.fd, match.MatchId);
            outRead.fd = -1;  // the follower closes it
            return _options.publicHost + ":" + std::to_string(port);
        }
        // Recomputed each round, so a host that keeps printing does not extend its start time.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd watched{outRead.fd, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&watched, 1, static_cast<int>(left.count())) == 0)
            break;
        char buffer[1024];
        const ssize_t got = ::read(outRead.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || early.size() > kMaxEarlyOutput)
            break;
        early.append(buffer, static_cast<std::size_t>(got));
    }
    ::kill(pid, SIGTERM);
    FollowToTheEnd(pid, outRead.fd, match.MatchId);
    // The follower's thread closes this descriptor; leaving it here would close it a second time
    // when the exception unwinds.
    outRead.fd = -1;
    throw std::runtime_error("the game server did not start listening: " + LogSafeText(early));
}

}  // namespace orvo
