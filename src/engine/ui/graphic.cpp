#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/clock.h"
#include "engine/render/material.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(Graphic) {
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::GetRect() const {
    return GetSceneObject().GetComponent<RectTransform>();
}

void Graphic::CrossFadeColor(Color target, float seconds) {
    _tintFrom = CurrentTint();
    _tintTo = target;
    _fadeStart = Clock::Main().UnscaledTime();
    _fadeSeconds = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
}

Color Graphic::CurrentTint() const {
    if (_fadeSeconds <= 0)
        return _tintTo;
    float t = std::clamp(static_cast<float>((Clock::Main().UnscaledTime() - _fadeStart) / _fadeSeconds), 0.0f,
                         1.0f);
    return Color(_tintFrom.r + (_tintTo.r - _tintFrom.r) * t, _tintFrom.g + (_tintTo.g - _tintFrom.g) * t,
                 _tintFrom.b + (_tintTo.b - _tintFrom.b) * t, _tintFrom.a + (_tintTo.a - _tintFrom.a) * t);
}

Color Graphic::DrawColor() const {
    Color tint = CurrentTint();
    return Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a);
}

std::shared_ptr<Material> Graphic::QuadMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto made = Material::Create("Orvo/Unlit", "UI");
        made->blend = BlendMode::Alpha;
        made->cull = CullMode::Off;
        made->depthWrite = false;
        made->depthTest = false;
        return made;
    }();
    return material;
}

}  // namespace orvo
