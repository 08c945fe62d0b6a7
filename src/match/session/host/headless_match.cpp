/*
 * Takes one peer of a match from the start of its network runner to a result record. Start creates
 * the server in modes other than Client and begins the asynchronous start; OnStarted then chooses
 * the spawn scene and hands the server its data and handles. After that, Frame advances the
 * runner, the headless client, the script and the host's own scene, and looks for a result until
 * one is held. The result comes from a failed start, the set-up handle, the session handle or, on
 * a peer without a server, the client's last command. A real-time loop around Frame, builders of
 * demo data and a text form of the record complete it.
 */
#include "match/session/host/headless_match.h"

#include <fmt/format.h>

#include <chrono>
#include <thread>

#include "engine/core/clock.h"
#include "engine/core/scheduler.h"

#include "engine/core/log.h"
#include "engine/core/printable_text.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "foundation/collections/key_name.h"
#include "match/core/match/game_mode.h"
#include "match/session/runner/fusion_utils.h"

namespace orvo {

// The script length is read from `_options` because the parameter has been moved from by then.
// This relies on `_options` being declared before `_scene` in the class.
HeadlessMatch::HeadlessMatch(HeadlessMatchOptions options)
    : _options(std::move(options)), _scene(_options.script.lengthSeconds) {
    // Runs before the mode and the seat key are read below. A key it returns replaces the
    // caller's; an empty one leaves the caller's in place.
    if (std::string key = FusionUtils::SettleClientHostedRole(_options.gameplayData); !key.empty())
        _options.seatKey = std::move(key);
    _fusion.transportArgs = _options.transport;
    // The callback holds `this`, which stays valid because the class can be neither copied nor
    // moved.
    _fusion.onInput = [this](NetworkRunner& runner, NetworkInput& input) { _client.WriteInput(runner, input); };
    const GameplayData& record = _options.gameplayData;
    // The list of admitted users and the seat key are set just for the two modes that other peers
    // join, Server and Host; the list holds the two profile ids of the record.
    if (record.FusionGameMode == GameMode::Server || record.FusionGameMode == GameMode::Host) {
        _fusion.admittedUserIds = {record.homeTeam.PlayerProfile.UserID, record.awayTeam.PlayerProfile.UserID};
        _fusion.seatKey = _options.seatKey;
    }
}

// Covers both stages of a peer's life: the first call ends a start that may not have a runner yet,
// the second shuts down a runner if there is one.
void HeadlessMatch::Stop() {
    _fusion.StopStarting();
    ShutDownRunner();
}

// Tears down from the top: the server lets go while the runner still exists, the runner shuts down
// while the scene holding its objects still exists, and the scene goes last.
HeadlessMatch::~HeadlessMatch() {
    if (_server != nullptr)
        _server->Deinitialize();
    ShutDownRunner();
    if (_ownScenes != nullptr) {
        // The physics world is looked up by its scene manager, so it is released after the scenes
        // are unloaded and before `_ownScenes` is destroyed with the members.
        _ownScenes->UnloadAll();
        PhysicsWorld::Release(*_ownScenes);
    }
}

void HeadlessMatch::ShutDownRunner() {
    if (NetworkRunner* runner = _fusion.Runner())
        runner->Shutdown();
    // Clears what the shutdown destroyed in the own scene here, since no further Frame need follow
    // to do it.
    if (_ownScenes != nullptr)
        _ownScenes->FlushDestroyed();
}

// Does nothing when the caller gave a spawn scene or on a joining peer, as `_ownScenes` is made
// only in OnStarted for a simulating peer without one. Flushing comes last, so that objects
// destroyed in one of the three passes are gone before the next frame.
void HeadlessMatch::UpdateOwnScene() {
    if (_ownScenes == nullptr)
        return;
    _ownScenes->RunStarts();
    _ownScenes->RunUpdates();
    _ownScenes->RunLateUpdates();
    _ownScenes->FlushDestroyed();
}

void HeadlessMatch::Start() {
    const GameplayData& record = _options.gameplayData;
    // Both handles must exist before the start begins, because OnStarted passes them to the server
    // and CollectResult polls them.
    _sessionHandle = std::make_shared<GameplaySessionHandle>();
    _setupHandle = std::make_shared<TaskCompletionSource<GameplayCompleteData>>();
    GameMode mode = record.FusionGameMode;
    // A single-player match gets a server too. `_server` only points at it: CreateServer returns a
    // reference, and nothing here deletes it.
    if (mode != GameMode::Client)
        _server = &_scene.CreateServer(mode, [this] { _fusion.CloseSession(); });
    else
        _scene.PublishPeerSystems();
    // A dedicated server presents an empty user id, whatever LocalUserId holds.
    std::string userId = mode == GameMode::Server ? std::string() : record.LocalUserId;
    _startTask = _fusion.StartAsync(mode, record.RoomCode, userId, record.FusionAuthValues, record.FusionRegion,
                                    [this](NetworkRunner& runner) { OnStarted(runner); });
}

// Called back by the start once there is a runner. It makes the server ready on a simulating peer
// and listens for the runner's shutdown on both kinds of peer.
void HeadlessMatch::OnStarted(NetworkRunner& runner) {
    if (_server != nullptr && runner.IsServer()) {
        Scene* scene = _options.spawnScene;
        if (scene == nullptr) {
            // The scene manager is made once and kept, while each pass through here creates a new
            // scene in it.
            if (_ownScenes == nullptr) {
                _ownScenes = std::make_unique<SceneManager>();
                // The layers' collision matrix of the process (the program loads it into the main world).
                PhysicsWorld::Of(*_ownScenes).SetMatrix(PhysicsWorld::Main().Matrix());
            }
            scene = &_ownScenes->CreateScene("Match");
        }
        // Set before Initialize, so that what the server spawns from there on goes into this
        // scene.
        runner.SetSpawnScene(scene);
        _server->Initialize(runner, _options.gameplayData, &_scene.Pitch(), _sessionHandle, _setupHandle,
                            _options.ftueTracking,
                            _options.statusSink, _fusion.GetConnectionStatusManager());
    } else if (_options.spawnScene != nullptr) {
        // A joining peer shows the host's objects in the caller's scene (the window's), where they draw.
        runner.SetSpawnScene(_options.spawnScene);
    }
    // A client has no server and ignores the event; CollectResult notices its runner's shutdown
    // instead.
    _shutdownListener = _fusion.GetConnectionStatusManager().Shutdown.Subscribe([this](ShutdownReason reason) {
        if (_server == nullptr)
            return;
        // A shutdown before the match is complete is first reported as premature; OnShutdown
        // follows in either case.
        if (!_server->IsMatchComplete())
            _server->OnPrematureShutdown();
        _server->OnShutdown(reason);
    });
}

// Reads the live status if there is one and remembers it, otherwise returns the last score seen.
// That is why `_seenScore` is mutable in a const method.
MatchScore HeadlessMatch::Score() const {
    MPGameMode* mode = MPGameMode::Of(Runner());
    if (mode != nullptr && mode->Status() != nullptr)
        _seenScore = mode->Status()->MatchScore();
    return _seenScore;
}

// Advances the peer by one frame. Once `_result` is set, the script and the search for a result
// stop, but the runner, the client and the own scene go on being updated.
void HeadlessMatch::Frame(float deltaSeconds) {
    // The peer keeps running after its result (clients still hear the end, the host lets them go).
    if (!_result && _startTask.IsCompleted() && _fusion.Runner() == nullptr) {
        // A start that completed and left no runner has failed, and this is where that becomes the
        // result.
        _result = GameplayCompleteData{GameplayResultValidity::FusionStartFail, MatchEarlyExitErrorCode::FusionStartFail, nullptr};
        return;
    }
    NetworkRunner* runner = _fusion.Runner();
    if (runner == nullptr)
        return;
    if (runner->IsStarting())
        runner->Update(deltaSeconds);  // a client's start completes once the host welcomes it
    else if (runner->IsRunning()) {
        // The client comes after the runner, so it sees the state this frame's ticks produced.
        runner->Update(deltaSeconds);
        _fusion.Update();
        if (_options.runHeadlessClient)
            _client.Update(*runner);
        // Called for its side effect: it refreshes the remembered score while the match status
        // still exists.
        Score();
        // A player of none does not overwrite the last real one, so LocalPlayer still answers
        // after the peer has left.
        if (!runner->LocalPlayer().IsNone())
            _localPlayer = runner->LocalPlayer();
        if (!_result)
            RunScript();
    }
    UpdateOwnScene();  // the animators raise this frame's events for the next tick
    // Comes last, so a match that ends during this frame's update can yield its result in the same
    // frame.
    if (!_result)
        CollectResult();
}

// Plays at most one script event a frame. Two events both set for second 10 therefore run in two
// successive frames.
void HeadlessMatch::RunScript() {
    NetworkRunner* runner = _fusion.Runner();
    MPGameMode* mode = MPGameMode::Of(runner);
    if (mode == nullptr || mode->Status() == nullptr)
        return;
    MatchStatus& status = *mode->Status();
    const MatchScript& script = _options.script;
    // Forces a kick-off that has lasted too long, on the simulating peer only. With
    // `kickOffSeconds` at 3 and the kick-off first seen at simulation time 12, it is forced in the
    // first frame at 15 or later.
    if (runner->IsServer() && status.MatchState() == MatchStateName::Kickoff && script.kickOffSeconds) {
        if (_kickOffSeenAt < 0)
            _kickOffSeenAt = runner->SimulationTime();
        if (runner->SimulationTime() - _kickOffSeenAt >= *script.kickOffSeconds && mode->GameplayServerEvents() != nullptr)
            mode->Teams()->ForceKickOff(*mode->GameplayServerEvents());
    } else if (status.MatchState() != MatchStateName::Kickoff) {
        // -1 means no kick-off is being timed. Resetting it on leaving the state makes the next
        // kick-off count from its own beginning.
        _kickOffSeenAt = -1;
    }
    // Events wait while the match is not running. They are taken strictly in list order, so an
    // entry with an earlier time placed after a later one waits for it.
    if (status.MatchState() != MatchStateName::Running || _nextEvent >= script.events.size())
        return;
    const MatchScript::Event& event = script.events[_nextEvent];
    if (status.ElapsedMatchTime() < event.matchSeconds)
        return;
    // Only the simulating peer reports the goal, but a client also moves past the event; otherwise
    // its later events, such as its own quit, would be stuck behind it.
    if (event.kind == MatchScript::Kind::Goal) {
        if (runner->IsServer() && mode->GameplayServerEvents() != nullptr) {
            // Credited to the side's first footballer, so that the goal has a scorer to celebrate.
            const IReadOnlyTeam* team = mode->Teams() != nullptr ? mode->Teams()->GetITeam(event.side) : nullptr;
            const IReadOnlyBasePlayer* scorer = team != nullptr ? team->GetSoccerPlayer(0) : nullptr;
            mode->GameplayServerEvents()->NotifyGoalScored(event.side, scorer);
        }
        ++_nextEvent;
        return;
    }
    // A quit is made by the quitting side's own peer: its user asks the server.
    BaseUser* own = BaseUser::Local(runner);
    // In single player the local user quits whichever side the event names. In other modes a peer
    // asks only if the side is its own, and the others just step over the event.
    if (own != nullptr && (runner->IsSinglePlayer() || own->LocalTeamSide() == event.side))
        _client.RequestQuit(*runner);
    ++_nextEvent;
}

// Looks at the sources in a fixed order: a failed set-up wins over the session's end, and the
// client's view counts only on a peer without a server.
void HeadlessMatch::CollectResult() {
    if (!_setupSucceeded && _setupHandle && _setupHandle->IsCompleted()) {
        Task<GameplayCompleteData> setup = _setupHandle->GetTask();
        GameplayCompleteData data = setup.Result();
        // Either an error code or a validity other than Success makes the set-up's record the
        // final result.
        if (data.MatchEarlyExitErrorCode != MatchEarlyExitErrorCode::None || data.GameplayResultValidity != GameplayResultValidity::Success) {
            _result = data;
            return;
        }
        _setupSucceeded = true;  // read once, not every frame
    }
    if (_sessionHandle && _sessionHandle->IsCompleted()) {
        Task<GameplayCompleteData> begin = _sessionHandle->Begin();  // complete: nothing stays suspended
        _result = begin.Result();
        return;
    }
    // A client peer's match ends with its own match end: its record names the end command it received.
    NetworkRunner* runner = _fusion.Runner();
    if (_options.runHeadlessClient && _server == nullptr && runner != nullptr &&
        (_client.IsMatchComplete() || runner->IsShutdown())) {
        // Stands when the runner has shut down and the last command explains nothing.
        GameplayCompleteReason reason = GameplayCompleteReason::DisconnectedFromServer;
        switch (_client.LastCommand()) {
            case ClientStateCommandName::Results:
                reason = GameplayCompleteReason::MatchFinish;
                break;
            case ClientStateCommandName::ClientRequestedDisconnect:
            case ClientStateCommandName::ServerRequestedDisconnect:
                // Both disconnect commands name a player. If the local player is 2 and the command
                // names 1, the opponent left; if it names 2, this peer did.
                reason = _client.LastCommandPlayer() == runner->LocalPlayer() ? GameplayCompleteReason::ClientRequestedDisconnect
                                                                             : GameplayCompleteReason::OpponentDisconnect;
                break;
            case ClientStateCommandName::OpponentDisconnect:
                reason = GameplayCompleteReason::OpponentDisconnect;
                break;
            default:
                // A match the client holds as complete under a command not listed above counts as
                // a network error on the server's side; a mere shutdown keeps the default reason.
                if (_client.IsMatchComplete())
                    reason = GameplayCompleteReason::ServerSideNetworkError;
                break;
        }
        ResultTypeGrouping grouping = MatchEndUtils::GetResultTypeGrouping(reason);
        // A client's record carries no score or statistics, so the last field is null.
        _result = GameplayCompleteData{grouping.GameplayResultValidity, grouping.EarlyExitErrorCode, nullptr};
    }
}

bool RunInRealTime(HeadlessMatch& match, double maxSeconds, const std::function<void()>& eachFrame) {
    using Steady = std::chrono::steady_clock;
    // Integer division gives 16666 microseconds, a hair under one sixtieth of a second.
    const auto frame = std::chrono::microseconds(1'000'000 / 60);
    auto last = Steady::now();
    const auto deadline = last + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(maxSeconds));
    while (!match.IsDone() && Steady::now() < deadline) {
        auto now = Steady::now();
        // The step is the measured time, not a fixed one: the first is close to zero, and a slow
        // frame makes the next step longer.
        float delta = std::chrono::duration<float>(now - last).count();
        last = now;
        // Frame needs the clock advanced and the scheduler's frame start run before it, so this
        // order must hold.
        Clock::Main().BeginFrame(delta);
        Scheduler::Main().RunFrameStart();
        match.Frame(delta);
        Scheduler::Main().RunEndOfFrame();
        if (eachFrame)
            eachFrame();
        // Sleeping until a point counted from the frame's start takes the work into account: after
        // 5 ms of work it waits about 11.7 ms, and after an overrun it does not wait.
        std::this_thread::sleep_until(now + frame);
    }
    // Asked again because the last frame before the deadline may have finished the match. On a
    // timeout the match is left as it is, for the caller to stop.
    return match.IsDone();
}

