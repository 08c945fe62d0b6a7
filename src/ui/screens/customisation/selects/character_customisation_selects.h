// A footballer's customisation selects in the footballer information screen: the goal celebration he
// performs after scoring (played on his model as it is chosen, locked ones too), his skin (the model swapped
// to it, unlocked ones only) and his boots (listed, all locked: nothing grants boots yet).
#pragma once
#include <set>
#include <string>

#include "engine/core/task.h"
#include "ui/screens/squad/panels/ui_character_customisation_select_panel.h"

namespace orvo {

class UIGoalCelebrationSelectPanel : public UICharacterCustomisationSelectPanel {
public:
    /// Shows the footballer's celebrations and plays the one he has equipped, if any.
    void ShowUIForCharacter(const std::string& targetCharacterID) override;
    /// Stops the celebration and returns the model to idle.
    void HideUI() override;
    /// The player's celebrations but the own-goal one, unlocked first, then Common to Mythic.
    void ProcessCustomisationItemList() override;
    void OnCustomisationItemSelected(UIBenchItem* item) override;
    /// Throws for a locked item.
    void OnCustomisationItemApplied(UICustomisationBenchItem* item) override;
    void OnUpdateSeenCustomisationItems(const std::set<std::string>& ids) override;

    /// Plays the celebration on the model: the footballer's own version of it when he has one.
    void PreviewGoalCelebration(const std::string& goalCelebrationId);

    ORVO_TYPE(UIGoalCelebrationSelectPanel, UICharacterCustomisationSelectPanel);
};

class UICharacterSkinSelectPanel : public UICharacterCustomisationSelectPanel {
public:
    /// The footballer's own skins, unlocked first, then Common to Mythic.
    void ProcessCustomisationItemList() override;
    /// An unlocked skin goes onto the model; a locked one is not previewed.
    void OnCustomisationItemSelected(UIBenchItem* item) override;
    /// Throws for a locked item.
    void OnCustomisationItemApplied(UICustomisationBenchItem* item) override;
    void OnUpdateSeenCustomisationItems(const std::set<std::string>& ids) override;

    /// Starts swapping the model to the skin without waiting; an empty id does nothing. The load's failure
    /// surfaces through the scheduler's report of unobserved failures.
    void SetCharacterSkinToModel(const std::string& characterSkinId);

private:
    Task<> SwapSkin(std::string characterSkinId);

    ORVO_TYPE(UICharacterSkinSelectPanel, UICharacterCustomisationSelectPanel);
};

class UICharacterShoesSelectPanel : public UICharacterCustomisationSelectPanel {
public:
    /// The footballer's boots from the content, Common to Mythic; none are the player's.
    void ProcessCustomisationItemList() override;
    void OnCustomisationItemSelected(UIBenchItem*) override {}
    /// Nothing to equip; throws for a locked item.
    void OnCustomisationItemApplied(UICustomisationBenchItem* item) override;
    void OnUpdateSeenCustomisationItems(const std::set<std::string>&) override {}

    ORVO_TYPE(UICharacterShoesSelectPanel, UICharacterCustomisationSelectPanel);
};

}  // namespace orvo
