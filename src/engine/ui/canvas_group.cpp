/*
 * Combines the canvas groups over an object by walking from the object up through its parents and
 * folding each group into a running result. The alpha, interactable and raycast queries share this
 * walk, and an object with no groups gets their starting values: 1, true and true.
 */
#include "engine/ui/canvas_group.h"

#include "engine/scene/scene_object.h"

namespace orvo {
namespace {

template <typename F>
void ForEachGroup(const SceneObject& object, F&& f) {
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        if (const CanvasGroup* group = at->GetComponent<CanvasGroup>()) {
            // The group is applied before its flag ends the walk, so one that ignores its parents
            // still counts itself: 0.5 under 0.2 gives 0.5, not 0.1.
            f(*group);
            if (group->ignoreParentGroups)
                return;
        }
    }
}

}  // namespace

ORVO_REGISTER(CanvasGroup) {
    type.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

float CanvasGroup::EffectiveAlpha(const SceneObject& object) {
    float alpha = 1;
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= std::clamp(group.alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::EffectiveInteractable(const SceneObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { interactable = interactable && group.interactable; });
    return interactable;
}

bool CanvasGroup::EffectiveBlocksRaycasts(const SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts; });
    return blocks;
}

}  // namespace orvo
