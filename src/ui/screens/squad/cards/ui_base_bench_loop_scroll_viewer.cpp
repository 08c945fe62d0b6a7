/*
 * Keeps one selected bench item over a recycled list of cells. RefreshList stores the ids,
 * refreshes the cells and then selects the model's current id. A tap arrives in
 * OnBenchItemSelected and a choice made by the list in OnBenchItemClicked; both end in Select,
 * which moves the marker and raises that path's event. Initialize has to come first, as both paths
 * ignore everything without a data model. Work on items reaches just the cells in use, so rows
 * scrolled out of view are not touched.
 */
#include "ui/screens/squad/cards/ui_base_bench_loop_scroll_viewer.h"

#include <algorithm>
#include <cctype>

#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "metagame/client/data_model/data_model.h"
#include "ui/screens/squad/cards/ui_customisation_bench_item.h"

namespace orvo {

ORVO_REGISTER(UIBaseBenchLoopScrollViewer) {
    type.Field("scrollToItemSpeed", &UIBaseBenchLoopScrollViewer::_scrollToItemSpeed)
        .Field("objNoResults", &UIBaseBenchLoopScrollViewer::_objNoResults);
}
ORVO_REGISTER(UICustomisationBenchLoopScrollViewer) {}
ORVO_REGISTER(UICharacterCustomisationLoopScrollViewer) {}

// "Skin_A" and "skin_a" match. Sizes are compared first because std::equal reads as many
// characters from b as a has.
bool SameBenchId(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // std::tolower is undefined for negative values, which a plain char can hold, hence
               // the casts.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void UIBaseBenchLoopScrollViewer::Initialize(IDataModel* dataModel) {
    _dataModel = dataModel;
    _seenBenchItemIDs.clear();
    if (list == nullptr && !_loopScrollRect)
        return;  // a list served in code sets its list before use
    // The list can still be null here when just the scroll rect is set, so Init has to run before
    // it is used.
    Init();
    list->RefillCells();
}

void UIBaseBenchLoopScrollViewer::OnEnable() {
    // Forgetting the id lets the item chosen last time be selected again and raise its event,
    // instead of being ignored as already selected.
    _selectedID.clear();
    _isNavigationEnabled = true;
    // A grid lays its cells out one frame after it is shown: the cells in use are filled again then.
    if (_loopScrollRect && _loopScrollRect->contentConstraintCount > 1 && !_pendingRefresh.IsRunning()) {
        // The viewer is passed as a parameter, not captured: a coroutine's frame keeps its
        // parameters, while captures would die with this temporary lambda at the first wait.
        _pendingRefresh = StartRoutine([](UIBaseBenchLoopScrollViewer* self) -> Task<> {
            co_await Scheduler::NextFrame();
            if (self->list != nullptr)
                self->list->RefreshCells();
        }(this));
    }
}

void UIBaseBenchLoopScrollViewer::OnDisable() {
    // Stopped so that the waiting refresh does not touch the cells of a hidden list.
    _pendingRefresh.Stop();
    ProcessSeenBenchItems();
}

void UIBaseBenchLoopScrollViewer::OnDestroy() {
    _pendingRefresh.Stop();
    _cellSubscriptions.Clear();
    OnBenchItemSelectedEvent.Clear();
    OnBenchItemClickedEvent.Clear();
    OnUpdateSeenBenchItemEvent.Clear();
    LoopScrollViewer::OnDestroy();
}

// The ids go in before the refresh, so RowId already answers with the new rows while cells are
// filled. Selection comes after it, because it searches the cells in use.
void UIBaseBenchLoopScrollViewer::RefreshList(std::vector<std::string> ids) {
    _itemIdList = std::move(ids);
    SetLoopScrollRectTotalCountAndRefresh(static_cast<int>(_itemIdList.size()));
    RefreshSelectedItem();
    if (_objNoResults)
        _objNoResults->SetActive(list == nullptr || list->TotalCount() == 0);
}

const std::string& UIBaseBenchLoopScrollViewer::RowId(int row) const {
    // A reference is returned, so the empty answer needs a string that outlives the call. Row 3 of
    // a 3-row list gets it, as does -1.
    static const std::string none;
    return row >= 0 && row < static_cast<int>(_itemIdList.size()) ? _itemIdList[static_cast<std::size_t>(row)] : none;
}

void UIBaseBenchLoopScrollViewer::OnScrollItemCreated(SceneObject& cell, int index) {
    LoopScrollViewer::OnScrollItemCreated(cell, index);
    auto* item = cell.GetComponent<UIBenchItem>();
    if (item == nullptr)
        return;
    // EnableItemsNavigation reaches just the cells in use, so a cell created later has to pick up
    // the switched-off state here.
    if (!_isNavigationEnabled)
        item->EnableNavigation(false);
    RegisterScrollItemListeners(*item);
}

void UIBaseBenchLoopScrollViewer::RegisterScrollItemListeners(UIBenchItem& item) {
    // Mind the names: the item's clicked event leads to OnBenchItemSelected, the tap path, not to
    // OnBenchItemClicked.
    _cellSubscriptions.Add(item.OnItemClickedEvent.Subscribe([this](UIBenchItem* tapped) { OnBenchItemSelected(tapped); }));
}

std::vector<UIBenchItem*> UIBaseBenchLoopScrollViewer::BenchItemsInUse() const {
    std::vector<UIBenchItem*> items;
    for (const Ref<SceneObject>& cell : _inUseScrollItems) {
        if (cell)
            if (auto* item = cell->GetComponent<UIBenchItem>())
                items.push_back(item);
    }
    return items;
}

// An empty id means nothing to select. The search ends at the first matching cell, even when that
// one is selected already; an id whose row has no cell in use selects nothing.
void UIBaseBenchLoopScrollViewer::RefreshSelectedItem() {
    const std::string id = GetCurrentSelectedID();
    if (id.empty())
        return;
    for (UIBenchItem* item : BenchItemsInUse()) {
        if (!SameBenchId(item->Id(), id))
            continue;
        if (!item->IsSelected())
            OnBenchItemClicked(item);
        return;
    }
}

void UIBaseBenchLoopScrollViewer::Select(UIBenchItem* item, Event<UIBenchItem*>& raised) {
    // Kept first: an item that applies itself on selection reads the new choice.
    const std::string id = item->Id();
    _selectedID = id;
    for (UIBenchItem* other : BenchItemsInUse()) {
        if (other != item)
            other->SetSelected(false);
    }
    item->SetSelected(true);
    // Raised last, so listeners find the kept id and all markers already moved.
    raised.Invoke(item);
}

void UIBaseBenchLoopScrollViewer::OnBenchItemSelected(UIBenchItem* item) {
    if (_dataModel == nullptr || item == nullptr || item->Id() == _selectedID)
        return;
    // Locked items are not reported. The report goes out before Select, so its listeners still see
    // the previous SelectedID.
    if (item->IsUnlocked() && !item->IsSeenInBench() && _seenBenchItemIDs.insert(item->Id()).second)
        ProcessSeenBenchItems();
    Select(item, OnBenchItemSelectedEvent);
}

void UIBaseBenchLoopScrollViewer::OnBenchItemClicked(UIBenchItem* item) {
    if (_dataModel == nullptr || item == nullptr || item->Id() == _selectedID)
        return;
    Select(item, OnBenchItemClickedEvent);
}

void UIBaseBenchLoopScrollViewer::ProcessSeenBenchItems() {
    if (_seenBenchItemIDs.empty())
        return;
    // Emptied before the event is raised: a listener that leads back here, for example by hiding
    // the list, finds nothing left to report twice. Without listeners the batch is dropped.
    const std::set<std::string> batch = std::exchange(_seenBenchItemIDs, {});
    if (OnUpdateSeenBenchItemEvent.ListenerCount() > 0)
        OnUpdateSeenBenchItemEvent.Invoke(batch);
}

void UIBaseBenchLoopScrollViewer::ResetUIScrollItemSelection() {
    for (UIBenchItem* item : BenchItemsInUse())
        item->SetSelected(false);
}

void UIBaseBenchLoopScrollViewer::EnableItemsNavigation(bool enabled) {
    _isNavigationEnabled = enabled;
    for (UIBenchItem* item : BenchItemsInUse())
        item->EnableNavigation(enabled);
}

void UIBaseBenchLoopScrollViewer::ScrollToItem(const UIBenchItem& item) {
    // Speed 1 gives a time of 0.25 and speed 2 gives 0.125. The floor of 0.01 avoids dividing by
    // zero and caps the time at 25. An item with a negative index is left alone.
    if (list != nullptr && item.CellIndex() >= 0)
        list->ScrollToCellWithinTime(item.CellIndex(), 0.25f / std::max(_scrollToItemSpeed, 0.01f));
}

std::vector<UICustomisationBenchItem*> UICustomisationBenchLoopScrollViewer::CustomisationItemsInUse() const {
    std::vector<UICustomisationBenchItem*> items;
    for (UIBenchItem* item : BenchItemsInUse())
        if (auto* customisation = dynamic_cast<UICustomisationBenchItem*>(item))
            items.push_back(customisation);
    return items;
}

void UICustomisationBenchLoopScrollViewer::OnDisable() {
    // The base runs first, so seen items are reported while the selected id is still kept.
    UIBaseBenchLoopScrollViewer::OnDisable();
    _selectedID.clear();
}

void UICustomisationBenchLoopScrollViewer::RegisterScrollItemListeners(UIBenchItem& item) {
    UIBaseBenchLoopScrollViewer::RegisterScrollItemListeners(item);
    if (auto* customisation = dynamic_cast<UICustomisationBenchItem*>(&item))
        _cellSubscriptions.Add(customisation->OnApplyClickedEvent.Subscribe(
            [this](UICustomisationBenchItem* applied) { OnBenchItemApplied(applied); }));
}

// Equips this item and unequips the others in use before the event, so listeners see the marker in
// place. The selected id does not change.
void UICustomisationBenchLoopScrollViewer::OnBenchItemApplied(UICustomisationBenchItem* item) {
    if (_dataModel == nullptr || item == nullptr)
        return;
    for (UICustomisationBenchItem* other : CustomisationItemsInUse())
        other->SetEquipped(other == item);
    OnBenchItemAppliedEvent.Invoke(item);
}

// The result points into the model passed in, so the caller has to hold that model while using it.
const UserCharacterData* UICharacterCustomisationLoopScrollViewer::TargetCharacter(const IReadMetaGameModel& model) const {
    for (const UserCharacterData& character : model.GetUserData().CharactersData)
        if (SameBenchId(character.Id, _targetCharacterID))
            return &character;
    return nullptr;
}

void UICharacterCustomisationLoopScrollViewer::RefreshSelectedItem() {
    UIBaseBenchLoopScrollViewer::RefreshSelectedItem();
    if (_dataModel == nullptr)
        return;
    // Kept in a local because the character and its equipped id below are read out of this
    // snapshot.
    MetaModelSnapshot model = _dataModel->Current();
    const UserCharacterData* character = TargetCharacter(*model);
    if (character == nullptr)
        return;
    // Each list marks what the footballer wears of its own kind: a skin list its skin, not its celebration.
    const std::string& equipped = EquippedIdOf(*character);
    if (equipped == _selectedID)
        return;
    // This adds the marker to the first matching cell and clears no other; taking it off the rest
    // is done in OnBenchItemApplied.
    for (UICustomisationBenchItem* item : CustomisationItemsInUse()) {
        if (SameBenchId(item->Id(), equipped)) {
            item->SetEquipped(true);
            return;
        }
    }
}

}  // namespace orvo
