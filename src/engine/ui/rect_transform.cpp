/*
 * Computes rectangles from anchors on demand. Rect asks ParentSize, which asks the nearest
 * ancestor with a RectTransform for its Rect, and so on up to the shared canvas size. Nothing is
 * cached, so a change to an ancestor or the canvas shows in the next call.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/scene_object.h"

namespace orvo {

namespace {
glm::vec2 g_canvasSize{1280.0f, 720.0f};
}

glm::vec2 RectTransform::CanvasSize() { return g_canvasSize; }

void RectTransform::SetCanvasSize(glm::vec2 size) { g_canvasSize = size; }

glm::vec2 RectTransform::ParentSize() const {
    for (SceneObject* parent = GetSceneObject().Parent(); parent != nullptr; parent = parent->Parent()) {
        if (const RectTransform* rect = parent->GetComponent<RectTransform>()) {
            return rect->Rect().size;
        }
    }
    return g_canvasSize;
}

UiRect RectTransform::Rect() const {
    const glm::vec2 parent = ParentSize();
    UiRect rect;
    // With a parent 1280 wide, anchors 0 and 1, sizeDelta -40, pivot 0.5 and no offset, the width
    // is 1240, the reference 640 and the left edge 640 - 620 = 20.
    rect.size = parent * (anchorMax - anchorMin) + sizeDelta;
    const glm::vec2 anchorReference = parent * (anchorMin + (anchorMax - anchorMin) * pivot);
    rect.position = anchorReference + anchoredPosition - rect.size * pivot;
    return rect;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    // Solves Rect's size formula for sizeDelta.
    sizeDelta[i] = size - ParentSize()[i] * (anchorMax[i] - anchorMin[i]);
}

ORVO_REGISTER(RectTransform) {
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace orvo
