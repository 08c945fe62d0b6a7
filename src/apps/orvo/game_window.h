// The client's window, its event pump and the graphics device, joined to the frame loop: events are pumped
// at each frame's start (closing the window ends the loop) and the scenes are drawn and presented in the
// render hook. Kept apart from main so that the loop and the window change independently.
#pragma once
#include <memory>
#include <optional>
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

struct WindowSize {
    int width = 1280;
    int height = 720;
};
/// "WIDTHxHEIGHT" (each 64 to 8192 pixels), or none.
std::optional<WindowSize> ParseWindowSize(const std::string& text);

/// A window of `size` (1280x720 by default) joined to `loop`; null (and a log line) when no display can be
/// opened.
std::unique_ptr<WindowHookup> AttachGameWindow(EngineLoop& loop, WindowSize size = {});

}  // namespace orvo
