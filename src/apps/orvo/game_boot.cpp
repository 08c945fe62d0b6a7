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
#include "assets/asset_management/asset_management_facade.h"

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
    BootServices services;
    services.loading = _screens->loading.get();
    services.errorView = _screens->errorView.get();
    services.consent = _screens->consent.get();
    services.assets = &AssetManagementFacade::Instance();
    services.frontEnd = _frontEnd.get();
    if (!options.online) {
        // The phone's own meta game: no environment list to fetch.
        services.loadEnvironments = [](std::optional<std::string>) {
            return Task<EnvLoadResult>::FromResult(
                EnvLoadResult{EnvironmentConfig(), std::string(EnvironmentConfig::kOfflineName), std::nullopt});
        };
    }
    _boot = std::make_unique<orvo::Boot>(std::move(services));
    Log::Info("orvo", "Booting {}", options.online ? "against the environment list" : "offline");
    _boot->Start();
}

void GameBoot::Stop(EngineLoop& loop) {
    if (!_boot)
        return;
    for (Scene* scene : _scenes.Scenes())
        if (!scene->IsPersistent() && scene->GetName() != UIBootFrontEnd::kBootScene)
            _scenes.UnloadScene(*scene);
    loop.Run(1);
    _boot.reset();
    loop.Run(1);  // the session's stopped routines end
}

GameBoot::~GameBoot() {
    _boot.reset();
}

}  // namespace orvo
