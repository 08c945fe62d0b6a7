// The recycled lists of bench items: one selected id kept across refreshes, items seen for the first time
// reported at once, keyboard and gamepad navigation switched on the cells. The customisation lists add
// an Apply step with its equipped marker; the character lists add the footballer they customise.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/routine.h"
#include "ui/framework/lists/loop_scroll_viewer.h"

namespace orvo {

class IDataModel;
class IReadMetaGameModel;
class UIBenchItem;
class UICustomisationBenchItem;
struct UserCharacterData;

/// Bench ids name the same item whatever their letter case.
bool SameBenchId(const std::string& a, const std::string& b);

class UIBaseBenchLoopScrollViewer : public LoopScrollViewer {
public:
    /// Once, by the owning screen, before the list shows. Without a model taps and applies do nothing.
    virtual void Initialize(IDataModel* dataModel);
    /// Replaces the rows: row n shows the n-th id.
    virtual void RefreshList(std::vector<std::string> ids);
    /// The id the list shows as selected (each kind reads it from the model).
    virtual std::string GetCurrentSelectedID() const = 0;
    /// Selects the current id among the cells in use, as if the list had tapped it.
    virtual void RefreshSelectedItem();
    /// Reports the ids collected since the last report.
    void ProcessSeenBenchItems();
    /// Every cell in use deselected; the kept id stays, so a tap on it is still ignored.
    void ResetUIScrollItemSelection();
    void EnableItemsNavigation(bool enabled);
    void ScrollToItem(const UIBenchItem& item);

    /// The bench items of the cells in use, in order.
    std::vector<UIBenchItem*> BenchItemsInUse() const;
    const std::vector<std::string>& ItemIds() const { return _itemIdList; }
    const std::string& SelectedID() const { return _selectedID; }
    bool IsNavigationEnabled() const { return _isNavigationEnabled; }

    Event<UIBenchItem*> OnBenchItemSelectedEvent;
    Event<UIBenchItem*> OnBenchItemClickedEvent;
    Event<const std::set<std::string>&> OnUpdateSeenBenchItemEvent;

    // Authored.
    float _scrollToItemSpeed = 1;
    Ref<SceneObject> _objNoResults;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnScrollItemCreated(SceneObject& cell, int index) override;
    /// Once per cell instance: a tap selects.
    virtual void RegisterScrollItemListeners(UIBenchItem& item);
    /// A tap.
    virtual void OnBenchItemSelected(UIBenchItem* item);
    /// A selection the list makes itself: previews like a tap, never marks an item seen.
    virtual void OnBenchItemClicked(UIBenchItem* item);
    /// The id of a row; empty beyond the list.
    const std::string& RowId(int row) const;
    /// Whether a selection refresh of the cells in use waits for the next frame (grids lay out then).
    bool IsRefreshPending() const { return _pendingRefresh.IsRunning(); }

    IDataModel* _dataModel = nullptr;
    std::vector<std::string> _itemIdList;
    std::string _selectedID;
    std::set<std::string> _seenBenchItemIDs;
    bool _isNavigationEnabled = true;
    CompositeDisposable _cellSubscriptions;

private:
    void Select(UIBenchItem* item, Event<UIBenchItem*>& raised);
    Routine _pendingRefresh;
    ORVO_TYPE(UIBaseBenchLoopScrollViewer, LoopScrollViewer);
};

/// A list whose items carry an Apply button and an equipped marker.
class UICustomisationBenchLoopScrollViewer : public UIBaseBenchLoopScrollViewer {
public:
    /// The items of the cells in use that are customisation items.
    std::vector<UICustomisationBenchItem*> CustomisationItemsInUse() const;

    Event<UICustomisationBenchItem*> OnBenchItemAppliedEvent;

protected:
    void OnDisable() override;
    void RegisterScrollItemListeners(UIBenchItem& item) override;
    /// The item's Apply: the equipped marker moves to it; the owning screen runs the model operation.
    virtual void OnBenchItemApplied(UICustomisationBenchItem* item);

    ORVO_TYPE(UICustomisationBenchLoopScrollViewer, UIBaseBenchLoopScrollViewer);
};

/// A list of one footballer's customisations (goal celebrations, skins).
class UICharacterCustomisationLoopScrollViewer : public UICustomisationBenchLoopScrollViewer {
public:
    const std::string& TargetCharacterID() const { return _targetCharacterID; }
    void SetTargetCharacterID(std::string id) { _targetCharacterID = std::move(id); }
    /// The base selection, then the equipped marker on the cell of what the footballer wears.
    void RefreshSelectedItem() override;

protected:
    /// What the footballer wears of this list's kind.
    virtual const std::string& EquippedIdOf(const UserCharacterData& character) const = 0;
    /// The footballer customised; null when the player has no such footballer.
    const UserCharacterData* TargetCharacter(const IReadMetaGameModel& model) const;

    std::string _targetCharacterID;

    ORVO_TYPE(UICharacterCustomisationLoopScrollViewer, UICustomisationBenchLoopScrollViewer);
};

}  // namespace orvo
