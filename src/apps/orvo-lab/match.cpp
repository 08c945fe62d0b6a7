// orvo-lab match --script FILE [--peers 1|2] [--seed S]
// orvo-lab match --script FILE --connect ADDRESS:PORT --user ID [--room CODE] [--ticket HEX]
// orvo-lab match --computer both [...] (match_computer.cpp)
// A whole scripted match on a headless host under a virtual clock: set-up, kick-off, the script's goals
// and quits, the conceding side's kick-offs, the end and the result, which it prints. With --peers 2 the
// host is a dedicated server and both sides are clients over the in-process link. With --connect it is
// one client of a dedicated host (orvo-host) over UDP, in real time; it prints the score it saw and how
// its match ended. The client presents the seat ticket given with --ticket, or else, standing in for the
// services, the one it issues itself under GAMESERVER_SECRET when that is set.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "apps/orvo-lab/lab_command.h"
#include "apps/orvo-lab/match_computer.h"
#include "apps/orvo-lab/virtual_world.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scheduler.h"
#include "engine/net/loopback_transport.h"
#include "engine/net/seat_ticket.h"
#include "foundation/collections/key_name.h"
#include "match/core/match/game_mode.h"
#include "match/core/match/team_manager.h"
#include "match/session/host/headless_match.h"

