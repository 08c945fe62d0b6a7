// The client's window, its event pump and the graphics device, joined to the frame loop: events are pumped
// at each frame's start (closing the window ends the loop) and the scenes are drawn and presented in the
// render hook. Kept apart from main so that the loop and the window change independently.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"

namespace orvo {

class EngineLoop;
class EventPump;
class GraphicsDevice;
class InputSystem;
class Window;

class WindowHookup {
public:
    WindowHookup(EngineLoop& loop, std::unique_ptr<EventPump> pump, std::unique_ptr<Window> window);
    ~WindowHookup();

    /// Adds the lit showcase scene, what the window shows until the boot flow brings the real screens.
    void LoadShowcase();
    /// Writes the next presented frame to `path` as a PNG (before it is swapped to the screen).
    void SaveNextFrame(std::string path) { _screenshotPath = std::move(path); }

private:
    void ApplyFramePacing();
    void PumpEvents();
    void RenderAndPresent();

    EngineLoop& _loop;
    std::unique_ptr<EventPump> _pump;  // outlives the window and the input system, which detach from it
    std::unique_ptr<Window> _window;
    std::unique_ptr<InputSystem> _input;
    std::unique_ptr<GraphicsDevice> _device;
    std::vector<Disposable> _hooks;
    std::string _screenshotPath;
};

/// A 1280x720 window joined to `loop`; null (and a log line) when no display can be opened.
std::unique_ptr<WindowHookup> AttachGameWindow(EngineLoop& loop);

}  // namespace orvo