GameplayData MakeDemoGameplayData(GameMode mode, const std::string& localUserId) {
    auto team = [](const std::string& userId, const std::string& name, const std::string& prefix) {
        GameTeamData data;
        data.PlayerProfile.UserID = userId;
        data.PlayerProfile.Name = name;
        const GameplayPlayerType types[] = {GameplayPlayerType::Finisher, GameplayPlayerType::Playmaker,
                                            GameplayPlayerType::Protector, GameplayPlayerType::Interceptor};
        // The prefix and index form the character ids: "Home" gives Home1 to Home4, and the keeper
        // becomes HomeGK.
        for (int i = 0; i < 4; ++i) {
            GameSoccerPlayerData player;
            player.Character = GameCharacterData(fmt::format("{}{}", prefix, i + 1), 1, "BruteCharge", "Footballer");
            player.Stats = GameSoccerPlayerStats(60, 60, 60, 60, 60, static_cast<int>(types[i]));
            player.GoalCelebrationData = GoalCelebrationGameData::MakeDefault();
            data.SoccerPlayers.push_back(player);
        }
        data.Goalkeeper.Character = GameCharacterData(prefix + "GK", 1, "Goalkeeper", "Goalkeeper");
        // A keeper of the footballers' level: with no stats his save thresholds sit at their floor.
        data.Goalkeeper.Stats = GameGoalkeeperStats(60, 60, 60, 60, 60);
        data.Goalkeeper.GoalCelebrationData = GoalCelebrationGameData::MakeDefault();
        return data;
    };
    GameplayData data;
    data.FusionGameMode = mode;
    data.homeTeam = team("home-user", "Home", "Home");
    data.awayTeam = team("away-user", "Away", "Away");
    // Each side on a pitch of its own, as a launched match has them: the window shows both halves.
    data.homeTeam.PitchData = GamePitchData("pitch_park", "Pitch_pitch_park_Home", "");
    data.awayTeam.PitchData = GamePitchData("pitch_neon", "Pitch_pitch_neon_Away", "");
    data.LocalUserId = localUserId;
    // Fixed, so records built separately by two peers name the same room.
    data.RoomCode = "headless-match";
    data.MatchQualityData = MatchQualityData(120, 250, 500);
    return data;
}

