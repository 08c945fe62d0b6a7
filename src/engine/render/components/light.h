// The scene's directional light: it shines along its object's forward axis.
#pragma once
#include "engine/render/lighting.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Light : public Behaviour {
public:
    /// The first enabled light; null when none.
    static Light* Sun();
    DirectionalLight Data() const;

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::White();
    float _intensity = 1;

    ORVO_TYPE(Light, Behaviour);
};

/// Puts its ambient colour and fog into the active render settings while enabled.
class SceneRenderSettings : public Behaviour {
public:
    void Apply() const;

protected:
    void OnEnable() override { Apply(); }

private:
    Color _ambientLight = Color(0.35f, 0.4f, 0.5f);
    FogSettings _fog;

    ORVO_TYPE(SceneRenderSettings, Behaviour);
};

}  // namespace orvo
