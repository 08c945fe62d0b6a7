// The owner of the game's debug menu: an object kept across scene loads that builds the menu (with the FPS
// counter, the log folder line and the build-info strip beside it), carries its pages, steps it every frame
// and takes it down when destroyed.
#pragma once
#include <memory>

#include "debug/debug_menu.h"
#include "debug/pages/debug_pages.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class InputActionAsset;
class SceneManager;

class DebugMenuHost : public Behaviour {
public:
    /// Adds the host to the active scene of `scenes`, kept across loads; `openNow` shows the root panel.
    static Ref<DebugMenuHost> Create(SceneManager& scenes, const InputActionAsset* actions, bool openNow);

    DebugMenu& Menu() { return _menu; }
    /// Builds the pages over what `context` reaches (replacing any built before).
    void SetPages(DebugPagesContext context);
    DebugPages* Pages() const { return _pages.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    DebugMenu _menu;
    std::unique_ptr<DebugPages> _pages;  // after the menu: goes before it

    ORVO_TYPE(DebugMenuHost, Behaviour);
};

}  // namespace orvo
