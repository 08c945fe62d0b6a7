// Runs the layout of a branch: per axis, first the sizes bottom-up (a group asks its children), then the
// placement top-down (fitters size their own rectangle, groups place their children). Canvases run it
// before they draw.
#pragma once

namespace orvo {

class SceneObject;

namespace LayoutRebuilder {

void Rebuild(SceneObject& root);

}  // namespace LayoutRebuilder
}  // namespace orvo
