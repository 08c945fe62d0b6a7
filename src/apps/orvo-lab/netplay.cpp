// orvo-lab netplay --services URL --login-id UUID --queue QUEUE [--length S] [--build TAG]
// One player of a real match found through orvo-services, as a scripted client: it signs in, searches
// in the queue until the services match it, builds the match's set-up from what they answered, plays the
// match in real time with the computer steering its side (on the dedicated host the services started, or
// hosting it or joining it when the match is client-hosted), reports the end of a match it started itself,
// and syncs until the services have closed the match. It prints the match it was given, the score it saw,
// and its record afterwards; status 1 when any step failed.
#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <thread>

#include "apps/orvo-lab/lab_command.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/printable_text.h"
#include "engine/core/scheduler.h"
#include "engine/physics/physics_world.h"
#include "foundation/collections/key_name.h"
#include "foundation/serialization/serialization_facade.h"
#include "match/ai_wiring/computer_match.h"
#include "match/client/local_match.h"
#include "match/control/team/team_controller.h"
#include "metagame/model/commands/commands.h"
#include "metagame/model/configs/config_loading.h"
#include "metagame/wire/meta_messages.h"
#include "ui/screens/home/gameplay_launcher_helper.h"
#include "ui/screens/home/match_result_routing.h"

namespace orvo::lab {
namespace {

/// A failed step: the message names it.
struct NetplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The services' records over HTTP, with the session's token once signed in.
class ServicesClient {
public:
    explicit ServicesClient(const std::string& url) : _http(url) {
        _http.set_connection_timeout(5);
        _http.set_read_timeout(40);  // a poll that starts a game server answers once it listens
    }
    template <typename Answer, typename Request>
    Answer Post(const std::string& path, const Request& request) {
        const ByteArray bytes = _facade->Serialize(request);
        return Read<Answer>(path, _http.Post(path, Headers(), std::string(bytes.begin(), bytes.end()),
                                             "application/octet-stream"));
    }
    template <typename Answer>
    Answer Get(const std::string& path) {
        return Read<Answer>(path, _http.Get(path, Headers()));
    }
    void SetToken(std::string token) { _token = std::move(token); }

private:
    httplib::Headers Headers() const {
        return _token.empty() ? httplib::Headers{} : httplib::Headers{{"Authorization", "Bearer " + _token}};
    }
    template <typename Answer>
    Answer Read(const std::string& path, const httplib::Result& result) {
        if (!result)
            throw NetplayError(path + ": the services did not answer");
        if (result->status != 200)
            throw NetplayError(path + ": the services answered " + std::to_string(result->status) + ": " +
                               LogSafeText(result->body));
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(result->body.data());
        return _facade->Deserialize<Answer>(std::span<const std::uint8_t>(bytes, result->body.size()));
    }

