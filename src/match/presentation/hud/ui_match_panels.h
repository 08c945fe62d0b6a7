// The match info panel (clock and scoreboard with both players), the goal announcement (the scoring side's
// board with both scores) and the full-screen match transition. The Home side is always on the player
// board and the Away side on the opponent board; colours tell them apart.
#pragma once
#include <string>
#include <utility>

#include "engine/core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/core/shared/match_score.h"
#include "match/presentation/hud/ui_gameplay_player_details.h"

namespace orvo {

class ClipAnimation;
class Label;
class LocalizedLabel;

class UIMatchInfoPanel : public Behaviour {
public:
    static constexpr const char* _timerTextMonospaceTag = "<mspace=0.65em>";
    static constexpr float _timeRunsOutStartTime = 30.0f;
    static constexpr float _timeFinalRushRunsOutStartTime = 10.0f;

    Ref<Label> _textTime, _textTimeRunsOut;
    Ref<ClipAnimation> _animationTimeRunsOut;
    std::string _animationTimeRunsOutClip = "TimeRunsOut";
    Ref<UIGameplayPlayerDetails> _playerDetails, _opponentDetails;
    Ref<LocalizedLabel> _homeTeamScoreLocalizeStringEvent, _awayTeamScoreLocalizeStringEvent;
    std::pair<std::string, std::string> _noTitleLocalizedString{"Profile", "NoTitle"};  // table, entry

    const std::pair<std::string, std::string>& NoTitleLocalizedString() const { return _noTitleLocalizedString; }
    void UpdateUIStartMatch(const GamePlayerProfileData& homePlayerProfile,
                            const GamePlayerProfileData& awayPlayerProfile, Color homeTeamUiColor,
                            Color awayTeamUiColor);
    void UpdateUITextScoreBoard(int homeGoals, int awayGoals);
    /// The clock from seconds left; the runs-out colour from 30 s, the final-rush text from 10 s.
    void SetUITextTime(double seconds);
    void SetVisible(bool isVisible) { GetSceneObject().SetActive(isVisible); }

    ORVO_TYPE(UIMatchInfoPanel, Behaviour);
};

class UIGoalAnnouncement : public Behaviour {
public:
    Ref<SceneObject> _goalAnnouncementContainer;
    Ref<SceneObject> _playerScoredObject, _opponentScoredObject;
    Ref<LocalizedLabel> _playerScoreLocalizeStringEvent, _opponentScoreLocalizeStringEvent;
    Ref<SceneObject> _playerHudDisplay, _opponentHudDisplay;
    Ref<UIGameplayPlayerDetails> _playerDetails, _opponentDetails;
    Ref<ClipAnimation> _goalAnnouncementAnimation;
    std::string _goalAnnouncementEnter = "GoalAnnouncementEnter", _goalAnnouncementLoop = "GoalAnnouncementLoop";

    void UpdateUIStartMatch(const GamePlayerProfileData& homePlayerProfile,
                            const GamePlayerProfileData& awayPlayerProfile,
                            const std::pair<std::string, std::string>& noTitleLocalizedString, Color homeTeamUiColor,
                            Color awayTeamUiColor);
    void SetUITextScores(int homeScore, int awayScore);
    void SetUITextScores(MatchScore score) { SetUITextScores(score.HomeScore, score.AwayScore); }
    void SetUITextScores(const std::string& homeScore, const std::string& awayScore);
    void SetUIBoxBoardsVisible(bool isPlayerBoxVisible, bool isOpponentBoxVisible);
    void SetHudDisplaysVisible(bool isVisible);
    bool IsContainerVisible() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    Task<> PlayGoalAnimationSequence();
    Routine _sequence;

    ORVO_TYPE(UIGoalAnnouncement, Behaviour);
};

class UIMatchTransitionPanel : public Behaviour {
public:
    Ref<ClipAnimation> _animation;
    std::string _animationClip = "Swipe";
    float _duration = 1;  // seconds

    /// Shows the panel, plays its animation and hides it after the duration.
    void DisplayMatchTransitionScreen();

private:
    Task<> HideAfterDuration();

    ORVO_TYPE(UIMatchTransitionPanel, Behaviour);
};

}  // namespace orvo
