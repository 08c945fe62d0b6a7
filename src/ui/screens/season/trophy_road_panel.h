// The trophy road screen "UITrophyRoad": the trophy road list under the season's name and time left, with
// jumps between league tiers and the way to the leaderboard. It closes itself when the season changes.
#pragma once
#include <memory>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class LocalizedLabel;
class UITimerText;
class UITrophyRoadLoopScrollViewer;
struct SeasonPassConfig;

class UILeagueTrophyRoadPanel : public UIPanel {
public:
    static constexpr const char* TargetScrollItem = "TargetScrollItem";
    static constexpr const char* LeaguesTableReference = "Leagues";

    UILeagueTrophyRoadPanel();
    std::string GetPanelName() const override { return "UITrophyRoad"; }
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void UpdateUI(const IReadMetaGameModel& model) override;
    void HideUI() override;
    void OnCloseButtonClicked() override;
    void OnBtnLeaderboardClicked();
    void OnBtnPrevLeagueTierClicked();
    void OnBtnNextLeagueTierClicked();
    /// A tab-navigation input: negative goes to the previous tier, positive to the next.
    void OnTabNavigate(float value);
    UITrophyRoadLoopScrollViewer* List() const { return _loopScrollViewer.Get(); }

    Ref<SceneObject> _btnLeaderboard, _btnPrevLeagueTier, _btnNextLeagueTier;
    Ref<UITimerText> _uiTimerText;
    Ref<UITrophyRoadLoopScrollViewer> _loopScrollViewer;
    Ref<LocalizedLabel> _textHeader;
    float _leagueButtonClickSnapTime = 1.0f;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<SeasonPassConfig> _currentSeasonPassConfig;
    std::vector<Disposable> _wiring;
    ORVO_TYPE(UILeagueTrophyRoadPanel, UIPanel);
};

}  // namespace orvo
