/*
 * Holds the shaders by name and builds new ones from a pair of stage files. The registry fills
 * itself with the built-in shaders on first use. Loading expands includes into one text per stage
 * but does not register the result; the caller does that if the shader is to be found by name.
 */
#include "engine/render/shader.h"

#include <algorithm>
#include <fstream>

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

constexpr int kMaxIncludeDepth = 8;

/// The file's text with each `#include "name"` line replaced by the named file of the same folder (or one
/// below it), itself expanded.
std::string ReadSource(const std::filesystem::path& path, const std::string& shaderName, int depth = 0) {
    std::ifstream file(path);
    if (!file)
        throw ShaderError(
            fmt::format("Shader \"{}\": source \"{}\" cannot be read", shaderName, path.string()));
    std::string text, line;
    while (std::getline(file, line)) {
        const std::size_t start = line.find_first_not_of(" \t");
        // Only a line that starts with the directive, after blanks, is expanded; one behind a
        // comment sign is copied as text.
        if (start == std::string::npos || line.compare(start, 8, "#include") != 0) {
            text += line;
            text += '\n';
            continue;
        }
        const std::size_t open = line.find('"', start + 8);
        const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos)
            throw ShaderError(fmt::format("Shader \"{}\": \"{}\" has an #include without a quoted name",
                                          shaderName, path.string()));
        // For #include "common.glsl" the quotes stand at 9 and 21, so the name is the 11
        // characters between them.
        const std::filesystem::path name(line.substr(open + 1, close - open - 1));
        const bool escapes = name.empty() || name.is_absolute() ||
                             std::any_of(name.begin(), name.end(), [](const auto& part) { return part == ".."; });
        if (escapes)
            throw ShaderError(fmt::format("Shader \"{}\": \"{}\" includes \"{}\", which is not a file of its folder",
                                          shaderName, path.string(), name.string()));
        // The stage file is depth 0, so a file at depth 8 is still read but may not include
        // another. This also ends a file that includes itself.
        if (depth >= kMaxIncludeDepth)
            throw ShaderError(fmt::format("Shader \"{}\": includes nest deeper than {} at \"{}\"", shaderName,
                                          kMaxIncludeDepth, path.string()));
        // The name is resolved against the including file's folder, not the stage file's.
        text += ReadSource(path.parent_path() / name, shaderName, depth + 1);
    }
    return text;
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
    // The name is read before the assignment takes the pointer, so the shader must not be null.
    Registry()[shader->Name()] = std::move(shader);
}

std::shared_ptr<Shader> Shader::LoadFromFiles(std::string name, const std::filesystem::path& stem) {
    std::filesystem::path vertex = stem, fragment = stem;
    // Appending keeps dots in the stem: "water.v2" becomes "water.v2.vert".
    vertex += ".vert";
    fragment += ".frag";
    std::string vertexSource = ReadSource(vertex, name);
    std::string fragmentSource = ReadSource(fragment, name);
    // The name is moved only here, after both reads have used it for their messages.
    return std::make_shared<Shader>(std::move(name), std::move(vertexSource), std::move(fragmentSource));
}

}  // namespace orvo
