// orvo-host --port N [--data FILE|-] [--length SECONDS] [--services URL]
// A dedicated server for one match: its GameplayData comes as JSON from a file or standard input, the
// server secret from GAMESERVER_SECRET. It listens on the UDP port and plays the match headless in real
// time from its clients' inputs (the footballers, the ball, the goalkeepers; a kick-off nobody takes is
// taken after its wait), prints the GameplayResult at the end and exits 0. With --services it posts both
// participants' results to the services (/gameserver/matchResult, under the secret), which record them in
// the players' data; a report the services refuse or never answer ends it with status 1. A malformed
// GameplayData, or one that names what this host cannot play (see CheckHostableGameplayData), ends it with
// status 2 before it listens.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <thread>

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/printable_text.h"
#include "engine/core/scheduler.h"
#include "engine/net/seat_ticket.h"
#include "engine/physics/physics_world.h"
#include "match/session/host/gameplay_data_reader.h"
#include "match/session/host/headless_match.h"
#include "match/session/host/hostable_match_check.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/client/online/game_server_report.h"
#include "metagame/model/configs/config_loading.h"

namespace {

using namespace orvo;

int Usage(const char* why) {
    std::fprintf(stderr,
                 "orvo-host: %s\nusage: orvo-host --port N [--data FILE|-] [--length SECONDS] [--services URL]\n",
                 why);
    return 2;
}

bool ReadAll(std::istream& in, std::string& text) {
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int main(int argc, char** argv) {
    std::string dataPath = "-", servicesUrl;
    long port = -1;
    double lengthSeconds = 180;
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (i + 1 >= argc)
            return Usage((name + " needs a value").c_str());
        std::string value = argv[++i];
        if (name == "--port") {
            char* end = nullptr;
            port = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || port < 0 || port > 65535)
                return Usage("--port takes a UDP port from 0 to 65535 (0 picks a free one)");
        } else if (name == "--data") {
            dataPath = value;
        } else if (name == "--length") {
            char* end = nullptr;
            lengthSeconds = std::strtod(value.c_str(), &end);
            if (value.empty() || *end != '\0' || !(lengthSeconds >= 1 && lengthSeconds <= 3600))
                return Usage("--length takes the match's seconds, from 1 to 3600");
        } else if (name == "--services") {
            if (!value.starts_with("http://") && !value.starts_with("https://"))
                return Usage("--services takes the services' http or https address");
            servicesUrl = value;
        } else {
            return Usage(("unknown option " + name).c_str());
        }
    }
    if (port < 0)
        return Usage("--port is required");
    const char* secret = std::getenv("GAMESERVER_SECRET");
    if (secret == nullptr || *secret == '\0')
        return Usage("the server secret is missing: set GAMESERVER_SECRET");

    std::string text;
    if (dataPath == "-") {
        if (!ReadAll(std::cin, text))
            return Usage("the GameplayData could not be read from standard input");
    } else {
        std::ifstream file(dataPath, std::ios::binary);
        if (!file || !ReadAll(file, text))
            return Usage(("the GameplayData file " + dataPath + " cannot be read").c_str());
    }
    HeadlessMatchOptions options;
    try {
        options.gameplayData = ReadGameplayData(text);
    } catch (const std::exception& error) {
        // The message quotes the record, which is outside text.
        std::fprintf(stderr, "orvo-host: malformed input: %s\n", LogSafeText(error.what()).c_str());
        return 2;
    }
    // The real match: its length, and no scripted goals or kick-offs.
    options.script.lengthSeconds = static_cast<float>(lengthSeconds);
    options.script.kickOffSeconds.reset();
    // The dedicated server's own launch: it simulates, presents no token and has no local player.
    options.gameplayData.FusionGameMode = GameMode::Server;
    options.gameplayData.LocalUserId.clear();
    options.transport.port = static_cast<std::uint16_t>(port);
    // Only a participant holding the ticket the services issued under the shared secret takes its seat.
    options.seatKey = SeatTicket::SessionKey(secret, options.gameplayData.RoomCode);
    Log::SetMinimumLevel(LogLevel::Warning);

    try {
        Content::Main().LoadLayers();
        PhysicsWorld::Main().LoadSettings(Content::Main());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvo-host: the content's layers or physics settings are broken: %s\n", error.what());
        return 1;
    }
    // The whole record is checked before the host listens: nothing it names may fail once players joined.
    try {
        HostableCatalog catalog = HostableCatalog::FromAbilityMappings();
        for (const auto& character :
             ConfigLoading::LoadSource(Content::Main(), "Configs")->GetAll<CharacterConfig>())
            catalog.characters.emplace(character->Id, character->Type == PlayerType::GoalKeeper);
        CheckHostableGameplayData(options.gameplayData, catalog);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvo-host: the match cannot be hosted: %s\n",
                     LogSafeText(error.what()).c_str());
        return 2;
    }
    const std::string roomCode = options.gameplayData.RoomCode;
    HeadlessMatch match(std::move(options));
    match.Start();
    bool announced = false;
    RunInRealTime(match, 24 * 3600.0, [&] {
        if (!announced && match.Runner() != nullptr && match.Runner()->IsRunning()) {
            std::printf("orvo-host: listening on UDP port %u\n", static_cast<unsigned>(match.Runner()->Port()));
            std::fflush(stdout);
            announced = true;
        }
    });
    if (!match.IsDone()) {
        std::fprintf(stderr, "orvo-host: the match did not end within a day\n");
        return 1;
    }
    std::printf("%s", FormatGameplayResult(*match.Result()).c_str());
    if (const NetworkRunner* runner = match.Runner())
        std::printf("orvo-host: %llu input messages came after their ticks\n",
                    static_cast<unsigned long long>(runner->Stats().inputsLate));
    std::fflush(stdout);
    match.Stop();
    if (match.Result()->GameplayResultValidity == GameplayResultValidity::FusionStartFail)
        return 1;
    if (servicesUrl.empty())
        return 0;
    const std::shared_ptr<const GameplayResult>& result = match.Result()->GameplayResult;
    std::optional<MatchResultReport> report =
        result ? GameServerReport::MakeReport(roomCode, *result) : std::nullopt;
    if (!report) {
        std::fprintf(stderr, "orvo-host: the match has no outcome to report to the services\n");
        return 1;
    }
    if (std::string failure = GameServerReport::Post(servicesUrl, secret, *report); !failure.empty()) {
        std::fprintf(stderr, "orvo-host: the result was not recorded: %s\n", failure.c_str());
        return 1;
    }
    std::printf("orvo-host: the services recorded the result\n");
    return 0;
}
