// The season challenges screen "UISeasonPassChallenges", the season pass's second tab: the season's weekly
// sets of challenges behind a row of week tabs (weeks not yet unlocked greyed out), the shown week's
// challenges with progress, rewards and claim buttons, claim all, and completing the rest of a week for gems.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "metagame/model/data/user_data.h"
#include "ui/framework/lists/input_navigation_loop_scroll_viewer.h"
#include "ui/framework/text/localized_string_ref.h"
#include "ui/framework/toggles/ui_base_toggle_group.h"
#include "ui/framework/toggles/ui_header_toggle.h"
#include "ui/screens/season/challenge_items.h"
#include "ui/screens/season/season_pass_screen_base.h"
#include "ui/screens/season/tab_navigate_listener.h"

namespace orvo {

struct SeasonPassChallengesConfig;
struct SeasonPassChallengesRewardsConfig;

class UISeasonPassChallengesHeaderToggleGroup : public UIBaseToggleGroup {
public:
    /// Tab i is labelled with the template and the week number i + 1.
    void Initialize(IDataModel* dataModel, int numOfTogglesToSpawn) override;
    /// Tabs below `count` take input; throws for a count outside [0, number of tabs].
    void SetInteractableToggles(int count);
    LocalizedStringRef _toggleLocString;
    ORVO_TYPE(UISeasonPassChallengesHeaderToggleGroup, UIBaseToggleGroup);
};

class UISeasonPassChallengeSetToggle : public UIHeaderToggle {
public:
    void SetToggleInteractable(bool interactable) override;
    Ref<SceneObject> _disabledStateObject;
    ORVO_TYPE(UISeasonPassChallengeSetToggle, UIHeaderToggle);
};

class UISeasonPassChallengeItemScrollViewer : public InputNavigationLoopScrollViewer {
public:
    void Initialize(IDataModel* dataModel, std::vector<ChallengeData> challenges);
    /// Takes a new list: the same count redraws the cells, another refills them.
    void SetChallenges(std::vector<ChallengeData> challenges);
    void ProvideData(Transform& cell, int index) override;
    int GetListDataCount() const override { return static_cast<int>(_challengeDataList.size()); }
    const std::vector<ChallengeData>& Challenges() const { return _challengeDataList; }

private:
    IDataModel* _dataModel = nullptr;
    std::vector<ChallengeData> _challengeDataList;
    ORVO_TYPE(UISeasonPassChallengeItemScrollViewer, InputNavigationLoopScrollViewer);
};

class UISeasonPassChallengeItemWithButton : public UIChallengeItemWithButton {
public:
    void SetData(IDataModel* dataModel, const ChallengeData& challenge, ContentRarity rarity, int index) override;
    void SetRewardsPreview(const SeasonPassChallengesRewardsConfig& config);
    bool IsChallengeAlreadyClaimed() const;
    void OnBtnGoClicked() override;
    void OnBtnClaimClicked() override;
    Ref<SceneObject> _alreadyClaimedObj;
    ORVO_TYPE(UISeasonPassChallengeItemWithButton, UIChallengeItemWithButton);
};

class UISeasonPassChallengesPanel : public UIBaseSeasonPassScreenPanel {
public:
    std::string GetPanelName() const override { return "UISeasonPassChallenges"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    void UpdateUI(const IReadMetaGameModel& model) override;
    void SetupChallengeSetToggles();
    void OnChallengeSetToggleValueChanged(int toggleIndex, bool toggleValue);
    void OnTabNavigate(float value);
    void OnClaimAllBtnClicked() override;
    void OnAutoCompleteChallengesBtnClicked();
    void UpdateAutoCompleteButton();
    void UpdateClaimAllButton(const std::vector<ChallengeData>& shown);
    /// The shown week's challenges: unclaimed first, then most advanced, then lowest rarity; stable.
    std::vector<ChallengeData> GetSortedList(const IReadMetaGameModel& model,
                                             const std::vector<ChallengeData>& seasonChallenges) const;
    bool IsChallengeAlreadyClaimed(const IReadMetaGameModel& model, const ChallengeData& challenge) const;
    int CurrentTab() const { return _currentTab; }
    int TabsAmount() const { return _tabsAmount; }
    UISeasonPassChallengeItemScrollViewer* List() const { return _loopScrollViewer.Get(); }

    // Authored on the template.
    Ref<UISeasonPassChallengeItemScrollViewer> _loopScrollViewer;
    Ref<UISeasonPassChallengesHeaderToggleGroup> _challengeSetToggleGroup;
    Ref<SceneObject> _autoCompleteChallengesBtn;
    Ref<Label> _autoCompleteCostText;
    Ref<LocalizedLabel> _autoCompleteCostStrEvent;
    Color _defaultCostColor = Color::White(), _insufficientCostColor = Color::White();
    /// Shown in place of the list while the shown week has no challenges (a week still to come).
    Ref<SceneObject> _objEmptyWeek;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<ChallengeData> WeekSlice(const std::vector<ChallengeData>& seasonal) const;
    std::vector<ChallengeData> ShownWeek(const IReadMetaGameModel& model) const;
    void ShowWeek();
    void ShowChallenges(const std::vector<ChallengeData>& shown);

    std::shared_ptr<SeasonPassChallengesConfig> _seasonChallengesConfig;
    int _tabsAmount = 0;
    int _currentTab = 0;
    Disposable _autoCompleteClick, _weekTabs;
    TabNavigateListener _tabInput;
    ORVO_TYPE(UISeasonPassChallengesPanel, UIBaseSeasonPassScreenPanel);
};

}  // namespace orvo