namespace orvo::lab {
namespace {

/// The outfield footballers and goalkeepers this peer's teams resolve now.
int PlayersOnThePitch(const HeadlessMatch& match) {
    MPGameMode* mode = MPGameMode::Of(match.Runner());
    TeamManager* teams = mode != nullptr ? mode->Teams() : nullptr;
    int count = 0;
    for (TeamSide side : {TeamSide::Home, TeamSide::Away}) {
        MPTeam* team = teams != nullptr ? teams->Team(side) : nullptr;
        if (team == nullptr)
            continue;
        for (std::int32_t i = 0; i < team->PlayerCount(); ++i)
            count += team->FootballerObject(i) != nullptr ? 1 : 0;
        count += team->GoalkeeperObject() != nullptr ? 1 : 0;
    }
    return count;
}

/// One client of a dedicated host over UDP, paced in real time.
int RunClient(const MatchScript& script, const std::string& connect, const std::string& user,
              const std::string& room, std::optional<std::string> ticket) {
    auto colon = connect.rfind(':');
    char* end = nullptr;
    long port = colon == std::string::npos ? -1 : std::strtol(connect.c_str() + colon + 1, &end, 10);
    if (port <= 0 || port > 65535 || *end != '\0' || user.empty()) {
        std::fprintf(stderr, "match: --connect takes ADDRESS:PORT, with --user ID\n");
        return 2;
    }
    HeadlessMatchOptions options;
    options.gameplayData = MakeDemoGameplayData(GameMode::Client, user);
    options.gameplayData.RoomCode = room;
    const char* secret = std::getenv("GAMESERVER_SECRET");
    if (!ticket && secret != nullptr && *secret != '\0')
        ticket = SeatTicket::Issue(SeatTicket::SessionKey(secret, room), user);
    if (ticket) {
        options.gameplayData.FusionAuthValues.emplace();
        options.gameplayData.FusionAuthValues->AddAuthParameter("token", *ticket);
    }
    options.script = script;
    options.transport.address = connect.substr(0, colon);
    options.transport.port = static_cast<std::uint16_t>(port);
    HeadlessMatch match(std::move(options));
    match.Start();
    int fielded = 0;  // the most players the host's teams showed here
    RunInRealTime(match, script.lengthSeconds + 120, [&] { fielded = std::max(fielded, PlayersOnThePitch(match)); });
    MatchScore seen = match.Score();
    std::printf("client %s sees %d players on the pitch\n", user.c_str(), fielded);
    std::printf("client %s sees %d - %d\n", user.c_str(), seen.HomeScore, seen.AwayScore);
    if (!match.IsDone()) {
        std::printf("client %s: the match did not end\n", user.c_str());
        return 1;
    }
    std::printf("client %s ended: %s\n", user.c_str(), KeyName(match.Client().LastCommand()).c_str());
    std::printf("%s", FormatGameplayResult(*match.Result()).c_str());
    std::fflush(stdout);
    return 0;
}

int RunMatch(const std::vector<std::string>& arguments) {
    if (std::find(arguments.begin(), arguments.end(), "--computer") != arguments.end())
        return RunComputerMatch(arguments);
    std::string scriptPath, connect, user, room = "headless-match";
    std::optional<std::string> ticket;
    int peers = 1;
    std::uint32_t seed = 1;
    for (std::size_t i = 0; i + 1 < arguments.size() + 1; ++i) {
        const std::string& name = arguments[i];
        if (i + 1 >= arguments.size()) {
            std::fprintf(stderr, "match: %s needs a value\n", name.c_str());
            return 2;
        }
        const std::string& value = arguments[++i];
        if (name == "--script") {
            scriptPath = value;
        } else if (name == "--peers" && (value == "1" || value == "2")) {
            peers = value == "1" ? 1 : 2;
        } else if (name == "--connect") {
            connect = value;
        } else if (name == "--user") {
            user = value;
        } else if (name == "--room") {
            room = value;
        } else if (name == "--ticket") {
            ticket = value;
        } else if (name == "--seed") {
            seed = static_cast<std::uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else {
            std::fprintf(stderr, "match: unknown option %s %s (--script FILE, --peers 1|2, --seed S)\n",
                         name.c_str(), value.c_str());
            return 2;
        }
    }
    if (scriptPath.empty()) {
        std::fprintf(stderr, "usage: orvo-lab match --script FILE [--peers 1|2] [--seed S]\n");
        return 2;
    }
    MatchScript script;
    try {
        script = MatchScript::Load(scriptPath);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "match: %s\n", error.what());
        return 2;
    }
    Log::SetMinimumLevel(LogLevel::Warning);
    if (!connect.empty())
        return RunClient(script, connect, user, room, ticket);
    VirtualWorld world(seed);
    auto network = LoopbackNetwork::Create();
    std::vector<std::unique_ptr<HeadlessMatch>> matches;
    auto add = [&](GameMode mode, const std::string& user) {
        HeadlessMatchOptions options;
        options.gameplayData = MakeDemoGameplayData(mode, user);
        options.script = script;
        options.transport.loopback = network;
        matches.push_back(std::make_unique<HeadlessMatch>(std::move(options)));
        matches.back()->Start();
    };
    if (peers == 1) {
        add(GameMode::Single, "home-user");
    } else {
        add(GameMode::Server, "");
        add(GameMode::Client, "home-user");
        add(GameMode::Client, "away-user");
    }
    const float frame = 1.0f / 60;
    const long maxFrames = static_cast<long>((script.lengthSeconds + 600) * 60);
    long frames = 0;
    std::vector<int> fielded(matches.size(), 0);  // the most players each peer saw on the pitch
    for (; frames < maxFrames && !matches.front()->IsDone(); ++frames) {
        world.GetClock().BeginFrame(frame);
        world.GetScheduler().RunFrameStart();
        for (std::size_t i = 0; i < matches.size(); ++i) {
            matches[i]->Frame(frame);
            fielded[i] = std::max(fielded[i], PlayersOnThePitch(*matches[i]));
        }
        world.GetScheduler().RunEndOfFrame();
    }
    const HeadlessMatch& host = *matches.front();
    if (!host.IsDone()) {
        std::fprintf(stderr, "match: the match did not end within %ld frames\n", frames);
        return 1;
    }
    std::printf("match: %ld frames, %.1f s of match time\n", frames, frames * frame);
    std::printf("  players on the pitch %d", fielded.front());
    for (std::size_t i = 1; i < matches.size(); ++i)
        std::printf("%s%d", i == 1 ? ", seen by the clients " : " ", fielded[i]);
    std::printf("\n");
    for (std::size_t i = 1; i < matches.size(); ++i) {
        MatchScore seen = matches[i]->Score();
        std::printf("  client %s sees %d - %d\n", matches[i]->UserId().c_str(), seen.HomeScore, seen.AwayScore);
    }
    std::printf("%s", FormatGameplayResult(*host.Result()).c_str());
    return 0;
}

}  // namespace

ORVO_LAB_COMMAND("match", "a scripted match on a headless host; prints the result", RunMatch);

}  // namespace orvo::lab