void FillDemoPitch(PitchBehaviour& pitch) {
    pitch.BallSpawnPosition = {0, 0.11f, 0};
    // Mirrors x only: the playmaker stands at (-5, 0, 4) for home and (5, 0, 4) for away. The five
    // types are those MakeDemoGameplayData gives a team, keeper included.
    auto side = [](float sign) {
        std::vector<PlayerSpawnPoint> points;
        points.push_back({{sign * 1.0f, 0, 0}, {1, 0, 0, 0}, GameplayPlayerType::Finisher, true});
        points.push_back({{sign * 5.0f, 0, 4}, {1, 0, 0, 0}, GameplayPlayerType::Playmaker, false});
        points.push_back({{sign * 5.0f, 0, -4}, {1, 0, 0, 0}, GameplayPlayerType::Protector, false});
        points.push_back({{sign * 9.0f, 0, 0}, {1, 0, 0, 0}, GameplayPlayerType::Interceptor, false});
        points.push_back({{sign * 14.0f, 0, 0}, {1, 0, 0, 0}, GameplayPlayerType::GoalKeeper, false});
        return points;
    };
    pitch.HomeSpawnPoints = side(-1);
    pitch.AwaySpawnPoints = side(1);
}

namespace {

std::string FormatStats(const PlayerMatchStats& stats) {
    std::string text;
    // The position in the list is the MatchResultType value, which supplies the label.
    for (std::size_t i = 0; i < stats.MatchTrackerResults.size(); ++i) {
        text += fmt::format("{}{}: {}", i == 0 ? "" : ", ", KeyName(static_cast<MatchResultType>(i)),
                            stats.MatchTrackerResults[i]);
    }
    for (const CharacterMatchStats& character : stats.CharacterResults) {
        // Each character starts its own line with a leading break, so the text ends without one
        // and the caller adds it.
        text += fmt::format("\n    {} (level {}): goals {}, passes {}, shots {}",
                            QuotedText(character.CharacterId), character.CharacterLevel,
                            character[CharacterMatchResultType::GoalsScored],
                            character[CharacterMatchResultType::TotalPasses],
                            character[CharacterMatchResultType::TotalShots]);
    }
    return text;
}

}  // namespace

