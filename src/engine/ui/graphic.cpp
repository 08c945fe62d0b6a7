#include "engine/ui/graphic.h"

#include "engine/render/material.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(Graphic) { type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget); }

RectTransform* Graphic::GetRect() const { return GetSceneObject().GetComponent<RectTransform>(); }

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
