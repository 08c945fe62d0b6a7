/*
 * Opens a dropdown's list by cloning a template subtree with one row per option, and covers the
 * rest of the canvas with a blocker whose click closes it. Show builds the list, places it and
 * then adds the blocker; a row's toggle leads to OnItemChosen, which stores the value and calls
 * Hide. The `_list` reference doubles as the open state, so there is no separate flag to keep in
 * step. Listeners on rows and blocker hold a Ref to the dropdown and check it before calling back.
 */
#include "engine/ui/widgets/dropdown.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "engine/ui/widgets/toggle.h"
#include "engine/ui/widgets/toggle_group.h"

namespace orvo {
namespace {

/// The names from `ancestor` (exclusive) down to `object`, or none when it is not below it.
std::optional<std::string> RelativePath(const SceneObject& ancestor, const SceneObject& object) {
    std::string path;
    for (const SceneObject* at = &object; at != nullptr; at = at->Parent()) {
        // Tested before the name is added, so the ancestor's own name stays out, and an object
        // measured against itself gives an empty path rather than nullopt.
        if (at == &ancestor)
            return path;
        path = path.empty() ? at->GetName() : at->GetName() + "/" + path;
    }
    return std::nullopt;
}

// An empty path means the root itself, as when the item's label sits on the same object as its
// toggle.
SceneObject* Below(SceneObject& root, const std::string& path) {
    return path.empty() ? &root : root.FindChild(path);
}

}  // namespace

ORVO_REGISTER(DropdownOption) {
    type.Field("text", &DropdownOption::text);
}

// "value" is bound straight to `_value`, so a value set through the field skips the clamping and
// the event in Set.
ORVO_REGISTER(Dropdown) {
    type.Field("template", &Dropdown::listTemplate)
        .Field("captionText", &Dropdown::captionText)
        .Field("itemText", &Dropdown::itemText)
        .Field("options", &Dropdown::options)
        .Field("value", &Dropdown::_value)
        .Method("Show", &Dropdown::Show)
        .Method("Hide", &Dropdown::Hide);
}

ORVO_REGISTER(DropdownItem) {
    type.Field("owner", &DropdownItem::owner);
}

void Dropdown::Start() {
    if (RectTransform* list = listTemplate.Get())
        list->GetSceneObject().SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    Hide();
    Selectable::OnDisable();
}

void Dropdown::OnDestroy() {
    // The blocker hangs under the root canvas, not under the dropdown, so it has to be removed
    // explicitly.
    Hide();
}

void Dropdown::Set(int value, bool sendCallback) {
    // With three options, 7 becomes 2 and -1 becomes 0. No options must be handled apart, because
    // std::clamp needs a low bound no greater than the high one.
    int clamped = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    if (clamped == _value)
        return;
    _value = clamped;
    RefreshShownValue();
    if (sendCallback) {
        // A listener may destroy the dropdown while the event is still being raised.
        auto keep = KeepAlive();
        onValueChanged.Invoke(_value);
    }
}

void Dropdown::ClearOptions() {
    options.clear();
    // Reset directly, so clearing raises no onValueChanged.
    _value = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        options.push_back(DropdownOption{text});
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // Clamped again here because `options` is public and may have shrunk since `_value` was set.
    if (Label* caption = captionText.Get())
        caption->SetText(options.empty() ? std::string()
                                         : options[static_cast<std::size_t>(std::clamp(
                                                       _value, 0, static_cast<int>(options.size()) - 1))]
                                               .text);
}

Canvas* Dropdown::RootCanvas() const {
    Canvas* root = nullptr;
    // The walk doesn't stop at the first match: each enabled canvas further up replaces the last,
    // so the outermost one wins.
    for (SceneObject* at = &GetSceneObject(); at != nullptr; at = at->Parent())
        if (Canvas* canvas = at->GetComponent<Canvas>(); canvas && canvas->IsActiveAndEnabled())
            root = canvas;
    return root;
}

void Dropdown::OnPointerClick(PointerEventData&) {
    Show();
}
void Dropdown::OnSubmit(BaseEventData&) {
    Show();
}
void Dropdown::OnCancel(BaseEventData&) {
    Hide();
}

void Dropdown::Show() {
    if (!IsActiveAndEnabled() || !IsInteractable() || IsExpanded() || !listTemplate.Get())
        return;
    Canvas* root = RootCanvas();
    if (!root) {
        Log::Error("ui", "{}: a dropdown opens only on a canvas", GetSceneObject().Path());
        return;
    }
    SceneObject* list = BuildList();
    if (!list)
        return;
    _list = Ref<SceneObject>(list);
    if (RectTransform* rect = list->GetComponent<RectTransform>())
        PlaceList(*rect, *root);
    if (SceneObject* blocker = CreateBlocker(*root))
        _blocker = Ref<SceneObject>(blocker);
}

SceneObject* Dropdown::BuildList() {
    SceneObject& templ = listTemplate->GetSceneObject();
    Label* prototypeText = itemText.Get();
    SceneObject* prototypeItem = nullptr;
    // Climbs from the label to just below the template and keeps the last toggle met, so with
    // nested toggles the outermost is the item. A toggle on the template itself doesn't count.
    for (SceneObject* at = prototypeText ? &prototypeText->GetSceneObject() : nullptr; at && at != &templ;
         at = at->Parent())
        if (at->GetComponent<Toggle>())
            prototypeItem = at;
    // Kept as paths because the clone has objects of its own. A label at
    // Template/Viewport/Content/Item/Text gives "Viewport/Content/Item" and "Text", which are then
    // looked up in the copies.
    auto itemPath = prototypeItem ? RelativePath(templ, *prototypeItem) : std::nullopt;
    auto textPath =
        prototypeItem ? RelativePath(*prototypeItem, prototypeText->GetSceneObject()) : std::nullopt;
    if (!itemPath || !textPath) {
        Log::Error("ui", "{}: the dropdown's item text must sit in a toggle inside its template",
                   GetSceneObject().Path());
        return nullptr;
    }
    SceneManager* manager = Manager();
    if (!manager)
        return nullptr;
    // Made a sibling of the template, so the copied anchors and offsets refer to the same parent
    // rectangle.
    SceneObject* list = manager->Instantiate(templ, templ.Parent()).Get();
    list->SetName(templ.GetName() + " List");
    auto& canvas =
        list->GetComponent<Canvas>() ? *list->GetComponent<Canvas>() : list->AddComponent<Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = kListSortingOrder;
    list->SetActive(true);
    SceneObject* item = Below(*list, *itemPath);
    SceneObject* itemParent = item->Parent();
    RectTransform* itemRect = item->GetComponent<RectTransform>();
    float height = itemRect ? itemRect->Rect().size.y : 0.0f;
    std::vector<Toggle*> toggles;
    _itemListeners.clear();
    for (std::size_t i = 0; i < options.size(); ++i) {
        SceneObject* copy = manager->Instantiate(*item, itemParent).Get();
        copy->SetName(fmt::format("Item {}: {}", i, options[i].text));
        copy->SetActive(true);
        if (SceneObject* text = Below(*copy, *textPath))
            if (Label* label = text->GetComponent<Label>())
                label->SetText(options[i].text);
        if (RectTransform* rect = copy->GetComponent<RectTransform>()) {
            // Pinned to the content's top edge by anchor and pivot, row i sits i heights down: at
            // height 30, the third row is at -60.
            rect->anchorMin.y = rect->anchorMax.y = 1;
            rect->pivot.y = 1;
            rect->anchoredPosition.y = -height * static_cast<float>(i);
        }
        // Can be dereferenced because the item was picked for having a Toggle.
        Toggle& toggle = *copy->GetComponent<Toggle>();
        // Marks the current option silently and before the subscription below, so building the
        // list can't count as a choice.
        toggle.SetIsOnWithoutNotify(static_cast<int>(i) == _value);
        int index = static_cast<int>(i);
        Ref<Dropdown> self(this);
        // The new state is ignored: switching on or off both choose this option. For the current
        // one, Set returns early and the list just closes.
        _itemListeners.push_back(toggle.onValueChanged.Subscribe([self, index](bool) {
            if (Dropdown* live = self.Get())
                live->OnItemChosen(index);
        }));
        auto& marker = copy->AddComponent<DropdownItem>();
        marker.owner = Ref<Dropdown>(this);
        toggles.push_back(&toggle);
    }
    item->SetActive(false);
    // Only now, since the copies above were all instantiated from it.
    Destroy(*item);
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        // Up and down step through the rows without wrapping; the first and last have no neighbour
        // beyond them.
        toggles[i]->navigation.mode = NavigationMode::Explicit;
        toggles[i]->navigation.selectOnUp = Ref<Selectable>(i > 0 ? toggles[i - 1] : nullptr);
        toggles[i]->navigation.selectOnDown =
            Ref<Selectable>(i + 1 < toggles.size() ? toggles[i + 1] : nullptr);
    }
    // The content holds every item; a list taller than its items shrinks to them.
    float itemsHeight = height * static_cast<float>(options.size());
    if (RectTransform* content = itemParent->GetComponent<RectTransform>()) {
        content->anchorMin.y = content->anchorMax.y = 1;
        content->pivot.y = 1;
        content->sizeDelta.y = itemsHeight;
    }
    if (RectTransform* listRect = list->GetComponent<RectTransform>()) {
        // The frame is the height the list takes around its viewport. A 200 high list with a 190
        // view has a frame of 10; three rows of 30 need 90 + 10, so the extra 100 is cut. A
        // negative extra leaves the size alone and the rows scroll.
        float frame = 0;
        if (ScrollRect* scroll = list->GetComponent<ScrollRect>())
            frame = listRect->Rect().size.y - scroll->ViewSize().y;
        float extra = listRect->Rect().size.y - (itemsHeight + frame);
        if (extra > 0)
            listRect->sizeDelta.y -= extra;
    }
    // Selecting the current option's row lets keyboard or gamepad navigation start from it.
    if (!toggles.empty())
        if (UiEventSystem* events = UiEventSystem::Current())
            events->SetSelectedGameObject(&toggles[static_cast<std::size_t>(std::clamp(
                                                       _value, 0, static_cast<int>(toggles.size()) - 1))]
                                               ->GetSceneObject());
    return list;
}

