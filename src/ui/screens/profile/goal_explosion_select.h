// Where the player previews the owned goal explosions and equips one to the active squad: the explosions,
// unlocked first and from Common to Mythic, in a list over the front-end stadium, where the explosion of
// the chosen one loops; Apply equips it.
#pragma once
#include <set>
#include <string>

#include "engine/core/disposable.h"
#include "ui/screens/squad/panels/ui_base_squad_control_panel.h"

namespace orvo {

class IGoalExplosionVisualizer;
class UIBenchItem;
class UICustomisationBenchItem;
class UIGoalExplosionLoopScrollViewer;

class UIGoalExplosionSelectPanel : public UIBaseSquadControlPanel {
public:
    std::string GetPanelName() const override { return "UIGoalExplosionSelect"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    void UpdateUI(const IReadMetaGameModel& model) override;
    /// Closes and opens the squad select.
    void OnCloseButtonClicked() override;
    void OnBtnFilterClicked() override {}
    void UpdateToSelectedSquadIndex(int index) override;
    /// Throws an out-of-range error for an index beyond the two options.
    void OnDropdownValueChanged(int index) override;

    void OnGoalExplosionClicked(UIBenchItem* item);
    /// Throws for a locked goal explosion.
    void OnGoalExplosionApplied(UICustomisationBenchItem* item);
    void OnUpdateSeenGoalExplosions(const std::set<std::string>& ids);

    /// The visualizer the previews play on; the front end's when none is set.
    void SetVisualizer(IGoalExplosionVisualizer* visualizer) { _goalExplosionVisualizer = visualizer; }

    // Authored.
    Ref<UIGoalExplosionLoopScrollViewer> _loopScrollViewer;

protected:
    void OnDestroy() override;

private:
    void ProcessList(const IReadMetaGameModel& model);
    IGoalExplosionVisualizer* Visualizer() const;

    IGoalExplosionVisualizer* _goalExplosionVisualizer = nullptr;
    CompositeDisposable _listEvents;

    ORVO_TYPE(UIGoalExplosionSelectPanel, UIBaseSquadControlPanel);
};

}  // namespace orvo
