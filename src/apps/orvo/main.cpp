// The game client: the first scene in the frame loop, with the window and event pump joined through the
// loop's frame-start and render hooks (see apps/orvo/game_window.h); headless when no display is there. It
// boots through the boot screens to the home screen (apps/orvo/game_boot.h), or plays one match (--match).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "apps/orvo/connect_match.h"
#include "apps/orvo/game_audio.h"
#include "apps/orvo/game_boot.h"
#include "apps/orvo/game_window.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/core/routine.h"
#include "engine/core/scheduler.h"
#include "engine/platform/system_info.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/tween/tween.h"
#include "match/ai/heatmap/heatmap_layer.h"
#include "match/ai_wiring/computer_match.h"
#include "match/client/view/window_match.h"
#include "match/presentation/view/window_presentation.h"
#include "ui/screens/match/window_gameplay_launcher.h"
#if ORVO_DEVELOPMENT
#include "debug/automation/automated_runs.h"
#include "debug/debug_menu_host.h"
#include "ui/screens/home/home_screen_panel.h"
#endif

namespace {

constexpr const char* kFirstScene = "Boot";

struct Options {
    std::optional<std::int64_t> frames;  // stop after this many frames; run until quit when absent
    bool online = false;                 // boot against the environment list of the storage (the services)
    bool match = false;                  // a single-player match in the window, until the screens exist
    std::string screenshot;              // the last frame as a PNG
    // With --match: the heat map's debug tiles of these layers over the pitch.
    orvo::HeatmapLayer heatmapLayers = orvo::HeatmapLayer::None;
    bool networkStats = false;    // with --match: the network statistics panel over the match
    bool debugDraw = false;       // the engine's debug lines (the computer footballers' paths) over the scene
    bool debugMenu = false;       // a development build's debug menu, open from the first frame
    orvo::WindowSize windowSize;  // --size WxH: the window's size in pixels
    bool quitAtHome = false;      // --quit-at-home: stop once the home panel shows, reporting the cold start
};

std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            long long frames = std::strtoll(argv[++i], &end, 10);
            if (*end != '\0' || frames < 0) {
                std::fprintf(stderr, "orvo: --frames takes a whole number of frames, not \"%s\"\n", argv[i]);
                return std::nullopt;
            }
            options.frames = frames;
        }
        if (argument == "--online") {
            options.online = true;
        }
        if (argument == "--match") {
            options.match = true;
        }
        if (argument == "--net-stats") {
            options.networkStats = true;
        }
        if (argument == "--debug-menu") {
#if ORVO_DEVELOPMENT
            options.debugMenu = true;
#else
            std::fprintf(stderr, "orvo: --debug-menu needs a development build\n");
            return std::nullopt;
#endif
        }
        if (argument == "--quit-at-home") {
            options.quitAtHome = true;
        }
        if (argument == "--autoplay") {
#if ORVO_DEVELOPMENT
            // The computer plays the person's side of the front end's matches too.
            orvo::WindowGameplayLauncher::ComputerOnBothSides = true;
#else
            std::fprintf(stderr, "orvo: --autoplay needs a development build\n");
            return std::nullopt;
#endif
        }
        if (argument == "--scripted-person") {
#if ORVO_DEVELOPMENT
            // A scripted person plays the person's footballer of the front end's matches on the keyboard
            // until his side has scored.
            orvo::WindowGameplayLauncher::ScriptedKeyboardPerson = true;
#else
            std::fprintf(stderr, "orvo: --scripted-person needs a development build\n");
            return std::nullopt;
#endif
        }
        if (argument == "--debug-draw") {
            options.debugDraw = true;
        }
        if (argument == "--size" && i + 1 < argc) {
            std::optional<orvo::WindowSize> size = orvo::ParseWindowSize(argv[++i]);
            if (!size) {
                std::fprintf(stderr, "orvo: --size takes WIDTHxHEIGHT in pixels, not \"%s\"\n", argv[i]);
                return std::nullopt;
            }
            options.windowSize = *size;
        }
        if (argument == "--screenshot" && i + 1 < argc) {
            options.screenshot = argv[++i];
        }
        if (argument == "--heatmap" && i + 1 < argc) {
            try {
                options.heatmapLayers = orvo::ai::ParseHeatmapLayers(argv[++i]);
            } catch (const std::invalid_argument& error) {
                std::fprintf(stderr, "orvo: --heatmap: %s\n", error.what());
                return std::nullopt;
            }
        }
    }
    return options;
}

/// Runs the loop for the frames asked (until quit when none), saving the last one when asked.
void RunFrames(orvo::EngineLoop& loop, orvo::WindowHookup& window, const Options& options) {
    if (!options.frames) {
        loop.Run(std::nullopt);
        return;
    }
    if (*options.frames > 1)
        loop.Run(*options.frames - 1);
    if (!options.screenshot.empty())
        window.SaveNextFrame(options.screenshot);
    loop.Run(1);
}

/// Plays the match until it ends (or the frames asked have run), then reports its record.
void RunMatch(orvo::EngineLoop& loop, orvo::WindowHookup& window, orvo::WindowMatch& match,
              const Options& options) {
    std::int64_t left = options.frames.value_or(-1);
    while (!match.IsDone() && left != 0 && !loop.QuitRequested()) {
        if (left == 1 && !options.screenshot.empty())
            window.SaveNextFrame(options.screenshot);
        loop.Run(1);
        if (left > 0)
            --left;
    }
    if (match.IsDone())
        orvo::Log::Info("orvo", "The match ended:\n{}", orvo::FormatGameplayResult(*match.Match().Result()));
}

