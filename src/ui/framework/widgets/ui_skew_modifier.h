// A designer's skew of a graphic's mesh (slanted banners and buttons): each vertex slides along x by its
// height above the anchor times skewX, and along y by its distance right of it times skewY. The anchor is
// the graphic's pivot, or its centre.
#pragma once
#include "engine/scene/behaviour.h"
#include "engine/ui/mesh_modifier.h"

namespace orvo {

class UISkewModifier : public Behaviour, public IMeshModifier {
public:
    float skewX = 0;
    float skewY = 0;
    bool usePivotAsAnchor = true;

    void ModifyMesh(std::vector<glm::vec3>& positions, const UiRect& rect, glm::vec2 pivot) override;

private:
    ORVO_TYPE(UISkewModifier, Behaviour);
};

}  // namespace orvo
