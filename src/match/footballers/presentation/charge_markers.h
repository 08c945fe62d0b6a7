// The markers a charged pass or shot shows on the pitch: the pass marker turned along the aim (narrowed to
// a fifth of its width while a wall pass is on, its particles masked by the passing stat), the shot ring
// whose sweet-spot band widens with the shooting stat, the shot line's fade by the same stat, and a
// segmented charge bar.
#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class ParticleSystem;
class Renderer;
class SceneObject;
class UiImage;

class MPPassMarkerController : public Behaviour {
public:
    static constexpr const char* MaskPowerProperty = "_MaskPow";

    void SetVisible(bool visible);
    /// The aim, normalised; zero for a direction of length 1e-5 or less.
    void SetDirection(glm::vec3 direction);
    void SetNormalizedFootballerPassStat(float stat) { _normalizedPassStat = stat; }
    void SetWallPassValid(bool isValid) { _isWallPassValid = isValid; }
    bool IsVisible() const { return _visible; }
    /// The mask power the passing stat gives the marker's particles.
    float MaskPower() const;

    Ref<SceneObject> _passMarkerObject;
    std::vector<Ref<ParticleSystem>> _passMarkerMaskingParticleSystems;
    float _minMaterialMaskPower = 0.1f;
    float _maxMaterialMaskPower = 10;
    float _wallPassXScaleMultiplier = 0.2f;
    float _xScaleSmoothTime = 0.08f;  // seconds

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    bool _visible = false;
    glm::vec3 _direction{0};
    float _normalizedPassStat = 0;
    bool _isWallPassValid = false;
    glm::vec3 _baseLocalScale{1};
    float _xScaleVel = 0;

    ORVO_TYPE(MPPassMarkerController, Behaviour);
};

class MPShotMarkerController : public Behaviour {
public:
    static constexpr float SweetSpotInnerRadius = 0.21f;
    static constexpr float SweetSpotOuterRadiusLowest = 0.45f;
    static constexpr float SweetSpotOuterRadiusHighest = 0.57f;
    static constexpr float ShaderInner = 0.32f;
    static constexpr float K = ShaderInner / SweetSpotInnerRadius;

    void StartShotCharge(float normalizedShotStat);
    void StopShotCharge();
    bool IsVisible() const;
    /// The ring's radii at the shader's scale: "_InnerRadius" and "_OuterRadius" of its property block.
    void SetNormalizedFootballerShotStat(float stat);

    Ref<SceneObject> _markerObject;
    Ref<Renderer> _markerRenderer;

    ORVO_TYPE(MPShotMarkerController, Behaviour);
};

/// Where the shot line stops being opaque, as a share of its length: 0.4 for a shooting stat of 0 and 0.8 for
/// 1 with the defaults; it fades out over the next tenth.
float ShotLineFadePoint(float minRatio, float maxRatio, float shootingStat);

/// A filled bar over side-by-side regions sized in proportion to their values.
class UIChargeBar : public Behaviour {
public:
    float NormalizedProgress() const { return _normalizedProgress; }
    void SetNormalizedProgress(float progress);
    /// Lays the regions out from the left; needs at least as many fill and mask regions as values.
    void Initialize(const std::vector<float>& normalizedRegionValues);

    Ref<UiImage> _fill;
    std::vector<Ref<UiImage>> _maskRegions, _fillRegions;
    float _totalRegionWidth = 270;  // canvas units

private:
    float _normalizedProgress = 0;

    ORVO_TYPE(UIChargeBar, Behaviour);
};

}  // namespace orvo
