#include "engine/ui/layout/layout_rebuilder.h"

#include <typeinfo>
#include <unordered_map>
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
        const auto& components = object.Components();
        // Fitters of an object run before its groups.
        for (const auto& component : components) {
            const int role = RoleOf(*component);
            ContentSizeFitter* fitter = nullptr;
            AspectRatioFitter* aspect = nullptr;
            if ((role & kFitter) && Live(component, fitter))
                controllers.push_back({fitter, nullptr, nullptr});
            else if ((role & kAspect) && Live(component, aspect))
                controllers.push_back({nullptr, aspect, nullptr});
        }
        for (const auto& component : components) {
            LayoutGroup* group = nullptr;
            if ((RoleOf(*component) & kGroup) && Live(component, group))
                controllers.push_back({nullptr, nullptr, group});
        }
        for (const auto& child : object.Children())
            Collect(*child);
        for (const auto& component : components) {
            ILayoutElement* element = nullptr;
            if ((RoleOf(*component) & kElement) && Live(component, element))
                elements.push_back(element);
        }
    }

    static constexpr int kElement = 1, kFitter = 2, kAspect = 4, kGroup = 8;

    /// What a component's class takes part in, found by casting once per class: most components of a
    /// screen (rectangles, images) take part in nothing and are passed over without a cast.
    static int RoleOf(const Component& component) {
        static std::unordered_map<const std::type_info*, int> roles;  // by address: no name hashed
        const std::type_info* type = &typeid(component);
        auto found = roles.find(type);
        if (found != roles.end())
            return found->second;
        Component* probe = const_cast<Component*>(&component);
        int role = 0;
        if (component.AsBehaviour() != nullptr) {  // every layout part is a behaviour
            role |= dynamic_cast<ILayoutElement*>(probe) ? kElement : 0;
            role |= dynamic_cast<ContentSizeFitter*>(probe) ? kFitter : 0;
            role |= dynamic_cast<AspectRatioFitter*>(probe) ? kAspect : 0;
            role |= dynamic_cast<LayoutGroup*>(probe) ? kGroup : 0;
        }
        return roles.emplace(type, role).first->second;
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
