/*
 * Stores shader values by name and reads them back by kind, and ties a set of them to a shader and
 * render state. The typed getters go through one lookup and treat a missing name and a value of
 * another kind alike.
 */
#include "engine/render/material.h"

namespace orvo {

MaterialProperties& ShaderGlobals() {
    static auto* globals = new MaterialProperties();  // never destroyed: textures may outlive exit()'s order
    return *globals;
}

// The pointer leads into the map, so it must not be kept past a Remove or Clear of that name.
const MaterialValue* MaterialProperties::Find(const std::string& name) const {
    auto it = _values.find(name);
    return it == _values.end() ? nullptr : &it->second;
}

float MaterialProperties::GetFloat(const std::string& name, float fallback) const {
    const MaterialValue* v = Find(name);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : fallback;
}

Color MaterialProperties::GetColor(const std::string& name, Color fallback) const {
    const MaterialValue* v = Find(name);
    // Colours are stored as vectors, so a value set with SetVector reads back here too.
    return v && std::holds_alternative<glm::vec4>(*v) ? Color::FromVec4(std::get<glm::vec4>(*v)) : fallback;
}

glm::vec4 MaterialProperties::GetVector(const std::string& name, glm::vec4 fallback) const {
    const MaterialValue* v = Find(name);
    return v && std::holds_alternative<glm::vec4>(*v) ? std::get<glm::vec4>(*v) : fallback;
}

std::shared_ptr<Texture> MaterialProperties::GetTexture(const std::string& name) const {
    const MaterialValue* v = Find(name);
    return v && std::holds_alternative<std::shared_ptr<Texture>>(*v) ? std::get<std::shared_ptr<Texture>>(*v)
                                                                     : nullptr;
}

Material::Material(std::shared_ptr<Shader> shader, std::string name) : _name(std::move(name)) {
    SetShader(std::move(shader));
    SetColor("_Color", Color::White());
}

std::shared_ptr<Material> Material::Create(const std::string& shaderName, std::string name) {
    auto shader = Shader::Find(shaderName);
    if (!shader)
        throw ShaderError(fmt::format("No shader is named \"{}\"", shaderName));
    return std::make_shared<Material>(std::move(shader), std::move(name));
}

void Material::SetShader(std::shared_ptr<Shader> shader) {
    // Refused before the assignment, so a failed call leaves the previous shader in place.
    if (!shader)
        throw std::invalid_argument(fmt::format("Material \"{}\" needs a shader", _name));
    _shader = std::move(shader);
}

int Material::EffectiveRenderQueue() const {
    // Zero and above is an explicit queue and wins over the blend mode; a negative value derives
    // it, so an Alpha material lands at 3000.
    if (renderQueue >= 0)
        return renderQueue;
    return blend == BlendMode::Opaque ? RenderQueue::Geometry : RenderQueue::Transparent;
}

}  // namespace orvo
