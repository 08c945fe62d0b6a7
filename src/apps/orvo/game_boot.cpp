#include "apps/orvo/game_boot.h"

#include "boot/boot.h"
#include "boot/front_end/boot_screens.h"
#include "boot/front_end/ui_boot_front_end.h"
#include "engine/core/log.h"
#include "engine/scene/engine_loop.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"

namespace orvo {

GameBoot::GameBoot(SceneManager& scenes, GameBootOptions options)
    : _scenes(scenes),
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
        services.loadEnvironments = &EnvironmentLoader::OfflineOnly;
    }
    _boot = std::make_unique<orvo::Boot>(std::move(services));
    Log::Info("orvo", "Booting {}", options.online ? "against the environment list" : "offline");
    _boot->Start();
}

void GameBoot::Stop(EngineLoop& loop) {
    if (!_boot)
        return;
    Log::Info("orvo", "At stop the boot is {} after {} session(s)",
              _boot->State() == BootState::Running ? "running" : "not running", _boot->SessionsBuilt());
    for (Scene* scene : _scenes.Scenes())
        if (!scene->IsPersistent() && scene->GetName() != UIBootFrontEnd::kBootScene)
            _scenes.UnloadScene(*scene);
    // One frame each, also when a quit was asked for (Run would run none): what was stopped ends.
    loop.RunFrame();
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
    _boot.reset();
}

}  // namespace orvo
