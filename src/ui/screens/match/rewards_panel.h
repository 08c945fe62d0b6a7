// "UIRewards": shows what the meta game granted and the player has not seen. Each pending gacha box is
// opened first, one at a time; then each new footballer is revealed on its own; then the summary of every
// reward pops in item by item. Confirming the summary closes the screen and leaves the list for the home
// screen, whose counters the coins, gems and XP then fly to.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "metagame/model/configs/character_configs.h"
#include "metagame/model/data/meta_records.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class Label;
class UICharacterRevealPanel;
class UIRewardsSummaryBehaviour;

class UIRewardsScreenPanel : public UIPanel {
public:
    enum class Stage { None, Box, Reveal, Summary };

    UIRewardsScreenPanel();
    /// Initialises the summary too.
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    std::string GetPanelName() const override { return "UIRewards"; }

    Stage CurrentStage() const { return _stage; }
    /// The box shown now, or the footballer revealed now.
    const std::string& CurrentId() const { return _currentId; }
    /// What the summary shows, in its order.
    const std::vector<Item>& SummaryItems() const;

    void OnOpenBoxClicked();
    void OnClaimRevealClicked();
    /// The reveal's claim: the footballer shown is viewed, and the next reward follows when this screen
    /// shows again.
    void DisplayNextReward();
    /// False for ids naming emotes or skins; otherwise whether the id is a footballer's.
    bool IsRewardFootballer(const std::string& id) const;
    /// Opens the gacha screen on a box of the footballer's rarity.
    void OpenGachaBoxForCharacter(const CharacterConfig& config);
    /// Collects the summary shown now, whether or not its items have finished popping in.
    void ConfirmSummary();

    // Authored on the template.
    Ref<SceneObject> _boxStage, _revealStage;
    Ref<Label> _textBoxName, _textRevealName;
    Ref<SceneObject> _btnOpenBox, _btnClaimReveal;
    Ref<UIRewardsSummaryBehaviour> _UIRewardsSummary;
    /// The reveal screen showing a footballer for this screen, while it does.
    Ref<UICharacterRevealPanel> _uiCharacterRevealPanel;

    /// The screens that open a box and reveal a footballer; the blackboard entry naming the footballer.
    static constexpr const char* BoxScreen = "UIGachaPanel";
    static constexpr const char* RevealScreen = "UICharacterReveal";
    static constexpr const char* UICharacterRevealKey = "CharacterRevealUnlockedCharacterId";

protected:
    void Awake() override;

private:
    void ShowStage(Stage stage);
    bool TakesPress() const;
    void Continue();
    void DisplaySummary();
    void OnSummaryConfirmed();
    Task<> OpenBox();
    Task<> OpenReveal(CharacterConfig config);
    void ForgetReveal();

    std::optional<std::vector<Item>> _rewardsListToDisplay;
    std::size_t _currentSingleRewardsDisplayIndex = 0;
    std::string _currentId, _currentBoxInstance;
    Stage _stage = Stage::None;
    std::int64_t _stageShownFrame = -1;
    std::vector<Disposable> _wiring;
    Disposable _revealClaim, _summaryConfirm;
    ORVO_TYPE(UIRewardsScreenPanel, UIPanel);
};

}  // namespace orvo
