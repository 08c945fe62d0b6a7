#include "debug/debug_menu_host.h"

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/input/actions/input_action.h"
#include "engine/input/actions/input_action_asset.h"
#include "engine/input/input_system.h"
#include "engine/platform/paths.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "foundation/logging/tessal_file_logger.h"

namespace orvo {

ORVO_REGISTER(DebugMenuHost) {}

Ref<DebugMenuHost> DebugMenuHost::Create(SceneManager& scenes, const InputActionAsset* actions,
                                         bool openNow) {
    Ref<SceneObject> object = scenes.CreateObject("DebugMenuHost");
    scenes.DontDestroyOnLoad(*object);
    // The FPS counter and the log folder line, switched by the menu's stored switches.
    Content::Main().Instantiate("templates/Debug/DebugOverlays", object.Get(), &scenes);
    // A development build writes its log where the log folder line points, for the log viewer to show.
    object->AddComponent<TessalFileLogger>().Open(Paths::LogFolder() / "orvo.log");
    auto& host = object->AddComponent<DebugMenuHost>();
    if (!actions) {
        try {
            host._ownActions = InputActionAsset::Load(Content::Main().Root() / kControlsPath);
            for (const auto& map : host._ownActions->Maps())
                map->Enable();
            actions = host._ownActions.get();
        } catch (const std::exception& error) {
            // The menu still opens from the corner; only its keys and buttons are off.
            Log::Error("debug", "The debug menu's controls cannot be read: {}", error.what());
        }
    }
    host._menu.Init(*object, actions);
    if (openNow) {
        host._menu.ShowRootPanel();
        Log::Info("debug", "Debug menu open");
    }
    return Ref<DebugMenuHost>(&host);
}

void DebugMenuHost::SetPages(DebugPagesContext context) {
    _pages.reset();
    _pages = std::make_unique<DebugPages>(std::move(context));
    _pages->Init(_menu);
}

void DebugMenuHost::Update() {
    if (InputSystem* input = InputSystem::Main(); input && _ownActions)
        _ownActions->Update(input->Devices(), Clock::Main().UnscaledTime());
    _menu.Update(Clock::Main().UnscaledDeltaTime());
    if (_pages)
        _pages->Update();
}

void DebugMenuHost::OnDestroy() {
    _pages.reset();
    _menu.DeInit();
}

}  // namespace orvo
