// The client's window, its event pump and the graphics device, and drawing one frame of the scenes.
// Kept apart from main so that the frame loop can change without touching the window set-up.
#pragma once
#include <memory>

namespace orvo {

class EventPump;
class GraphicsDevice;
class Window;

class GameWindow {
public:
    /// A 1280x720 window with an OpenGL ES 3 context; throws WindowError or GraphicsError.
    GameWindow();
    ~GameWindow();

    /// Drains window events; false once the window was closed (or the process told to quit).
    bool PumpEvents();
    /// Draws every enabled camera of the loaded scenes, then presents the frame.
    void RenderAndPresent();

private:
    std::unique_ptr<Window> _window;
    std::unique_ptr<EventPump> _pump;
    std::unique_ptr<GraphicsDevice> _device;
};

}  // namespace orvo
