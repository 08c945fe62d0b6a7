/*
 * Owns the SDL window and its OpenGL ES context, and carries resize news from the event pump to
 * listeners. The constructor starts the video system, then makes the window and the context; when
 * one of these steps fails, the earlier ones are undone before a WindowError leaves. Swap presents
 * a frame, then PaceFrame sleeps where vsync doesn't hold the rate. SDL's resize events travel
 * from the pump through Sink to NotifyResized, which updates Screen and then the listeners.
 */
#include "engine/platform/window.h"

#include <dlfcn.h>
#include <link.h>

#include <thread>

#include "engine/core/log.h"
#include "engine/platform/event_pump.h"
#include "engine/platform/screen.h"
#include "engine/platform/sdl/sdl_event_sink.h"
#include "engine/platform/system_info.h"

namespace orvo {
namespace {

constexpr unsigned kGlVendor = 0x1F00;
constexpr unsigned kGlRenderer = 0x1F01;
constexpr unsigned kGlVersion = 0x1F02;

SDL_Window* AsSdl(void* window) {
    return static_cast<SDL_Window*>(window);
}

double NowSeconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Must run before SDL_CreateWindow, since the window's pixel format is chosen from these
// attributes.
void RequestEsContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);  // drivers give the newest compatible 3.x
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

// Keeps the GL driver libraries mapped after the last window closes. Unloading and reloading a driver
// within one process is fragile, and a mapped driver keeps its allocations attributable.
void PinGlDriverLibraries() {
    // RTLD_NOLOAD makes dlopen find only what is already mapped, and RTLD_NODELETE marks that
    // library to stay. The constructor calls this after CreateContext, when the driver is loaded.
    // Returning 0 from the callback goes on to the next library.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            for (std::string_view part :
                 {"_dri.so", "libEGL", "libGLES", "libgallium", "libglapi", "libGLX"}) {
                if (name.find(part) != std::string_view::npos) {
                    dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            }
            return 0;
        },
        nullptr);
}

}  // namespace

// Stands between the pump and its Window, letting through only size events that carry that
// window's id.
struct Window::Sink : SdlEventSink {
    explicit Sink(Window& window) : owner(window) {}
    void OnSdlEvent(const SDL_Event& event) override {
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == owner.Id() &&
            (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            owner.NotifyResized();
        }
    }
    Window& owner;
};

Window::Window(const WindowOptions& options) : _targetFrameRate(std::max(0, options.targetFrameRate)) {
    // The hint counts only before the video system starts. If that is already running its driver
    // stays, so _offscreen is read from the actual driver below, not from the option.
    if (options.offscreen && !SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw WindowError(fmt::format("Could not start the video system: {}", SDL_GetError()));
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    _offscreen = driver && std::string_view(driver) == "offscreen";
    RequestEsContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options.width), std::max(1, options.height), flags);
    if (!_window) {
        // Copied before the shutdown, which could replace SDL's error text.
        std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw WindowError(
            fmt::format("Could not create the {}x{} window: {}", options.width, options.height, error));
    }
    // A constructor that throws gets no destructor call, so the window and the video system are
    // released here. CreateContext has already deleted a context it refused.
    try {
        CreateContext();
    } catch (...) {
        SDL_DestroyWindow(AsSdl(_window));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw;
    }
    PinGlDriverLibraries();
    SetVSync(options.vsync);
    _lastDrawableSize = DrawableSize();
    _sink = std::make_unique<Sink>(*this);
    System::SetGpuName(GpuName());
    Screen::SetSize(_lastDrawableSize);
    Log::Info("platform", "Window {}x{} ({}), OpenGL ES {}.{} on {}", _lastDrawableSize.x,
              _lastDrawableSize.y, driver ? driver : "?", _glMajor, _glMinor, GpuName());
}

