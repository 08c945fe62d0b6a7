// The immediate-mode drawing layer: drawers registered here run on every drawing pass of the window and
// draw with ready-made views (the text viewer); the window calls Render after the scene, before presenting.
// Main thread only.
#pragma once
#include <glm/vec2.hpp>

#include <functional>
#include <string>

namespace orvo::ImmediateUi {

/// Adds a drawer; returns its id for RemoveDrawer.
int AddDrawer(std::function<void()> drawer);
void RemoveDrawer(int id);
bool HasDrawers();

/// A full-screen text view: a row with "Refresh" and "Close" (120 x 40 pixels each, at either end), then
/// the text in a view that scrolls both ways with both scroll bars shown, on a deep blue background.
struct LogView {
    const std::string* text = nullptr;
    int fontSize = 16;
    struct Scroll {
        float* x = nullptr;
        float* y = nullptr;
    } scroll;
};
struct Result {
    bool refresh = false;
    bool close = false;
};
/// Called by a drawer.
Result DrawTextViewer(const LogView& view);

/// Runs the drawers and draws what they made over the current frame of `drawableSize` pixels, the mouse
/// read from the main input system. Sets the layer up on first use (the GL context must be current).
void Render(glm::ivec2 drawableSize, float deltaSeconds);
/// Frees the layer's GL objects and ImGui context (the GL context must still be current).
void Shutdown();

}  // namespace orvo::ImmediateUi
