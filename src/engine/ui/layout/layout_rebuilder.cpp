#include "engine/ui/layout/layout_rebuilder.h"

#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/layout/layout_inputs.h"
#include "engine/ui/layout/size_fitters.h"
#include "engine/ui/rect_transform.h"

namespace orvo::LayoutRebuilder {
namespace {

bool Live(const Component& component) {
    if (component.IsDestroyed())
        return false;
    const Behaviour* behaviour = const_cast<Component&>(component).AsBehaviour();
    return !behaviour || behaviour->IsActiveAndEnabled();
}

template <typename T>
bool Live(const std::shared_ptr<Component>& component, T*& out) {
    out = dynamic_cast<T*>(component.get());
    return out != nullptr && Live(*component);
}

/// The branch's live layout parts, found in one walk: the sizes are asked bottom-up (children first), the
/// placements run top-down (an object's fitters, then its groups, then its children). With `inputs`, the
/// walk also takes the fingerprint of what the layout reads.
struct Parts {
    LayoutInputs* inputs = nullptr;
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutElement*> leaves;  // elements that are not groups: their sizes are their own
    struct Controller {
        ContentSizeFitter* fitter = nullptr;
        AspectRatioFitter* aspect = nullptr;
        LayoutGroup* group = nullptr;
    };
    std::vector<Controller> controllers;

    void Collect(SceneObject& object) {
        const bool active = object.IsActiveSelf();
        if (inputs) {
            inputs->Add(&object);
            inputs->Add(static_cast<std::uint64_t>(active));
        }
        if (!active)
            return;
        // Each component's part in the layout, found once: most take none, and then only the children
        // are walked.
        const auto& components = object.Components();
        constexpr std::size_t kKept = 16;
        int roles[kKept];
        int any = 0;
        for (std::size_t i = 0; i < components.size(); ++i) {
            const int role = RoleOf(*components[i]);
            if (i < kKept)
                roles[i] = role;
            any |= role;
        }
        auto roleAt = [&](std::size_t i) { return i < kKept ? roles[i] : RoleOf(*components[i]); };
        if (inputs)
            AddObject(object, roleAt);
        // Fitters of an object run before its groups.
        if (any & (kFitter | kAspect)) {
            for (std::size_t i = 0; i < components.size(); ++i) {
                const int role = roleAt(i);
                ContentSizeFitter* fitter = nullptr;
                AspectRatioFitter* aspect = nullptr;
                if ((role & kFitter) && Live(components[i], fitter))
                    controllers.push_back({fitter, nullptr, nullptr});
                else if ((role & kAspect) && Live(components[i], aspect))
                    controllers.push_back({nullptr, aspect, nullptr});
            }
        }
        if (any & kGroup) {
            for (std::size_t i = 0; i < components.size(); ++i) {
                LayoutGroup* group = nullptr;
                if ((roleAt(i) & kGroup) && Live(components[i], group))
                    controllers.push_back({nullptr, nullptr, group});
            }
        }
        for (const auto& child : object.Children())
            Collect(*child);
        if (any & kElement) {
            for (std::size_t i = 0; i < components.size(); ++i) {
                ILayoutElement* element = nullptr;
                const int role = roleAt(i);
                if ((role & kElement) && Live(components[i], element)) {
                    elements.push_back(element);
                    if (!(role & kGroup))
                        leaves.push_back(element);
                }
            }
        }
    }

    /// The object's children, rectangle and layout parts (which are live, with their settings).
    template <typename Roles>
    void AddObject(const SceneObject& object, Roles roleAt) {
        const auto& components = object.Components();
        inputs->Add(static_cast<std::uint64_t>(object.Children().size()));
        for (std::size_t i = 0; i < components.size(); ++i) {
            const int role = roleAt(i);
            if (role & kRect) {
                inputs->AddRect(static_cast<const RectTransform&>(*components[i]));
            } else if (role != 0) {
                const bool live = Live(*components[i]);
                inputs->Add(components[i].get());
                inputs->Add(static_cast<std::uint64_t>(live));
                if (live)
                    inputs->AddSettings(*components[i]);
            }
        }
    }

