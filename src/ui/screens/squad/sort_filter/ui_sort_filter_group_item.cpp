/*
 * Builds the option toggles of a group from one template and turns their changes into filter or
 * sort events. The initialisers in the header call BeginSetup first, then spawn the toggles, and
 * finish by switching them off without notifying. A toggle's position in _toggles also indexes
 * _filterOptions or _sortDirections, and its change handler captures that position. The select-all
 * toggle and the options drive each other, so updates that only mirror state use
 * SetIsOnWithoutNotify.
 */
#include "ui/screens/squad/sort_filter/ui_sort_filter_group_item.h"

#include "engine/content/content.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/localized_label.h"
#include "engine/ui/widgets/toggle.h"

namespace orvo {

ORVO_REGISTER(UISortFilterGroupItem) {
    type.Field("content", &UISortFilterGroupItem::_content)
        .Field("headerToggle", &UISortFilterGroupItem::_headerToggle)
        .Field("toggleSelectAll", &UISortFilterGroupItem::_toggleSelectAll)
        .Field("title", &UISortFilterGroupItem::_title)
        .Field("sortDirectionLabels", &UISortFilterGroupItem::_sortDirectionLabels);
}

void UISortFilterGroupItem::Awake() {
    if (_toggleSelectAll)
        _selectAllSubscription = _toggleSelectAll->onValueChanged.Subscribe([this](bool on) { OnSelectAllChanged(on); });
}

// Subscriptions go first, because their handlers capture this and must not run while the toggles
// are being destroyed.
void UISortFilterGroupItem::OnDestroy() {
    _selectAllSubscription.Dispose();
    _toggleSubscriptions.Clear();
    for (const Ref<Toggle>& toggle : _toggles) {
        if (toggle)
            Destroy(toggle->GetSceneObject());
    }
    _toggles.clear();
}

// An empty title leaves the label's text as it was. Select-all is shown for filter groups only and
// starts off without notifying, so the reset does not reach OnSelectAllChanged.
void UISortFilterGroupItem::BeginSetup(const LocalizedStringRef& title, bool isFilter) {
    _toggles.clear();
    _filterOptions.clear();
    _sortDirections.clear();
    if (_title && !title.IsEmpty())
        title.ApplyTo(*_title);
    if (_toggleSelectAll) {
        _toggleSelectAll->GetSceneObject().SetActive(isFilter);
        _toggleSelectAll->SetIsOnWithoutNotify(false);
    }
}

// Appends the new toggle to _toggles, so callers take the size minus one as its index. Without
// _content the toggle is parented to this object, and a null text keeps the template's own label.
Toggle& UISortFilterGroupItem::SpawnToggle(const LocalizedStringRef* text) {
    SceneObject* parent = _content ? _content.Get() : &GetSceneObject();
    Ref<SceneObject> object = Content::Main().Instantiate(_headerToggle, parent, GetSceneObject().Manager());
    Toggle* toggle = object->GetComponent<Toggle>();
    if (toggle == nullptr)
        throw std::runtime_error("The option toggle template " + _headerToggle + " has no Toggle.");
    if (text != nullptr)
        if (auto* label = object->GetComponentInChildren<LocalizedLabel>(true))
            text->ApplyTo(*label);
    _toggles.emplace_back(toggle);
    return *toggle;
}

void UISortFilterGroupItem::AddFilterToggle(std::shared_ptr<IFilterOption> option, int, const LocalizedStringRef* text) {
    Toggle& toggle = SpawnToggle(text);
    // The index counts spawned toggles, not the options passed in: if options 0 and 2 have the
    // group's key type and option 1 does not, they get indices 0 and 1, matching _filterOptions.
    const int index = static_cast<int>(_toggles.size()) - 1;
    _filterOptions.push_back(std::move(option));
    _toggleSubscriptions.Add(toggle.onValueChanged.Subscribe([this, index](bool on) { OnFilterToggleChanged(index, on); }));
}

void UISortFilterGroupItem::OnFilterToggleChanged(int index, bool isOn) {
    OnFilterOptionSelectedEvent.Invoke(_filterOptions[static_cast<std::size_t>(index)], index, isOn);
    if (!_toggleSelectAll)
        return;
    if (!isOn) {
        // With notification, clearing select-all here would run OnSelectAllChanged(false) and
        // switch off the other options too.
        if (_toggleSelectAll->IsOn())
            _toggleSelectAll->SetIsOnWithoutNotify(false);
        return;
    }
    bool allOn = true;
    for (const Ref<Toggle>& toggle : _toggles)
        allOn = allOn && toggle && toggle->IsOn();
    if (allOn)
        _toggleSelectAll->SetIsOnWithoutNotify(true);
}

void UISortFilterGroupItem::OnSortToggleChanged(int index, bool isOn) {
    Toggle* toggle = _toggles[static_cast<std::size_t>(index)].Get();
    if (!isOn) {
        toggle->SetIsOnWithoutNotify(true);  // a lit direction stays lit
        return;
    }
    // With two toggles, index 0 gives 1 and index 1 gives 0. The other one is cleared silently,
    // since a notification would enter this method with isOn false and light it again.
    const int other = (index + 1) % TogglesCount();
    if (_toggles[static_cast<std::size_t>(other)])
        _toggles[static_cast<std::size_t>(other)]->SetIsOnWithoutNotify(false);
    OnSortOptionSelectedEvent.Invoke(_groupItemEnumType, _sortDirections[static_cast<std::size_t>(index)]);
}

void UISortFilterGroupItem::OnSelectAllChanged(bool isOn) { SetAllTogglesIsOn(isOn, true); }

void UISortFilterGroupItem::ShowUI(int toggleIndex) { SetToggleIsOn(toggleIndex, true, true); }

void UISortFilterGroupItem::SetToggleIsOn(int index, bool isOn, bool isNotify) {
    if (index < 0 || index >= TogglesCount() || !_toggles[static_cast<std::size_t>(index)])
        return;
    Toggle& toggle = *_toggles[static_cast<std::size_t>(index)];
    if (isNotify)
        toggle.SetIsOn(isOn);
    else
        toggle.SetIsOnWithoutNotify(isOn);
}

bool UISortFilterGroupItem::IsToggleOn(int index) const {
    return index >= 0 && index < TogglesCount() && _toggles[static_cast<std::size_t>(index)] &&
           _toggles[static_cast<std::size_t>(index)]->IsOn();
}

bool UISortFilterGroupItem::IsSelectAllOn() const { return _toggleSelectAll && _toggleSelectAll->IsOn(); }

void UISortFilterGroupItem::SetAllTogglesIsOn(bool isOn, bool isNotify) {
    for (int i = 0; i < TogglesCount(); ++i)
        SetToggleIsOn(i, isOn, isNotify);
}

void UISortFilterGroupItem::SetSelectAllToggleIsOn(bool isOn, bool isNotify) {
    if (!_toggleSelectAll)
        return;
    if (isNotify)
        _toggleSelectAll->SetIsOn(isOn);
    else
        _toggleSelectAll->SetIsOnWithoutNotify(isOn);
}

}  // namespace orvo
