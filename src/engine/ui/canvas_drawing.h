// What a canvas draws: its graphics in hierarchy order (later ones on top), faded by their canvas groups.
#pragma once
#include <vector>

#include "engine/render/draw_item.h"

namespace orvo {

class Canvas;
class GraphicsDevice;

namespace CanvasDrawing {

/// The canvas's draw items; they point into its graphics and stay valid until these change.
std::vector<DrawItem> CollectDrawItems(Canvas& canvas);
/// Sizes the canvas to the device's target and draws it over what is there, runs of alike items merged into
/// one draw call each.
void Draw(Canvas& canvas, GraphicsDevice& device);

}  // namespace CanvasDrawing
}  // namespace orvo
