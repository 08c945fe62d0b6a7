// "UIPostMatch": the match's result once it is over. The result word drops in letter by letter in the
// result's colour, then the banner with the real score and both players' cards; then the league page
// ("UIPostMatchXP": the rank bar, the trophies and the XP) shows over it, paired with the statistics page.
// "Continue" shows the league page at once; the pages' own Next leaves for home, where the rewards screen
// shows what the match granted.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/screens/match/post_match_outcome.h"

namespace orvo {

class Label;
class UiImage;
class UIAbridgedPlayerProfile;
class UIPostMatchResults;

class PostMatchPanel : public UIPanel {
public:
    static constexpr const char* FieldSceneNameToUnLoad = "Multiplayer";

    PostMatchPanel();
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    std::string GetPanelName() const override { return "UIPostMatch"; }
    void OnBtnNextClicked();
    /// The outcome shown now.
    PostMatch::Outcome ShownOutcome() const { return _outcome; }

    Ref<Label> _textResults;
    Ref<Label> _textHomeScore, _textAwayScore;
    Ref<UiImage> _imgBackgroundBorder;
    Ref<SceneObject> _objVictoryPanel, _objLosePanel, _objDrawPanel;
    Ref<UIAbridgedPlayerProfile> _homeTeamPlayerProfile, _awayTeamPlayerProfile;
    /// The statistics page and the league (XP) page.
    Ref<UIPostMatchResults> _uiPostMatchResults, _uiPostMatchXp;
    Ref<SceneObject> _btnNext;
    Color _victoryColor = Color(1, 0.82f, 0.25f), _defeatColor = Color(1, 0.3f, 0.35f),
          _drawColor = Color(0.68f, 0.72f, 0.85f);
    float _delayBetweenLetters = 0.1f;
    std::string _victoryString = "Victory", _defeatString = "Defeat", _drawString = "Draw";

protected:
    void Awake() override;

private:
    Task<> ProcessResultsVisuals(std::shared_ptr<const GameplayResult> result);
    void ShowLeaguePage();

    PostMatch::Outcome _outcome = PostMatch::Outcome::Draw;
    std::shared_ptr<const GameplayResult> _result;
    Disposable _nextWiring;
    ORVO_TYPE(PostMatchPanel, UIPanel);
};

}  // namespace orvo
