/*
 * Turns material descriptions into live materials and shares them through a process-wide cache. A
 * description is flattened into a text key; on a miss the shader is resolved, the texture loaded
 * and the values applied, and the result is stored under that key. Since materials are shared,
 * changing one that was built here changes it for everyone with an equal description.
 */
#include "engine/render/material_description.h"

#include <cstdlib>

#include "engine/content/content.h"

namespace orvo {

ORVO_REGISTER(MaterialDescription) {
    type.Field("shader", &MaterialDescription::shader)
        .Field("color", &MaterialDescription::color)
        .Field("texture", &MaterialDescription::texture)
        .Field("blend", &MaterialDescription::blend)
        .Field("cull", &MaterialDescription::cull)
        .Field("floats", &MaterialDescription::floats)
        .Field("colors", &MaterialDescription::colors)
        .Field("vectors", &MaterialDescription::vectors)
        .Field("keywords", &MaterialDescription::keywords);
}

namespace {

std::map<std::string, std::shared_ptr<Material>>& Cache() {
    static std::map<std::string, std::shared_ptr<Material>> cache;
    return cache;
}

/// The content folder the game reads (ORVO_CONTENT, else the one beside the program), wherever it was
/// started from.
std::filesystem::path ContentRoot() {
    return Content::DefaultRoot();
}

std::string Key(const MaterialDescription& d) {
    // Everything that Build reads must appear in the key, or different descriptions would share a
    // material. The letters f, c, v and k keep the kinds apart. Colours enter as 8-bit channels,
    // so two that round to the same bytes give the same key.
    std::string key = fmt::format("{}|{:08x}|{}|{}|{}", d.shader, d.color.ToRgba8(), d.texture,
                                  static_cast<int>(d.blend), static_cast<int>(d.cull));
    for (const auto& [name, value] : d.floats)
        key += fmt::format("|f{}={}", name, value);
    for (const auto& [name, value] : d.colors)
        key += fmt::format("|c{}={:08x}", name, value.ToRgba8());
    for (const auto& [name, v] : d.vectors)
        key += fmt::format("|v{}={},{},{},{}", name, v.x, v.y, v.z, v.w);
    for (const auto& keyword : d.keywords)
        key += "|k" + keyword;
    return key;
}

std::shared_ptr<Shader> ResolveShader(const std::string& name) {
    // Registered shaders win over files; one loaded from files is registered, so the next lookup
    // finds it here.
    if (auto shader = Shader::Find(name))
        return shader;
    auto shader = Shader::LoadFromFiles(name, ContentRoot() / name);
    Shader::Register(shader);
    return shader;
}

}  // namespace

std::shared_ptr<Material> MaterialDescription::Build() const {
    std::string key = Key(*this);
    // This reference creates an empty slot on a miss. If loading throws, the slot stays null and
    // the next call tries again.
    auto& cached = Cache()[key];
    if (cached)
        return cached;
    auto material = std::make_shared<Material>(ResolveShader(shader));
    material->SetMainColor(color);
    if (!texture.empty())
        material->SetTexture("_MainTex", Texture2D::Load(ContentRoot() / texture));
    material->blend = blend;
    material->cull = cull;
    // Blended surfaces test depth but do not write it, so they do not hide what is drawn behind
    // them later.
    if (blend != BlendMode::Opaque)
        material->depthWrite = false;
    for (const auto& [name, value] : floats)
        material->SetFloat(name, value);
    // Applied after the main colour, so a "_Color" entry here replaces it.
    for (const auto& [name, value] : colors)
        material->SetColor(name, value);
    for (const auto& [name, value] : vectors)
        material->SetVector(name, value);
    for (const auto& keyword : keywords)
        material->EnableKeyword(keyword);
    return cached = material;
}

void MaterialDescription::ClearCache() {
    // Materials already handed out live on with their holders.
    Cache().clear();
}

}  // namespace orvo
