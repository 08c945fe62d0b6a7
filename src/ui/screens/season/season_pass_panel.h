// The season pass screen "UISeasonPass": the season's points track with a free and a paid reward on each
// step; claim one reward from its slot or every claimable one at once, then the rewards screen shows them.
// A press on a locked paid reward offers the paid track.
#pragma once
#include <string>
#include <vector>

#include "ui/screens/season/season_pass_screen_base.h"

namespace orvo {

class UISeasonPassLoopScrollViewer;

class UISeasonPassPanel : public UIBaseSeasonPassScreenPanel {
public:
    static constexpr const char* TargetScrollItem = "TargetScrollItem";

    std::string GetPanelName() const override { return "UISeasonPass"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    void UpdateUI(const IReadMetaGameModel& model) override;

    std::vector<std::string> GetClaimableRewardIds() const;
    void UpdateClaimAllButton();
    void OnClaimAllBtnClicked() override;
    void OnUnclaimablePaidRewardClicked();
    UISeasonPassLoopScrollViewer* TrackList() const { return _uiSeasonPassLoopScrollViewer.Get(); }

    Ref<UISeasonPassLoopScrollViewer> _uiSeasonPassLoopScrollViewer;

protected:
    void OnDestroy() override;

private:
    Disposable _unclaimable;
    ORVO_TYPE(UISeasonPassPanel, UIBaseSeasonPassScreenPanel);
};

}  // namespace orvo
