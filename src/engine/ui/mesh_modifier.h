// A component that reshapes the mesh of the graphic on its object each time the graphic builds it: the
// positions (canvas units) of its vertices, knowing the graphic's rectangle and pivot.
#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/ui/rect_transform.h"

namespace orvo {

class IMeshModifier {
public:
    virtual ~IMeshModifier() = default;
    virtual void ModifyMesh(std::vector<glm::vec3>& positions, const UiRect& rect, glm::vec2 pivot) = 0;
};

}  // namespace orvo
