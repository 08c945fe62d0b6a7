// A cold offline boot with the real offline session over the built content: from the start to the first
// screen without a front end, and from loading the boot scene through the real screens to the home panel
// (a returning player, so no welcome). Each stage's time since the boot's start is reported as a counter
// (seconds), and the whole boot as the iteration's time. Frames run as fast as they go, on a real clock.
// Target: the home panel within 1.5 s.
#include <benchmark/benchmark.h>

#include <thread>

#include "boot/boot.h"
#include "boot/error_presenter.h"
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
/// the welcome. The stage times of the boot land in `stages`.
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

void BM_ColdStartThroughTheScreensToHome(benchmark::State& state) {
    orvo::testing::TempFolder folder;
    AssetDelivery::Options options;
    options.localContent = Content::DefaultRoot();
    options.cacheFolder = folder / "cache";
    AssetDelivery delivery(options);
    AssetDelivery::SetMain(&delivery);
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
    AssetDelivery::SetMain(nullptr);
}
BENCHMARK(BM_ColdStartThroughTheScreensToHome)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace orvo