    httplib::Client _http;
    std::shared_ptr<ISerializationFacade> _facade = SerializationFacade::Create();
    std::string _token;
};

/// The client's set-up of a found match, as the front end's builder makes it: the participant who plays
/// at home comes first, this player's own credentials are the network's, and the mode follows the
/// authority.
GameplayData MakeClientGameplayData(const MatchInformation& match, const IConfigSource& configs) {
    MatchInformation homeFirst = match;
    homeFirst.Authority = MultiplayerAuthority::DedicatedServer;  // the server builder's own precondition
    if (match.LocalUser.UserId != match.HomeTeamUserId)
        std::swap(homeFirst.LocalUser, homeFirst.OpponentUser);
    GameplayData data = GameplayLauncherHelper::MakeGameplayDataFromMatchmakingInformationServer(
        homeFirst, configs, match.LocalUser.PlayFabId, match.LocalUser.PhotonAuthToken);
    data.FusionGameMode = GameplayLauncherHelper::NetworkModeFor(match.Authority);
    data.LocalUserId = match.LocalUser.UserId;
    return data;
}

/// Plays the match in real time with the computer on this player's side; its result.
GameplayCompleteData PlayMatch(GameplayData data, float lengthSeconds) {
    HeadlessMatchOptions options;
    options.gameplayData = std::move(data);
    options.script.lengthSeconds = lengthSeconds;
    options.script.kickOffSeconds.reset();
    ai::ComputerMatch computer(ai::ComputerMatch::Options{.computerOnBothSides = true});
    LocalMatch match(std::move(options));
    computer.Install(*match.Client());
    match.Start();
    using Steady = std::chrono::steady_clock;
    const auto frame = std::chrono::microseconds(1'000'000 / 60);
    const auto deadline = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                              std::chrono::duration<double>(lengthSeconds + 120.0));
    auto last = Steady::now();
    int passes = 0, shots = 0;  // the actions this player's side executed
    std::vector<Disposable> listeners;
    while (!match.IsDone() && Steady::now() < deadline) {
        if (listeners.empty() && match.Client() != nullptr)
            for (TeamController* team : match.Client()->TeamControllers())
                listeners.push_back(team->PlayerExecuteAction.Subscribe(
                    [&](const IReadOnlyBasePlayer&, InputActionName action, const InputActionData&) {
                        passes += action == InputActionName::Pass ? 1 : 0;
                        shots += action == InputActionName::Shoot ? 1 : 0;
                    }));
        const auto now = Steady::now();
        const float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        Clock::Main().BeginFrame(delta);
        Scheduler::Main().RunFrameStart();
        match.Frame(delta);
        Scheduler::Main().RunEndOfFrame();
        std::this_thread::sleep_until(now + frame);
    }
    std::printf("netplay: this side executed %d passes and %d shots\n", passes, shots);
    if (!match.IsDone())
        throw NetplayError("the match did not end");
    GameplayCompleteData result = *match.Result();
    match.Stop();
    return result;
}

int RunNetplay(const std::vector<std::string>& arguments) {
    std::string services, loginId, queue, build = "local";
    float length = 180;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        const std::string& name = arguments[i];
        if (i + 1 >= arguments.size()) {
            std::fprintf(stderr, "netplay: %s needs a value\n", name.c_str());
            return 2;
        }
        const std::string& value = arguments[i + 1];
        if (name == "--services") {
            services = value;
        } else if (name == "--login-id") {
            loginId = value;
        } else if (name == "--queue") {
            queue = value;
        } else if (name == "--build") {
            build = value;
        } else if (name == "--length") {
            length = std::strtof(value.c_str(), nullptr);
        } else {
            std::fprintf(stderr, "netplay: unknown option %s\n", name.c_str());
            return 2;
        }
    }
    if (services.empty() || loginId.empty() || queue.empty() || !(length >= 1 && length <= 3600)) {
        std::fprintf(stderr,
                     "netplay: --services URL, --login-id UUID and --queue QUEUE are needed; "
                     "--length takes 1 to 3600 seconds\n");
        return 2;
    }
    Log::SetMinimumLevel(LogLevel::Warning);
    try {
        ServicesClient client(services);
        client.Post<ResolveUserResponse>("/resolveUser", ResolveUserRequest{loginId});
        LoginRequest login;
        login.LoginId = loginId;
        login.RuntimeData.BuildTag = build;
        const LoginResponse session = client.Post<LoginResponse>("/login", login);
        client.SetToken(session.SessionToken);
        const std::string user = session.UserId;

        MatchmakingTicket ticket =
            client.Post<MatchmakingTicket>("/matchmaking/ticket", MatchmakingRequest{queue, {}});
        const auto searchEnd = std::chrono::steady_clock::now() + std::chrono::minutes(2);
        while (!ticket.Match && std::chrono::steady_clock::now() < searchEnd) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            ticket = client.Get<MatchmakingTicket>("/matchmaking/ticket/" + ticket.TicketId);
        }
        if (!ticket.Match)
            throw NetplayError("no match was found within two minutes");
        const MatchInformation& match = *ticket.Match;
        const bool home = match.HomeTeamUserId == user;
        std::printf("netplay %s: a %s match %s at %s, playing %s against %s\n", user.c_str(),
                    KeyName(match.Authority).c_str(), match.MatchId.c_str(), QuotedText(match.Region).c_str(),
                    home ? "home" : "away", match.OpponentUser.UserId.c_str());
        std::fflush(stdout);

        Content::Main().LoadLayers();
        PhysicsWorld::Main().LoadSettings(Content::Main());
        std::shared_ptr<const IConfigSource> configs = ConfigLoading::LoadSource(Content::Main(), "Configs");
        // Only a match the player's own game runs is started and ended by the player; a dedicated
        // server's comes from its report.
        const bool reportsItself = match.Authority != MultiplayerAuthority::DedicatedServer;
        std::int64_t batch = 0;
        auto send = [&](std::shared_ptr<IModelCommand> command) {
            CommandBatchRequest request{++batch, build, {{session.ServerTime, std::move(command)}}};
            const auto answer = client.Post<CommandBatchResponse>("/commands", request);
            if (!answer.Refused.empty())
                throw NetplayError("the services refused a command: " +
                                   LogSafeText(answer.Refused[0].Message));
        };
        if (reportsItself)
            send(std::make_shared<Cmd_StartMatch>(match.MatchId));

        const GameplayCompleteData complete = PlayMatch(MakeClientGameplayData(match, *configs), length);
        if (!complete.GameplayResult)
            throw NetplayError("the match ended without a result (" +
                               KeyName(complete.MatchEarlyExitErrorCode) + ")");
        const GameplayResult& result = *complete.GameplayResult;
        std::printf("netplay %s: sees %d - %d, %s\n", user.c_str(), result.goalsScoredHome,
                    result.goalsScoredAway, KeyName(complete.MatchEarlyExitErrorCode).c_str());
        std::fflush(stdout);
        if (reportsItself) {
            std::optional<PlayerEndMatchStats> stats =
                GameplaySessionHelpers::TryConvertGameplayResult(result);
            if (!stats)
                throw NetplayError("the match has no outcome to report");
            send(std::make_shared<Cmd_EndMatch>(match.MatchId, *stats));
        }

        UserData data = client.Get<UserData>("/sync");
        for (int tries = 0; !data.OpenMatchId.empty() && tries < 60; ++tries) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            data = client.Get<UserData>("/sync");
        }
        if (!data.OpenMatchId.empty())
            throw NetplayError("the services never closed the match");
        std::printf("netplay %s: record: %d matches, %d won\n", user.c_str(), data.TotalMatches,
                    data.TotalWins);
        return 0;
    } catch (const std::exception& error) {
        std::printf("netplay: failed: %s\n", LogSafeText(error.what()).c_str());
        return 1;
    }
}

}  // namespace

ORVO_LAB_COMMAND("netplay", "one player of a real match found through orvo-services", RunNetplay);

}  // namespace orvo::lab
