/*
 * Maps between window pixels and canvas units and decides in which order canvases draw.
 * SetScreenSize derives the scale that the size, both conversions and the camera then use, so it
 * has to be called again when the window or the reference changes. Enabled canvases enter one
 * shared list, from which Active picks and sorts those that draw on their own.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace orvo {
namespace {
std::vector<Canvas*>& Registered() {
    // Never destroyed: objects a static owns may leave their scenes during exit() after it.
    static auto* canvases = new std::vector<Canvas*>();
    return *canvases;
}
}  // namespace

ORVO_REGISTER(Canvas) {
    type.Field("referenceResolution", &Canvas::referenceResolution)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting);
}

void Canvas::SetScreenSize(glm::ivec2 pixels) {
    // At least one pixel per axis keeps the scale above zero, as Size and ScreenToCanvas divide by
    // it.
    _screen = glm::max(pixels, glm::ivec2(1));
    // A nested canvas lays out in its root's units, so it scales as its root does.
    const Canvas* root = this;
    // The walk goes on to the top, so the outermost enabled canvas wins, not the nearest.
    for (SceneObject* at = GetSceneObject().Parent(); at != nullptr; at = at->Parent()) {
        if (Canvas* outer = at->GetComponent<Canvas>(); outer && outer->IsActiveAndEnabled())
            root = outer;
    }
    glm::vec2 reference = glm::max(root->referenceResolution, glm::vec2(1));
    // The smaller ratio makes the reference fit: 1920 x 1200 over 1280 x 720 gives min(1.5, 1.67)
    // = 1.5 and a canvas of 1280 x 800 units.
    _scale = std::min(_screen.x / reference.x, _screen.y / reference.y);
    RectTransform::SetCanvasSize(Size());
}

glm::vec2 Canvas::Size() const {
    return glm::vec2(_screen) / _scale;
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screen) const {
    // At a scale of 1.5 and a height of 1200, a point 300 pixels from the top is at y = 600.
    return {screen.x / _scale, (static_cast<float>(_screen.y) - screen.y) / _scale};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvas) const {
    return {canvas.x * _scale, static_cast<float>(_screen.y) - canvas.y * _scale};
}

CameraView Canvas::MakeCamera(ClearMode clear) const {
    CameraView camera;
    glm::vec2 size = Size();
    camera.projection = Projection::Orthographic;
    camera.orthographicSize = size.y * 0.5f;
    // Centred on the canvas and 10 units in front of the z = 0 plane, which falls well inside the
    // clip range.
    camera.cameraToWorld = glm::translate(glm::mat4(1), glm::vec3(size * 0.5f, -10.0f));
    camera.nearClip = 0.1f;
    camera.farClip = 100.0f;
    camera.clear = clear;
    return camera;
}

bool Canvas::IsRootCanvas() const {
    for (SceneObject* at = GetSceneObject().Parent(); at != nullptr; at = at->Parent()) {
        if (Canvas* outer = at->GetComponent<Canvas>(); outer && outer->IsActiveAndEnabled())
            return false;
    }
    return true;
}

int Canvas::EffectiveSortingOrder() const {
    if (DrawsOnItsOwn())
        return sortingOrder;
    for (SceneObject* at = GetSceneObject().Parent(); at != nullptr; at = at->Parent()) {
        // Asks the nearest enabled canvas, which in turn asks its own parent unless it draws on
        // its own.
        if (Canvas* outer = at->GetComponent<Canvas>(); outer && outer->IsActiveAndEnabled())
            return outer->EffectiveSortingOrder();
    }
    return sortingOrder;
}

std::vector<Canvas*> Canvas::Active() {
    std::vector<Canvas*> canvases;
    for (Canvas* canvas : Registered())
        if (canvas->DrawsOnItsOwn())
            canvases.push_back(canvas);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

const std::vector<Canvas*>& Canvas::AllEnabled() {
    return Registered();
}

void Canvas::OnEnable() {
    // Enabling again appends at the end, so the canvas then comes last among equal sorting orders.
    Registered().push_back(this);
}
void Canvas::OnDisable() {
    std::erase(Registered(), this);
}

}  // namespace orvo
