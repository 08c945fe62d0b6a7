// The game's one window and its OpenGL ES 3 context.
#pragma once
#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/listener_list.h"

namespace orvo {

class EventPump;

struct WindowOptions {
    std::string title = "Orvo";
    int width = 1280;  // screen coordinates
    int height = 720;
    bool resizable = true;
    bool vsync = true;
    /// Frames per second that Swap paces to when vsync is off or not honoured; 0 leaves frames unpaced.
    int targetFrameRate = 60;
    /// Uses the display-less video driver (software GL), as tests and headless renders do.
    bool offscreen = false;
};

class WindowError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Creating a Window initialises the video system and makes its GL context current on this thread.
class Window {
public:
    using ResizeListener = std::function<void(glm::ivec2 drawableSize)>;

    explicit Window(const WindowOptions& options = {});
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Presents the back buffer, then waits for the next frame slot when pacing applies.
    void Swap();

    glm::ivec2 Size() const;          // screen coordinates
    glm::ivec2 DrawableSize() const;  // pixels
    bool IsOffscreen() const { return _offscreen; }

    /// Returns whether the driver accepted the setting; pacing by the target frame rate covers a refusal.
    bool SetVSync(bool enabled);
    bool VSync() const { return _vsync; }
    void SetTargetFrameRate(int framesPerSecond);
    int TargetFrameRate() const { return _targetFrameRate; }

    std::string GlVersion() const;
    std::string GpuName() const;
    int GlMajorVersion() const { return _glMajor; }
    int GlMinorVersion() const { return _glMinor; }

    /// Resize notices arrive through the event pump: attach before pumping.
    void Attach(EventPump& pump);
    int AddResizeListener(ResizeListener listener);
    void RemoveResizeListener(int id);

    /// The underlying SDL_Window*, for engine code only.
    void* NativeHandle() const { return _window; }
    /// The window's id in SDL events.
    uint32_t Id() const;

    /// Called by the event pump's window sink when the drawable size changed.
    void NotifyResized();

private:
    void CreateContext();
    void PaceFrame();
    std::string GlString(unsigned name) const;

    struct Sink;
    void* _window = nullptr;
    void* _context = nullptr;
    bool _offscreen = false;
    bool _vsync = false;
    bool _vsyncHonoured = false;
    int _targetFrameRate = 0;
    int _glMajor = 0;
    int _glMinor = 0;
    double _nextFrameSeconds = 0;
    glm::ivec2 _lastDrawableSize{0, 0};
    ListenerList<glm::ivec2> _resizeListeners;
    std::unique_ptr<Sink> _sink;
    EventPump* _pump = nullptr;
    std::weak_ptr<void> _pumpLifetime;
};

}  // namespace orvo
