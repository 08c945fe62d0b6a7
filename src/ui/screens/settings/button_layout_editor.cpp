/*
 * Lets the player drag copies of the match controls and stores where they end up. Each item reads
 * its stored position when shown, then turns pointer moves into a total offset from the drag's
 * start, clamps the result to its area and accepts it only where it overlaps no other item. The
 * panel gives the items a shared pointer to its own list for that test, so Initialize must run
 * before any drag. Moves stay on the controls alone until confirm writes them to the settings;
 * showing the editor again reads the stored positions back.
 */
#include "ui/screens/settings/button_layout_editor.h"

#include <algorithm>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "foundation/settings/local_game_settings_manager.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UICustomizeButtonItem) {
    type.Field("customizeButtonType", &UICustomizeButtonItem::_customizeButtonType)
        .Field("invalidItemPreview", &UICustomizeButtonItem::_invalidItemPreview)
        .Field("control", &UICustomizeButtonItem::_control)
        .Field("allowedArea", &UICustomizeButtonItem::_allowedArea);
}
ORVO_REGISTER(UICustomizeButtonLayoutPanel) {
    type.Field("customizeButtonItems", &UICustomizeButtonLayoutPanel::_customizeButtonItems)
        .Field("btnDefault", &UICustomizeButtonLayoutPanel::_btnDefault)
        .Field("btnConfirm", &UICustomizeButtonLayoutPanel::_btnConfirm);
}

namespace {

// Null when there is no settings manager, so callers test the result before using it.
LocalGameSettingsManager* Settings() { return LocalGameSettingsManager::Instance().Get(); }

}  // namespace

// The authored _control wins; without one, the item moves its own rectangle. Having neither is a
// setup error and throws, so callers can use the reference without a test.
RectTransform& UICustomizeButtonItem::Control() const {
    if (_control)
        return *_control;
    RectTransform* own = GetSceneObject().GetComponent<RectTransform>();
    if (own == nullptr)
        throw std::logic_error("UICustomizeButtonItem: the control has no rectangle");
    return *own;
}

glm::vec2 UICustomizeButtonItem::Position() const { return Control().anchoredPosition; }

// Keeps a pointer to the caller's list, not a copy, so that list must outlive the item's use of
// it. Without a settings manager the default position stays at zero.
void UICustomizeButtonItem::Initialize(const std::vector<Ref<UICustomizeButtonItem>>* onScreenButtonItems) {
    _onScreenButtonItems = onScreenButtonItems;
    if (LocalGameSettingsManager* settings = Settings()) {
        const UIDefaultControlsLayout& layout = settings->DefaultGameInputControlsLayout();
        switch (_customizeButtonType) {
            case CustomizeButtonTypes::Dpad: _defaultPosition = layout.DpadDefaultPosition(); break;
            case CustomizeButtonTypes::Ability: _defaultPosition = layout.AbilityBtnDefaultPosition(); break;
            case CustomizeButtonTypes::ClearShoot: _defaultPosition = layout.ClearShootBtnDefaultPosition(); break;
            case CustomizeButtonTypes::SwitchPass: _defaultPosition = layout.SwitchPassBtnDefaultPosition(); break;
            case CustomizeButtonTypes::Skill: _defaultPosition = layout.SkillBtnDefaultPosition(); break;
        }
    }
    // The limits are worked out here from the sizes, anchor and pivot of the moment. If any of
    // these change later, this has to be called again.
    ProcessClampedBoundaryPositions();
}

// Anchored positions count from the anchor point to the pivot, so both shift the limits. With an
// area 1000 wide, a control 200 wide and anchor and pivot at 0.5, _minX is 100 - 500 = -400 and
// _maxX is 1000 - 500 - 100 = 400. Only anchorMin is read, so the control's anchors are taken as a
// single point.
void UICustomizeButtonItem::ProcessClampedBoundaryPositions() {
    const RectTransform& control = Control();
    const glm::vec2 area = _allowedArea ? _allowedArea->Rect().size : control.ParentSize();
    const glm::vec2 size = control.Rect().size;
    const glm::vec2 anchor = control.anchorMin;
    const glm::vec2 pivot = control.pivot;
    _minX = size.x * pivot.x - area.x * anchor.x;
    _maxX = area.x - area.x * anchor.x - (size.x - size.x * pivot.x);
    _minY = size.y * pivot.y - area.y * anchor.y;
    _maxY = area.y - area.y * anchor.y - (size.y - size.y * pivot.y);
}

