// Fades, locks and hides from pointers a whole branch of the user interface at once.
#pragma once
#include "engine/scene/component.h"

namespace orvo {

class SceneObject;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    /// Ignores the groups above this one.
    bool ignoreParentGroups = false;

    /// The product of the alphas of the groups over `object` (itself included).
    static float EffectiveAlpha(const SceneObject& object);
    static bool EffectiveInteractable(const SceneObject& object);
    /// False when a group over `object` lets pointers through it.
    static bool EffectiveBlocksRaycasts(const SceneObject& object);

    ORVO_TYPE(CanvasGroup, Component);
};

}  // namespace orvo
