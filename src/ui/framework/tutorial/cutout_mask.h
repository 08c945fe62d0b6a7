// The meta tutorial's full-screen mask: it covers the screen except for up to MAX_CUTOUTS rectangular
// openings around the elements the tutorial points at, and places a highlight frame around each opening.
// The rectangles are measured on the canvas (lower-left origin, canvas units) and the mask's mesh is cut
// along them, so the openings need no shader of their own. MetaFTUECutoutMarker says, on a screen's
// template, which elements an opening goes around.
#pragma once
#include <array>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/ref.h"
#include "engine/render/mesh.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/graphic.h"

namespace orvo {

class RectTransform;

class MetaFTUECutoutMarker : public Behaviour {
public:
    enum class RectModeType : std::int32_t { SeparateRects = 0, RectBounds = 1 };

    const std::vector<Ref<RectTransform>>& TargetRects() const { return _targetRects; }
    const std::string& Tag() const { return _tag; }
    float Padding() const { return _padding; }
    bool IncludeChildren() const { return _includeChildren; }
    RectModeType RectMode() const { return _rectMode; }

    std::vector<Ref<RectTransform>> _targetRects;
    std::string _tag;
    float _padding = 0;
    bool _includeChildren = false;
    RectModeType _rectMode = RectModeType::SeparateRects;

    ORVO_TYPE(MetaFTUECutoutMarker, Behaviour);
};
ORVO_ENUM(MetaFTUECutoutMarker::RectModeType, SeparateRects, RectBounds)

class UICutoutMask : public Graphic {
public:
    static constexpr int MAX_CUTOUTS = 5;

    void UpdateHighlight(const RectTransform* target, bool includeChildren, float padding);
    void UpdateHighlightForList(const std::vector<const RectTransform*>& targets, bool includeChildren, float padding);
    void UpdateHighlightForList(const std::vector<const MetaFTUECutoutMarker*>& markers, float padding);
    void UpdateHighlightBoundingRectList(const std::vector<const RectTransform*>& targets, bool includeChildren,
                                         float padding);
    void HideHighlight();

    /// Widens `bounds` (min x, min y, max x, max y) by the element's rectangle, or by its active children's.
    static void FindBounds(const RectTransform& element, bool includeChildren, glm::vec4& bounds);
    static glm::vec4 EmptyBounds();

    /// The material's "_CutoutCount" and "_CutoutRects".
    int CutoutCount() const { return _cutoutCount; }
    const std::array<glm::vec4, MAX_CUTOUTS>& CutoutRects() const { return _cutoutRects; }

    std::vector<Ref<RectTransform>> _highlightFrames;
    float _highlightScale = 1.01f;

    void CollectDrawItems(const UiDrawContext& context, std::vector<DrawItem>& items) override;

private:
    void ClearSlots();
    void Store(int index, glm::vec4 rect);
    void UpdateHighlightFrame(int index, glm::vec4 rect);
    static glm::vec4 Padded(glm::vec4 rect, float padding);

    std::array<glm::vec4, MAX_CUTOUTS> _cutoutRects{};
    int _cutoutCount = 0;
    Mesh _mesh{"CutoutMask"};
    MaterialPropertyBlock _block;

    ORVO_TYPE(UICutoutMask, Graphic);
};

}  // namespace orvo
