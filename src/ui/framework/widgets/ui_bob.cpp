/*
 * Stretches the object's height each frame by a sine of the main clock's time, measured from the
 * scale found in Awake.
 */
#include "ui/framework/widgets/ui_bob.h"

#include <cmath>

#include "engine/core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace orvo {

ORVO_REGISTER(UIBob) { type.Field("amplitude", &UIBob::amplitude).Field("speed", &UIBob::speed); }

void UIBob::Awake() {
    if (RectTransform* rect = GetSceneObject().GetComponent<RectTransform>())
        rect->pivot = {0.5f, 0.0f};  // stretches from the bottom centre
    originalScale = GetSceneObject().GetTransform().LocalScale();
}

void UIBob::Update() {
    const float t = static_cast<float>(Clock::Main().Time());
    // Computed from the original scale, so nothing accumulates: an amplitude of 0.1 keeps the
    // height between 0.9 and 1.1 times the original.
    GetSceneObject().GetTransform().SetLocalScale(
        {originalScale.x, originalScale.y * (1.0f + amplitude * std::sin(t * speed)), originalScale.z});
}

}  // namespace orvo
