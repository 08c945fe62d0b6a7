/*
 * Reports when a dropdown's list opens and closes, and dresses the screen to match. OrvoDropdown
 * finds an opening by comparing the expanded state before and after the base class handles the
 * input, and a closing through the blocker object that exists while the list is open. UIDropdown
 * subscribes to both in Awake, switches its objects and canvas, and then raises its own events, so
 * its listeners find the screen already changed.
 */
#include "ui/framework/widgets/ui_dropdown.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/widgets/button.h"

namespace orvo {

ORVO_REGISTER(OrvoDropdown) {}
ORVO_REGISTER(UIDropdown) {
    type.Field("dropdown", &UIDropdown::_dropdown)
        .Field("canvas", &UIDropdown::_canvas)
        .Field("shownWhileOpen", &UIDropdown::_toggledOnObjWhenSelected)
        .Field("label", &UIDropdown::_labelLocalized);
}

void OrvoDropdown::OnPointerClick(PointerEventData& event) {
    // Read before the base class runs, since that call may open the list; afterwards the earlier
    // state could not be told.
    const bool wasOpen = IsExpanded();
    Dropdown::OnPointerClick(event);
    RaiseOpened(wasOpen);
}

void OrvoDropdown::OnSubmit(BaseEventData& event) {
    // A keyboard or gamepad opening is an opening like a tap: the wrapper raises its canvas for it too.
    const bool wasOpen = IsExpanded();
    Dropdown::OnSubmit(event);
    RaiseOpened(wasOpen);
}

void OrvoDropdown::RaiseOpened(bool wasOpen) {
    if (wasOpen || !IsExpanded())
        return;  // not interactable, or open already: nothing opened
    // A listener may destroy the dropdown while the event is being raised.
    auto keep = KeepAlive();
    OnPointerClickEvent.Invoke();
}

void OrvoDropdown::Select() {
    if (GetSceneObject().IsActiveInHierarchy())
        Dropdown::Select();
}

SceneObject* OrvoDropdown::CreateBlocker(Canvas& rootCanvas) {
    SceneObject* blocker = Dropdown::CreateBlocker(rootCanvas);
    if (blocker == nullptr)
        return nullptr;
    // The blocker's button is remembered so that DestroyBlocker knows there is a closing to
    // report; a blocker without a button reports none.
    if (Button* button = blocker->GetComponent<Button>()) {
        _btnBlocker = Ref<Button>(button);
        _blockerClick = button->onClick.Subscribe([this] { RaiseBlockerClick(); });
    }
    return blocker;
}

void OrvoDropdown::DestroyBlocker(SceneObject& blocker) {
    if (_btnBlocker) {
        // Raised here as well, so a closing that did not come from a click on the blocker is still
        // reported. A click on it therefore reports twice.
        RaiseBlockerClick();
        _blockerClick.Dispose();
        _btnBlocker = {};
    }
    Dropdown::DestroyBlocker(blocker);
}

void OrvoDropdown::RaiseBlockerClick() {
    auto keep = KeepAlive();
    OnDropdownBlockerClickEvent.Invoke();
}

void UIDropdown::Awake() {
    if (OrvoDropdown* dropdown = _dropdown.Get()) {
        _valueChanged = dropdown->onValueChanged.Subscribe([this](int index) {
            auto keep = KeepAlive();
            OnDropdownValueChangedEvent.Invoke(index);
        });
        _opened = dropdown->OnPointerClickEvent.Subscribe([this] { OnOpened(); });
        _closed = dropdown->OnDropdownBlockerClickEvent.Subscribe([this] { OnClosed(); });
    }
}

void UIDropdown::OnDestroy() {
    // The three handlers capture this object and must not outlast it. Clearing the events then
    // drops the listeners that others added.
    _valueChanged.Dispose();
    _opened.Dispose();
    _closed.Dispose();
    OnDropdownSelectedEvent.Clear();
    OnDropdownBlockerClickedEvent.Clear();
    OnDropdownValueChangedEvent.Clear();
    Behaviour::OnDestroy();
}

void UIDropdown::Initialize(const std::vector<std::string>& options) {
    if (OrvoDropdown* dropdown = _dropdown.Get()) {
        dropdown->ClearOptions();
        dropdown->AddOptions(options);
    }
}

void UIDropdown::UpdateOptionText(const std::vector<std::string>& options) {
    OrvoDropdown* dropdown = _dropdown.Get();
    if (dropdown == nullptr)
        return;
    // Texts are matched to options by position, so a list of another length is not applied: three
    // new texts for four options leave all four as they were.
    if (options.size() == dropdown->options.size()) {
        for (std::size_t i = 0; i < options.size(); ++i)
            dropdown->options[i].text = options[i];
    }
    dropdown->RefreshShownValue();
}

void UIDropdown::SetLabelText(const LocalizedStringRef& text) {
    if (_labelLocalized)
        text.ApplyTo(*_labelLocalized);
}

void UIDropdown::SetDropdownValue(int value, bool isNotify) {
    OrvoDropdown* dropdown = _dropdown.Get();
    if (dropdown == nullptr)
        return;
    // With notification, a change travels through the subscription made in Awake and reaches
    // OnDropdownValueChangedEvent; without it, listeners hear nothing.
    if (isNotify)
        dropdown->SetValue(value);
    else
        dropdown->SetValueWithoutNotify(value);
}

void UIDropdown::SetOpenObjectsVisible(bool visible) {
    for (const Ref<SceneObject>& object : _toggledOnObjWhenSelected) {
        if (object)
            object->SetActive(visible);
    }
}

void UIDropdown::OnOpened() {
    SetOpenObjectsVisible(true);
    if (Canvas* canvas = _canvas.Get()) {
        // Overriding lets this canvas use its own order, which puts it above canvases with a
        // sorting order below 30000.
        canvas->overrideSorting = true;
        canvas->sortingOrder = kOpenSortingOrder;
    }
    auto keep = KeepAlive();
    OnDropdownSelectedEvent.Invoke();
}

void UIDropdown::OnClosed() {
    // May run twice for one closing. Hiding the objects and dropping the override are harmless to
    // repeat, but listeners receive the event each time and must allow for that.
    SetOpenObjectsVisible(false);
    if (Canvas* canvas = _canvas.Get())
        canvas->overrideSorting = false;  // the order stays, unused
    auto keep = KeepAlive();
    OnDropdownBlockerClickedEvent.Invoke();
}

}  // namespace orvo
