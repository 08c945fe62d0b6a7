// One thing to draw this frame: what the scene's renderers hand to the device. The pointers are valid for
// the frame in which the list is drawn.
#pragma once
#include <cstddef>

#include <glm/mat4x4.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace orvo {

struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    /// Overrides for this item alone; may be null.
    const MaterialPropertyBlock* block = nullptr;
    glm::mat4 objectToWorld{1};
    /// 0..31, tested against the camera's culling mask.
    int layer = 0;
    /// Within one render queue, lower orders draw first.
    int sortingOrder = 0;
    /// A skinned mesh's matrices, one per joint, fed to "orvo_Joints"; null for a rigid mesh.
    const glm::mat4* joints = nullptr;
    int jointCount = 0;
};

/// What the last frames cost; reset by the caller.
struct RenderStats {
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
    std::size_t culled = 0;  // out of the camera's frustum or layer mask
    std::size_t meshUploads = 0;  // meshes whose vertices were sent to the GPU
    std::size_t skinnedDraws = 0;  // draw calls that carried joint matrices
};

}  // namespace orvo
