/*
 * Declares the function that creates the engine's built-in shaders.
 */
#pragma once
#include <memory>
#include <vector>

#include "engine/render/shader.h"

namespace orvo {

std::vector<std::shared_ptr<Shader>> MakeBuiltinShaders();

}  // namespace orvo
