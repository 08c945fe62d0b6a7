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
    /// The menu's own actions ("ShowHideDebugMenu", "CloseDebugMenuCurrentPanel"), used when no others are given.
    static constexpr const char* kControlsPath = "input/debug/DebugMenuControls.yaml";

    /// Adds the host to the active scene of `scenes`, kept across loads; `openNow` shows the root panel.
    /// Without `actions` the menu takes its own, which the host steps every frame.
    static Ref<DebugMenuHost> Create(SceneManager& scenes, const InputActionAsset* actions, bool openNow);

    DebugMenu& Menu() { return _menu; }
    /// Builds the pages over what `context` reaches (replacing any built before).
    void SetPages(DebugPagesContext context);
    DebugPages* Pages() const { return _pages.get(); }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    std::shared_ptr<InputActionAsset> _ownActions;  // before the menu: outlives its listeners
    DebugMenu _menu;
    std::unique_ptr<DebugPages> _pages;  // after the menu: goes before it

    ORVO_TYPE(DebugMenuHost, Behaviour);
};

}  // namespace orvo
