/*
 * Joins a window to the frame loop through hooks that the loop calls. At a frame's start the pump
 * delivers events and a quit is passed on to the loop; in the render hook the canvases and the
 * developers' views are drawn, a requested screenshot is taken and the frame is swapped. The
 * hooks, the resize listener and the quality subscription capture the WindowHookup, so it must
 * outlive them, and the loop must outlive it.
 */
#include "apps/orvo/game_window.h"

#include <csignal>
#include <cstdio>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/immediate/immediate_ui.h"
#include "engine/input/input_system.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/window.h"
#include "engine/render/graphics_device.h"
#include "engine/render/image.h"
#include "engine/render/quality/quality_settings.h"
#include "engine/render/scene_rendering.h"
#include "engine/scene/engine_loop.h"
#include "engine/text/text_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_drawing.h"

namespace orvo {

namespace {

// A signal handler may do very little, so it just sets this flag, of a type the language lets it
// write; PumpEvents reads it at the next frame's start.
volatile std::sig_atomic_t g_stopRequested = 0;

// Ctrl+C or a terminate request from the terminal ends the client as closing its window does.
void RequestStop(int) {
    g_stopRequested = 1;
}

}  // namespace

WindowHookup::WindowHookup(EngineLoop& loop, std::unique_ptr<EventPump> pump, std::unique_ptr<Window> window)
    : _loop(loop), _pump(std::move(pump)), _window(std::move(window)) {
    (void)TextRenderer::StaticType();  // texts in content need the text module registered
    _window->Attach(*_pump);
    _input = std::make_unique<InputSystem>(*_pump);
    _device = std::make_unique<GraphicsDevice>();
    // Sets the size once by hand, since the listener below reports only later changes.
    _device->SetScreenSize(_window->DrawableSize());
    _window->AddResizeListener([this](glm::ivec2 size) { _device->SetScreenSize(size); });
    // Frame pacing follows the quality settings (the graphics setting chooses 30 or 60 frames a second).
    _hooks.push_back(QualitySettings::Changed().Subscribe([this] { ApplyFramePacing(); }));
    _hooks.push_back(_loop.AddFrameStartHook([this] { PumpEvents(); }));
    _hooks.push_back(_loop.AddRenderHook([this] { RenderAndPresent(); }));
    std::signal(SIGINT, RequestStop);
    std::signal(SIGTERM, RequestStop);
}

WindowHookup::~WindowHookup() {
    // The hooks go first, so no callback can reach a member already gone. The rest follows by
    // dependence: input before the pump it reads, graphics before the window, the window before
    // the pump.
    _hooks.clear();
    _input.reset();
    ImmediateUi::Shutdown();  // while the GL context is still there
    _device.reset();
    _window.reset();
    _pump.reset();
}

void WindowHookup::ApplyFramePacing() {
    _window->SetVSync(QualitySettings::VSyncCount() > 0);
    if (QualitySettings::TargetFrameRate() > 0) {  // -1 keeps the window's own pacing
        _window->SetTargetFrameRate(QualitySettings::TargetFrameRate());
    }
}

void WindowHookup::PumpEvents() {
    _pump->PumpEvents();
    // The flag is not cleared, so once a signal has come each later frame asks to quit again.
    if (_pump->QuitRequested() || g_stopRequested)
        _loop.RequestQuit();
}

void WindowHookup::RenderAndPresent() {
    // The scene, then the HUD and other user interface over it (nothing that an opaque screen hides).
    CanvasDrawing::DrawFrame(*_device);
    ImmediateUi::Render(_window->DrawableSize(), Clock::Main().UnscaledDeltaTime());  // the developers' views
    if (!_screenshotPath.empty()) {
        try {
            _device->ReadPixels().SavePng(_screenshotPath);
            Log::Info("orvo", "Saved the frame to {}", _screenshotPath);
        } catch (const std::exception& error) {
            Log::Error("orvo", "The frame could not be saved to {}: {}", _screenshotPath, error.what());
        }
        // Cleared after a failure too, so a path that cannot be written costs one error line
        // rather than one per frame.
        _screenshotPath.clear();
    }
    _window->Swap();
}

std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    int width = 0, height = 0;
    char separator = 0, rest = 0;
    // The fourth conversion catches trailing text: "1280x720" fills three fields and passes,
    // "1280x720p" fills four and "1280x" two, so both are refused. "1280*720" fills three but
    // fails on the separator.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &separator, &height, &rest) != 3 || separator != 'x')
        return std::nullopt;
    if (width < 64 || height < 64 || width > 8192 || height > 8192)
        return std::nullopt;
    return WindowSize{width, height};
}

std::unique_ptr<WindowHookup> AttachGameWindow(EngineLoop& loop, WindowSize size) {
    WindowOptions options;
    options.title = "Orvo";
    options.width = size.width;
    options.height = size.height;
    auto pump = std::make_unique<EventPump>();
    std::unique_ptr<Window> window;
    // Only a WindowError means running headless; another exception passes to the caller.
    try {
        window = std::make_unique<Window>(options);
    } catch (const WindowError& error) {
        Log::Warning("orvo", "No window, running headless: {}", error.what());
        return nullptr;
    }
    return std::make_unique<WindowHookup>(loop, std::move(pump), std::move(window));
}

}  // namespace orvo
