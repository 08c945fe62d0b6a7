// "UIPostMatch": the match's result once it is over. The stadium's camera glides down from where the match
// search left it, the result word's letters drop into place one after another in the result's colours,
// then the banner with the real score comes in with its intro and loop, both players' cards, the graffiti
// bits in the result's colour and the result's sound; the league page ("UIPostMatchXP": the rank bar, the
// trophies and the XP) shows over it, paired with the statistics page. "Continue" shows the league page at
// once; the pages' own Next leaves for home, where the rewards screen shows what the match granted.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/core/routine.h"
#include "ui/framework/panels/ui_panel.h"
#include "ui/screens/match/post_match_outcome.h"

namespace orvo {

class ClipAnimation;
class Label;
class StudioEventEmitter;
class UiImage;
class UIAbridgedPlayerProfile;
class UIPostMatchResults;

class PostMatchPanel : public UIPanel {
public:
    static constexpr const char* FieldSceneNameToUnLoad = "Multiplayer";

    PostMatchPanel();
    void Initialize(IDataModel* dataModel) override;
    void ShowUI() override;
    void HideUI() override;
    std::string GetPanelName() const override { return "UIPostMatch"; }
    void OnBtnNextClicked();
    /// The outcome shown now.
    PostMatch::Outcome ShownOutcome() const { return _outcome; }
    /// Each visible character's pose in the result word now, in text order.
    const std::vector<PostMatch::LetterPose>& Letters() const { return _letters; }
    /// True once the word has landed and the banner, cards and sound have come.
    bool HasShownResult() const { return _shownResult; }

    void SetGraffitiBitsVisibility(bool visible);
    void SetGraffitiBitsColor(Color color);

    Ref<Label> _textResultsWorldSpace;
    /// How far above its place a letter starts, in heights of the word's line.
    float _slideDistance = 1;
    float _slideDuration = 0.4f;
    float _delayBetweenLetters = 0.1f;
    AnimationCurve _easing = PostMatch::DefaultLetterEasing();
    TextColorGradient _victoryTextColor, _defeatTextColor, _drawTextColor;
    Ref<UIPostMatchResults> _uiPostMatchResults, _uiPostMatchXp;  // the statistics page and the league page
    Ref<UiImage> _imgBackgroundBorder;
    Color _victoryBackgroundColor = Color(1, 0.82f, 0.25f), _defeatBackgroundColor = Color(1, 0.3f, 0.35f),
          _drawBackgroundColor = Color(0.68f, 0.72f, 0.85f);
    Ref<UIAbridgedPlayerProfile> _homeTeamPlayerProfile, _awayTeamPlayerProfile;
    Ref<SceneObject> _objVictoryPanel, _objLosePanel, _objDrawPanel;
    std::vector<Ref<UiImage>> _imgGraffitiBitsList;
    Color _victoryGraffitiBitsColor = Color::White(), _defeatGraffitiBitsColor = Color::White(),
          _drawGraffitiBitsColor = Color::White();
    Ref<SceneObject> _btnNext;
    /// The camera's move, which drives the front-end stadium's camera (`_cameraPath` below its stage) when
    /// it has no object of its own to move.
    Ref<ClipAnimation> _cameraAnimation, _postMatchTransitionAnimation, _matchResultAnimation;
    std::string _cameraPath = "Stadium Camera";
    std::string _matchResultIntroAnimationClip = "Intro", _matchResultLoopAnimationClip = "Loop";
    Ref<StudioEventEmitter> _loseAudio, _victoryAudio, _drawAudio;
    Ref<Label> _textHomeScore, _textAwayScore;
    std::string _victoryString = "Victory", _defeatString = "Defeat", _drawString = "Draw";

protected:
    void Awake() override;

private:
    Task<> ProcessResultsVisuals(std::shared_ptr<const GameplayResult> result);
    Task<> InitializeTextResults();
    Task<> RunTextResultsSlideIn();
    Task<> SlideTextResultsCharacter(int index);
    void PoseCameraAtStart();
    void ShowLeaguePage();
    const TextColorGradient& GradientOf(PostMatch::Outcome outcome) const;

    PostMatch::Outcome _outcome = PostMatch::Outcome::Draw;
    std::shared_ptr<const GameplayResult> _result;
    std::vector<PostMatch::LetterPose> _letters;
    /// The word's height of one line, what `_slideDistance` counts in.
    float _lineHeight = 0;
    bool _shownResult = false;
    Routine _sequence;
    std::vector<Routine> _slides;
    Disposable _nextWiring;
    ORVO_TYPE(PostMatchPanel, UIPanel);
};

}  // namespace orvo
