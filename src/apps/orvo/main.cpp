#include <csignal>

#include "apps/orvo/game_window.h"
#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"

namespace {

// The scene the client opens with until the boot flow decides.
constexpr const char* kFirstScene = "Showcase";

volatile std::sig_atomic_t g_stopRequested = 0;

// Ctrl+C or a terminate request from the terminal ends the client as closing its window does.
void RequestStop(int) {
    g_stopRequested = 1;
}

int RunClient() {
    using namespace orvo;
    GameWindow window;
    SceneManager& scenes = SceneManager::Main();
    Content::Main().LoadLayers();
    Content::Main().InstallSceneSource(scenes);
    scenes.LoadScene(kFirstScene);
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
    while (window.PumpEvents() && !g_stopRequested) {
        scenes.RunStarts();
        scenes.RunUpdates();
        scenes.RunLateUpdates();
        window.RenderAndPresent();
        scenes.FlushDestroyed();
    }
    scenes.Quit();
    Log::Info("orvo", "Orvo closed");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    orvo::Log::Info("orvo", "Orvo starting");
    try {
        return RunClient();
    } catch (const std::exception& error) {
        orvo::Log::Error("orvo", "{}", error.what());
        return 1;
    }
}
