#include "gl_context.h"

#include <dlfcn.h>

#include <SDL.h>

// Mesa's drivers keep caches for the life of the process and are unloaded with the last context; pinning them
// keeps their frames readable, so that the leak checker can be told to leave the driver's memory alone.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libEGL_mesa.so\nleak:libglapi.so\nleak:libLLVM\n";
}

namespace orvo::testing {

static void PinGraphicsDrivers() {
    static const bool pinned = [] {
        for (const char* library : {"libEGL_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
            dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        }
        return true;
    }();
    (void)pinned;
}

OffscreenContext::OffscreenContext(int width, int height) {
    PinGraphicsDrivers();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        _error = SDL_GetError();
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    _window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!_window) {
        _error = SDL_GetError();
        return;
    }
    _context = SDL_GL_CreateContext(static_cast<SDL_Window*>(_window));
    if (!_context) _error = SDL_GetError();
}

OffscreenContext::~OffscreenContext() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(static_cast<SDL_Window*>(_window));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GraphicsTest::SetUp() {
    context = std::make_unique<OffscreenContext>(64, 64);
    ASSERT_TRUE(context->IsValid()) << context->Error();
    device = std::make_unique<GraphicsDevice>();
    device->SetScreenSize({64, 64});
}

void GraphicsTest::TearDown() {
    device.reset();
    context.reset();
}

}  // namespace orvo::testing
