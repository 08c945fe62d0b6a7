// orvo-services: the local stand-in for everything remote. Prints the address it listens on, then serves
// until interrupted.
//   orvo-services [--content DIR] [--port N] [--host ADDRESS]
// --port 0 takes any free port; the default is 7480. --content defaults to the content beside bin/.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/content/content.h"
#include "services/services_server.h"

namespace {

int Usage(const std::string& problem) {
    std::fprintf(stderr,
                 "orvo-services: %s\nusage: orvo-services [--content DIR] [--port N] [--host ADDRESS]\n",
                 problem.c_str());
    return 2;
}

bool ParsePort(const std::string& text, int& port) {
    try {
        std::size_t used = 0;
        port = std::stoi(text, &used);
        return used == text.size() && port >= 0 && port <= 65535;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    orvo::ServicesServer::Options options;
    options.port = 7480;
    options.contentFolder = orvo::Content::DefaultRoot();
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--port" && hasValue) {
            if (!ParsePort(argv[++i], options.port)) {
                return Usage(std::string("--port takes a number from 0 to 65535, not \"") + argv[i] + "\"");
            }
        } else if (argument == "--content" && hasValue) {
            options.contentFolder = argv[++i];
        } else if (argument == "--host" && hasValue) {
            options.host = argv[++i];
        } else {
            return Usage("unknown or incomplete argument \"" + argument + "\"");
        }
    }

    // Interrupts are taken by a waiting thread, which stops the server: no work inside a signal handler.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    orvo::ServicesServer server(options);
    try {
        server.Bind();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvo-services: %s\n", error.what());
        return 1;
    }
    std::printf("orvo-services: listening on %s (content %s)\n", server.Url("").c_str(),
                options.contentFolder.string().c_str());
    std::fflush(stdout);
    std::thread waiter([&server, signals] {
        int received = 0;
        sigwait(&signals, &received);
        server.Stop();
    });
    server.Run();
    if (waiter.joinable()) {
        // Run ended on its own: wake the waiter.
        pthread_kill(waiter.native_handle(), SIGTERM);
        waiter.join();
    }
    return 0;
}
