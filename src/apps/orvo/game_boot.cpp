/*
 * Takes the game from the loaded boot scene into a running session and back out again. The
 * constructor gathers the screens, turns them into the boot's services and starts the sequence,
 * which then advances as the caller runs frames. HomeShown is polled meanwhile and leaves behind
 * the time that ColdStartReport prints later. Stop needs the loop still able to run frames, so it
 * comes before the loop's Quit and the destructor.
 */
#include "apps/orvo/game_boot.h"

#include "boot/boot.h"
#include "boot/front_end/boot_screens.h"
#include "boot/front_end/ui_boot_front_end.h"
#include "engine/assets/asset_delivery.h"
#include "engine/core/log.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

GameBoot::GameBoot(SceneManager& scenes, GameBootOptions options)
    : _scenes(scenes),
      _options(options),
      _screens(std::make_unique<BootScreens>(BootScreens::Find(scenes))),
      _frontEnd(std::make_unique<UIBootFrontEnd>(scenes)) {
    // The boot scene's event system serves every screen of the run.
    if (Scene* boot = scenes.GetScene(UIBootFrontEnd::kBootScene)) {
        for (const auto& root : boot->RootObjects())
            if (auto* events = root->GetComponent<UiEventSystem>())
                events->SetEnabled(true);
    }
    BootServices services = _screens->Services(*_frontEnd);
    if (!options.online) {
        // Only the environment loader is swapped; the other services stay as the screens supplied
        // them.
        services.loadEnvironments = &EnvironmentLoader::OfflineOnly;
    }
    _boot = std::make_unique<orvo::Boot>(std::move(services));
    Log::Info("orvo", "Booting {}", options.online ? "against the environment list" : "offline");
    _boot->Start();
}

bool GameBoot::HomeShown() const {
    Ref<UIManager> manager = UIManager::Instance();
    UIPanel* home = manager ? manager->FindCachedPanel("UIHomeScreen") : nullptr;
    const bool shown = home != nullptr && home->GetSceneObject().IsActiveInHierarchy();
    // The time is that of the first call that sees the panel, not of its appearance, so without
    // polling the report has no HomeShown entry.
    if (shown && !_homeShownSeconds) {
        _homeShownSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - _options.processStart).count();
    }
    return shown;
}

std::string GameBoot::ColdStartReport() const {
    const double bootStart =
        _boot ? std::chrono::duration<double>(_boot->StartedAt() - _options.processStart).count() : 0.0;
    std::string report = "Cold start (s since the process started):";
    if (_options.windowOpenedSeconds)
        report += fmt::format(" WindowOpened {:.3f}", *_options.windowOpenedSeconds);
    report += fmt::format(" BootStarted {:.3f}", bootStart);
    if (_boot) {
        // Stage times count from the boot's start and are shifted to the process's: with bootStart
        // 0.400, a stage at 1.250 prints as 1.650.
        for (const BootStageTime& stage : _boot->StageTimes())
            report += fmt::format(" {} {:.3f}", stage.stage, bootStart + stage.secondsSinceStart);
    }
    if (_homeShownSeconds)
        report += fmt::format(" HomeShown {:.3f}", *_homeShownSeconds);
    return report;
}

void GameBoot::Stop(EngineLoop& loop) {
    // A second call finds no boot and does nothing.
    if (!_boot)
        return;
    Log::Info("orvo", "At stop the boot is {} after {} session(s)",
              _boot->State() == BootState::Running ? "running" : "not running", _boot->SessionsBuilt());
    // Content on its way ends now (a quit during a catalog update or a download), so that what waited
    // for it finishes in the frames below.
    AssetDelivery::Main().StopTransfers();
    for (Scene* scene : _scenes.Scenes())
        if (!scene->IsPersistent() && scene->GetName() != UIBootFrontEnd::kBootScene)
            _scenes.UnloadScene(*scene);
    // One frame each, also when a quit was asked for (Run would run none): what was stopped ends.
    loop.RunFrame();
    // Taken before the reset, because the boot is what hands the model out.
    _lastModel = _boot->SharedDataModel();
    _boot.reset();
    loop.RunFrame();  // the session's stopped routines end
}

IDataModel* GameBoot::DataModel() const {
    return _boot ? _boot->DataModel() : nullptr;
}

void GameBoot::Reboot() {
    if (_boot)
        _boot->RebootSession(false);
}

GameBoot::~GameBoot() {
    // Members are destroyed in reverse order, which would drop _lastModel before the boot; this
    // ends the boot first. After Stop it has no effect.
    _boot.reset();
}

}  // namespace orvo
