#include "engine/render/components/light.h"

#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(Light) {
    type.Field("color", &Light::_color).Field("intensity", &Light::_intensity);
}

ORVO_REGISTER(SceneRenderSettings) {
    type.Field("ambientLight", &SceneRenderSettings::_ambientLight).Field("fog", &SceneRenderSettings::_fog);
}

namespace {
std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Light* Light::Sun() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

void Light::OnEnable() {
    Enabled().push_back(this);
}
void Light::OnDisable() {
    std::erase(Enabled(), this);
}

DirectionalLight Light::Data() const {
    return {GetTransform().Forward(), _color, _intensity};
}

void SceneRenderSettings::Apply() const {
    RenderSettings& settings = RenderSettings::Active();
    settings.ambientLight = _ambientLight;
    settings.fog = _fog;
}

}  // namespace orvo
