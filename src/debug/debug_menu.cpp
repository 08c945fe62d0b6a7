/*
 * Builds debug menu rows from templates and keeps a registry that maps integer ids to the created
 * elements. Each Add method follows the same path: AddRow instantiates and registers the objects,
 * the matching Configure method fills in the widget and its listeners, and AppendRow puts the row
 * last in its panel. Callers then work by id, and lookups check the element's kind, so a wrong id
 * yields InvalidId, false or null. Subscriptions are kept per id in _rowListeners, so
 * reconfiguring or removing a row also ends its old callbacks.
 */
#include "debug/debug_menu.h"

#include <algorithm>
#include <functional>

#include "debug/debug_controller_support.h"
#include "debug/debug_elements.h"
#include "engine/content/content.h"
#include "engine/core/clock.h"
#include "engine/input/input_system.h"
#include "engine/input/keyboard.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/label.h"
#include "engine/ui/layout/layout_element.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/slider.h"
#include "engine/ui/widgets/toggle.h"

namespace orvo {

namespace {

struct KindInfo {
    const char* templatePath;
    const char* objectName;  // the kind's name, which labelled rows' parts are named after
};
// Indexed by the numeric value of DebugElementType through Kind(), so entries must stand in the
// enum's order, and a new kind needs its entry at the same position.
constexpr KindInfo kKinds[] = {
    {"templates/Debug/DebugUICanvas", "DebugMenu"},
    {"templates/Debug/DebugUIPanel", "Panel"},
    {"templates/Debug/DebugUIButton", "Button"},
    {"templates/Debug/DebugUIRootButton", "RootButton"},
    {"templates/Debug/DebugUILabel", "Label"},
    {"templates/Debug/DebugUISlider", "Slider"},
    {"templates/Debug/DebugUIDropdown", "Dropdown"},
    {"templates/Debug/DebugUIToggle", "Toggle"},
    {"templates/Debug/DebugUIHorizontalLayout", "HorizontalLayout"},
    {"templates/Debug/DebugUIInputField", "InputField"},
};

const KindInfo& Kind(DebugElementType type) {
    return kKinds[static_cast<int>(type)];
}

// Writes the size to both the rect and the layout hints, so that it holds whether the object is
// placed by hand or by a layout group. Without a height, the template's own height and hints stay
// as they are.
void SetLayoutSize(SceneObject& object, float width, std::optional<float> height) {
    if (auto* rect = object.GetComponent<RectTransform>()) {
        rect->sizeDelta.x = width;
        if (height)
            rect->sizeDelta.y = *height;
    }
    if (auto* hints = object.GetComponent<LayoutElement>()) {
        hints->minWidth = hints->preferredWidth = width;
        if (height)
            hints->minHeight = hints->preferredHeight = *height;
    }
}

bool LeftShiftHeld() {
    InputSystem* input = InputSystem::Main();
    return input != nullptr && input->GetKeyboard().IsPressed(Key::LeftShift);
}

}  // namespace

const char* DebugMenu::TemplatePath(DebugElementType type) {
    return Kind(type).templatePath;
}

DebugMenu::DebugMenu() : _lastPressMs(Clock::Main().RealTime() * 1000.0) {}

DebugMenu::~DebugMenu() {
    if (_inited)
        DeInit();
}

// The pointer leads into _elements and is valid until that element is erased; don't keep it across
// RemoveElement. A missing registry counts as an unknown id.
const DebugElement* DebugMenu::Find(int id) const {
    if (!_elements)
        return nullptr;
    auto found = _elements->find(id);
    return found == _elements->end() ? nullptr : &found->second;
}

// Treats an element of another kind like an unknown id, so the Configure methods need just one
// null check before casting the control.
const DebugElement* DebugMenu::FindOfKind(int id, std::initializer_list<DebugElementType> kinds) const {
    const DebugElement* element = Find(id);
    if (!element || std::find(kinds.begin(), kinds.end(), element->ElementType) == kinds.end())
        return nullptr;
    return element;
}

DebugUIPanelBehaviour* DebugMenu::PanelBehaviour(int id) const {
    const DebugElement* element = FindOfKind(id, {DebugElementType::Panel});
    return element ? dynamic_cast<DebugUIPanelBehaviour*>(element->Control.Get()) : nullptr;
}

// On failure the output is overwritten with a default element, so no data from an earlier call
// remains in it.
bool DebugMenu::TryGetElementCopy(int id, DebugElementType elementType, DebugElement& element) const {
    const DebugElement* found = FindOfKind(id, {elementType});
    element = found ? *found : DebugElement{};
    return found != nullptr;
}

// Ids count upwards, and RemoveAllElementsCreatedBy relies on that to tell newer elements from
// older ones. The registry must exist here; AddRow ensures it by finding the panel in it first.
int DebugMenu::Register(DebugElementType type, int panelId, SceneObject& outer, Component* control,
                        const void* createdBy) {
    int id = _nextId++;
    DebugElement element;
    element.Id = id;
    element.PanelId = panelId;
    element.ElementType = type;
    element.Object = Ref<SceneObject>(&outer);
    element.Control = Ref<Component>(control);
    element.CreateBy = createdBy;
    _elements->emplace(id, element);
    return id;
}

// The parent must not be null, because the new object is created in the parent's scene manager.
Ref<SceneObject> DebugMenu::Instantiate(DebugElementType type, SceneObject* parent) {
    Ref<SceneObject> object = Content::Main().Instantiate(Kind(type).templatePath, parent, parent->Manager());
    object->SetName(Kind(type).objectName);
    return object;
}

// Creates and registers a row but leaves its widget unconfigured. Without a label the control
// itself is the row; with one, a horizontal layout holds a side label and the control. Returns
// InvalidId, having created nothing, when panelId is not a panel.
int DebugMenu::AddRow(DebugElementType type, int panelId, float height, const std::string& label,
                      float labelPerc, const void* createdBy) {
    DebugUIPanelBehaviour* panel = PanelBehaviour(panelId);
    if (!panel)
        return InvalidId;
    auto* panelRect = panel->GetComponent<RectTransform>();
    // The width is taken from the panel at this moment, so a panel must have its final width
    // before rows are added; rows don't follow a later change.
    float width = panelRect->sizeDelta.x - 2 * kCellPadding;
    // Label rows get no fixed height, and the height argument is ignored for them.
    std::optional<float> rowHeight;
    if (type != DebugElementType::Label)
        rowHeight = height;
    SceneObject* content = panel->content ? &panel->content->GetSceneObject() : &panel->GetSceneObject();
    Ref<SceneObject> outer;
    Ref<SceneObject> control;
    if (label.empty()) {
        control = Instantiate(type, content);
        outer = control;
        SetLayoutSize(*control, width, rowHeight);
    } else {
        // The parts are named after the kind: a labelled slider gives "SliderHorizontalLayout"
        // holding "SliderLabel" and "Slider".
        std::string kindName = Kind(type).objectName;
        outer = Instantiate(DebugElementType::HorizontalLayout, content);
        outer->SetName(kindName + "HorizontalLayout");
        SetLayoutSize(*outer, width, rowHeight);
        // The side label is not registered and has no id of its own; it belongs to the row through
        // its parent.
        Ref<SceneObject> side = Instantiate(DebugElementType::Label, outer.Get());
        side->SetName(kindName + "Label");
        SetLayoutSize(*side, (width - kHorizontalCellSpacing) * labelPerc / 100.0f, rowHeight);
        if (auto* behaviour = side->GetComponent<DebugUILabelBehaviour>(); behaviour && behaviour->text)
            behaviour->text->SetText(label);
        control = Instantiate(type, outer.Get());
        // The two shares and the spacing add up to the row's width. If 900 units remain after the
        // spacing, a labelPerc of 40 gives the label 360 and the control 540.
        SetLayoutSize(*control, (width - kHorizontalCellSpacing) * (100.0f - labelPerc) / 100.0f, rowHeight);
    }
    // Picks the first component that is one of the row behaviours; this is what the Configure
    // methods later cast. If the template has none, the control is registered as null and those
    // methods return false.
    Component* behaviour = nullptr;
    for (const auto& component : control->Components()) {
        if (dynamic_cast<DebugUIButtonBehaviour*>(component.get()) ||
            dynamic_cast<DebugUILabelBehaviour*>(component.get()) ||
            dynamic_cast<DebugUISliderBehaviour*>(component.get()) ||
            dynamic_cast<DebugUIToggleBehaviour*>(component.get()) ||
            dynamic_cast<DebugUIDropdownBehaviour*>(component.get()) ||
            dynamic_cast<DebugUIInputFieldBehaviour*>(component.get())) {
            behaviour = component.get();
            break;
        }
    }
    // The outer object is registered, not the control, so that moving or destroying the element
    // takes the side label along.
    return Register(type, panelId, *outer, behaviour, createdBy);
}

// Runs after configuration. AddRow has already parented the row below the panel; this call goes
// through the panel's own AddContent, which leaves the row where it is if the panel has no content
// area.
void DebugMenu::AppendRow(int id) {
    const DebugElement* element = Find(id);
    if (!element || !element->Object)
        return;
    if (DebugUIPanelBehaviour* panel = PanelBehaviour(element->PanelId))
        panel->AddContent(*element->Object);
}

int DebugMenu::AddButton(int panelId, const std::string& buttonText, bool interactable,
                         PressAction onPressAction, const void* createdBy, int pushPanelId, int showPanelId,
                         float optionalLabelWidthPerc, const std::string& optionalLabel) {
    int id = AddRow(DebugElementType::Button, panelId, kCellHeight, optionalLabel, optionalLabelWidthPerc,
                    createdBy);
    if (id == InvalidId)
        return id;
    ConfigureButton(id, buttonText, interactable, std::move(onPressAction), pushPanelId, showPanelId);
    AppendRow(id);
    return id;
}

int DebugMenu::AddRootButton(int panelId, bool interactable, PressAction onPressAction, const void* createdBy,
                             int pushPanelId, int showPanelId) {
    DebugUIPanelBehaviour* panel = PanelBehaviour(panelId);
    if (!panel)
        return InvalidId;
    // The holding panel becomes a 1,000 unit square, see-through, filled by the button.
    panel->GetComponent<RectTransform>()->sizeDelta = {kCanvasWidth, kRootPanelHeight};
    // Must follow the resizing above, since AddRow derives the button's width from the panel's.
    int id = AddRow(DebugElementType::RootButton, panelId, kCanvasWidth - 2 * kCellPadding, {}, 0, createdBy);
    // Sizes the button again so that its height comes from kRootPanelHeight, less the padding on
    // both sides.
    if (const DebugElement* element = Find(id))
        SetLayoutSize(*element->Object, kCanvasWidth - 2 * kCellPadding, kRootPanelHeight - 2 * kCellPadding);
    ConfigureButton(id, "", interactable, std::move(onPressAction), pushPanelId, showPanelId);
    AppendRow(id);
    if (panel->image)
        panel->image->color = Color(0, 0, 0, 0);
    return id;
}

int DebugMenu::AddLabel(int panelId, const std::string& labelText, const void* createdBy,
                        const std::string& optionalLabel, float optionalLabelWidthPerc) {
    int id = AddRow(DebugElementType::Label, panelId, 0, optionalLabel, optionalLabelWidthPerc, createdBy);
    if (id == InvalidId)
        return id;
    // New labels start as opaque white text of size 15 that takes raycasts; call ConfigureLabel
    // with the id to change this.
    ConfigureLabel(id, labelText, true, 15, 255, 255, 255, 255);
    AppendRow(id);
    return id;
}

int DebugMenu::AddSlider(int panelId, float minValue, float value, float maxValue, int decimalPlaces,
                         FloatAction onValueChangeAction, const void* createdBy,
                         const std::string& optionalLabel, float optionalLabelWidthPerc) {
    int id = AddRow(DebugElementType::Slider, panelId, kCellHeight, optionalLabel, optionalLabelWidthPerc,
                    createdBy);
    if (id == InvalidId)
        return id;
    ConfigureSlider(id, minValue, value, maxValue, decimalPlaces, true, std::move(onValueChangeAction));
    AppendRow(id);
    return id;
}

int DebugMenu::AddToggle(int panelId, bool toggled, BoolAction onValueChangeAction, const void* createdBy,
                         const std::string& optionalLabel, float optionalLabelWidthPerc) {
    int id = AddRow(DebugElementType::Toggle, panelId, kCellHeight, optionalLabel, optionalLabelWidthPerc,
                    createdBy);
    if (id == InvalidId)
        return id;
    ConfigureToggle(id, toggled, std::move(onValueChangeAction));
    AppendRow(id);
    return id;
}

// Replaces the button's whole setup, including both panel ids and the callbacks: passing an empty
// action removes the earlier one. Accepts root buttons as well as ordinary ones.
bool DebugMenu::ConfigureButton(int id, const std::string& buttonText, bool interactable,
                                PressAction onPressAction, int pushPanelId, int showPanelId) {
    const DebugElement* element = FindOfKind(id, {DebugElementType::Button, DebugElementType::RootButton});
    auto* behaviour = element ? dynamic_cast<DebugUIButtonBehaviour*>(element->Control.Get()) : nullptr;
    if (!behaviour || !behaviour->button)
        return false;
    behaviour->SetText(buttonText);
    behaviour->button->SetInteractable(interactable);
    behaviour->pushPanelId = pushPanelId;
    behaviour->showPanelId = showPanelId;
    std::vector<Disposable>& listeners = _rowListeners[id];
    // Dropping the subscriptions first keeps a reconfigured button from running its old action
    // beside the new one.
    listeners.clear();
    // Panel navigation is subscribed only if there is a panel to push or show; InvalidId in both
    // means that the button just runs its action.
    if (pushPanelId != InvalidId || showPanelId != InvalidId)
        listeners.push_back(behaviour->button->onClick.Subscribe([this, id] { ButtonPressed(id); }));
    if (onPressAction) {
        listeners.push_back(
            behaviour->button->onClick.Subscribe([this, id, action = std::move(onPressAction)] {
                // The key is read at the moment of the press, so holding left shift closes the
                // menu and still runs the action.
                if (LeftShiftHeld())
                    HideAllPanels();
                action(id);
            }));
    }
    return true;
}

// Sets up range, value, texts and listeners in that order. The listeners come last, so configuring
// neither calls the action nor marks the value as moved by the user.
bool DebugMenu::ConfigureSlider(int id, float minValue, float value, float maxValue, int decimalPlaces,
                                bool interactable, FloatAction onValueChangeAction) {
    const DebugElement* element = FindOfKind(id, {DebugElementType::Slider});
    auto* behaviour = element ? dynamic_cast<DebugUISliderBehaviour*>(element->Control.Get()) : nullptr;
    if (!behaviour || !behaviour->slider)
        return false;
    Slider& slider = *behaviour->slider;
    std::vector<Disposable>& listeners = _rowListeners[id];
    listeners.clear();  // the old listeners hear none of the changes below
    slider.SetInteractable(interactable);
    // A slider shown without decimals moves in whole steps, so that its text matches its value.
    slider.SetWholeNumbers(decimalPlaces == 0);
    slider.SetMinValue(minValue);
    slider.SetMaxValue(maxValue);
    // Set after both limits, so that the value is held against the new range and not the previous
    // one.
    slider.SetValueWithoutNotify(value);
    behaviour->SetDecimalPlaces(decimalPlaces);
    behaviour->SetTextForValues(behaviour->minValueText.Get(), minValue);
    behaviour->SetTextForValues(behaviour->maxValueText.Get(), maxValue);
    // The value text shows the value asked for, even where the slider's range moved it.
    behaviour->SetTextForValues(behaviour->valueText.Get(), value);
    if (onValueChangeAction) {
        // The id is captured and handed to the action, so one handler can serve several sliders.
        listeners.push_back(slider.onValueChanged.Subscribe(
            [id, action = std::move(onValueChangeAction)](float changed) { action(id, changed); }));
    }
    // Subscribed even when there is no action, because the value text and the sync flag depend on
    // it.
    listeners.push_back(
        slider.onValueChanged.Subscribe([behaviour](float changed) { behaviour->OnValueChanged(changed); }));
    return true;
}

bool DebugMenu::ConfigureSlider(int id, float value) {
    const DebugElement* element = FindOfKind(id, {DebugElementType::Slider});
    auto* behaviour = element ? dynamic_cast<DebugUISliderBehaviour*>(element->Control.Get()) : nullptr;
    if (!behaviour || !behaviour->slider)
        return false;
    // Unlike the full configuration this notifies the listeners: a changed value runs the action
    // and marks the slider for syncing.
    behaviour->slider->SetValue(value);
    return true;
}

// Keeps a slider and a caller's variable in step when called repeatedly with the variable's
// current value. If the variable is 5 and the user drags to 8, the next call returns 8 for the
// caller to store; the call after that passes 8 and finds both equal. While the user leaves the
// slider alone, the caller's value is written to it. An unknown id returns the value unchanged.
float DebugMenu::SyncSliderValue(int sliderId, float value) {
    const DebugElement* element = FindOfKind(sliderId, {DebugElementType::Slider});
    auto* behaviour = element ? dynamic_cast<DebugUISliderBehaviour*>(element->Control.Get()) : nullptr;
    if (!behaviour || !behaviour->slider)
        return value;
    float result = value;
    if (behaviour->ValueNeedsSyncing())
        result = behaviour->slider->Value();
    else
        behaviour->slider->SetValue(value);
    // Cleared last because SetValue above can itself run OnValueChanged and set the flag. Left
    // set, it would make the next call return the slider's old value in place of the caller's new
    // one.
    behaviour->SetValueNeedsSyncing(false);
    return result;
}

bool DebugMenu::SetSliderInteractable(int id, bool interactable) {
    const DebugElement* element = FindOfKind(id, {DebugElementType::Slider});
    auto* behaviour = element ? dynamic_cast<DebugUISliderBehaviour*>(element->Control.Get()) : nullptr;
    if (!behaviour || !behaviour->slider)
        return false;
    behaviour->slider->SetInteractable(interactable);
    return true;
}

bool DebugMenu::ConfigureLabel(int id, const std::string& labelText, bool raycastTarget, float fontSize,
                               int r, int g, int b, int a) {
    const DebugElement* element = FindOfKind(id, {DebugElementType::Label});
    auto* behaviour = element ? dynamic_cast<DebugUILabelBehaviour*>(element->Control.Get()) : nullptr;
    if (!behaviour || !behaviour->text)
        return false;
    Label& text = *behaviour->text;
    // Longer text is cut to its first MaxStringLength bytes.
    text.SetText(labelText.substr(0, MaxStringLength));
    text.SetFontSize(fontSize);
    // The channels arrive as 0 to 255 and are stored as 0 to 1, so 128 becomes about 0.5.
    text.color = Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
    text.raycastTarget = raycastTarget;
    return true;
}

bool DebugMenu::ConfigureToggle(int id, bool toggled, BoolAction onValueChangeAction) {
    const DebugElement* element = FindOfKind(id, {DebugElementType::Toggle});
    auto* behaviour = element ? dynamic_cast<DebugUIToggleBehaviour*>(element->Control.Get()) : nullptr;
    if (!behaviour || !behaviour->toggle)
        return false;
    std::vector<Disposable>& listeners = _rowListeners[id];
    listeners.clear();
    // Set without notifying, so giving a toggle its starting state doesn't run the action.
    behaviour->toggle->SetIsOnWithoutNotify(toggled);
    if (onValueChangeAction) {
        listeners.push_back(behaviour->toggle->onValueChanged.Subscribe(
            [id, action = std::move(onValueChangeAction)](bool on) { action(id, on); }));
    }
    return true;
}

bool DebugMenu::ConfigureToggle(int id, bool toggled) {
    const DebugElement* element = FindOfKind(id, {DebugElementType::Toggle});
    auto* behaviour = element ? dynamic_cast<DebugUIToggleBehaviour*>(element->Control.Get()) : nullptr;
    if (!behaviour || !behaviour->toggle || !element->Object)
        return false;
    // This form keeps the listeners and notifies them, so a change of state runs the row's action
    // as a click would.
    behaviour->toggle->SetIsOn(toggled);
    return true;
}

bool DebugMenu::SetButtonInteractable(int id, bool interactable) {
    DebugUIButtonBehaviour* behaviour = nullptr;
    // GetButton also accepts root buttons, so this check narrows the method to ordinary ones; for
    // a root button it returns false.
    if (FindOfKind(id, {DebugElementType::Button}))
        behaviour = GetButton(id);
    if (!behaviour || !behaviour->button)
        return false;
    behaviour->button->SetInteractable(interactable);
    return true;
}

DebugUIButtonBehaviour* DebugMenu::GetButton(int id) const {
    const DebugElement* element = FindOfKind(id, {DebugElementType::Button, DebugElementType::RootButton});
    return element ? dynamic_cast<DebugUIButtonBehaviour*>(element->Control.Get()) : nullptr;
}

bool DebugMenu::ConfigurePanelSiblingIndex(int id, int siblingIndex) {
    DebugUIPanelBehaviour* panel = PanelBehaviour(id);
    if (!panel)
        return false;
    panel->GetSceneObject().SetSiblingIndex(siblingIndex);
    return true;
}

// Fades the background image alone, not the rows or the canvas group. Alpha runs from 0 to 1 here,
// unlike the 0 to 255 of ConfigureLabel.
bool DebugMenu::ConfigurePanelAlpha(int id, float alpha) {
    DebugUIPanelBehaviour* panel = PanelBehaviour(id);
    if (!panel || !panel->image)
        return false;
    panel->image->color.a = alpha;
    return true;
}

void DebugMenu::RemoveElement(int id) {
    // A panel leaves its stack while it is still registered, since PopPanel works by id; the
    // element is looked up afterwards.
    if (PanelBehaviour(id))
        PopPanel(id);
    const DebugElement* element = Find(id);
    if (!element)
        return;
    if (SceneObject* object = element->Object.Get(); object && object->Manager())
        object->Manager()->Destroy(*object);
    // The entries go last because the element pointer above leads into _elements.
    _rowListeners.erase(id);
    _elements->erase(id);
}

// Compares creators by address, so null selects the elements that were added without a creator.
// Returns how many ids matched.
int DebugMenu::RemoveAllElementsCreatedBy(const void* createdBy) {
    if (!_elements)
        return 0;
    // RemoveElement erases from _elements, so the ids are collected first and the map is not
    // changed while it is walked.
    std::vector<int> ids;
    for (const auto& [id, element] : *_elements) {
        if (element.CreateBy == createdBy)
            ids.push_back(id);
    }
    // Newest first: a panel's rows go before the panel that holds them.
    std::sort(ids.begin(), ids.end(), std::greater<>());
    // A panel with id 4 and rows 5 and 6 is removed in the order 6, 5, 4.
    for (int id : ids)
        RemoveElement(id);
    return static_cast<int>(ids.size());
}

}  // namespace orvo
