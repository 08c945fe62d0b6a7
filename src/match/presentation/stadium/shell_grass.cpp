/*
 * Draws a plane several times at rising heights, one draw item a shell, for a renderer that
 * collects its items. The shell count is worked out from the current quality level on each
 * collection, while the mesh and material are built on the first one that needs them and then
 * kept.
 */
#include "match/presentation/stadium/shell_grass.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/quality/quality_settings.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(ShellGrass) {
    type.Field("size", &ShellGrass::size)
        .Field("shells", &ShellGrass::shells)
        .Field("height", &ShellGrass::height)
        .Field("minimumQualityLevel", &ShellGrass::minimumQualityLevel)
        .Field("material", &ShellGrass::material);
}

int ShellGrass::ShellsAt(int qualityLevel, int levels) const {
    if (qualityLevel < minimumQualityLevel || shells <= 0)
        return 0;
    // With 6 shells, a minimum of 1 and 3 levels, top is 2: level 1 draws 3 shells and level 2
    // draws 6.
    const int top = std::max(levels - 1, minimumQualityLevel);
    if (qualityLevel >= top)
        return shells;
    // Between the minimum and the top level, half the shells rounded up.
    return std::max(1, (shells + 1) / 2);
}

void ShellGrass::CollectDrawItems(std::vector<DrawItem>& items) {
    const int count = ShellsAt(QualitySettings::CurrentLevel(), QualitySettings::Count());
    if (count == 0)
        return;
    if (!_plane)
        _plane = Meshes::Plane(size, 1);
    if (!_material) {
        try {
            _material = material.Build();
        } catch (const std::exception& error) {
            Log::Error("render", "{}: {}", GetSceneObject().Path(), error.what());
            // Zero shells makes later collections return early, so a failing material is logged
            // once, not every frame.
            shells = 0;
            return;
        }
    }
    // Sized before the loop because the draw items keep pointers into this vector; growing it
    // while they are pushed could move the blocks.
    _blocks.resize(static_cast<std::size_t>(count));
    const glm::mat4 world = GetTransform().LocalToWorldMatrix();
    for (int i = 0; i < count; ++i) {
        const float share = static_cast<float>(i + 1) / static_cast<float>(count);  // of the blades' height
        MaterialPropertyBlock& block = _blocks[static_cast<std::size_t>(i)];
        block.SetFloat("_ShellShare", share);
        items.push_back({_plane.get(), _material.get(), &block,
                         glm::translate(world, glm::vec3(0, height * share, 0)), GetSceneObject().Layer(),
                         _sortingOrder + i});
    }
}

}  // namespace orvo
