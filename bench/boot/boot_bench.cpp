// A cold offline boot, from the start to the first screen, with the real offline session over the built
// content: each stage's time since the boot's start is reported as a counter (seconds), and the whole boot as
// the iteration's time. Frames run as fast as they go, on a real clock. Target: the first screen within 1.5 s.
#include <benchmark/benchmark.h>

#include <thread>

#include "boot/boot.h"
#include "boot/error_presenter.h"
#include "engine/core/clock.h"
#include "engine/core/scheduler.h"
#include "engine/platform/prefs_store.h"
#include "engine/platform/temp_folder.h"
#include "support/null_asset_facade.h"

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
            services.loadEnvironments = [](std::optional<std::string>) {
                return Task<EnvLoadResult>::FromResult(
                    EnvLoadResult{EnvironmentConfig(), std::string(EnvironmentConfig::kOfflineName), std::nullopt});
            };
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

}  // namespace
}  // namespace orvo
