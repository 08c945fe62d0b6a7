// The squad screen's bench list of footballer cards: it fills each recycled cell with the footballer at
// that index, greys out footballers of the shown squad and those that could not replace a selected squad
// card, and reports in batches which footballers the player has now seen on the bench.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "ui/framework/lists/loop_scroll_viewer.h"

namespace orvo {

class IDataModel;
class UIBenchItem;
class UISquadCard;

class UIBenchLoopScrollViewer : public LoopScrollViewer {
public:
    void Initialize(IDataModel* dataModel);
    /// Shows these footballers, in order.
    void SetIds(std::vector<std::string> ids);
    const std::vector<std::string>& Ids() const { return _ids; }
    void ProvideData(Transform& cell, int index) override;

    void OnBenchItemSelected(UIBenchItem* item);
    std::string GetCurrentSelectedID() const { return _selectedCharacterId; }
    void UpdateBenchCategory(bool isSquadCardSelected, const std::string& characterIdOut);
    /// Deselects every shown card.
    void DeselectAll();
    /// Reports the footballers seen since the last report, if any.
    void FlushSeenItems();
    std::vector<UISquadCard*> VisibleCards() const;

    Event<UIBenchItem*> ItemSelectedEvent;
    Event<const std::set<std::string>&> UpdateSeenCharactersEvent;
    Event<UISquadCard*> BeginDragEvent;
    Event<UISquadCard*> EndDragEvent;

protected:
    void OnDisable() override;
    void OnDestroy() override;
    void OnScrollItemCreated(SceneObject& cell, int index) override;

private:
    IDataModel* _dataModel = nullptr;
    std::vector<std::string> _ids;
    bool _isSquadCardSelected = false;
    std::string _selectedCharacterId;
    std::string _characterIdOut;
    std::set<std::string> _seenIds;
    CompositeDisposable _cellSubscriptions;

    ORVO_TYPE(UIBenchLoopScrollViewer, LoopScrollViewer);
};

}  // namespace orvo
