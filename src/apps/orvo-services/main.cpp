// orvo-services: the local stand-in for everything remote. Prints the address it listens on, then serves
// until interrupted.
//   orvo-services [--content DIR] [--port N] [--host ADDRESS] [--data DIR] [--echo-port N]
//                 [--outdated-build TAG]... [--game-server PROGRAM [--match-seconds S]] [--solo-after-polls N]
//                 [--development]
// --port 0 takes any free port; the default is 7480. --content defaults to the content beside bin/.
// --data is where the meta-game server keeps its database (default: the player data folder's "services").
// --echo-port is the UDP ping echo's (default 3075, 0 any, -1 none). GAMESERVER_SECRET, from the environment
// only, turns on the dedicated game servers' routes. --game-server names orvo-host: two players searching
// in a queue for a dedicated server are then matched on a host it starts for them (matches of S seconds,
// default 180). --solo-after-polls is how many polls a ticket waits for a partner before it plays the
// computer (default 2). --development lets developers' commands (the debug clock) apply; without it they are
// refused.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "apps/orvo-services/game_server_launcher.h"
#include "engine/content/content.h"
#include "engine/platform/paths.h"
#include "services/services_server.h"

namespace {

int Usage(const std::string& problem) {
    std::fprintf(
        stderr,
        "orvo-services: %s\nusage: orvo-services [--content DIR] [--port N] [--host ADDRESS] [--data DIR]\n"
        "                     [--echo-port N] [--outdated-build TAG]... [--game-server PROGRAM]\n"
        "                     [--match-seconds S] [--solo-after-polls N] [--development]\n",
        problem.c_str());
    return 2;
}

bool ParsePort(const std::string& text, int& port, int lowest = 0) {
    try {
        std::size_t used = 0;
        port = std::stoi(text, &used);
        return used == text.size() && port >= lowest && port <= 65535;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

int main(int argc, char** argv) {
    orvo::ServicesServer::Options options;
    options.port = 7480;
    options.contentFolder = orvo::Content::DefaultRoot();
    orvo::MetaServerOptions meta;
    meta.dataFolder = orvo::Paths::DataFolder() / "services";
    if (const char* secret = std::getenv("GAMESERVER_SECRET")) {
        meta.gameServerSecret = secret;  // never printed
    }
    orvo::GameServerLauncher::Options launcherOptions;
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
        } else if (argument == "--data" && hasValue) {
            meta.dataFolder = argv[++i];
        } else if (argument == "--echo-port" && hasValue) {
            if (!ParsePort(argv[++i], options.echoPort, -1)) {
                return Usage(std::string("--echo-port takes a number from -1 to 65535, not \"") + argv[i] +
                             "\"");
            }
        } else if (argument == "--development") {
            meta.allowDebugCommands = true;
        } else if (argument == "--outdated-build" && hasValue) {
            meta.outdatedBuildTags.push_back(argv[++i]);
        } else if (argument == "--game-server" && hasValue) {
            launcherOptions.program = argv[++i];
        } else if (argument == "--match-seconds" && hasValue) {
            int seconds = 0;
            if (!ParsePort(argv[++i], seconds, 1) || seconds > 3600) {
                return Usage(std::string("--match-seconds takes 1 to 3600, not \"") + argv[i] + "\"");
            }
            launcherOptions.matchSeconds = seconds;
        } else if (argument == "--solo-after-polls" && hasValue) {
            int polls = 0;
            if (!ParsePort(argv[++i], polls, 1) || polls > 1000) {
                return Usage(std::string("--solo-after-polls takes 1 to 1000, not \"") + argv[i] + "\"");
            }
            meta.soloAfterPolls = polls;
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

    // A host that ends before the services read its output must not end them.
    std::signal(SIGPIPE, SIG_IGN);
    std::shared_ptr<orvo::GameServerLauncher> launcher;
    if (!launcherOptions.program.empty()) {
        if (meta.gameServerSecret.empty()) {
            return Usage("--game-server needs GAMESERVER_SECRET in the environment: the hosts check tickets by it");
        }
        if (options.host != "0.0.0.0" && !options.host.empty()) {
            launcherOptions.publicHost = options.host;
        }
        launcher = std::make_shared<orvo::GameServerLauncher>(launcherOptions);
        meta.startGameServer = [launcher](const orvo::MatchInformation& match, const orvo::IConfigSource& configs) {
            return launcher->Start(match, configs);
        };
    }
    options.meta = meta;
    std::unique_ptr<orvo::ServicesServer> created;
    try {
        created = std::make_unique<orvo::ServicesServer>(options);
        created->Bind();
        if (launcher) {
            launcher->SetServicesUrl(created->Url(""));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvo-services: %s\n", error.what());
        return 1;
    }
    orvo::ServicesServer& server = *created;
    std::printf("orvo-services: listening on %s (content %s, data %s, ping echo %d)\n",
                server.Url("").c_str(), options.contentFolder.string().c_str(),
                meta.dataFolder.string().c_str(), server.EchoPort());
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
