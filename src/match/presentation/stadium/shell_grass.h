// Grass with depth on the better quality tiers: the pitch's plane drawn again as thin shells above itself,
// each keeping only the blades that reach its height, so the stripes get a tufted top. The lowest tier (and
// a tier below `minimumQualityLevel`) draws no shells: the flat striped grass alone, as the pitch's own
// renderer draws it.
#pragma once
#include <vector>

#include "engine/render/components/renderer.h"
#include "engine/render/material_description.h"

namespace orvo {

class ShellGrass : public Renderer {
public:
    /// Shells drawn at a quality level: none below the minimum, `shells` at the highest, fewer between.
    int ShellsAt(int qualityLevel, int levels) const;

    void CollectDrawItems(std::vector<DrawItem>& items) override;

    glm::vec2 size{40, 25};  // metres of pitch covered
    int shells = 6;
    float height = 0.05f;  // metres from the pitch to the top shell
    int minimumQualityLevel = 1;
    MaterialDescription material;

private:
    std::shared_ptr<Mesh> _plane;
    std::shared_ptr<Material> _material;
    std::vector<MaterialPropertyBlock> _blocks;  // one a shell; kept for the frame's draw items

    ORVO_TYPE(ShellGrass, Renderer);
};

}  // namespace orvo
