#include "engine/ui/layout/layout_rebuilder.h"

#include <vector>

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

/// The branch's live layout parts, found in one walk: the sizes are asked bottom-up (children first), the
/// placements run top-down (an object's fitters, then its groups, then its children).
struct Parts {
    std::vector<ILayoutElement*> elements;
    struct Controller {
        ContentSizeFitter* fitter = nullptr;
        AspectRatioFitter* aspect = nullptr;
        LayoutGroup* group = nullptr;
    };
    std::vector<Controller> controllers;

    void Collect(SceneObject& object) {
        if (!object.IsActiveSelf())
            return;
        // Fitters of an object run before its groups.
        for (const auto& component : object.Components()) {
            if (component->AsBehaviour() == nullptr)
                continue;  // every layout part is a behaviour; rectangles are not
            ContentSizeFitter* fitter = nullptr;
            AspectRatioFitter* aspect = nullptr;
            if (Live(component, fitter))
                controllers.push_back({fitter, nullptr, nullptr});
            else if (Live(component, aspect))
                controllers.push_back({nullptr, aspect, nullptr});
        }
        for (const auto& component : object.Components()) {
            LayoutGroup* group = nullptr;
            if (component->AsBehaviour() != nullptr && Live(component, group))
                controllers.push_back({nullptr, nullptr, group});
        }
        for (const auto& child : object.Children())
            Collect(*child);
        for (const auto& component : object.Components()) {
            ILayoutElement* element = nullptr;
            if (component->AsBehaviour() != nullptr && Live(component, element))
                elements.push_back(element);
        }
    }
};

}  // namespace

void Rebuild(SceneObject& root) {
    // Kept between rebuilds, so that a frame's layout allocates nothing; a rebuild started by a layout part
    // while one runs gets lists of its own.
    static std::vector<Parts> pool;
    static std::size_t depth = 0;
    if (pool.size() <= depth)
        pool.resize(depth + 1);
    Parts parts = std::move(pool[depth]);
    ++depth;
    parts.elements.clear();
    parts.controllers.clear();
    parts.Collect(root);
    for (int axis = 0; axis < 2; ++axis) {
        for (ILayoutElement* element : parts.elements)
            element->CalculateLayoutInput(axis);
        for (const Parts::Controller& controller : parts.controllers) {
            if (controller.fitter)
                controller.fitter->SetLayout(axis);
            else if (controller.aspect)
                controller.aspect->SetLayout(axis);
            else
                controller.group->SetLayout(axis);
        }
    }
    --depth;
    pool[depth] = std::move(parts);
}

}  // namespace orvo::LayoutRebuilder