std::string FormatGameplayResult(const GameplayCompleteData& data) {
    std::string text = fmt::format("GameplayResult\n  validity {}\n  early exit {}\n",
                                   KeyName(data.GameplayResultValidity), KeyName(data.MatchEarlyExitErrorCode));
    // Records of a failed start or of a client's own match end have no result and stop here.
    if (!data.GameplayResult)
        return text + "  no result\n";
    const GameplayResult& result = *data.GameplayResult;
    const char* outcomes[] = {"Undefined", "Draw", "HomeWin", "AwayWin"};
    // The names above follow the enum's numeric order. A value outside 0 to 3 prints "?", a
    // negative one too, since the cast makes it very large.
    auto outcome = static_cast<std::size_t>(result.Outcome);
    text += fmt::format("  score {} - {}\n  outcome {}\n  result type {}\n", result.goalsScoredHome,
                        result.goalsScoredAway, outcome < 4 ? outcomes[outcome] : "?", KeyName(result.ResultType));
    // Names and ids are the players' own text: quoted and escaped, one can never end its line or pass for
    // another.
    text += fmt::format("  home {} ({}): {}\n", QuotedText(result.HomePlayerProfileData.Name),
                        QuotedText(result.HomePlayerProfileData.UserID),
                        FormatStats(result.HomePlayerMatchStats));
    text += fmt::format("  away {} ({}): {}\n", QuotedText(result.AwayPlayerProfileData.Name),
                        QuotedText(result.AwayPlayerProfileData.UserID),
                        FormatStats(result.AwayPlayerMatchStats));
    return text;
}

}  // namespace orvo
