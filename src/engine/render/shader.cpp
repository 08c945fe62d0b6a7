#include "engine/render/shader.h"

#include <fstream>
#include <sstream>

#include "engine/render/builtin_shaders.h"

namespace orvo {

namespace {

std::map<std::string, std::shared_ptr<Shader>>& Registry() {
    static std::map<std::string, std::shared_ptr<Shader>> registry = [] {
        std::map<std::string, std::shared_ptr<Shader>> shaders;
        for (auto& shader : MakeBuiltinShaders())
            shaders[shader->Name()] = shader;
        return shaders;
    }();
    return registry;
}

std::string ReadSource(const std::filesystem::path& path, const std::string& shaderName) {
    std::ifstream file(path);
    if (!file)
        throw ShaderError(
            fmt::format("Shader \"{}\": source \"{}\" cannot be read", shaderName, path.string()));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource)
    : _name(std::move(name)),
      _vertexSource(std::move(vertexSource)),
      _fragmentSource(std::move(fragmentSource)) {}

std::shared_ptr<Shader> Shader::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

void Shader::Register(std::shared_ptr<Shader> shader) {
    Registry()[shader->Name()] = std::move(shader);
}

std::shared_ptr<Shader> Shader::LoadFromFiles(std::string name, const std::filesystem::path& stem) {
    std::filesystem::path vertex = stem, fragment = stem;
    vertex += ".vert";
    fragment += ".frag";
    std::string vertexSource = ReadSource(vertex, name);
    std::string fragmentSource = ReadSource(fragment, name);
    return std::make_shared<Shader>(std::move(name), std::move(vertexSource), std::move(fragmentSource));
}

}  // namespace orvo
