// A button showing the chosen one of a few options; a click opens the list of all of them over a
// full-screen blocker, on a canvas of its own above everything (sorting order 30000); near the bottom of
// the screen it opens upwards. Choosing an option
// or clicking the blocker closes it. The list is made from `template` (inactive, a child of the dropdown)
// whose item (`itemText`'s object, with a Toggle) is copied once per option.
//
//   - type: Dropdown
//     template: {ref: Template, component: RectTransform}
//     captionText: {ref: Caption, component: Label}
//     itemText: {ref: Template/Viewport/Content/Item/Text, component: Label}
//     options: [{text: English}, {text: Deutsch}]
#pragma once
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/ui/widgets/selectable.h"

namespace orvo {

class Canvas;
class Label;
class RectTransform;
class Toggle;

struct DropdownOption {
    std::string text;

    ORVO_STRUCT(DropdownOption)
};

class Dropdown : public Selectable,
                 public IPointerClickHandler,
                 public ISubmitHandler,
                 public ICancelHandler {
public:
    /// Sorting order of the open list's canvas; the blocker sits just below it.
    static constexpr int kListSortingOrder = 30000;

    Ref<RectTransform> listTemplate;
    Ref<Label> captionText;
    Ref<Label> itemText;
    std::vector<DropdownOption> options;
    Event<int> onValueChanged;

    int Value() const { return _value; }
    /// Clamped to the options; raises onValueChanged when it changed.
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void ClearOptions();
    void AddOptions(const std::vector<std::string>& texts);
    /// Shows the chosen option's text in the caption.
    void RefreshShownValue();

    bool IsExpanded() const { return _list.Get() != nullptr; }
    void Show();
    void Hide();
    /// The open list and its blocker (null while closed).
    SceneObject* List() const { return _list.Get(); }
    SceneObject* Blocker() const { return _blocker.Get(); }

    void OnPointerClick(PointerEventData& event) override;
    void OnSubmit(BaseEventData& event) override;
    void OnCancel(BaseEventData& event) override;

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// A full-screen object on `rootCanvas` that closes the list when clicked; overridable.
    virtual SceneObject* CreateBlocker(Canvas& rootCanvas);
    virtual void DestroyBlocker(SceneObject& blocker);

private:
    void Set(int value, bool sendCallback);
    void OnItemChosen(int index);
    Canvas* RootCanvas() const;
    SceneObject* BuildList();
    /// A list that would run past the bottom of the canvas opens upwards instead, mirrored about the
    /// dropdown, when there is more room above it.
    void PlaceList(RectTransform& list, Canvas& rootCanvas) const;

    int _value = 0;
    Ref<SceneObject> _list;
    Ref<SceneObject> _blocker;
    std::vector<Disposable> _itemListeners;
    Disposable _blockerListener;

    ORVO_TYPE(Dropdown, Selectable);
};

/// On each item of an open list: cancelling closes the list, and the pointer hovering an item selects it.
class DropdownItem : public Behaviour, public ICancelHandler, public IPointerEnterHandler {
public:
    Ref<Dropdown> owner;

    void OnCancel(BaseEventData& event) override;
    void OnPointerEnter(PointerEventData& event) override;

    ORVO_TYPE(DropdownItem, Behaviour);
};

}  // namespace orvo