// The sink must leave the pump before _sink is freed, else the pump would keep a dangling pointer.
// An expired lifetime means the pump went first, and then _pump must not be touched. The context
// goes before its window, and the video system last.
Window::~Window() {
    if (_pump && !_pumpLifetime.expired()) {
        _pump->RemoveSink(_sink.get());
    }
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(AsSdl(_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::CreateContext() {
    _context = SDL_GL_CreateContext(AsSdl(_window));
    if (!_context) {
        throw WindowError(fmt::format("Could not create an OpenGL ES 3 context: {}", SDL_GetError()));
    }
    SDL_GL_MakeCurrent(AsSdl(_window), static_cast<SDL_GLContext>(_context));
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &_glMajor);
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, &_glMinor);
    // The attribute echoes the request on some drivers; the version string tells the truth.
    std::string version = GlVersion();
    int major = 0, minor = 0;
    // "OpenGL ES 3.2" yields 3 and 2. Text of another shape keeps the attribute values.
    if (std::sscanf(version.c_str(), "OpenGL ES %d.%d", &major, &minor) == 2) {
        _glMajor = major;
        _glMinor = minor;
    }
    if (_glMajor < 3) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
        _context = nullptr;
        throw WindowError(fmt::format("OpenGL ES 3.0 or newer is needed, the driver gives \"{}\"", version));
    }
}

// Needs the context to be current. A function that isn't found or a null answer becomes an empty
// string.
std::string Window::GlString(unsigned name) const {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* text = getString ? getString(name) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::string Window::GlVersion() const {
    return GlString(kGlVersion);
}

std::string Window::GpuName() const {
    std::string vendor = GlString(kGlVendor);
    std::string renderer = GlString(kGlRenderer);
    return vendor.empty() ? renderer : fmt::format("{} ({})", renderer, vendor);
}

void Window::Swap() {
    SDL_GL_SwapWindow(AsSdl(_window));
    PaceFrame();
}

// _nextFrameSeconds is when the next frame is due, 0 meaning no schedule yet. At 50 frames per
// second the period is 0.02 s. Due at 1.000 and reached at 0.995, it sleeps 0.005 and sets 1.020.
// Reached at 1.010, it doesn't sleep but still sets 1.020, so the next frame catches up. Reached
// at 1.030, it is more than a period late and restarts at 1.050.
void Window::PaceFrame() {
    if (_targetFrameRate <= 0 || (_vsync && _vsyncHonoured)) {
        _nextFrameSeconds = 0;
        return;
    }
    const double period = 1.0 / _targetFrameRate;
    double now = NowSeconds();
    if (_nextFrameSeconds == 0 || now - _nextFrameSeconds > period) {
        _nextFrameSeconds = now + period;  // first frame, or far behind: restart the schedule
        return;
    }
    double wait = _nextFrameSeconds - now;
    if (wait > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    }
    // Counts from the due time, not from now, so oversleeping doesn't add up.
    _nextFrameSeconds += period;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(AsSdl(_window), &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(AsSdl(_window), &size.x, &size.y);
    return size;
}

bool Window::SetVSync(bool enabled) {
    _vsync = enabled;
    // An offscreen window never counts as honouring vsync, so PaceFrame's own schedule applies
    // there.
    _vsyncHonoured = !_offscreen && SDL_GL_SetSwapInterval(enabled ? 1 : 0) == 0;
    if (enabled && !_vsyncHonoured) {
        Log::Debug("platform", "Vsync not available; pacing to {} frames per second", _targetFrameRate);
    }
    return _vsyncHonoured || !enabled;
}

void Window::SetTargetFrameRate(int framesPerSecond) {
    _targetFrameRate = std::max(0, framesPerSecond);
    _nextFrameSeconds = 0;
}

uint32_t Window::Id() const {
    return SDL_GetWindowID(AsSdl(_window));
}

// Leaves the previous pump first, so the sink is registered with one pump at a time. Only a weak
// reference to the pump's lifetime is kept, so the window doesn't keep the pump alive.
void Window::Attach(EventPump& pump) {
    if (_pump && !_pumpLifetime.expired()) {
        _pump->RemoveSink(_sink.get());
    }
    _pump = &pump;
    _pumpLifetime = pump.Lifetime();
    pump.AddSink(_sink.get());
}

int Window::AddResizeListener(ResizeListener listener) {
    return _resizeListeners.Add(std::move(listener));
}

void Window::RemoveResizeListener(int id) {
    _resizeListeners.Remove(id);
}

void Window::NotifyResized() {
    glm::ivec2 size = DrawableSize();
    if (size == _lastDrawableSize) {
        return;  // one resize raises both SIZE_CHANGED and RESIZED
    }
    // Stored before the listeners run, so a nested call with the same size returns early.
    _lastDrawableSize = size;
    Screen::SetSize(size);
    _resizeListeners.Notify(size);
}

}  // namespace orvo
