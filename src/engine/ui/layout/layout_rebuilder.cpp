#include "engine/ui/layout/layout_rebuilder.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/size_fitters.h"

namespace orvo::LayoutRebuilder {
namespace {

template <typename T>
bool Live(const std::shared_ptr<Component>& component, T*& out) {
    out = dynamic_cast<T*>(component.get());
    if (!out || component->IsDestroyed())
        return false;
    Behaviour* behaviour = component->AsBehaviour();
    return !behaviour || behaviour->IsActiveAndEnabled();
}

void CalculateInputs(SceneObject& object, int axis) {
    if (!object.IsActiveSelf())
        return;
    for (const auto& child : object.Children())
        CalculateInputs(*child, axis);
    for (const auto& component : object.Components()) {
        ILayoutElement* element = nullptr;
        if (Live(component, element))
            element->CalculateLayoutInput(axis);
    }
}

void SetLayout(SceneObject& object, int axis) {
    if (!object.IsActiveSelf())
        return;
    for (const auto& component : object.Components()) {
        ContentSizeFitter* fitter = nullptr;
        AspectRatioFitter* aspect = nullptr;
        if (Live(component, fitter))
            fitter->SetLayout(axis);
        else if (Live(component, aspect))
            aspect->SetLayout(axis);
    }
    for (const auto& component : object.Components()) {
        LayoutGroup* group = nullptr;
        if (Live(component, group))
            group->SetLayout(axis);
    }
    for (const auto& child : object.Children())
        SetLayout(*child, axis);
}

}  // namespace

void Rebuild(SceneObject& root) {
    for (int axis = 0; axis < 2; ++axis) {
        CalculateInputs(root, axis);
        SetLayout(root, axis);
    }
}

}  // namespace orvo::LayoutRebuilder
