// The in-place choice of one of a few named entries. OrvoDropdown is the engine's dropdown reporting its
// opening and its list closing; UIDropdown wraps it with objects shown while the list is open, a canvas
// raised above everything meanwhile, and events for opening, closing and a new choice.
#pragma once
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/ui/widgets/dropdown.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class Button;
class Canvas;
class LocalizedLabel;

class OrvoDropdown : public Dropdown {
public:
    /// The list opened by a click, a tap or a submit.
    Event<> OnPointerClickEvent;
    /// The list closed (raised by the blocker's click and again as the blocker goes: at least once a
    /// closing).
    Event<> OnDropdownBlockerClickEvent;

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(BaseEventData& event) override;
    /// Takes the selection only while the dropdown's object is active in the hierarchy.
    void Select() override;

protected:
    SceneObject* CreateBlocker(Canvas& rootCanvas) override;
    void DestroyBlocker(SceneObject& blocker) override;

private:
    void RaiseBlockerClick();
    void RaiseOpened(bool wasOpen);

    Ref<Button> _btnBlocker;
    Disposable _blockerClick;

    ORVO_TYPE(OrvoDropdown, Dropdown);
};

class UIDropdown : public Behaviour {
public:
    static constexpr int kOpenSortingOrder = 30000;

    /// Replaces every option with these texts, in order.
    void Initialize(const std::vector<std::string>& options);
    /// Renames the options when the count matches; refreshes the caption either way.
    void UpdateOptionText(const std::vector<std::string>& options);
    void SetLabelText(const LocalizedStringRef& text);
    void SetDropdownValue(int value, bool isNotify);

    Event<> OnDropdownSelectedEvent;
    Event<> OnDropdownBlockerClickedEvent;
    Event<int> OnDropdownValueChangedEvent;

    Ref<OrvoDropdown> _dropdown;
    Ref<Canvas> _canvas;
    std::vector<Ref<SceneObject>> _toggledOnObjWhenSelected;
    Ref<LocalizedLabel> _labelLocalized;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnOpened();
    void OnClosed();
    void SetOpenObjectsVisible(bool visible);

    Disposable _valueChanged, _opened, _closed;

    ORVO_TYPE(UIDropdown, Behaviour);
};

}  // namespace orvo
