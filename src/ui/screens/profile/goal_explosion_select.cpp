/*
 * Plays goal explosions as the player moves through a list and equips the applied one to the
 * active squad. Initialize connects the list's events to the handlers here. ShowUI has the base
 * class deliver the model, which fills the list through UpdateUI and ProcessList, then plays the
 * explosion the squad already has. Previews go through a visualizer looked up at each use, while
 * equipping and seen marks go through the data model's operations. HideUI clears the list's
 * selection and ends the preview.
 */
#include "ui/screens/profile/goal_explosion_select.h"


#include <stdexcept>
#include <vector>

#include "engine/scene/scene_object.h"
#include "metagame/client/data_model/data_model.h"
#include "metagame/model/data/user_data.h"
#include "ui/framework/manager/ui_manager.h"
#include "ui/screens/customisation/goal_explosion/goal_explosion_visualizer.h"
#include "ui/screens/customisation/lists/customisation_lists.h"
#include "ui/screens/squad/cards/ui_customisation_bench_item.h"

namespace orvo {

ORVO_REGISTER(UIGoalExplosionSelectPanel) {
    type.Field("loopScrollViewer", &UIGoalExplosionSelectPanel::_loopScrollViewer);
}

IGoalExplosionVisualizer* UIGoalExplosionSelectPanel::Visualizer() const {
    // Looked up afresh each time, so callers must accept null: without a visualizer the preview is
    // skipped and the rest of the panel still works.
    IGoalExplosionVisualizer* visualizer =
        _goalExplosionVisualizer != nullptr ? _goalExplosionVisualizer : IGoalExplosionVisualizer::Current();
    // Every front end reads the records of the session's model, whichever head set the stadium up.
    if (visualizer != nullptr && m_DataModel != nullptr)
        visualizer->Initialize(m_DataModel);
    return visualizer;
}

void UIGoalExplosionSelectPanel::Initialize(IDataModel* dataModel) {
    UIBaseSquadControlPanel::Initialize(dataModel);
    // The two customisation screens other than this one.
    _dropdownOptionMap = {CustomizationDropdownOptions::Team, CustomizationDropdownOptions::Pitch};
    if (UIGoalExplosionLoopScrollViewer* list = _loopScrollViewer.Get()) {
        // A tap and a selection the list restores itself both preview.
        _listEvents.Add(list->OnBenchItemSelectedEvent.Subscribe([this](UIBenchItem* item) { OnGoalExplosionClicked(item); }));
        _listEvents.Add(list->OnBenchItemClickedEvent.Subscribe([this](UIBenchItem* item) { OnGoalExplosionClicked(item); }));
        _listEvents.Add(list->OnBenchItemAppliedEvent.Subscribe(
            [this](UICustomisationBenchItem* item) { OnGoalExplosionApplied(item); }));
        _listEvents.Add(list->OnUpdateSeenBenchItemEvent.Subscribe(
            [this](const std::set<std::string>& ids) { OnUpdateSeenGoalExplosions(ids); }));
        // Runs after the subscriptions, so that anything the list raises while it initializes
        // already reaches the handlers.
        list->Initialize(dataModel);
    }
}

void UIGoalExplosionSelectPanel::OnDestroy() {
    // The handlers capture this panel as a raw pointer, so they are dropped before the base class
    // tears down.
    _listEvents.Clear();
    UIBaseSquadControlPanel::OnDestroy();
}

void UIGoalExplosionSelectPanel::ShowUI() {
    UIBaseSquadControlPanel::ShowUI();  // delivers the model, which builds the list
    SelectCustomizationTab(static_cast<int>(CustomizationDropdownOptions::GoalExplosion));
    if (m_DataModel == nullptr)
        return;
    // The snapshot stays in a local because the squad pointer refers into it.
    MetaModelSnapshot model = m_DataModel->Current();
    if (const SquadData* squad = ActiveSquad(*model))
        if (IGoalExplosionVisualizer* visualizer = Visualizer())
            visualizer->TriggerGoalExplosion(squad->GoalExplosionId);
}

void UIGoalExplosionSelectPanel::HideUI() {
    UIBaseSquadControlPanel::HideUI();
    if (_loopScrollViewer)
        _loopScrollViewer->ResetUIScrollItemSelection();
    if (IGoalExplosionVisualizer* visualizer = Visualizer())
        visualizer->HideGoalExplosion();
}

void UIGoalExplosionSelectPanel::UpdateUI(const IReadMetaGameModel& model) {
    UIBaseSquadControlPanel::UpdateUI(model);
    ProcessList(model);
}

void UIGoalExplosionSelectPanel::ProcessList(const IReadMetaGameModel& model) {
    if (!_loopScrollViewer)
        return;
    // Runs on each model update, so the focus goes back to the first visible cell each time, not
    // just when the panel opens.
    _loopScrollViewer->RefreshList(OrderedCustomisationIds(model, CustomisationKind::GoalExplosion));
    // With no cell to show, or a cell without a bench item, the focus is left as it is.
    if (SceneObject* first = _loopScrollViewer->GetVisibleScrollCell(0))
        if (auto* item = first->GetComponent<UIBenchItem>())
            item->SetUISelected();
}

void UIGoalExplosionSelectPanel::OnCloseButtonClicked() {
    UIPanel::OnCloseButtonClicked();
    if (UIManager* manager = UIManager::Instance().Get())
        manager->OpenUIPanel("UISquadSelect", false);
}

void UIGoalExplosionSelectPanel::OnDropdownValueChanged(int index) { OpenDropdownOption(index); }

void UIGoalExplosionSelectPanel::UpdateToSelectedSquadIndex(int index) {
    UIBaseSquadControlPanel::UpdateToSelectedSquadIndex(index);
    if (_loopScrollViewer)
        _loopScrollViewer->ProcessSeenBenchItems();
}

void UIGoalExplosionSelectPanel::OnGoalExplosionClicked(UIBenchItem* item) {
    if (item == nullptr)
        return;
    if (IGoalExplosionVisualizer* visualizer = Visualizer())
        visualizer->TriggerGoalExplosion(item->Id());  // locked ones preview too
}

void UIGoalExplosionSelectPanel::OnGoalExplosionApplied(UICustomisationBenchItem* item) {
    if (item == nullptr || m_DataModel == nullptr)
        return;
    // Checked before anything is written, so a locked item changes neither the seen marks nor the
    // squad.
    if (!item->IsUnlocked())
        throw std::logic_error("Tried to apply a locked goal explosion. This shouldn't happen!");
    if (_loopScrollViewer)
        _loopScrollViewer->ProcessSeenBenchItems();
    // The index is read at the moment of applying, so the explosion goes to the squad active now,
    // not the one active when the panel opened.
    const int squad = m_DataModel->Current()->GetUserData().SquadData.ActiveSquadIndex;
    m_DataModel->Ops().EquipGoalExplosionToSquad(squad, item->Id());
}

void UIGoalExplosionSelectPanel::OnUpdateSeenGoalExplosions(const std::set<std::string>& ids) {
    // The set has no duplicates, so each id is passed on once, in sorted order.
    if (m_DataModel != nullptr)
        m_DataModel->Ops().UpdateSeenGoalExplosionsInBench(std::vector<std::string>(ids.begin(), ids.end()));
}

}  // namespace orvo
