// The daily challenges screen "UIDailyChallenges": the player's daily challenges, most advanced first, with
// claim one or all, the count against the maximum, and while the list is short the countdown to the next
// refresh. A claimed challenge leaves the list; the model deals new ones at refresh time.
#pragma once
#include <string>
#include <vector>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "metagame/model/data/user_data.h"
#include "ui/framework/lists/input_navigation_loop_scroll_viewer.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/framework/text/localized_string_ref.h"

namespace orvo {

class LocalizedLabel;
class UITimerText;

class UIDailyChallengeItemScrollViewer : public InputNavigationLoopScrollViewer {
public:
    void Initialize(IDataModel* dataModel);
    void RefreshChallenges(std::vector<ChallengeData> challenges);
    void ProvideData(Transform& cell, int index) override;
    int GetListDataCount() const override { return static_cast<int>(_challengeDataList.size()); }
    const std::vector<ChallengeData>& Challenges() const { return _challengeDataList; }

protected:
    void OnDisable() override;
    IDataModel* _dataModel = nullptr;
    std::vector<ChallengeData> _challengeDataList;
    ORVO_TYPE(UIDailyChallengeItemScrollViewer, InputNavigationLoopScrollViewer);
};

class UIDailyChallengesPanel : public UIPanel {
public:
    UIDailyChallengesPanel();
    std::string GetPanelName() const override { return "UIDailyChallenges"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    void UpdateUI(const IReadMetaGameModel& model) override;

    /// Most advanced first (current / required), then by rarity; stable.
    static std::vector<ChallengeData> GetSortedList(const IReadMetaGameModel& model,
                                                    std::vector<ChallengeData> challenges);
    void UpdateClaimAllButton(const std::vector<ChallengeData>& daily);
    void OnBtnClaimAllClicked();

    // Authored on the template.
    Ref<SceneObject> _btnClaimAll;
    Ref<SceneObject> _objTimerContent;
    Ref<SceneObject> _objNewChallenges;
    Ref<UIDailyChallengeItemScrollViewer> _loopScrollViewer;
    Ref<UITimerText> _uiTimerText;
    Ref<SceneObject> _objCompletedChallengesContainer;
    Ref<LocalizedLabel> _textChallengesCount;
    /// The count's text, with the count and the maximum as its arguments.
    LocalizedStringRef _challengesCountText;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Disposable _claimAllClick;
    int _numOfDailyChallenges = 0;
    ORVO_TYPE(UIDailyChallengesPanel, UIPanel);
};

}  // namespace orvo
