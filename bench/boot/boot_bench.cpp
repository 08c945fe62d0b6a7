// A cold offline boot with the real offline session over the built content: from the start to the first
// screen without a front end, from loading the boot scene through the real screens to the home panel (a
// returning player, so no welcome), and the game itself started in its window (offscreen without a display)
// until the home panel shows, the window's opening included. Each stage's time is reported as a counter
// (seconds; the game's since its process started), and the whole boot as the iteration's time. Frames run as
// fast as they go, on a real clock, except the game's, which keeps its 30 a second during the boot.
// Target: the home panel within 1.5 s.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <thread>

#include "boot/boot.h"
#include "boot/error_presenter.h"
#include "metagame/client/data_model/data_model.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/temp_folder.h"
#include "assets/asset_management/asset_management_facade.h"
#include "boot/front_end/boot_screens.h"
#include "boot/front_end/ui_boot_front_end.h"
#include "engine/assets/asset_delivery.h"
#include "engine/content/content.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "support/null_asset_facade.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/boot/ui_boot_welcome_screen.h"

extern char** environ;

namespace orvo {
namespace {

class SilentLoading final : public IUIBootLoading {
public:
    void ShowLoading(Observable<std::string>) override {}
    void SetLocalization(const IBootLocalization&) override {}
    void HideLoading() override {}
};

class SilentErrorView final : public IErrorView {
public:
    void ShowView() override { shown = true; }
    void HideView() override {}
    void SetHeaderText(const std::string&) override {}
    void SetErrorText(const std::string&) override {}
    void SetButtonText(const std::string&) override {}
    Event<>& ButtonClicked() override { return clicked; }
    bool shown = false;
    Event<> clicked;
};

void BM_ColdOfflineBoot(benchmark::State& state) {
    std::map<std::string, double> stages;
    for (auto _ : state) {
        orvo::testing::TempFolder folder;
        Clock clock;
        Scheduler scheduler(&clock);
        Clock::SetMain(&clock);
        Scheduler::SetMain(&scheduler);
        {
            PrefsStore prefs(folder / "prefs.json");
            PrefsStore::SetMain(&prefs);
            SilentLoading loading;
            SilentErrorView view;
            testsupport::NullAssetFacade assets;
            BootServices services;
            services.loading = &loading;
            services.errorView = &view;
            services.assets = &assets;
            services.useCommandLine = false;
            OfflineSessionOptions offline;
            offline.savePath = (folder / "OfflineSave.dat").string();
            services.sessions = std::make_shared<MetagameSessionFactory>(offline);
            services.loadEnvironments = &EnvironmentLoader::OfflineOnly;
            Boot boot(std::move(services));
            boot.Start();
            auto last = std::chrono::steady_clock::now();
            while (boot.State() != BootState::Running && !view.shown) {
                const auto now = std::chrono::steady_clock::now();
                clock.BeginFrame(std::chrono::duration<double>(now - last).count());
                last = now;
                scheduler.RunFrameStart();
                scheduler.RunEndOfFrame();
            }
            if (view.shown) {
                state.SkipWithError("the boot failed");
            }
            for (const BootStageTime& stage : boot.StageTimes()) {
                stages[stage.stage] = stage.secondsSinceStart;
            }
            PrefsStore::SetMain(nullptr);
        }
        Scheduler::SetMain(nullptr);
        Clock::SetMain(nullptr);
    }
    for (const auto& [stage, seconds] : stages) {
        state.counters[stage] = seconds;
    }
}
BENCHMARK(BM_ColdOfflineBoot)->Unit(benchmark::kMillisecond)->Iterations(3);

bool Showing(const char* name) {
    Ref<UIManager> manager = UIManager::Instance();
    UIPanel* panel = manager ? manager->FindCachedPanel(name) : nullptr;
    return panel != nullptr && panel->GetSceneObject().IsActiveInHierarchy();
}

/// One start of the game through its screens, until the home panel shows; a new player is taken through
/// the welcome, past the tutorial. The stage times of the boot land in `stages`.
bool BootToHome(const std::filesystem::path& folder, std::map<std::string, double>& stages) {
    Clock clock;
    Scheduler scheduler(&clock);
    Clock::SetMain(&clock);
    Scheduler::SetMain(&scheduler);
    bool home = false;
    {
        PrefsStore prefs(folder / "prefs.json");
        PrefsStore::SetMain(&prefs);
        SceneManager scenes;
        SceneManager::SetMain(&scenes);
        Disposable tweens = TweenRunner::Main().AttachTo(scheduler);
        const auto start = std::chrono::steady_clock::now();
        EngineLoop loop(scenes, clock, scheduler);
        Content::Main().InstallSceneSource(scenes);
        loop.Start("Boot");
        BootScreens screens = BootScreens::Find(scenes);
        UIBootFrontEnd frontEnd(scenes);
        BootServices services = screens.Services(frontEnd);
        services.useCommandLine = false;
        OfflineSessionOptions offline;
        offline.savePath = (folder / "OfflineSave.dat").string();
        services.sessions = std::make_shared<MetagameSessionFactory>(offline);
        services.loadEnvironments = &EnvironmentLoader::OfflineOnly;
        auto boot = std::make_unique<Boot>(std::move(services));
        boot->Start();
        for (int frame = 0; frame < 3000 && !home; ++frame) {
            loop.RunFrame();
            if (Showing("UIBootWelcomeScreen")) {
                // A player past the tutorial (as its skip button leaves one): the later starts are a
                // returning player's, straight home.
                boot->DataModel()->Ops().SkipToFinishFTUE();
                boot->DataModel()->Ops().SkipToFinishMetaFTUE();
                auto* welcome = dynamic_cast<UIBootWelcomeScreen*>(
                    UIManager::Instance()->FindCachedPanel("UIBootWelcomeScreen"));
                UIClickWiring::Click(*welcome->_continueButton);
            }
            home = Showing("UIHomeScreen");
        }
        for (const BootStageTime& stage : boot->StageTimes())
            stages[stage.stage] = stage.secondsSinceStart;
        stages["HomeShown"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        scenes.UnloadAll();
        loop.RunFrame();
        boot.reset();
        loop.RunFrame();
        AssetManagementFacade::Instance().Deinitialize();
        tweens.Dispose();
        SceneManager::SetMain(nullptr);
        PrefsStore::SetMain(nullptr);
    }
    Scheduler::SetMain(nullptr);
    Clock::SetMain(nullptr);
    return home;
}

/// The content platform over the built content with a cache of its own, the process's while it lives.
class ScopedDelivery {
public:
    explicit ScopedDelivery(const std::filesystem::path& cache) : _delivery(Options(cache)) {
        AssetDelivery::SetMain(&_delivery);
    }
    ~ScopedDelivery() { AssetDelivery::SetMain(nullptr); }

private:
    static AssetDelivery::Options Options(const std::filesystem::path& cache) {
        AssetDelivery::Options options;
        options.localContent = Content::DefaultRoot();
        options.cacheFolder = cache;
        return options;
    }
    AssetDelivery _delivery;
};

void BM_ColdStartThroughTheScreensToHome(benchmark::State& state) {
    orvo::testing::TempFolder folder;
    ScopedDelivery delivery(folder / "cache");
    std::map<std::string, double> stages;
    // The process's first start makes the player (through the welcome), who then returns each iteration.
    if (!BootToHome(folder.Path(), stages)) {
        state.SkipWithError("the first start did not reach the home panel");
    }
    const double firstStart = stages["HomeShown"];
    for (auto _ : state) {
        stages.clear();
        if (!BootToHome(folder.Path(), stages)) {
            state.SkipWithError("the start did not reach the home panel");
            break;
        }
    }
    for (const auto& [stage, seconds] : stages) {
        state.counters[stage] = seconds;
    }
    state.counters["FirstStartHomeShown"] = firstStart;
}
BENCHMARK(BM_ColdStartThroughTheScreensToHome)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Runs the game with `home` as its ORVO_HOME until its home panel shows, and reads the stages of its
/// cold-start report; false when it did not get there within two minutes.
bool RunGameToHome(const std::filesystem::path& home, std::map<std::string, double>& stages, double& wall) {
    int output[2];
    if (pipe(output) != 0)
        return false;
    std::vector<std::string> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
        const std::string text = *variable;
        if (text.rfind("ORVO_HOME=", 0) != 0 && text.rfind("SDL_VIDEODRIVER=", 0) != 0)
            environment.push_back(text);
    }
    environment.push_back("ORVO_HOME=" + home.string());
    if (std::getenv("DISPLAY") == nullptr)
        environment.push_back("SDL_VIDEODRIVER=offscreen");
    std::vector<char*> envp;
    for (std::string& text : environment)
        envp.push_back(text.data());
    envp.push_back(nullptr);
    std::string program = ORVO_GAME_BINARY, quit = "--quit-at-home", frames = "--frames", limit = "3600";
    char* argv[] = {program.data(), quit.data(), frames.data(), limit.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    pid_t child = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        return false;
    }
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(output[0], buffer, sizeof buffer)) > 0;) {
        if (text.size() < (8u << 20))
            text.append(buffer, static_cast<std::size_t>(got));
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::size_t at = text.find("Cold start (s since the process started):");
    if (at == std::string::npos)
        return false;
    std::istringstream line(text.substr(text.find(':', at) + 1, text.find('\n', at) - text.find(':', at) - 1));
    std::string stage;
    double seconds = 0;
    while (line >> stage >> seconds)
        stages[stage] = seconds;
    return stages.count("HomeShown") != 0;
}

void BM_ColdStartOfTheGameInItsWindow(benchmark::State& state) {
    orvo::testing::TempFolder folder;
    {
        // A returning player, made once in this process through the welcome.
        std::map<std::string, double> made;
        std::filesystem::create_directories(folder / "data");
        bool home = false;
        {
            ScopedDelivery delivery(folder / "cache");
            home = BootToHome(folder / "data", made);
        }
        if (!home) {
            state.SkipWithError("the player could not be made");
            return;
        }
        // The first window start is the first of this version: it warms the effects up.
        PrefsStore prefs(folder / "data" / "prefs.json");
        prefs.DeleteKey(Boot::VFX_WARMUP_APP_VERSION_PREF_KEY);
        prefs.Save();
    }
    std::map<std::string, double> stages, firstStages;
    std::optional<double> firstHome;
    for (auto _ : state) {
        stages.clear();
        double wall = 0;
        if (!RunGameToHome(folder.Path(), stages, wall)) {
            state.SkipWithError("the game did not report its home panel (is it built, can it open a window?)");
            break;
        }
        state.SetIterationTime(wall);
        if (!firstHome) {
            firstHome = stages["HomeShown"];
            firstStages = stages;
        }
    }
    for (const auto& [stage, seconds] : stages)
        state.counters[stage] = seconds;
    if (firstHome) {
        // The first start's warm-up: from the end of the session's build to the first screen.
        state.counters["FirstOfThisVersion_HomeShown"] = *firstHome;
        state.counters["FirstOfThisVersion_WarmUp"] =
            firstStages["EffectsWarmedUp"] - firstStages["Boot/PreparingShaders"];
    }
}
BENCHMARK(BM_ColdStartOfTheGameInItsWindow)->Unit(benchmark::kMillisecond)->Iterations(4)->UseManualTime();

}  // namespace
}  // namespace orvo