// Discards moves that were not confirmed, since the position comes from the settings each time. If
// the settings are absent or not initialized, the control goes to zero, not to its default
// position.
void UICustomizeButtonItem::ShowUI() {
    glm::vec2 stored{0};
    if (LocalGameSettingsManager* settings = Settings(); settings && settings->IsInitialized()) {
        switch (_customizeButtonType) {
            case CustomizeButtonTypes::Dpad: stored = settings->DpadPosition(); break;
            case CustomizeButtonTypes::Ability: stored = settings->AbilityBtnPosition(); break;
            case CustomizeButtonTypes::ClearShoot: stored = settings->ClearShootBtnPosition(); break;
            case CustomizeButtonTypes::SwitchPass: stored = settings->SwitchPassBtnPosition(); break;
            case CustomizeButtonTypes::Skill: stored = settings->SkillBtnPosition(); break;
        }
    }
    Control().anchoredPosition = stored;
    if (_invalidItemPreview) {
        _invalidItemPreview->anchoredPosition = stored;
        _invalidItemPreview->GetSceneObject().SetActive(false);
    }
}

// Moves the control without storing anything and without the clamp or overlap test of DragBy, so
// the default layout is taken as it is.
void UICustomizeButtonItem::ResetToDefaultPosition() { Control().anchoredPosition = _defaultPosition; }

void UICustomizeButtonItem::SaveCurrentPosition() {
    LocalGameSettingsManager* settings = Settings();
    if (settings == nullptr)
        return;
    const glm::vec2 position = Control().anchoredPosition;
    switch (_customizeButtonType) {
        case CustomizeButtonTypes::Dpad: settings->SetDpadPosition(position); break;
        case CustomizeButtonTypes::Ability: settings->SetAbilityBtnPosition(position); break;
        case CustomizeButtonTypes::ClearShoot: settings->SetClearShootBtnPosition(position); break;
        case CustomizeButtonTypes::SwitchPass: settings->SetSwitchPassBtnPosition(position); break;
        case CustomizeButtonTypes::Skill: settings->SetSkillBtnPosition(position); break;
    }
}

// The position is that of the pivot, so the edges lie around it by the pivot's share of the size:
// at x = 100 with width 80 and pivot 0.25, left is 80 and right is 160.
LayoutRect UICustomizeButtonItem::RectAt(glm::vec2 position) const {
    const RectTransform& control = Control();
    const glm::vec2 size = control.Rect().size;
    LayoutRect rect;
    rect.left = position.x - size.x * control.pivot.x;
    rect.right = rect.left + size.x;
    rect.bottom = position.y - size.y * control.pivot.y;
    rect.top = rect.bottom + size.y;
    return rect;
}

LayoutRect UICustomizeButtonItem::CanvasRectAt(glm::vec2 anchoredPosition) const {
    // Controls may sit in areas of their own: they are compared where they are drawn, on the canvas.
    LayoutRect rect = RectAt(anchoredPosition);
    const LayoutRect here = RectAt(Position());
    const UiRect drawn = UiGeometry::CanvasRect(Control());
    // The offset between the two spaces is measured at the control's present place and then
    // applied to the asked one. If the control's left edge is 20 in its area and 620 on the
    // canvas, the shift is 600, and a candidate with left edge 50 lands at 650. The size is not
    // rescaled.
    const glm::vec2 shift = drawn.position - glm::vec2(here.left, here.bottom);
    rect.left += shift.x;
    rect.right += shift.x;
    rect.bottom += shift.y;
    rect.top += shift.y;
    return rect;
}

void UICustomizeButtonItem::OnBeginDrag(PointerEventData& event) {
    // Every later step is added to this start, not to the control's latest position, which can lag
    // behind the pointer.
    _dragStartPosition = Control().anchoredPosition;
    _dragOffset = glm::vec2(0);
    _pointerStart = event.canvas != nullptr ? event.canvas->ScreenToCanvas(event.pressPosition) : glm::vec2(0);
}

