// The bench panel beside the squad: its list of footballer cards, a background that clears the selection,
// the drop zone that takes squad cards back to the bench, and the report of footballers newly seen.
#pragma once
#include <set>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class DragDropObject;
class DropZone;
class IDataModel;
class UIBenchItem;
class UIBenchLoopScrollViewer;
class UISquadCard;

class UIBenchDisplay : public Behaviour {
public:
    void Initialize(IDataModel* dataModel);
    void ShowUI();
    void HideUI();
    /// Shows the ids stored under "SortFilterResultsBlackboardKey" (none: an empty bench).
    void ProcessBenchPlayersList();
    void ProcessSeenBenchPlayersList();
    void ResetUICardSelected();
    void UpdateSortCategory() { ResetUICardSelected(); }
    void UpdateCardsSelectableStatus(bool isSquadCardSelected, const std::string& characterIdOut);
    void ResetCardsSelectableStatus();
    void SetFirstSelectable();
    void EnableNavigation(bool enable);
    void OnSquadMemberBeginDrag();
    void OnSquadMemberEndDrag();

    UISquadCard* SquadCardSelected() const;
    bool HasCardSelected() const;
    UIBenchLoopScrollViewer* List() const;
    bool IsDropAreaShown() const;

    Event<UISquadCard*> CardSelectedEvent;
    Event<> CardDeselectedEvent;
    Event<UISquadCard*> CardDroppedEvent;
    Event<UISquadCard*> BenchMemberBeginDragEvent;
    Event<UISquadCard*> BenchMemberEndDragEvent;

    // Authored.
    Ref<DropZone> _dropZone;
    Ref<SceneObject> _btnBg;
    Ref<SceneObject> _btnFilter;
    Ref<SceneObject> _objBenchPlayerContent;
    Ref<UIBenchLoopScrollViewer> _loopScrollViewer;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSquadMemberCardDropped(DragDropObject* dragged);
    void OnCardSelected(UIBenchItem* item);
    void OnUpdateSeenCharacters(const std::set<std::string>& ids);

    IDataModel* _dataModel = nullptr;
    Ref<UISquadCard> _squadCardSelected;
    CompositeDisposable _subscriptions;

    ORVO_TYPE(UIBenchDisplay, Behaviour);
};

}  // namespace orvo
