/*
 * Carries the player's edits from the option groups into a payload and, on confirm or reset, hands
 * the handler's list to whoever opened the panel. A derived panel builds the groups in its setup
 * hooks and supplies the handler and payload, which are not created here. Tabs switch pages
 * through their toggles' change events, whether clicked or stepped through by navigation. Button
 * and tab wiring lasts from Awake to OnDestroy, while result listeners last only until the panel
 * hides.
 */
#include "ui/screens/squad/sort_filter/ui_base_sort_filter_panel.h"

#include <stdexcept>

#include "engine/content/content.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widgets/toggle.h"
#include "foundation/blackboard/blackboard.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/framework/widgets/click_wiring.h"
#include "ui/screens/squad/sort_filter/ui_sort_filter_group_item.h"

namespace orvo {

ORVO_REGISTER(UIBaseSortFilterPanel) {
    type.Field("filterContentHolder", &UIBaseSortFilterPanel::_filterContentHolder)
        .Field("sortContentHolder", &UIBaseSortFilterPanel::_sortContentHolder)
        .Field("btnConfirm", &UIBaseSortFilterPanel::_btnConfirm)
        .Field("btnReset", &UIBaseSortFilterPanel::_btnReset)
        .Field("tabs", &UIBaseSortFilterPanel::_tabs)
        .Field("categoryPanels", &UIBaseSortFilterPanel::_categoryPanels)
        .Field("sortFilterGroupItem", &UIBaseSortFilterPanel::_sortFilterGroupItem);
}

// Buttons and tabs that were not authored are skipped, so a panel may leave some out.
void UIBaseSortFilterPanel::Awake() {
    UIPanel::Awake();
    if (_btnConfirm)
        _wiring.Add(UIClickWiring::Wire(*_btnConfirm, [this] { OnBtnConfirmClicked(); }));
    if (_btnReset)
        _wiring.Add(UIClickWiring::Wire(*_btnReset, [this] { OnBtnResetClicked(); }));
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        // The index is captured by value, since each callback must keep its own tab's position
        // after the loop moves on.
        if (_tabs[i])
            _wiring.Add(_tabs[i]->onValueChanged.Subscribe([this, i](bool on) { OnTabChanged(static_cast<int>(i), on); }));
    }
}

// The callbacks capture this, so they are released before the base class tears down.
void UIBaseSortFilterPanel::OnDestroy() {
    _wiring.Clear();
    _groupWiring.Clear();
    UIPanel::OnDestroy();
}

void UIBaseSortFilterPanel::Initialize(IDataModel* dataModel) {
    UIPanel::Initialize(dataModel);
    SetupFilterOptions();
    SetupSortOptions();
}

// Instantiates one group under the category's holder, or under the panel itself when no holder is
// set, and returns it for the derived panel to fill. Only the event matching the category is
// subscribed, and the callbacks reach the virtual handlers, so overrides receive them.
UISortFilterGroupItem& UIBaseSortFilterPanel::SetupSortFilterGroupItem(SortFilterCategory category) {
    const Ref<SceneObject>& holder = category == SortFilterCategory::Filter ? _filterContentHolder : _sortContentHolder;
    Ref<SceneObject> object =
        Content::Main().Instantiate(_sortFilterGroupItem, holder ? holder.Get() : &GetSceneObject(), GetSceneObject().Manager());
    auto* group = object->GetComponent<UISortFilterGroupItem>();
    if (group == nullptr)
        throw std::runtime_error("The group template " + _sortFilterGroupItem + " has no UISortFilterGroupItem.");
    if (category == SortFilterCategory::Filter) {
        _groupWiring.Add(group->OnFilterOptionSelectedEvent.Subscribe(
            [this](std::shared_ptr<IFilterOption> option, int index, bool on) { OnFilterToggleValueChanged(option, index, on); }));
    } else {
        _groupWiring.Add(group->OnSortOptionSelectedEvent.Subscribe(
            [this](std::any key, SortDirection direction) { OnSortOptionSelectedEvent(key, direction); }));
    }
    return *group;
}

void UIBaseSortFilterPanel::ShowUI() {
    UIPanel::ShowUI();
    // Sets the page directly as well, because SelectTab returns without doing anything when the
    // first tab is missing.
    ShowPage(SortFilterCategory::Filter);
    SelectTab(0);
}