    /// What the leaves ask for along both axes (a label's text, measured), into the fingerprint.
    void AddLeaves() {
        for (ILayoutElement* leaf : leaves) {
            for (int axis = 0; axis < 2; ++axis) {
                leaf->CalculateLayoutInput(axis);
                inputs->AddSizes(leaf->GetLayoutSizes(axis));
            }
            inputs->Add(static_cast<std::uint64_t>(leaf->LayoutPriority()));
        }
    }

    void Clear() {
        elements.clear();
        leaves.clear();
        controllers.clear();
    }

    static constexpr int kElement = 1, kFitter = 2, kAspect = 4, kGroup = 8, kRect = 16;

    /// What a component's class takes part in (or whether it is the rectangle), found by casting once per
    /// class: most components of a screen (images, behaviours) take part in nothing.
    static int RoleOf(const Component& component) {
        static std::unordered_map<const std::type_info*, int> roles;  // by address: no name hashed
        const std::type_info* type = &typeid(component);
        auto found = roles.find(type);
        if (found != roles.end())
            return found->second;
        Component* probe = const_cast<Component*>(&component);
        int role = dynamic_cast<RectTransform*>(probe) ? kRect : 0;
        if (component.AsBehaviour() != nullptr) {  // every layout part is a behaviour
            role |= dynamic_cast<ILayoutElement*>(probe) ? kElement : 0;
            role |= dynamic_cast<ContentSizeFitter*>(probe) ? kFitter : 0;
            role |= dynamic_cast<AspectRatioFitter*>(probe) ? kAspect : 0;
            role |= dynamic_cast<LayoutGroup*>(probe) ? kGroup : 0;
        }
        return roles.emplace(type, role).first->second;
    }
};

/// What is known of a branch's layout between frames.
struct Settled {
    std::uint64_t lastInputs = 0;     // the fingerprint before the last layout
    std::uint64_t settledInputs = 0;  // a state the layout leaves as it is
    bool settled = false;
};

std::uint64_t Fingerprint(Parts& parts, SceneObject& root) {
    LayoutInputs inputs;
    parts.Clear();
    parts.inputs = &inputs;
    parts.Collect(root);
    const glm::vec2 canvas = RectTransform::CanvasSize();
    inputs.Add(canvas.x);
    inputs.Add(canvas.y);
    parts.AddLeaves();
    parts.inputs = nullptr;
    return inputs.Value();
}

}  // namespace

void Rebuild(SceneObject& root) {
    // Kept between rebuilds, so that a frame's layout allocates nothing; a rebuild started by a layout part
    // while one runs gets lists of its own.
    static std::vector<Parts> pool;
    static std::size_t depth = 0;
    static std::unordered_map<const SceneObject*, Settled> branches;
    if (depth == 0 && branches.size() > 4096)
        branches.clear();  // branches gone long ago: forgetting one only lays it out once more
    if (pool.size() <= depth)
        pool.resize(depth + 1);
    Parts parts = std::move(pool[depth]);
    ++depth;
    // A branch whose inputs are a state the layout was seen to leave unchanged is not laid out again. The
    // layout's result after it ran is taken only when its inputs repeat from one frame to the next (a
    // screen at rest), so that a branch that changes every frame (a scrolling list) walks once.
    Settled& known = branches[&root];
    const std::uint64_t before = Fingerprint(parts, root);
    if (!(known.settled && before == known.settledInputs)) {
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
        known.settled = false;
        if (before == known.lastInputs) {
            const std::uint64_t after = Fingerprint(parts, root);
            known.settled = after == before;
            known.settledInputs = after;
        }
        known.lastInputs = before;
    }
    --depth;
    pool[depth] = std::move(parts);
}

}  // namespace orvo::LayoutRebuilder
