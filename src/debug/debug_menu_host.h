// The owner of the game's debug menu: an object kept across scene loads that builds the menu (with the FPS
// counter beside it), steps it every frame and takes it down when destroyed.
#pragma once
#include "debug/debug_menu.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class InputActionAsset;
class SceneManager;

class DebugMenuHost : public Behaviour {
public:
    /// Adds the host to the active scene of `scenes`, kept across loads; `openNow` shows the root panel.
    static Ref<DebugMenuHost> Create(SceneManager& scenes, const InputActionAsset* actions, bool openNow);

    DebugMenu& Menu() { return _menu; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    DebugMenu _menu;

    ORVO_TYPE(DebugMenuHost, Behaviour);
};

}  // namespace orvo
