// "UISeasonDemotionNotify": a league season has ended. It shows the tier the player held at the end of the
// last season they played, then the tier they are in now; the second confirmation records that the season's
// end was seen and closes the notice.
#pragma once
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/ref.h"
#include "metagame/model/data/user_data.h"
#include "ui/framework/panels/ui_panel.h"

namespace orvo {

class Label;
class LocalizedLabel;
class UIIcon;
struct LeagueTierConfig;

/// The result of the season last enrolled in (its id compared ignoring case); throws naming the id when
/// there is none.
const SeasonResult& FindLastSeasonResult(const UserLeagueData& league);

class UISeasonDemotionNotifyPanel : public UIPanel {
public:
    UISeasonDemotionNotifyPanel();
    void ShowUI() override;
    std::string GetPanelName() const override { return "UISeasonDemotionNotify"; }
    void ShowLastLeagueInfo();
    void ShowNewLeagueInfo();
    void SetLeagueInfo(const LeagueTierConfig& config);
    void OnBtnConfirmClicked();
    bool ShowsNewTier() const { return _hasFinishPanelAnim; }

    Ref<SceneObject> _btnConfirm;
    Ref<UIIcon> _iconLeague;
    Ref<Label> _textLeague;
    /// The two lines, each with the tier's name as its argument.
    Ref<LocalizedLabel> _textOldSeasonRankLocalizeStringEvent, _textNewSeasonRankLocalizeStringEvent;

protected:
    void Awake() override;

private:
    bool _hasFinishPanelAnim = false;
    Disposable _confirmWiring;
    ORVO_TYPE(UISeasonDemotionNotifyPanel, UIPanel);
};

}  // namespace orvo