void Dropdown::PlaceList(RectTransform& list, Canvas& rootCanvas) const {
    const RectTransform* canvasRect = rootCanvas.GetSceneObject().GetComponent<RectTransform>();
    const RectTransform* own = GetSceneObject().GetComponent<RectTransform>();
    if (canvasRect == nullptr || own == nullptr)
        return;
    const UiRect screen = UiGeometry::CanvasRect(*canvasRect);
    if (UiGeometry::CanvasRect(list).position.y >= screen.position.y)
        return;  // it fits below
    const UiRect self = UiGeometry::CanvasRect(*own);
    // Rectangles are measured from their bottom edge, y upwards. On a canvas from 0 to 1000, a
    // dropdown at 100 with height 40 has 860 above and 100 below, so the list flips. On a tie it
    // stays below.
    const float above = screen.position.y + screen.size.y - (self.position.y + self.size.y);
    const float below = self.position.y - screen.position.y;
    if (above <= below)
        return;
    // Mirrors the vertical layout about the parent's middle: anchors 0, pivot 1 and offset -2
    // become anchors 1, pivot 0 and offset 2. The old minimum is saved because the next line
    // overwrites it.
    const float anchorMin = list.anchorMin.y;
    list.anchorMin.y = 1 - list.anchorMax.y;
    list.anchorMax.y = 1 - anchorMin;
    list.pivot.y = 1 - list.pivot.y;
    list.anchoredPosition.y = -list.anchoredPosition.y;
}

