/*
 * Drives one cell of a bench list: it keeps the id and the state flags a list hands over and turns
 * them into the cell's look. Awake connects the button to OnItemClicked, which tells subscribers
 * of OnItemClickedEvent and then gives locked items a hook of their own. The setters write
 * straight to the scene objects, and several write the same icon colour or selection frame, so the
 * last call decides what shows. _isUnlocked has to be right before the name or the interactable
 * state is set, because both read it.
 */
#include "ui/screens/squad/cards/ui_bench_item.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/ui_icon.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/selectable.h"
#include "ui/framework/popup/ui_generic_popup_content.h"
#include "ui/framework/widgets/bars_and_markers.h"
#include "ui/framework/widgets/click_wiring.h"

namespace orvo {

ORVO_REGISTER(UIBenchItem) {
    type.Field("btnItem", &UIBenchItem::_btnItem)
        .Field("uiIcon", &UIBenchItem::_uiIcon)
        .Field("textName", &UIBenchItem::_textNameLocalizeStringEvent)
        .Field("textLockedName", &UIBenchItem::_textLockedNameLocalizeStringEvent)
        .Field("uiBreadcrumb", &UIBenchItem::_uiBreadcrumb)
        .Field("imgRarityColorItems", &UIBenchItem::_imgRarityColorItems)
        .Field("imgRaritySubColorItems", &UIBenchItem::_imgRaritySubColorItems)
        .Field("imgRarityLabelColorItems", &UIBenchItem::_imgRarityLabelColorItems)
        .Field("objSelection", &UIBenchItem::_objSelection)
        .Field("objLockedContent", &UIBenchItem::_objLockedContent)
        .Field("textNew", &UIBenchItem::_textNewLocalizedString);
}

namespace {
void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object)
        object->SetActive(active);
}
// Null both when the reference is unset and when the object carries no Selectable, so callers test
// the result once.
Selectable* ButtonOf(const Ref<SceneObject>& object) { return object ? object->GetComponent<Selectable>() : nullptr; }
/// A locked item's pictures show darkened and without colour.
constexpr Color kDesaturated{0.35f, 0.35f, 0.38f, 1};
}  // namespace

// The popup content exists from construction, so a subclass can fill it without creating it first.
UIBenchItem::UIBenchItem() : _lockedItemPopupContent(std::make_shared<UIGenericPopupContent>()) {}
UIBenchItem::~UIBenchItem() = default;

// A subclass that overrides Awake has to call this one, or presses never reach OnItemClicked.
void UIBenchItem::Awake() {
    if (_btnItem)
        _click = UIClickWiring::Wire(*_btnItem, [this] { OnItemClicked(); });
}

void UIBenchItem::OnDestroy() {
    // The click handler captures this, so it is released before the rest of the teardown.
    _click.Dispose();
    OnItemClickedEvent.Clear();
    LoopScrollItem::OnDestroy();
}

void UIBenchItem::SetData(const IReadMetaGameModel& metaGameModel, const std::string& id, bool isShowLockedContents,
                          bool, const BenchItemData*) {
    // Kept as a pointer, not a copy: the model must outlive the cell's use of it.
    _metaGameModel = &metaGameModel;
    _id = id;
    _isShowLockedContents = isShowLockedContents;
}

void UIBenchItem::SetUISelected() {
    if (_btnItem)
        UiEventSystem::SelectObject(_btnItem.Get());
}

void UIBenchItem::SetSelected(bool isSelected) {
    _isSelected = isSelected;
    SetActive(_objSelection, isSelected);
    // Selecting counts as having noticed the item, so its marker goes; deselecting does not bring
    // it back.
    if (isSelected && _uiBreadcrumb)
        _uiBreadcrumb->HideUI();
}

void UIBenchItem::SetOnClicked(bool isClicked) {
    _isClicked = isClicked;
    // Shares the frame with SetSelected: SetSelected(true) followed by SetOnClicked(false) leaves
    // the frame hidden.
    SetActive(_objSelection, isClicked);
}

void UIBenchItem::SetInteractable(bool isInteractable) {
    _isInteractable = isInteractable;
    if (Selectable* button = ButtonOf(_btnItem))
        button->SetInteractable(isInteractable);
    // A locked item is skipped so that its darkened tint survives. For an unlocked one, call this
    // after SetLockedStatusVisuals, which writes plain white over the grey.
    if (_isUnlocked && _uiIcon)
        _uiIcon->SetIconColor(isInteractable ? Color::White() : Color(0.5f, 0.5f, 0.5f, 1));
}

void UIBenchItem::UpdateItemNameLocalizedString(const LocalizedStringRef& text) {
    const Ref<LocalizedLabel>& label =
        _isUnlocked || _isShowLockedContents ? _textNameLocalizeStringEvent : _textLockedNameLocalizeStringEvent;
    if (label)
        text.ApplyTo(*label);
}

// Works from its argument alone and leaves _isUnlocked untouched.
void UIBenchItem::SetLockedStatusVisuals(bool isLocked) {
    if (_textNameLocalizeStringEvent)
        _textNameLocalizeStringEvent->GetSceneObject().SetActive(!isLocked);
    if (_textLockedNameLocalizeStringEvent)
        _textLockedNameLocalizeStringEvent->GetSceneObject().SetActive(isLocked);
    SetActive(_objLockedContent, isLocked);
    if (_uiIcon)
        _uiIcon->SetIconColor(isLocked ? kDesaturated : Color::White());
}

namespace {
void Tint(const std::vector<Ref<UiImage>>& images, Color color) {
    for (const Ref<UiImage>& image : images) {
        if (image)
            image->color = color;
    }
}
}  // namespace

void UIBenchItem::SetRarityColorItems(Color color) { Tint(_imgRarityColorItems, color); }
void UIBenchItem::SetRaritySubColorItems(Color color) { Tint(_imgRaritySubColorItems, color); }
void UIBenchItem::SetRarityLabelColorItems(Color color) { Tint(_imgRarityLabelColorItems, color); }

void UIBenchItem::SetRarityColorItemsIsDesaturated(bool isDesaturated) {
    // Writes over the tint from SetRarityColorItems, so it belongs after that call; false changes
    // nothing.
    if (isDesaturated)
        Tint(_imgRarityColorItems, kDesaturated);
}

void UIBenchItem::EnableNavigation(bool enable) {
    if (Selectable* button = ButtonOf(_btnItem))
        button->navigation.mode = enable ? NavigationMode::Automatic : NavigationMode::None;
}

void UIBenchItem::OnItemClicked() {
    // An item already marked as clicked swallows further presses, so subscribers are not told
    // twice.
    if (_isClicked)
        return;
    // Subscribers hear about locked items too, and before the locked hook runs.
    OnItemClickedEvent.Invoke(this);
    if (!_isUnlocked)
        OnLockedItemClicked();
}

}  // namespace orvo
