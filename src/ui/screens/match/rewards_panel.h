// "UIRewards": shows what the meta game granted and the player has not seen. Each pending gacha box is
// opened first, one at a time; then each new footballer is revealed on its own; then a summary of every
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
#include "ui/screens/match/rewards_summary_layout.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class Label;
class UiImage;

class UIRewardsScreenPanel : public UIPanel {
public:
    enum class Stage { None, Box, Reveal, Summary };

    UIRewardsScreenPanel();
    void ShowUI() override;
    void HideUI() override;
    std::string GetPanelName() const override { return "UIRewards"; }

    Stage CurrentStage() const { return _stage; }
    /// The box shown now, or the footballer revealed now.
    const std::string& CurrentId() const { return _currentId; }
    const std::vector<Item>& SummaryItems() const { return _summary; }

    void OnOpenBoxClicked();
    void OnClaimRevealClicked();
    void OnSkipClicked();
    void OnConfirmClicked();
    /// Collects the summary shown now, whether or not its items have finished popping in.
    void ConfirmSummary();

    // Authored on the template.
    Ref<SceneObject> _boxStage, _revealStage, _summaryStage;
    Ref<Label> _textBoxName, _textRevealName;
    Ref<SceneObject> _btnOpenBox, _btnClaimReveal, _btnConfirm, _btnSkip;
    /// The summary's item cards, filled in order; the first is the pattern further cards are made from when
    /// there are more rewards than cards, and cards beyond the rewards stay hidden.
    std::vector<Ref<SceneObject>> _summaryCards;
    RewardsSummaryLayoutRule _layoutRule;
    float _itemPopSeconds = 0.25f;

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
    void ShowSummary();
    Task<> PopInItems();
    void FillCard(SceneObject& card, const Item& item);
    Task<> OpenBox();
    Task<> OpenReveal(CharacterConfig config);
    void LayOutCards();
    void RestoreLayout();

    std::optional<std::vector<Item>> _rewardsListToDisplay;
    std::size_t _currentSingleRewardsDisplayIndex = 0;
    std::string _currentId, _currentBoxInstance;
    std::vector<Item> _summary;
    Stage _stage = Stage::None;
    bool _layoutDefaultsTaken = false;
    std::int64_t _stageShownFrame = -1;
    std::vector<Disposable> _wiring;
    Disposable _revealClaim;
    ORVO_TYPE(UIRewardsScreenPanel, UIPanel);
};

/// The summary stage's own object ("UIRewardScreenSummary"): collecting there collects the summary, as its
/// Collect button does.
class UIRewardsSummaryBehaviour : public Behaviour {
public:
    void OnBtnConfirmClicked();
    Ref<UIRewardsScreenPanel> _rewardsScreen;

private:
    ORVO_TYPE(UIRewardsSummaryBehaviour, Behaviour);
};

}  // namespace orvo
