// Runs the layout of a branch: per axis, first the sizes bottom-up (a group asks its children), then the
// placement top-down (fitters size their own rectangle, groups place their children). Canvases run it
// before they draw. A branch at rest is not laid out again: when what its layout reads (layout_inputs.h)
// is a state the layout was seen to leave as it was, nothing runs.
#pragma once

namespace orvo {

class SceneObject;

namespace LayoutRebuilder {

void Rebuild(SceneObject& root);

}  // namespace LayoutRebuilder
}  // namespace orvo