void UICustomizeButtonItem::OnDrag(PointerEventData& event) {
    // The pointer moves in window pixels, top down; the control in canvas units, bottom up. Measured on the
    // canvas from where the press began, the control stays under the finger whatever the window's scale.
    if (event.canvas == nullptr) {
        DragBy(glm::vec2(event.delta.x, -event.delta.y));
        return;
    }
    // DragBy adds a step to _dragOffset, so the offset already counted is taken off here. After
    // the call _dragOffset equals the pointer's whole travel since the press, and rounding does
    // not build up.
    DragBy(event.canvas->ScreenToCanvas(event.position) - _pointerStart - _dragOffset);
}

void UICustomizeButtonItem::DragBy(glm::vec2 canvasDelta) {
    // The offset is kept unclamped, so a control held at an edge waits for the pointer to come
    // back. From 0 with _maxX = 100, a step of 150 stops at 100, and a step of -30 after it still
    // gives 100, because the offset is 120.
    _dragOffset += canvasDelta;
    glm::vec2 candidate = _dragStartPosition + _dragOffset;
    // The lower limit is tested first. For a control larger than its area, where _minX exceeds
    // _maxX, a candidate below _minX gets _minX and any other gets _maxX.
    candidate.x = candidate.x < _minX ? _minX : std::min(candidate.x, _maxX);
    candidate.y = candidate.y < _minY ? _minY : std::min(candidate.y, _maxY);
    const LayoutRect rect = CanvasRectAt(candidate);
    bool overlaps = false;
    if (_onScreenButtonItems != nullptr) {
        for (const Ref<UICustomizeButtonItem>& other : *_onScreenButtonItems) {
            if (!other || other.Get() == this)
                continue;
            if (other->CanvasRectAt(other->Position()).Overlaps(rect)) {
                overlaps = true;
                break;
            }
        }
    }
    // The control stays at its last free place while the preview shows the refused one. The next
    // step is tested from the full offset again, so the control can jump past an obstacle once the
    // pointer is beyond it.
    if (overlaps) {
        if (_invalidItemPreview) {
            _invalidItemPreview->anchoredPosition = candidate;
            _invalidItemPreview->GetSceneObject().SetActive(true);
        }
        return;
    }
    if (_invalidItemPreview)
        _invalidItemPreview->GetSceneObject().SetActive(false);
    Control().anchoredPosition = candidate;
}

// No position is set here: the control already stands at the last accepted place, so letting go
// over another control leaves it there.
void UICustomizeButtonItem::OnEndDrag(PointerEventData&) {
    if (_invalidItemPreview)
        _invalidItemPreview->GetSceneObject().SetActive(false);
}

void UICustomizeButtonLayoutPanel::Awake() {
    UIPanel::Awake();
    if (_btnDefault)
        _wiring.Add(UIClickWiring::Wire(*_btnDefault, [this] { OnBtnDefaultClicked(); }));
    if (_btnConfirm)
        _wiring.Add(UIClickWiring::Wire(*_btnConfirm, [this] { OnBtnConfirmClicked(); }));
}

void UICustomizeButtonLayoutPanel::OnDestroy() {
    UIPanel::OnDestroy();
    _wiring.Dispose();
}

void UICustomizeButtonLayoutPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    for (const Ref<UICustomizeButtonItem>& item : _customizeButtonItems)
        if (item)
            item->Initialize(&_customizeButtonItems);
}

void UICustomizeButtonLayoutPanel::ShowUI() {
    UIPanel::ShowUI();
    if (LocalGameSettingsManager* settings = Settings())
        settings->OnSettingsEditInputEvent.Invoke();
    for (const Ref<UICustomizeButtonItem>& item : _customizeButtonItems)
        if (item)
            item->ShowUI();
}

void UICustomizeButtonLayoutPanel::OnBtnDefaultClicked() {
    for (const Ref<UICustomizeButtonItem>& item : _customizeButtonItems)
        if (item)
            item->ResetToDefaultPosition();
}

void UICustomizeButtonLayoutPanel::OnBtnConfirmClicked() {
    // All positions are written before the save event is raised, so its listeners find the
    // complete new layout in the settings.
    for (const Ref<UICustomizeButtonItem>& item : _customizeButtonItems)
        if (item)
            item->SaveCurrentPosition();
    if (LocalGameSettingsManager* settings = Settings())
        settings->OnSettingsSaveInputEvent.Invoke();
    OnCloseButtonClicked();
}

void UICustomizeButtonLayoutPanel::OnCloseSignalReceived() {
    if (GetSceneObject().IsActiveInHierarchy())
        OnCloseButtonClicked();
}

}  // namespace orvo
