/*
 * Publishes a camera's picture of the pitch to all shaders, reveals surfaces through a material
 * value and moves objects between layers. The camera part shares its state through the shader
 * globals: enabling sets the texture and size, each late update refreshes the matrix, and
 * releasing withdraws them. The reveal starts with a layer change, then advances by frame time
 * until its value is 1.
 */
#include "match/presentation/stadium/surface_rendering.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/render/components/camera.h"
#include "engine/render/components/mesh_renderer.h"
#include "engine/render/material.h"
#include "engine/render/quality/quality_settings.h"
#include "engine/scene/layer_names.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(InteractiveRender) {
    type.Field("resolution", &InteractiveRender::resolution)
        .Field("minimumQualityLevel", &InteractiveRender::minimumQualityLevel);
}
ORVO_REGISTER(ClipShaderController) {
    type.Field("m_ClippingRenderer", &ClipShaderController::m_ClippingRenderer)
        .Field("m_ClippingAxis", &ClipShaderController::m_ClippingAxis)
        .Field("m_ClippingMode", &ClipShaderController::m_ClippingMode)
        .Field("m_ClipDuration", &ClipShaderController::m_ClipDuration)
        .Field("m_DirectionalStartValue", &ClipShaderController::m_DirectionalStartValue)
        .Field("m_SymmetricStartValue", &ClipShaderController::m_SymmetricStartValue)
        .Field("m_LayerSwitchGameObject", &ClipShaderController::m_LayerSwitchGameObject)
        .Field("minimumQualityLevel", &ClipShaderController::minimumQualityLevel);
}
ORVO_REGISTER(LayerManager) {}

// ---- the interactive camera

std::shared_ptr<RenderTexture> InteractiveRender::CreateRT(int res) {
    // Every OpenGL ES 3 device renders to one 8-bit channel, which is all a surface needs of the picture.
    auto texture = std::make_shared<RenderTexture>(std::max(res, 1), std::max(res, 1), 16, TextureFormat::R8);
    texture->SetName("InteractiveRT");
    texture->filterMode = FilterMode::Bilinear;
    texture->wrapMode = WrapMode::Clamp;
    Log::Info("InteractiveRender", "Using RenderTexture Format: R8_UNorm");
    return texture;
}

void InteractiveRender::OnEnable() {
    cam = GetSceneObject().GetComponent<Camera>();
    // Drops a target left from an earlier enabling before a new one is made; it must follow the
    // camera lookup, since Release also detaches the target from the camera.
    Release();
    if (cam == nullptr)
        return;
    // On the lowest tiers the surfaces keep their plain look: the camera draws nothing and nothing is seen.
    _drawing = QualitySettings::CurrentLevel() >= minimumQualityLevel;
    if (!_drawing) {
        cam->SetEnabled(false);
        return;
    }
    rt = CreateRT(resolution);
    cam->SetClear(ClearMode::SolidColor);
    cam->SetBackground(Color(0, 0, 0, 1));
    cam->SetTargetTexture(rt);
    cam->SetEnabled(true);
    MaterialProperties& globals = ShaderGlobals();
    globals.SetTexture(InteractiveShaderGlobals::kTexture, rt);
    globals.SetFloat(InteractiveShaderGlobals::kOrthoSize, cam->OrthographicSize());
    // Publishes the matrix at once, so that the texture and size set above are not paired with an
    // old or absent matrix until the first late update.
    LateUpdate();
}

void InteractiveRender::LateUpdate() {
    // After every update, so that the surfaces drawn this frame look the picture up where the camera is now.
    if (cam == nullptr || !_drawing)
        return;
    // The aspect ratio is 1 because CreateRT makes the target square. The projection is applied
    // after the view, so the product takes world positions to clip space.
    const CameraView view = cam->View();
    ShaderGlobals().SetMatrix(InteractiveShaderGlobals::kMatrix, view.ProjectionMatrix(1.0f) * view.ViewMatrix());
}

void InteractiveRender::OnDisable() {
    Release();
}

