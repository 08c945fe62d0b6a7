/*
 * Finds marked elements under the UI manager's object, moves the tagged ones onto the overlay's
 * canvas, and opens the mask around others. The lift and the cutout each keep their state in
 * member lists and hand the caller a Disposable that undoes them. Only one of each can be in place
 * at a time, and a second request throws until the first is released. ReleaseAll undoes both
 * without needing those handles.
 */
#include "ui/screens/boot/meta_tutorial/meta_ftue_tools.h"

#include <stdexcept>

#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/tutorial/cutout_mask.h"
#include "ui/framework/tutorial/instruction_presenter.h"

namespace orvo {

ORVO_REGISTER(MetaFTUEHighlightMarker) {
    type.Field("tag", &MetaFTUEHighlightMarker::_tag);
}
ORVO_REGISTER(MetaFTUEScopeMarker) {
    type.Field("scopeID", &MetaFTUEScopeMarker::_scopeID);
}
ORVO_REGISTER(MetaFTUEBlockMarker) {
    type.Field("blockTag", &MetaFTUEBlockMarker::_blockTag);
}
ORVO_REGISTER(MetaFTUETools) {
    type.Field("rootCanvas", &MetaFTUETools::_rootCanvas)
        .Field("instructionPresenter", &MetaFTUETools::_instructionPresenter)
        .Field("handPointerPresenter", &MetaFTUETools::_handPointerPresenter)
        .Field("debugTitle", &MetaFTUETools::_debugTitle)
        .Field("uiCutoutMask", &MetaFTUETools::_uiCutoutMask);
}

// Null when there is no UI manager; the searches below then find nothing and return empty results
// instead of throwing.
SceneObject* MetaFTUETools::SearchRoot() const {
    Ref<UIManager> manager = UIManager::Instance();
    return manager ? &manager->GetSceneObject() : nullptr;
}

IFTUEInstructionPresenter* MetaFTUETools::InstructionPresenter() {
    return _instructionPresenter.Get();
}

IFTUEHandPointerPresenter* MetaFTUETools::HandPointerPresenter() {
    return _handPointerPresenter.Get();
}

void MetaFTUETools::SetDebugTitle(const std::string& title) {
    if (Label* label = _debugTitle.Get())
        label->SetText(title);
}

// An empty Disposable comes back when the search root or the canvas is gone. When no marker has
// the tag, the returned handle simply has nothing to restore.
Disposable MetaFTUETools::HighlightUIElements(const std::string& tag) {
    if (HasHighlight())
        throw std::logic_error(kAlreadyInPlace);
    SceneObject* root = SearchRoot();
    SceneObject* canvas = _rootCanvas.Get();
    if (root == nullptr || canvas == nullptr)
        return Disposable();
    for (MetaFTUEHighlightMarker* marker : root->GetComponentsInChildren<MetaFTUEHighlightMarker>()) {
        if (marker->Tag() != tag)
            continue;
        // Markers and parents are recorded at the same index before anything moves, because
        // RestoreHighlights pairs the lists by index.
        _highlightMarkers.emplace_back(marker);
        _highlightParents.emplace_back(marker->GetSceneObject().Parent());
    }
    // Lifted as the canvas's last children, they are drawn over the overlay and take its touches. Each keeps
    // its place on the screen: it is pinned where it was, and its own anchors come back with it.
    for (const Ref<MetaFTUEHighlightMarker>& marker : _highlightMarkers) {
        SceneObject& object = marker->GetSceneObject();
        auto* rect = object.GetComponent<RectTransform>();
        if (rect == nullptr) {
            // A placeholder layout keeps this list in step with the other two; restoring ignores
            // it for an object without a RectTransform.
            _highlightLayouts.push_back({});
            object.SetParent(canvas, true);
            continue;
        }
        _highlightLayouts.push_back({rect->anchorMin, rect->anchorMax, rect->anchoredPosition, rect->sizeDelta});
        const UiRect before = UiGeometry::CanvasRect(*rect);
        object.SetParent(canvas, true);
        // Size and a zero offset are set first, then the rect is measured again, so the difference
        // is exactly the offset needed. If the element was at (520, 260) and now measures at (400,
        // 300), its anchored position becomes (120, -40).
        rect->anchorMin = rect->anchorMax = glm::vec2(0.5f);
        rect->sizeDelta = before.size;
        rect->anchoredPosition = glm::vec2(0);
        const UiRect pinned = UiGeometry::CanvasRect(*rect);
        rect->anchoredPosition = before.position - pinned.position;
    }
    return Disposable([this] { RestoreHighlights(); });
}

// Reached from the highlight's Disposable and from ReleaseAll. The lists are emptied at the end,
// so whichever call comes second finds nothing to do. An entry whose marker or former parent no
// longer exists is skipped.
void MetaFTUETools::RestoreHighlights() {
    for (std::size_t i = 0; i < _highlightMarkers.size(); ++i) {
        MetaFTUEHighlightMarker* marker = _highlightMarkers[i].Get();
        SceneObject* parent = _highlightParents[i].Get();
        if (marker == nullptr || parent == nullptr)
            continue;
        marker->GetSceneObject().SetParent(parent, true);
        // The saved values are written after the move, since they describe the element's place
        // relative to its own parent and replace whatever the lift and the reparenting left there.
        if (auto* rect = marker->GetSceneObject().GetComponent<RectTransform>(); rect != nullptr && i < _highlightLayouts.size()) {
            const Layout& layout = _highlightLayouts[i];
            rect->anchorMin = layout.anchorMin;
            rect->anchorMax = layout.anchorMax;
            rect->anchoredPosition = layout.anchoredPosition;
            rect->sizeDelta = layout.sizeDelta;
        }
    }
    _highlightMarkers.clear();
    _highlightParents.clear();
    _highlightLayouts.clear();
}

// Only the nearest block marker counts. If it names "shop" while one further up names "team", a
// "team" cutout below both is not blocked.
bool MetaFTUETools::IsBlocked(const MetaFTUECutoutMarker& marker, const std::string& tag) {
    const MetaFTUEBlockMarker* block = marker.GetSceneObject().GetComponentInParent<MetaFTUEBlockMarker>(true);
    return block != nullptr && block->BlockTag() == tag;
}

// Targets that no longer exist are dropped first, so a marker left with none falls back to its own
// rectangle. Otherwise RectBounds passes the targets to the mask as one bounding area, and other
// modes pass them as a list.
void MetaFTUETools::ApplyCutout(const MetaFTUECutoutMarker& marker) {
    UICutoutMask* mask = _uiCutoutMask.Get();
    if (mask == nullptr)
        return;
    std::vector<const RectTransform*> targets;
    for (const Ref<RectTransform>& target : marker.TargetRects())
        if (target.Get() != nullptr)
            targets.push_back(target.Get());
    if (targets.empty())
        mask->UpdateHighlight(marker.GetSceneObject().GetComponent<RectTransform>(), marker.IncludeChildren(),
                              marker.Padding());
    else if (marker.RectMode() == MetaFTUECutoutMarker::RectModeType::RectBounds)
        mask->UpdateHighlightBoundingRectList(targets, marker.IncludeChildren(), marker.Padding());
    else
        mask->UpdateHighlightForList(targets, marker.IncludeChildren(), marker.Padding());
}

// Without a scope id, the first unblocked marker with the tag is opened using its own targets and
// padding. With one, each scope carrying that id contributes its first unblocked marker, and they
// go to the mask together with padding 0. For example, three matching scopes, one of which holds
// only blocked markers, give two markers.
Disposable MetaFTUETools::CutoutUIElements(const std::string& scopeID, const std::string& tag) {
    if (HasCutout())
        throw std::logic_error(kAlreadyInPlace);
    SceneObject* root = SearchRoot();
    if (root == nullptr)
        return Disposable();
    auto firstIn = [&tag](const SceneObject& under) -> MetaFTUECutoutMarker* {
        for (MetaFTUECutoutMarker* marker : under.GetComponentsInChildren<MetaFTUECutoutMarker>())
            if (marker->Tag() == tag && !IsBlocked(*marker, tag))
                return marker;
        return nullptr;
    };
    if (scopeID.empty()) {
        if (MetaFTUECutoutMarker* marker = firstIn(*root)) {
            _cutoutMarkers.emplace_back(marker);
            ApplyCutout(*marker);
        }
        return Disposable([this] { HideCutout(); });
    }
    for (MetaFTUEScopeMarker* scope : root->GetComponentsInChildren<MetaFTUEScopeMarker>()) {
        if (scope->ScopeID() != scopeID)
            continue;
        _scopeMarkers.emplace_back(scope);
        if (MetaFTUECutoutMarker* marker = firstIn(scope->GetSceneObject()))
            _cutoutMarkers.emplace_back(marker);
    }
    if (!_cutoutMarkers.empty())
        if (UICutoutMask* mask = _uiCutoutMask.Get()) {
            std::vector<const MetaFTUECutoutMarker*> markers;
            for (const Ref<MetaFTUECutoutMarker>& marker : _cutoutMarkers)
                if (marker.Get() != nullptr)
                    markers.push_back(marker.Get());
            mask->UpdateHighlightForList(markers, 0);
        }
    return Disposable([this] { HideCutout(); });
}

// The mask is told to hide even when no marker was found, so disposing of a cutout handle closes
// whatever the mask shows.
void MetaFTUETools::HideCutout() {
    if (UICutoutMask* mask = _uiCutoutMask.Get())
        mask->HideHighlight();
    _cutoutMarkers.clear();
    _scopeMarkers.clear();
}

void MetaFTUETools::ReleaseAll() {
    RestoreHighlights();
    HideCutout();
    if (FTUEHandPointerPresenter* hand = _handPointerPresenter.Get())
        hand->Hide();
}

// The first marker with the tag decides: if its object has no RectTransform the result is null,
// and later markers are not tried. Sub-steps call this after the lift, so a lifted element is
// found only if the root canvas is itself under the search root.
RectTransform* MetaFTUETools::FindFirstUIElementWithTag(const std::string& tag) {
    SceneObject* root = SearchRoot();
    if (root == nullptr)
        return nullptr;
    for (MetaFTUEHighlightMarker* marker : root->GetComponentsInChildren<MetaFTUEHighlightMarker>())
        if (marker->Tag() == tag)
            return marker->GetSceneObject().GetComponent<RectTransform>();
    return nullptr;
}

}  // namespace orvo
