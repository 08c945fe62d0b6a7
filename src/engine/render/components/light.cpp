/*
 * Tracks enabled lights and lighting-scene settings, and assembles from them the light for a
 * frame. Both lists follow enable order, which decides the sun and which point lights fit under
 * the limit. GatherFrameLighting first looks for settings whose scene is active, then picks the
 * ambient and fog, and finally filters the lights by scene to match that choice.
 */
#include "engine/render/components/light.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(Light) {
    type.Field("lightType", &Light::_type)
        .Field("color", &Light::_color)
        .Field("intensity", &Light::_intensity)
        .Field("range", &Light::_range);
}

ORVO_REGISTER(SceneRenderSettings) {
    type.Field("ambientLight", &SceneRenderSettings::_ambientLight)
        .Field("fog", &SceneRenderSettings::_fog)
        .Field("lightingScene", &SceneRenderSettings::_lightingScene);
}

namespace {

std::vector<Light*>& Enabled() {
    // Never destroyed: objects a static owns may leave their scenes during exit() after it.
    static auto* lights = new std::vector<Light*>();
    return *lights;
}

std::vector<SceneRenderSettings*>& LightingScenes() {
    // Never destroyed: objects a static owns may leave their scenes during exit() after it.
    static auto* settings = new std::vector<SceneRenderSettings*>();
    return *settings;
}

const Scene* SceneOf(const Component& component) { return component.GetSceneObject().GetScene(); }

// Asks the scene's own manager, so the test needs no global one. An object outside any scene has a
// null scene and never counts as active.
bool IsActiveScene(const Scene* scene) {
    return scene != nullptr && scene->Manager().ActiveScene() == scene;
}

/// The scene of an enabled lighting-scene settings component, or null.
bool InLightingScene(const Scene* scene) {
    return scene != nullptr && std::any_of(LightingScenes().begin(), LightingScenes().end(),
                                           [&](const SceneRenderSettings* s) { return SceneOf(*s) == scene; });
}

}  // namespace

Light* Light::Sun() {
    for (Light* light : Enabled())
        if (light->_type == LightType::Directional)
            return light;
    return nullptr;
}

const std::vector<Light*>& Light::AllEnabled() { return Enabled(); }

void Light::OnEnable() { Enabled().push_back(this); }
void Light::OnDisable() { std::erase(Enabled(), this); }

DirectionalLight Light::Data() const { return {GetTransform().Forward(), _color, _intensity}; }

PointLight Light::PointData() const { return {GetTransform().Position(), _color, _intensity, _range}; }

void SceneRenderSettings::Apply() const {
    RenderSettings& settings = RenderSettings::Active();
    settings.ambientLight = _ambientLight;
    settings.fog = _fog;
}

// Starts from default RenderSettings, so values other than ambient and fog are the defaults and
// not those of the active settings.
RenderSettings SceneRenderSettings::Settings() const {
    RenderSettings settings;
    settings.ambientLight = _ambientLight;
    settings.fog = _fog;
    return settings;
}

// A lighting scene only registers here, leaving the active settings untouched; its values are read
// when a frame is gathered. Other settings are written straight into the active ones.
void SceneRenderSettings::OnEnable() {
    if (_lightingScene)
        LightingScenes().push_back(this);
    else
        Apply();
}

void SceneRenderSettings::OnDisable() { std::erase(LightingScenes(), this); }

// If several settings components sit in the active scene, the one enabled first wins.
const SceneRenderSettings* SceneRenderSettings::ActiveLightingScene() {
    for (const SceneRenderSettings* settings : LightingScenes())
        if (IsActiveScene(SceneOf(*settings)))
            return settings;
    return nullptr;
}

// Refills the caller's struct, so one instance can serve frame after frame and keep the storage of
// its points. When hasSun ends up false, sun still holds whatever it held before and must not be
// read.
void GatherFrameLighting(FrameLighting& out) {
    const SceneRenderSettings* lighting = SceneRenderSettings::ActiveLightingScene();
    const Scene* own = lighting != nullptr ? SceneOf(*lighting) : nullptr;
    out.settings = lighting != nullptr ? lighting->Settings() : RenderSettings::Active();
    out.hasSun = false;
    out.points.clear();
    for (const Light* light : Light::AllEnabled()) {
        const Scene* scene = SceneOf(*light);
        // A lighting scene's lights shine only while it is active, and then alone.
        if (own != nullptr ? scene != own : InLightingScene(scene))
            continue;
        if (light->Type() == LightType::Directional) {
            if (!out.hasSun) {
                out.hasSun = true;
                // Later directional lights are ignored. Point lights with no intensity or range
                // are dropped before they can use up a slot, and once kMaxPointLights are taken
                // the rest are left out.
                out.sun = light->Data();
            }
        } else if (static_cast<int>(out.points.size()) < kMaxPointLights && light->Intensity() > 0 &&
                   light->Range() > 0) {
            out.points.push_back(light->PointData());
        }
    }
}

}  // namespace orvo
