// Surfaces that react to the match: InteractiveRender turns its object's camera into a small top-down picture
// of what stands on the pitch and publishes it, with its view-projection matrix and orthographic size, to every
// shader ("_GlobalInteractiveRT", "_InteractiveVP", "_GlobalEffectCamOrthoSize"), so that a surface can light
// or mark itself under the footballers. ClipShaderController reveals a surface by sweeping its material's
// "_ClipValue" up to 1, after moving an object to the layer "CrackSurface". LayerManager moves an object to a
// layer given by name.
#pragma once
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/render/texture.h"
#include "engine/scene/behaviour.h"
#include "foundation/singletons/mono_singleton.h"

namespace orvo {

class Camera;
class Material;
class MeshRenderer;
class SceneObject;

/// The names the interactive surfaces' shaders read.
struct InteractiveShaderGlobals {
    static constexpr const char* kTexture = "_GlobalInteractiveRT";
    static constexpr const char* kMatrix = "_InteractiveVP";
    static constexpr const char* kOrthoSize = "_GlobalEffectCamOrthoSize";
};

class InteractiveRender : public Behaviour {
public:
    /// A res × res single-channel target with a 16-bit depth buffer, bilinear; the log names its format.
    static std::shared_ptr<RenderTexture> CreateRT(int res);

    int resolution = 256;
    /// Below this quality level the camera draws nothing and the surfaces show their plain look.
    int minimumQualityLevel = 1;
    std::shared_ptr<RenderTexture> rt;
    Camera* cam = nullptr;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Release();
    bool _drawing = false;

    ORVO_TYPE(InteractiveRender, Behaviour);
};

enum class ClippingAxis : std::int32_t { X = 0, Z = 1 };
ORVO_ENUM(ClippingAxis, X, Z)
enum class ClippingMode : std::int32_t { Directional = 0, Symmetric = 1 };
ORVO_ENUM(ClippingMode, Directional, Symmetric)

class ClipShaderController : public Behaviour {
public:
    /// Sets "_UseX" and "_Symmetric" from the axis and the mode, "_ClipValue" to the mode's start value, and
    /// starts a reveal that reaches 1 after `duration` seconds (at once for 0 or less).
    void StartClipShader(float duration);
    bool IsRevealing() const { return _revealing; }

    /// The material with "_ClipValue", "_UseX" and "_Symmetric"; when unset, the own material of
    /// `m_ClippingRenderer` is taken before the first frame.
    std::shared_ptr<Material> m_ClippingMat;
    Ref<MeshRenderer> m_ClippingRenderer;
    ClippingAxis m_ClippingAxis = ClippingAxis::Z;
    ClippingMode m_ClippingMode = ClippingMode::Directional;
    float m_ClipDuration = 5;
    float m_DirectionalStartValue = -1;
    float m_SymmetricStartValue = 0;
    Ref<SceneObject> m_LayerSwitchGameObject;
    /// Below this quality level the surface is not drawn at all: the lowest tier keeps the pitch plain.
    int minimumQualityLevel = 0;

protected:
    void Start() override;
    void Update() override;

private:
    void Step(float deltaTime);
    bool _revealing = false;
    float _start = 0, _duration = 0, _elapsed = 0;

    ORVO_TYPE(ClipShaderController, Behaviour);
};

class LayerManager : public MonoSingleton<LayerManager> {
public:
    /// Puts `target` itself (not its children) on the named layer. A missing target does nothing; a name
    /// that is no layer is logged and leaves the target where it was.
    void ChangeLayer(SceneObject* target, const std::string& layerName);

    ORVO_TYPE(LayerManager, MonoSingleton<LayerManager>);
};

}  // namespace orvo
