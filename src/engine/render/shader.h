// GLSL ES 3.00 programs, by name. The built-in ones ("Orvo/Lit", "Orvo/Unlit", "Orvo/Text") are embedded;
// content adds its own from files. Compiled on first draw, one program per keyword set.
//
// What the engine gives every shader:
//   attributes  a_position (0), a_normal (1), a_uv (2), a_color (3; white when a mesh has no colours)
//   uniforms    mat4 orvo_ObjectToWorld, orvo_MatrixVP; vec3 orvo_CameraPosition;
//               vec3 orvo_LightDirection (towards the light), vec3 orvo_LightColor (intensity applied);
//               vec3 orvo_AmbientColor; vec3 orvo_FogColor; vec4 orvo_FogParams (mode 0 off 1 linear
//               2 exp 3 exp2, start, end, density)
//   properties  each material or block property is the uniform of the same name ("_Color", "_MainTex").
// A keyword enabled on a material becomes a #define at the top of both stages.
#pragma once
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/gpu_handle.h"

namespace orvo {

class ShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Shader {
public:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource);

    const std::string& Name() const { return _name; }
    const std::string& VertexSource() const { return _vertexSource; }
    const std::string& FragmentSource() const { return _fragmentSource; }

    /// A built-in or registered shader; nullptr when none has the name.
    static std::shared_ptr<Shader> Find(const std::string& name);
    /// Makes a shader findable by its name, replacing one of the same name.
    static void Register(std::shared_ptr<Shader> shader);
    /// Reads `<stem>.vert` and `<stem>.frag`; a line `#include "name"` takes in that file of the same folder
    /// (or below it), so shaders share a stage. Throws ShaderError naming a missing file or a bad include.
    static std::shared_ptr<Shader> LoadFromFiles(std::string name, const std::filesystem::path& stem);

    /// The GL programs of each keyword set, filled by the graphics device.
    GpuHandle& Gpu() const { return _gpu; }

private:
    std::string _name;
    std::string _vertexSource;
    std::string _fragmentSource;
    mutable GpuHandle _gpu;
};

}  // namespace orvo