void InteractiveRender::Release() {
    // The camera is detached only if it still renders to this target; one assigned by other code
    // stays.
    if (cam != nullptr && rt != nullptr && cam->TargetTexture() == rt)
        cam->SetTargetTexture(nullptr);
    if (rt != nullptr) {
        // Surfaces go back to their plain look: an orthographic size of 0 tells them nothing is seen.
        MaterialProperties& globals = ShaderGlobals();
        // Another instance may have published its own picture since. The globals are cleared only
        // while they still hold this one's texture, so disabling this object doesn't blank the
        // other's surfaces.
        if (globals.GetTexture(InteractiveShaderGlobals::kTexture) == rt) {
            globals.Remove(InteractiveShaderGlobals::kTexture);
            globals.SetFloat(InteractiveShaderGlobals::kOrthoSize, 0);
        }
    }
    rt.reset();
}

// ---- the reveal

void ClipShaderController::Start() {
    // Only the drawing is switched off: the layer change and the sweep below still run on the
    // lower levels.
    if (QualitySettings::CurrentLevel() < minimumQualityLevel && m_ClippingRenderer != nullptr)
        m_ClippingRenderer->SetEnabled(false);
    if (m_ClippingMat == nullptr && m_ClippingRenderer != nullptr)
        m_ClippingMat = m_ClippingRenderer->GetMaterial();  // its own copy: other surfaces keep their look
    if (Ref<LayerManager> layers = LayerManager::Instance())
        layers->ChangeLayer(m_LayerSwitchGameObject.Get(), "CrackSurface");
    else
        Log::Warning("ClipShaderController", "no LayerManager in the scene: \"{}\" stays on its layer",
                     m_LayerSwitchGameObject ? m_LayerSwitchGameObject->GetName() : std::string("(none)"));
    StartClipShader(m_ClipDuration);
}

void ClipShaderController::StartClipShader(float duration) {
    // The start values differ by mode: by default a directional sweep runs from -1 to 1 and a
    // symmetric one from 0 to 1.
    _start = m_ClippingMode == ClippingMode::Symmetric ? m_SymmetricStartValue : m_DirectionalStartValue;
    _duration = duration;
    _elapsed = 0;
    _revealing = true;
    if (m_ClippingMat != nullptr) {
        m_ClippingMat->SetFloat("_UseX", m_ClippingAxis == ClippingAxis::X ? 1.0f : 0.0f);
        m_ClippingMat->SetFloat("_Symmetric", m_ClippingMode == ClippingMode::Symmetric ? 1.0f : 0.0f);
        // Written here as well as in Step, so the surface is already at its start value before the
        // first update.
        m_ClippingMat->SetFloat("_ClipValue", _start);
    }
    if (duration <= 0) {  // nothing to sweep: shown whole at once
        _revealing = false;
        if (m_ClippingMat != nullptr)
            m_ClippingMat->SetFloat("_ClipValue", 1);
    }
}

void ClipShaderController::Update() {
    if (_revealing)
        Step(Clock::Main().DeltaTime());
}

void ClipShaderController::Step(float deltaTime) {
    float value = 1;
    if (_elapsed < _duration) {
        // From -1 over 5 seconds, 2.5 elapsed seconds give -1 + 0.5 * 2 = 0. Time is added after
        // the value is taken, so the first step shows the start value itself.
        value = _start + std::clamp(_elapsed / _duration, 0.0f, 1.0f) * (1 - _start);
        _elapsed += deltaTime;
    } else {
        // Reached on the first step after the duration has run out. The value is still 1 here, so
        // the sweep ends exactly on 1 whatever the frame times were, and Update then stops calling
        // Step.
        _revealing = false;
    }
    if (m_ClippingMat != nullptr)
        m_ClippingMat->SetFloat("_ClipValue", value);
}

// ---- layers by name

void LayerManager::ChangeLayer(SceneObject* target, const std::string& layerName) {
    if (target == nullptr)
        return;
    const int layer = LayerNames::NameToLayer(layerName);
    // A negative index means the name is unknown, and it must not reach SetLayer.
    if (layer < 0) {
        Log::Error("LayerManager", "there is no layer named \"{}\": \"{}\" stays on its layer", layerName,
                   target->GetName());
        return;
    }
    target->SetLayer(layer);
}

}  // namespace orvo