// Clearing the event means a listener has to subscribe again for each showing.
void UIBaseSortFilterPanel::HideUI() {
    UIPanel::HideUI();
    OnSortFilterOptionsUpdatedEvent.Clear();
}

// A panel's position must equal its category's number: Sort is 1, so entry 1 is activated and the
// others are deactivated.
void UIBaseSortFilterPanel::ShowPage(SortFilterCategory category) {
    for (std::size_t i = 0; i < _categoryPanels.size(); ++i) {
        if (_categoryPanels[i])
            _categoryPanels[i]->SetActive(static_cast<int>(i) == static_cast<int>(category));
    }
}

void UIBaseSortFilterPanel::SelectTab(int index) {
    if (index < 0 || index >= static_cast<int>(_tabs.size()) || !_tabs[static_cast<std::size_t>(index)])
        return;
    for (std::size_t i = 0; i < _tabs.size(); ++i) {
        // Switched off silently, because a notification would run OnTabChanged with the old tab's
        // index and overwrite the current one.
        if (_tabs[i] && static_cast<int>(i) != index)
            _tabs[i]->SetIsOnWithoutNotify(false);
    }
    Toggle& tab = *_tabs[static_cast<std::size_t>(index)];
    if (tab.IsOn())
        OnTabChanged(index, true);  // shown again: the page follows the lit tab
    else
        tab.SetIsOn(true);
}

// Index 1 leads to the sort page and any other index to the filter page.
void UIBaseSortFilterPanel::OnTabChanged(int index, bool isOn) {
    _toggleGroupIndex = index;
    if (isOn)
        ShowPage(index == 1 ? SortFilterCategory::Sort : SortFilterCategory::Filter);
}

// Only the sign counts, so 0.2 and 1 both move one tab. There is no wrapping: with two tabs, a
// positive value at index 1 does nothing.
void UIBaseSortFilterPanel::OnTabNavigate(float value) {
    if (value == 0)
        return;
    // The tab count is cast to int before 1 is subtracted. With no tabs that gives -1 and no step,
    // where the unsigned size would wrap to a huge number.
    if (value < 0 && _toggleGroupIndex > 0)
        SelectTab(_toggleGroupIndex - 1);
    else if (value > 0 && _toggleGroupIndex < static_cast<int>(_tabs.size()) - 1)
        SelectTab(_toggleGroupIndex + 1);
}

// Changes only the payload; the list stays as it was until confirm. Without a payload the toggle
// is ignored.
void UIBaseSortFilterPanel::OnFilterToggleValueChanged(const std::shared_ptr<IFilterOption>& option, int, bool isOn) {
    if (!_sortFilterPayload)
        return;
    if (isOn)
        _sortFilterPayload->AddFilterOption(option);
    else
        _sortFilterPayload->RemoveFilterOption(option);
}

// The order matters: listeners find the result already stored when the event is raised, and they
// are told before closing, since hiding drops them. The qualified call runs the base close even if
// a derived panel overrides it.
void UIBaseSortFilterPanel::PublishAndClose(std::vector<std::string> result) {
    UIManager::Instance()->GetBlackboard().SetValue(SortFilterResultsBlackboardKey, std::move(result));
    OnSortFilterOptionsUpdatedEvent.Invoke();
    UIPanel::OnCloseButtonClicked();
}

void UIBaseSortFilterPanel::OnBtnConfirmClicked() {
    if (!_sortFilterHandler)
        throw std::runtime_error("SortFilterHandler is null!");
    if (!_sortFilterPayload)
        throw std::runtime_error("SortFilterPayload is null!");
    // The list is computed before anything is published, so an exception from the handler leaves
    // the blackboard untouched and the panel open.
    PublishAndClose(_sortFilterHandler->ApplyFilterSort(*_sortFilterPayload));
}

// Needs the handler but not the payload, as the default order does not depend on the choice being
// edited.
void UIBaseSortFilterPanel::OnBtnResetClicked() { PublishAndClose(_sortFilterHandler->ApplyDefaultFilterSort()); }

}  // namespace orvo
