// Starts one orvo-host process per dedicated match that matchmaking found: the match's GameplayData (the
// server's own record of it) on its standard input, the services' address to report the result to, and the
// game servers' secret in its environment as the services have it. Answers once the host listens.
#pragma once
#include <chrono>
#include <filesystem>
#include <string>

#include "foundation/configs/config_source.h"
#include "metagame/wire/meta_messages.h"

namespace orvo {

class GameServerLauncher {
public:
    struct Options {
        std::filesystem::path program;  // orvo-host
        double matchSeconds = 180;
        /// The address the hosts' players reach this machine at.
        std::string publicHost = "127.0.0.1";
        std::chrono::seconds startTimeout{30};
    };
    explicit GameServerLauncher(Options options) : _options(std::move(options)) {}

    /// Where the hosts report their results (the services' own address); set before the first match.
    void SetServicesUrl(std::string url) { _servicesUrl = std::move(url); }

    /// Starts the host of `match` and answers "HOST:PORT" once it listens. Throws std::runtime_error naming
    /// what failed (the record could not be built, the program did not start, or it ended or stayed silent
    /// before it listened: its own words are quoted). A started host runs on by itself and is reaped when
    /// it ends.
    std::string Start(const MatchInformation& match, const IConfigSource& configs) const;

private:
    Options _options;
    std::string _servicesUrl;
};

}  // namespace orvo
