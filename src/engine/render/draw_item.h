// One thing to draw this frame: what the scene's renderers hand to the device. The pointers are valid for
// the frame in which the list is drawn.
#pragma once
#include <cstddef>
#include <cstdint>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace orvo {

/// What an item does with the stencil buffer: user-interface masks nest by counting their depth there.
enum class StencilMode : std::uint8_t {
    Off,
    /// Drawn only where the stencil holds `stencilRef`.
    Equal,
    /// Where the stencil holds `stencilRef`, raises it by one (a mask opening); colour only when
    /// `stencilShow`.
    Increment,
    /// Where the stencil holds `stencilRef`, lowers it by one (the mask closing), drawing no colour.
    Decrement,
    /// Writes `stencilRef` wherever it draws, whatever the stencil held; colour only when `stencilShow`.
    Replace,
};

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
    /// Drawn only inside this rectangle of the target, in pixels from its lower left (x, y, width, height);
    /// a negative width draws everywhere.
    glm::ivec4 clip{0, 0, -1, -1};
    StencilMode stencil = StencilMode::Off;
    std::uint8_t stencilRef = 0;
    bool stencilShow = true;
    /// The rendering layers the item belongs to (bit n: rendering layer n), tested against the camera's
    /// rendering layer mask.
    std::uint32_t renderingLayers = 1;
};

/// What the last frames cost; reset by the caller.
struct RenderStats {
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
    std::size_t culled = 0;       // out of the camera's frustum or layer mask
    std::size_t meshUploads = 0;  // meshes whose vertices were sent to the GPU
    std::size_t skinnedDraws = 0;  // draw calls that carried joint matrices
    /// The window or target pixels the drawn triangles cover, summed over draws (what the rasteriser
    /// shades: over the screen's pixel count, the overdraw); counted only while the device measures fill.
    double pixels = 0;
};

}  // namespace orvo
