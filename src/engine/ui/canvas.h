// The root of a user interface: laid out at a reference size of 1280 x 720 units and scaled to the window
// so that the reference fits inside it; the wider or taller side gets more units. A canvas inside another
// is drawn as part of it, unless it overrides the sorting: then it draws (and takes pointers) at its own
// sorting order among the root canvases, as an opened dropdown or a dragged card does.
#pragma once
#include <glm/vec2.hpp>

#include <vector>

#include "engine/render/camera_view.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Canvas : public Behaviour {
public:
    glm::vec2 referenceResolution{1280.0f, 720.0f};
    /// Canvases draw and take pointers in ascending order (the last on top).
    int sortingOrder = 0;
    /// For a canvas inside another: sort by its own order instead of drawing within its parent.
    bool overrideSorting = false;

    /// No enabled canvas above it.
    bool IsRootCanvas() const;
    /// Drawn on its own: a root canvas, or a nested one that overrides the sorting.
    bool DrawsOnItsOwn() const { return IsRootCanvas() || overrideSorting; }
    /// The order it sorts by: its own when it draws on its own, else its parent canvas's.
    int EffectiveSortingOrder() const;

    /// The window's size in pixels; sets the canvas size that root rectangles lay out in. A nested canvas
    /// scales by its root's reference size, whatever its own says.
    void SetScreenSize(glm::ivec2 pixels);
    glm::ivec2 ScreenSize() const { return _screen; }
    /// Window pixels per canvas unit.
    float ScaleFactor() const { return _scale; }
    /// The canvas in canvas units: at least the reference size along both axes.
    glm::vec2 Size() const;
    /// Window pixels (top left origin, y down) to canvas units (bottom left origin, y up), and back.
    glm::vec2 ScreenToCanvas(glm::vec2 screen) const;
    glm::vec2 CanvasToScreen(glm::vec2 canvas) const;

    /// An orthographic camera that shows the canvas over the whole target, clearing as `clear` says.
    CameraView MakeCamera(ClearMode clear = ClearMode::DepthOnly) const;

    /// Enabled canvases that draw on their own, by sorting order (stable: equal orders keep their enabling
    /// order).
    static std::vector<Canvas*> Active();
    /// Every enabled canvas, nested ones too.
    static const std::vector<Canvas*>& AllEnabled();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::ivec2 _screen{1280, 720};
    float _scale = 1;

    ORVO_TYPE(Canvas, Behaviour);
};

}  // namespace orvo
