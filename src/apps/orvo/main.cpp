// The game client: the first scene in the frame loop, with the window and event pump joined through the
// loop's frame-start and render hooks (see apps/orvo/game_window.h); headless when no display is there.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "apps/orvo/game_audio.h"
#include "apps/orvo/game_window.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/platform/system_info.h"
#include "engine/scene/engine_loop.h"

namespace {

constexpr const char* kFirstScene = "Boot";

struct Options {
    std::optional<std::int64_t> frames;  // stop after this many frames; run until quit when absent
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
        // Other switches belong to later parts of the game (for example --online, read by ./run).
    }
    return options;
}

int RunGame(const Options& options) {
    orvo::Content& content = orvo::Content::Main();
    content.LoadLayers();
    content.InstallSceneSource(orvo::SceneManager::Main());
    orvo::EngineLoop loop;
    std::unique_ptr<orvo::WindowHookup> window = orvo::AttachGameWindow(loop);
    std::unique_ptr<orvo::GameAudio> audio = orvo::StartGameAudio(content.Root());
    loop.Start(kFirstScene);
    if (window) {
        window->LoadShowcase();
        if (audio) {
            audio->PlayMenuMusic();
        }
        loop.Run(options.frames);
    } else if (!options.frames) {
        // Without a window nothing can ask to quit yet: a headless run stops after one frame.
        loop.Run(1);
    } else {
        loop.Run(*options.frames);
    }
    loop.Quit();
    orvo::Log::Info("orvo", "Orvo stopped after {} frames", loop.FramesRun());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        return 2;
    }
    orvo::CommandLine::Set(argc, argv);
    orvo::Log::Info("orvo", "Orvo starting");
    try {
        return RunGame(*options);
    } catch (const std::exception& error) {
        orvo::Log::Error("orvo", "Orvo cannot start: {}", error.what());
        return 1;
    }
}
