// What particles and trails share when drawn: the sprite shader, its materials and the camera's axes.
#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "engine/render/material.h"

namespace orvo {

/// The axes quads face: those of the main camera, or looking along +z without one.
struct ViewBasis {
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec3 forward{0, 0, 1};
    glm::vec3 position{0, 0, -10};
    static ViewBasis OfMainCamera();
};

/// "Orvo/Particle": unlit vertex colours through a procedural sprite mask chosen by "_Shape"
/// (0 soft, 1 ring, 2 spark, 3 square, 4 ribbon); registered on first use.
std::shared_ptr<Shader> ParticleShader();
/// One shared material per sprite and blend mode, transparent, unculled, without depth writes.
const std::shared_ptr<Material>& ParticleMaterial(int sprite, BlendMode blend);

}  // namespace orvo
