// The scene's lights. A directional light shines along its object's forward axis; a point light from its
// object's position, fading to nothing at its range.
//
// A scene can carry its own lighting: a SceneRenderSettings marked `lightingScene` makes everything draw,
// while its scene is the active scene, with that scene's ambient, fog and lights alone. A menu loads such a
// scene additively over the front end, makes it active, and unloading it (or making another scene active)
// gives the front end its own light back; nothing needs restoring.
#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/lighting.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Scene;

enum class LightType { Directional, Point };
ORVO_ENUM(LightType, Directional, Point)

class Light : public Behaviour {
public:
    /// The first enabled directional light; null when none.
    static Light* Sun();
    /// Enabled lights in the order they were enabled.
    static const std::vector<Light*>& AllEnabled();
    DirectionalLight Data() const;
    PointLight PointData() const;

    LightType Type() const { return _type; }
    void SetType(LightType type) { _type = type; }
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }
    float Range() const { return _range; }
    void SetRange(float range) { _range = range; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType _type = LightType::Directional;
    Color _color = Color::White();
    float _intensity = 1;
    float _range = 10;

    ORVO_TYPE(Light, Behaviour);
};

/// Puts its ambient colour and fog into the active render settings while enabled; with `lightingScene`
/// they (and the scene's own lights) are used instead whenever its scene is the active scene.
class SceneRenderSettings : public Behaviour {
public:
    void Apply() const;
    bool IsLightingScene() const { return _lightingScene; }
    void SetLightingScene(bool lightingScene) { _lightingScene = lightingScene; }
    RenderSettings Settings() const;
    void SetAmbientLight(Color ambient) { _ambientLight = ambient; }
    FogSettings& Fog() { return _fog; }

    /// The enabled lighting-scene settings of the active scene of the main scene manager; null when the
    /// active scene has none.
    static const SceneRenderSettings* ActiveLightingScene();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _ambientLight = Color(0.35f, 0.4f, 0.5f);
    FogSettings _fog;
    bool _lightingScene = false;

    ORVO_TYPE(SceneRenderSettings, Behaviour);
};

/// What the cameras light a frame with: the settings, the sun and up to kMaxPointLights point lights.
struct FrameLighting {
    RenderSettings settings;
    bool hasSun = false;
    DirectionalLight sun;
    std::vector<PointLight> points;
};
/// The lighting of this frame: the active lighting scene's, else the active settings with every enabled
/// light outside lighting scenes that are not active.
void GatherFrameLighting(FrameLighting& out);

}  // namespace orvo
