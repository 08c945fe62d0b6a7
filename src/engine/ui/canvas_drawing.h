// What a canvas draws: its graphics in hierarchy order (later ones on top), faded by their canvas groups.
#pragma once
#include <optional>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/draw_item.h"

namespace orvo {

class Canvas;
class GraphicsDevice;

namespace CanvasDrawing {

/// The canvas's draw items; they point into its graphics and stay valid until these change.
std::vector<DrawItem> CollectDrawItems(Canvas& canvas);

/// What a canvas draws in one pass: a backdrop of plain opaque colour over the whole canvas as its first
/// graphic (a screen's background) becomes the pass's clear colour instead of a quad blended over every pixel.
struct Pass {
    std::optional<Color> clear;
    std::vector<DrawItem> items;
};
Pass CollectPass(Canvas& canvas);
/// Sizes the canvas to the device's target and draws it over what is there, runs of alike items merged into
/// one draw call each.
void Draw(Canvas& canvas, GraphicsDevice& device);

struct FrameDrawn {
    /// Cameras of the scene drawn (those into textures included).
    int cameras = 0;
    /// A canvas's backdrop covered the window: the scene's window cameras and the canvases below it were
    /// not drawn.
    bool windowCovered = false;
};
/// The whole frame: the scene through its cameras, then every active canvas over it in order. What an
/// opaque backdrop over a whole canvas (a full-screen panel's) hides is not drawn at all.
FrameDrawn DrawFrame(GraphicsDevice& device);

}  // namespace CanvasDrawing
}  // namespace orvo
