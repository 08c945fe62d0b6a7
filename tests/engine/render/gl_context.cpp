/*
 * Gives drawing tests a hidden window and a graphics device on it, made anew in SetUp for each
 * test and dropped in TearDown.
 */
#include "gl_context.h"

// The GL driver keeps process-lifetime allocations that the leak checker would report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:_dri.so\nleak:libEGL_mesa\nleak:libgallium\nleak:libglapi\nleak:libGLESv2\nleak:libEGL.so\n";
}

namespace orvo::testing {

std::unique_ptr<Window> MakeOffscreenWindow(int width, int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.offscreen = true;
    options.vsync = false;
    options.targetFrameRate = 0;
    options.resizable = false;
    return std::make_unique<Window>(options);
}

void GraphicsTest::SetUp() {
    window = MakeOffscreenWindow(64, 64);
    device = std::make_unique<GraphicsDevice>();
    device->SetScreenSize(window->DrawableSize());
}

void GraphicsTest::TearDown() {
    // The device goes first, because its GL objects belong to the context of the window.
    device.reset();
    window.reset();
}

}  // namespace orvo::testing