int RunGame(const Options& options, std::chrono::steady_clock::time_point processStart) {
    orvo::Content& content = orvo::Content::Main();
    content.LoadLayers();
    content.InstallSceneSource(orvo::SceneManager::Main());
    orvo::EngineLoop loop;
    std::unique_ptr<orvo::WindowHookup> window = orvo::AttachGameWindow(loop, options.windowSize);
    std::optional<double> windowOpened;
    if (window)
        windowOpened = std::chrono::duration<double>(std::chrono::steady_clock::now() - processStart).count();
    std::unique_ptr<orvo::GameAudio> audio = orvo::StartGameAudio(content.Root());
    loop.Start(kFirstScene);
    // The screens' and the match's tweens step once a frame, after the scheduler's waits.
    const orvo::Disposable tweens = orvo::TweenRunner::Main().AttachTo(orvo::Scheduler::Main());
    orvo::DebugDraw::SetEnabled(window != nullptr && options.debugDraw);
#if ORVO_DEVELOPMENT
    // Development builds carry the debug menu over every screen: three quick taps in the top-left corner
    // open it, --debug-menu opens it at once.
    orvo::Ref<orvo::DebugMenuHost> debugMenu;
    if (window)
        debugMenu = orvo::DebugMenuHost::Create(orvo::SceneManager::Main(), nullptr, options.debugMenu);
    // The build server's automated runs ("-runSmokeTests", "-runLoadTests"), ready before the first boot
    // screen: each walks the screens and ends the game with its exit code.
    std::optional<int> runExitCode;
    const orvo::AutomatedRunOptions runs{
        .commandLine = orvo::CommandLine::Arguments(),
        .quit =
            [&](int code) {
                runExitCode = code;
                loop.RequestQuit();
            },
        .readLoadTestNumGames = {},
        .smokeGroup = orvo::CommonTestSteps::SmokeGroupOf(orvo::CommandLine::Arguments()),
    };
    orvo::SmokeTestSystem smoke(runs);
    orvo::LoadTestSystem load(runs);  // a run that cannot start has asked to quit already
#endif
    std::unique_ptr<orvo::ai::ComputerMatch> computer;
    std::unique_ptr<orvo::WindowMatch> match;
    std::unique_ptr<orvo::GameBoot> boot;
    if (window && options.match) {
        match = std::make_unique<orvo::WindowMatch>(
            orvo::SceneManager::Main(), orvo::WindowMatchOptions{.showNetworkStats = options.networkStats});
        // The computer opponent and the teammates of the player's side, with the heat map's debug tiles
        // of the layers asked for (none by default).
        computer = std::make_unique<orvo::ai::ComputerMatch>(
            orvo::ai::ComputerMatch::Options{.debugLayers = options.heatmapLayers});
        computer->Install(*match->Match().Client());  // before the first frame sets the client up
#if ORVO_DEVELOPMENT
        if (orvo::DebugMenuHost* host = debugMenu.Get())
            host->SetPages({});  // no session: the match pages (the heat map's layers, the camera shake) still work
#endif
        orvo::ShowMatchThroughPresentation(*match);   // the match camera, HUD and celebrations
        RunMatch(loop, *window, *match, options);
    } else {
        boot = std::make_unique<orvo::GameBoot>(
            orvo::SceneManager::Main(),
            orvo::GameBootOptions{
                .online = options.online, .processStart = processStart, .windowOpenedSeconds = windowOpened});
        orvo::Disposable atHome;
        if (options.quitAtHome) {
            atHome = loop.AddFrameStartHook([&] {
                if (!loop.QuitRequested() && boot->HomeShown()) {
                    orvo::Log::Info("orvo", "{}", boot->ColdStartReport());
                    loop.RequestQuit();
                }
            });
        }
#if ORVO_DEVELOPMENT
        // The menu's pages over the running session: its model, its reboot.
        if (orvo::DebugMenuHost* host = debugMenu.Get()) {
            orvo::GameBoot* game = boot.get();
            host->SetPages(orvo::DebugPagesContext{
                .dataModel = [game] { return game->DataModel(); },
                .reboot = [game] { game->Reboot(); },
                .samplers = {},  // the offline session measures no latencies
                // The home screen shows its multiplayer button at once; the flow is read at the next press.
                .showMPButton = [](bool) { orvo::HomeScreenPanel::ApplyDebugSwitchesToShown(); },
                .localMPFlow = {},
                .heatmap = {},
                .deviceClock = {},
            });
        }
#endif
        if (window) {
            RunFrames(loop, *window, options);
        } else {
            // Without a window nothing can ask to quit: a headless run stops after the frames asked, or one.
            loop.Run(options.frames.value_or(1));
        }
    }
    match.reset();
    const std::int64_t framesRun =
        loop.FramesRun();  // the frames played, not the one that closes the session
    if (boot) {
        boot->Stop(loop);  // the user interface, then the session and its services
    }
    loop.Quit();
    boot.reset();
    orvo::Log::Info("orvo", "Orvo stopped after {} frames", framesRun);
#if ORVO_DEVELOPMENT
    return runExitCode.value_or(0);
#else
    return 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        return 2;
    }
    orvo::CommandLine::Set(argc, argv);
    orvo::Log::Info("orvo", "Orvo starting");
    if (std::optional<int> status = orvo::RunNetworkMatchIfAsked(argc, argv))
        return *status;
    try {
        return RunGame(*options, processStart);
    } catch (const std::exception& error) {
        orvo::Log::Error("orvo", "Orvo cannot start: {}", error.what());
        return 1;
    }
}