SceneObject* Dropdown::CreateBlocker(Canvas& rootCanvas) {
    SceneManager* manager = Manager();
    if (!manager)
        return nullptr;
    SceneObject* blocker = manager->CreateObject("Blocker").Get();
    blocker->SetParent(&rootCanvas.GetSceneObject(), false);
    auto& rect = blocker->AddComponent<RectTransform>();
    // Anchors at opposite corners with no size offset stretch it over the whole canvas.
    rect.anchorMin = glm::vec2(0);
    rect.anchorMax = glm::vec2(1);
    rect.sizeDelta = glm::vec2(0);
    auto& canvas = blocker->AddComponent<Canvas>();
    canvas.overrideSorting = true;
    // One below the list, 29999, so rows stay clickable while lower canvases are covered.
    canvas.sortingOrder = kListSortingOrder - 1;
    blocker->AddComponent<UiImage>().color = Color::Clear();
    auto& button = blocker->AddComponent<Button>();
    button.transition = SelectableTransition::None;
    // Keeps directional navigation from landing on the invisible button.
    button.navigation.mode = NavigationMode::None;
    Ref<Dropdown> self(this);
    _blockerListener = button.onClick.Subscribe([self] {
        if (Dropdown* live = self.Get())
            live->Hide();
    });
    return blocker;
}

// The counterpart of CreateBlocker; a subclass that replaces one should check that the other still
// fits.
void Dropdown::DestroyBlocker(SceneObject& blocker) {
    _blockerListener.Dispose();
    Destroy(blocker);
}

void Dropdown::OnItemChosen(int index) {
    // The value goes first, so onValueChanged listeners run while the list is still open.
    SetValue(index);
    Hide();
}

void Dropdown::Hide() {
    // Dropped first, so toggles of the list being torn down can't report a choice.
    _itemListeners.clear();
    // Read before `_list` is cleared, because IsExpanded depends on it.
    bool wasOpen = IsExpanded();
    if (SceneObject* list = _list.Get())
        Destroy(*list);
    _list = Ref<SceneObject>();
    if (SceneObject* blocker = _blocker.Get()) {
        _blocker = Ref<SceneObject>();
        DestroyBlocker(*blocker);
    }
    // The selection was moved into the list on opening, so it returns to the dropdown. A call on a
    // closed list must not steal the selection.
    if (wasOpen && IsActiveAndEnabled())
        Select();
}

void DropdownItem::OnCancel(BaseEventData&) {
    // While the list is open the selection is normally on a row, so cancel arrives here rather
    // than at the dropdown.
    if (Dropdown* dropdown = owner.Get())
        dropdown->Hide();
}

void DropdownItem::OnPointerEnter(PointerEventData&) {
    // Hovering moves the same selection that navigation uses, so both continue from one row.
    if (UiEventSystem* events = UiEventSystem::Current())
        events->SetSelectedGameObject(&GetSceneObject());
}

}  // namespace orvo
