/*
 * Supplies what drawn particle quads share: the camera axes to build them on, one shader and a
 * cache of materials. The shader needs no texture, as it cuts the sprite out of each quad from its
 * uv and puts the mask into alpha. The first material request also creates and registers the
 * shader, and both stay in function statics from then on.
 */
#include "engine/render/particles/particle_drawing.h"

#include <map>

#include "engine/render/components/camera.h"
#include "engine/scene/transform.h"

namespace orvo {

namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 orvo_ObjectToWorld;
uniform mat4 orvo_MatrixVP;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = orvo_MatrixVP * (orvo_ObjectToWorld * vec4(a_position, 1.0));
}
)";

// Masks are computed from the quad's uv, so no texture is needed. Colours above 1 from the vertices
// whiten the core of a glow.
constexpr const char* kFragment = R"(
in vec2 v_uv;
in vec4 v_color;
uniform float _Shape;
out vec4 fragColor;
void main() {
    vec2 p = v_uv * 2.0 - 1.0;
    float d = length(p);
    float mask;
    float core;
    if (_Shape < 0.5) {
        mask = clamp(1.0 - d, 0.0, 1.0);
        mask *= mask;
        core = pow(clamp(1.0 - d * 1.6, 0.0, 1.0), 3.0);
    } else if (_Shape < 1.5) {
        mask = clamp(1.0 - abs(d - 0.72) / 0.22, 0.0, 1.0);
        core = mask * mask * 0.5;
    } else if (_Shape < 2.5) {
        float across = clamp(1.0 - abs(p.y), 0.0, 1.0);
        float along = clamp(1.0 - abs(p.x), 0.0, 1.0);
        mask = across * across * sqrt(along);
        core = pow(across, 6.0) * along;
    } else if (_Shape < 3.5) {
        float edge = max(abs(p.x), abs(p.y));
        mask = 1.0 - smoothstep(0.8, 1.0, edge);
        core = 0.0;
    } else {
        float across = clamp(1.0 - abs(p.y), 0.0, 1.0);
        mask = across;
        core = pow(across, 4.0) * 0.6;
    }
    vec3 rgb = mix(v_color.rgb, vec3(1.0), clamp(core, 0.0, 1.0) * 0.7);
    fragColor = vec4(rgb, v_color.a * mask);
}
)";

}  // namespace

ViewBasis ViewBasis::OfMainCamera() {
    ViewBasis basis;
    // With no main camera the struct's defaults stay in place, so the result is usable either way.
    if (Camera* camera = Camera::Main()) {
        const Transform& transform = camera->GetTransform();
        basis.right = transform.Right();
        basis.up = transform.Up();
        basis.forward = transform.Forward();
        basis.position = transform.Position();
    }
    return basis;
}

std::shared_ptr<Shader> ParticleShader() {
    static const std::shared_ptr<Shader> shader = [] {
        auto made = std::make_shared<Shader>("Orvo/Particle", kVertex, kFragment);
        Shader::Register(made);
        return made;
    }();
    return shader;
}

const std::shared_ptr<Material>& ParticleMaterial(int sprite, BlendMode blend) {
    static std::map<std::pair<int, BlendMode>, std::shared_ptr<Material>> materials;
    // A new key inserts an empty pointer, which the branch below fills. std::map never moves its
    // entries, so references handed out earlier stay valid as others are added.
    std::shared_ptr<Material>& material = materials[{sprite, blend}];
    if (!material) {
        material = std::make_shared<Material>(ParticleShader(), "Particles");
        // The shader compares against half values: sprite 2 arrives as 2.0, fails < 1.5 and passes
        // < 2.5.
        material->SetFloat("_Shape", static_cast<float>(sprite));
        // The mask lives only in alpha, so an opaque blend would show the whole quad.
        material->blend = blend == BlendMode::Opaque ? BlendMode::Alpha : blend;
        material->cull = CullMode::Off;
        // Overlapping quads would otherwise hide one another by depth.
        material->depthWrite = false;
    }
    return material;
}

}  // namespace orvo
