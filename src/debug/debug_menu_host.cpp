#include "debug/debug_menu_host.h"

#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(DebugMenuHost) {}

Ref<DebugMenuHost> DebugMenuHost::Create(SceneManager& scenes, const InputActionAsset* actions,
                                         bool openNow) {
    Ref<SceneObject> object = scenes.CreateObject("DebugMenuHost");
    scenes.DontDestroyOnLoad(*object);
    // The FPS counter and the log folder line, switched by the menu's stored switches.
    Content::Main().Instantiate("templates/Debug/DebugOverlays", object.Get(), &scenes);
    auto& host = object->AddComponent<DebugMenuHost>();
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
    _menu.Update(Clock::Main().UnscaledDeltaTime());
    if (_pages)
        _pages->Update();
}

void DebugMenuHost::OnDestroy() {
    _pages.reset();
    _menu.DeInit();
}

}  // namespace orvo
