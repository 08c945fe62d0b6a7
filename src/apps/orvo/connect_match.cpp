/*
 * Plays one match over the network in a window when the command line holds --connect or --host,
 * and otherwise leaves the start to the caller. Parse turns the switches into a request or an exit
 * status, and MakeNetworked turns the request into the match record, seat ticket and transport
 * settings. RunNetworkMatchIfAsked loads the content, opens the window and starts the loop before
 * it creates the match, then runs frame by frame until the match is done, the frame limit is
 * reached or quitting is requested. Exceptions thrown on the way are logged and become exit status
 * 1.
 */
#include "apps/orvo/connect_match.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <variant>

#include "apps/orvo/game_window.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/net/seat_ticket.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene_manager.h"
#include "match/ai_wiring/computer_match.h"
#include "match/client/view/window_match.h"
#include "match/presentation/view/window_presentation.h"
#include "match/session/host/gameplay_data_reader.h"
#include "match/session/runner/fusion_utils.h"

namespace orvo {

namespace {

// Once Parse accepts it, exactly one of `connect` and `hostPort` is set, and `user` and `room` are
// not empty.
struct NetworkMatchRequest {
    std::string connect;  // HOST:PORT to join
    // Stays -1 when the player joins; accepted ports start at 1, so a positive value means
    // hosting.
    long hostPort = -1;   // the port to host on
    std::string user, opponent = "away-user", room, ticket, screenshot, data;
    float lengthSeconds = 180;
    // A negative count means no limit.
    long frames = -1;
};

// Returns the exit status, so Parse can hand it straight back as the other half of its variant.
int Malformed(const std::string& why) {
    std::fprintf(stderr,
                 "orvo: %s\nusage: orvo --connect HOST:PORT --user ID --room CODE [--ticket HEX]\n"
                 "       orvo --host PORT --user ID --opponent ID --room CODE [--length S]\n"
                 "       (either with [--data FILE] [--frames N] [--screenshot FILE])\n",
                 why.c_str());
    return 2;
}

/// The request, or the exit status of a malformed one.
std::variant<NetworkMatchRequest, int> Parse(int argc, char** argv) {
    NetworkMatchRequest request;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        // Keep this list in step with the chain below: its last branch takes whatever is left as
        // --screenshot, so a name added only here would overwrite the screenshot path.
        const bool ours = name == "--connect" || name == "--host" || name == "--user" ||
                          name == "--opponent" || name == "--room" || name == "--ticket" ||
                          name == "--length" || name == "--frames" || name == "--screenshot" ||
                          name == "--data";
        if (!ours)
            continue;  // the game's own switches
        if (i + 1 >= argc)
            return Malformed(name + " needs a value");
        const std::string value = argv[++i];
        char* end = nullptr;
        if (name == "--connect") {
            request.connect = value;
        } else if (name == "--host") {
            request.hostPort = std::strtol(value.c_str(), &end, 10);
            // `end` must reach the end of the text, so "7480x" is refused although strtol reads
            // 7480 from it.
            if (value.empty() || *end != '\0' || request.hostPort < 1 || request.hostPort > 65535)
                return Malformed("--host takes a UDP port from 1 to 65535");
        } else if (name == "--user") {
            request.user = value;
        } else if (name == "--opponent") {
            request.opponent = value;
        } else if (name == "--room") {
            request.room = value;
        } else if (name == "--ticket") {
            request.ticket = value;
        } else if (name == "--length") {
            request.lengthSeconds = std::strtof(value.c_str(), &end);
            // Written as a negated range so that "nan", for which both comparisons are false, is
            // refused as well.
            if (*end != '\0' || !(request.lengthSeconds >= 1 && request.lengthSeconds <= 3600))
                return Malformed("--length takes 1 to 3600 seconds");
        } else if (name == "--frames") {
            request.frames = std::strtol(value.c_str(), &end, 10);
            if (value.empty() || *end != '\0' || request.frames < 1)
                return Malformed("--frames takes a whole number of frames");
        } else if (name == "--data") {
            request.data = value;
        } else {
            request.screenshot = value;
        }
    }
    // The two sides are equal when neither switch was given and also when both were, so one test
    // refuses both cases.
    if (request.connect.empty() == (request.hostPort < 0))
        return Malformed("give one of --connect HOST:PORT and --host PORT");
    if (request.user.empty() || request.room.empty())
        return Malformed("--user and --room are needed");
    // Applies to a host only; someone joining never has their name compared with the default
    // opponent.
    if (request.hostPort > 0 && request.user == request.opponent)
        return Malformed("the opponent (--opponent) is another user than the host's own");
    return request;
}

/// The match's record and transport for the request.
HeadlessMatchOptions MakeNetworked(const NetworkMatchRequest& request) {
    HeadlessMatchOptions match;
    const bool hosting = request.hostPort > 0;
    // Without --data a demo record stands in, and a host writes both user IDs into it. A record
    // from a file keeps its own teams, so --opponent does not change it.
    if (request.data.empty()) {
        match.gameplayData = MakeDemoGameplayData(GameMode::Client, request.user);
        if (hosting) {
            match.gameplayData.homeTeam.PlayerProfile.UserID = request.user;
            match.gameplayData.awayTeam.PlayerProfile.UserID = request.opponent;
        }
    } else {
        // The match's own record, as its host has it: the client waits for the line-ups it names.
        std::ifstream file(request.data, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // An unopened file leaves the stream failed and the text empty. A file that opens but is
        // empty goes on to ReadGameplayData.
        if (!file && text.empty())
            throw std::invalid_argument("the GameplayData file " + request.data + " cannot be read");
        match.gameplayData = ReadGameplayData(text);
    }
    // Set after either source, so mode, user and room follow the command line even where the file
    // says otherwise.
    match.gameplayData.FusionGameMode = hosting ? GameMode::Host : GameMode::Client;
    match.gameplayData.LocalUserId = request.user;
    match.gameplayData.RoomCode = request.room;
    const char* secret = std::getenv("GAMESERVER_SECRET");
    const bool haveSecret = secret != nullptr && *secret != '\0';
    std::string ticket = request.ticket;
    // A ticket from the command line wins. Otherwise, a player who has the secret issues their
    // own, bound to the room's key and their user ID; with neither, no token is added.
    if (ticket.empty() && haveSecret)
        ticket = SeatTicket::Issue(SeatTicket::SessionKey(secret, request.room), request.user);
    if (!ticket.empty()) {
        match.gameplayData.FusionAuthValues.emplace();
        match.gameplayData.FusionAuthValues->AddAuthParameter("token", ticket);
    }
    if (hosting) {
        match.transport.port = static_cast<std::uint16_t>(request.hostPort);
        // Derived from the same secret and room as the ticket above, so tickets issued for this
        // room match the host's key.
        if (haveSecret)
            match.seatKey = SeatTicket::SessionKey(secret, request.room);
    } else if (!FusionUtils::ApplyRegionAddress(request.connect, match.transport)) {
        throw std::invalid_argument("--connect takes HOST:PORT, not \"" + request.connect + "\"");
    }
    return match;
}

}  // namespace

// An empty result means neither switch was present and nothing has been started; a number is the
// exit status of a match that was asked for.
std::optional<int> RunNetworkMatchIfAsked(int argc, char** argv) {
    bool asked = false;
    for (int i = 1; i < argc; ++i)
        asked = asked || std::strcmp(argv[i], "--connect") == 0 || std::strcmp(argv[i], "--host") == 0;
    if (!asked)
        return std::nullopt;
    // Parsed before any content is loaded or a window opened, so a malformed command line ends
    // with status 2 straight away.
    auto parsed = Parse(argc, argv);
    if (const int* status = std::get_if<int>(&parsed))
        return *status;
    const NetworkMatchRequest& request = std::get<NetworkMatchRequest>(parsed);
    try {
        Content& content = Content::Main();
        content.LoadLayers();
        PhysicsWorld::Main().LoadSettings(content);
        // The scene source has to be in place before the loop is started with "Boot" below.
        content.InstallSceneSource(SceneManager::Main());
        EngineLoop loop;
        std::unique_ptr<WindowHookup> window = AttachGameWindow(loop);
        if (!window) {
            std::fprintf(stderr, "orvo: a match over the network needs a window, and none could be opened\n");
            return 1;
        }
        loop.Start("Boot");
        WindowMatchOptions options;
        options.lengthSeconds = request.lengthSeconds;
        options.localUserId = request.user;
        // Throws for an unreadable record or a malformed address; the handler below turns that
        // into status 1.
        options.networked = MakeNetworked(request);
        auto match = std::make_unique<WindowMatch>(SceneManager::Main(), std::move(options));
        // The computer steers the person's teammates; the opponent is the other player.
        auto computer = std::make_unique<ai::ComputerMatch>();
        computer->Install(*match->Match().Client());
        ShowMatchThroughPresentation(*match);
        long left = request.frames;
        while (!match->IsDone() && left != 0 && !loop.QuitRequested()) {
            // Asked for just before the last permitted frame: with --frames 100, the 100th is
            // saved. Without --frames `left` stays at -1 and this never holds.
            if (left == 1 && !request.screenshot.empty())
                window->SaveNextFrame(request.screenshot);
            loop.Run(1);
            // Only a positive count goes down, so -1 never reaches 0 and the match runs until it
            // is done or quitting is requested.
            left -= left > 0 ? 1 : 0;
        }
        // Taken while the match still exists, because the exit status needs it after the reset.
        const bool done = match->IsDone();
        if (done)
            std::printf("%s", FormatGameplayResult(*match->Match().Result()).c_str());
        std::fflush(stdout);
        // The match goes first, while the computer installed on its client still exists; one more
        // frame then runs without either before the loop quits.
        match.reset();
        computer.reset();
        loop.Run(1);
        loop.Quit();
        // Reaching a requested frame limit counts as success. Without a limit, leaving before the
        // match is done gives 1.
        return done || request.frames > 0 ? 0 : 1;
    } catch (const std::exception& error) {
        Log::Error("orvo", "The match over the network could not be played: {}", error.what());
        return 1;
    }
}

}  // namespace orvo
