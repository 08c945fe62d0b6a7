// Drawing the scene: every listed renderer through every enabled camera, with the sun and the active
// render settings. The frame loop's render hook calls RenderScene once per frame.
#pragma once

namespace orvo {

class Camera;
class GraphicsDevice;

/// Draws through every enabled camera in ascending depth. With `windowCovered` (what is drawn afterwards
/// covers the whole window, an opaque screen) only the cameras that draw into textures are drawn. Returns the
/// number of cameras drawn.
int RenderScene(GraphicsDevice& device, bool windowCovered = false);
/// Draws through one camera, enabled or not.
void RenderCamera(GraphicsDevice& device, const Camera& camera);

}  // namespace orvo
