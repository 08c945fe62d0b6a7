// Materials: a shader, named properties ("_Color", "_MainTex"), keywords and render state. A renderer may
// override properties for itself alone through a MaterialPropertyBlock, leaving the shared material
// untouched.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/color.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace orvo {

using MaterialValue = std::variant<float, glm::vec4, glm::mat4, std::shared_ptr<Texture>>;

/// A set of named values; what a material holds and what a property block overrides.
class MaterialProperties {
public:
    void SetFloat(const std::string& name, float value) { _values[name] = value; }
    void SetInt(const std::string& name, int value) { _values[name] = static_cast<float>(value); }
    void SetColor(const std::string& name, Color value) { _values[name] = value.ToVec4(); }
    void SetVector(const std::string& name, glm::vec4 value) { _values[name] = value; }
    void SetMatrix(const std::string& name, const glm::mat4& value) { _values[name] = value; }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> value) {
        _values[name] = std::move(value);
    }

    bool Has(const std::string& name) const { return _values.count(name) != 0; }
    const MaterialValue* Find(const std::string& name) const;
    /// The value when it is set and of that kind, else the fallback.
    float GetFloat(const std::string& name, float fallback = 0) const;
    Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    glm::vec4 GetVector(const std::string& name, glm::vec4 fallback = glm::vec4(0)) const;
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;

    bool Remove(const std::string& name) { return _values.erase(name) != 0; }
    void Clear() { _values.clear(); }
    bool IsEmpty() const { return _values.empty(); }
    const std::map<std::string, MaterialValue>& Values() const { return _values; }

private:
    std::map<std::string, MaterialValue> _values;
};

/// Values every shader sees under a name that neither the drawing renderer's block nor its material sets: what
/// one component publishes for all the surfaces that look it up (a camera's picture and its matrix).
MaterialProperties& ShaderGlobals();

/// Per-renderer overrides; applied over the material's own values when that renderer draws. Its keywords
/// are enabled for that renderer alone, on top of the material's.
class MaterialPropertyBlock : public MaterialProperties {
public:
    void EnableKeyword(const std::string& keyword) { _keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) != 0; }
    const std::set<std::string>& Keywords() const { return _keywords; }
    /// No values and no keywords.
    bool IsEmpty() const { return MaterialProperties::IsEmpty() && _keywords.empty(); }
    void Clear() {
        MaterialProperties::Clear();
        _keywords.clear();
    }

private:
    std::set<std::string> _keywords;
};

enum class BlendMode { Opaque, Alpha, Additive };
ORVO_ENUM(BlendMode, Opaque, Alpha, Additive)
enum class CullMode { Back, Front, Off };
ORVO_ENUM(CullMode, Back, Front, Off)

/// Draw order: lower queues first; from Transparent on, items sort back to front.
namespace RenderQueue {
constexpr int Background = 1000;
constexpr int Geometry = 2000;
constexpr int Transparent = 3000;
constexpr int Overlay = 4000;
}  // namespace RenderQueue

class Material : public MaterialProperties {
public:
    /// A null shader is refused with std::invalid_argument.
    explicit Material(std::shared_ptr<Shader> shader, std::string name = {});
    /// A material of a registered shader; throws ShaderError naming an unknown one.
    static std::shared_ptr<Material> Create(const std::string& shaderName, std::string name = {});
    /// An independent copy: same shader, properties, keywords and state.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::shared_ptr<Shader>& GetShader() const { return _shader; }
    void SetShader(std::shared_ptr<Shader> shader);

    Color GetMainColor() const { return GetColor("_Color"); }
    void SetMainColor(Color color) { SetColor("_Color", color); }

    void EnableKeyword(const std::string& keyword) { _keywords.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { _keywords.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return _keywords.count(keyword) != 0; }
    /// Sorted, no duplicates.
    const std::set<std::string>& Keywords() const { return _keywords; }
    void SetKeywords(std::set<std::string> keywords) { _keywords = std::move(keywords); }

    BlendMode blend = BlendMode::Opaque;
    CullMode cull = CullMode::Back;
    bool depthWrite = true;
    bool depthTest = true;
    /// -1 takes the blend mode's queue: Geometry for opaque, Transparent otherwise.
    int renderQueue = -1;
    int EffectiveRenderQueue() const;

private:
    std::shared_ptr<Shader> _shader;
    std::string _name;
    std::set<std::string> _keywords;
};

}  // namespace orvo
