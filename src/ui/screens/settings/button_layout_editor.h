// The button layout editor: one draggable copy of each group of the match's on-screen controls, each kept
// inside its allowed area and off the others; default puts them back, confirm stores every position and
// tells the match's controls to move.
#pragma once
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/ui/pointer_events.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class RectTransform;

enum class CustomizeButtonTypes : std::int32_t { Dpad = 0, Ability = 1, ClearShoot = 2, SwitchPass = 3, Skill = 4 };
ORVO_ENUM(CustomizeButtonTypes, Dpad, Ability, ClearShoot, SwitchPass, Skill)

/// A rectangle by its edges, in the allowed area's anchored space.
struct LayoutRect {
    float left = 0, right = 0, bottom = 0, top = 0;
    /// Strictly: rectangles that only touch do not overlap.
    bool Overlaps(const LayoutRect& other) const {
        return other.right > left && other.left < right && other.top > bottom && other.bottom < top;
    }
};

class UICustomizeButtonItem : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void Initialize(const std::vector<Ref<UICustomizeButtonItem>>* onScreenButtonItems);
    void ShowUI();
    void ResetToDefaultPosition();
    void SaveCurrentPosition();
    /// The anchored positions at which the control touches its area's left, right, bottom and top edges.
    void ProcessClampedBoundaryPositions();

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;
    /// Moves by a drag step given in the allowed area's units (what OnDrag turns a pointer's move into).
    void DragBy(glm::vec2 canvasDelta);

    /// The control's rectangle at an anchored position, in its area's space and on the canvas.
    LayoutRect RectAt(glm::vec2 anchoredPosition) const;
    LayoutRect CanvasRectAt(glm::vec2 anchoredPosition) const;
    glm::vec2 Position() const;
    glm::vec2 DefaultPosition() const { return _defaultPosition; }
    glm::vec2 MinPosition() const { return {_minX, _minY}; }
    glm::vec2 MaxPosition() const { return {_maxX, _maxY}; }

    // Authored.
    CustomizeButtonTypes _customizeButtonType = CustomizeButtonTypes::Dpad;
    Ref<RectTransform> _invalidItemPreview;
    Ref<RectTransform> _control;
    Ref<RectTransform> _allowedArea;

private:
    RectTransform& Control() const;

    const std::vector<Ref<UICustomizeButtonItem>>* _onScreenButtonItems = nullptr;
    glm::vec2 _defaultPosition{0};
    glm::vec2 _dragStartPosition{0};
    glm::vec2 _dragOffset{0};
    glm::vec2 _pointerStart{0};  // on the canvas, where the press began
    float _minX = 0, _maxX = 0, _minY = 0, _maxY = 0;

    ORVO_TYPE(UICustomizeButtonItem, Behaviour);
};

class UICustomizeButtonLayoutPanel : public UIPanel {
public:
    std::string GetPanelName() const override { return "UICustomizeButtonLayoutPanel"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void OnBtnDefaultClicked();
    void OnBtnConfirmClicked();
    /// Closes the editor when it is shown, without storing; sent when a settings side panel hides.
    virtual void OnCloseSignalReceived();

    // Authored.
    std::vector<Ref<UICustomizeButtonItem>> _customizeButtonItems;
    Ref<SceneObject> _btnDefault;
    Ref<SceneObject> _btnConfirm;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    CompositeDisposable _wiring;

    ORVO_TYPE(UICustomizeButtonLayoutPanel, UIPanel);
};

}  // namespace orvo
