/*
 * Implements three HUD panels that show what they are told and hold no match state of their own.
 * The info panel writes the scoreboard and a clock whose look changes at two time thresholds. The
 * goal announcement shows one side's board and runs an enter clip followed by a loop clip, with
 * _sequence holding the running routine so it can be replaced. The transition panel shows itself
 * and starts a countdown that hides it again.
 */
#include "match/presentation/hud/ui_match_panels.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/clip_animation.h"
#include "engine/ui/label.h"
#include "engine/ui/localized_label.h"

namespace orvo {

ORVO_REGISTER(UIMatchInfoPanel) {
    type.Field("_textTime", &UIMatchInfoPanel::_textTime)
        .Field("_textTimeRunsOut", &UIMatchInfoPanel::_textTimeRunsOut)
        .Field("_animationTimeRunsOut", &UIMatchInfoPanel::_animationTimeRunsOut)
        .Field("_animationTimeRunsOutClip", &UIMatchInfoPanel::_animationTimeRunsOutClip)
        .Field("_playerDetails", &UIMatchInfoPanel::_playerDetails)
        .Field("_opponentDetails", &UIMatchInfoPanel::_opponentDetails)
        .Field("_homeTeamScoreLocalizeStringEvent", &UIMatchInfoPanel::_homeTeamScoreLocalizeStringEvent)
        .Field("_awayTeamScoreLocalizeStringEvent", &UIMatchInfoPanel::_awayTeamScoreLocalizeStringEvent);
}

ORVO_REGISTER(UIGoalAnnouncement) {
    type.Field("_goalAnnouncementContainer", &UIGoalAnnouncement::_goalAnnouncementContainer)
        .Field("_playerScoredObject", &UIGoalAnnouncement::_playerScoredObject)
        .Field("_opponentScoredObject", &UIGoalAnnouncement::_opponentScoredObject)
        .Field("_playerScoreLocalizeStringEvent", &UIGoalAnnouncement::_playerScoreLocalizeStringEvent)
        .Field("_opponentScoreLocalizeStringEvent", &UIGoalAnnouncement::_opponentScoreLocalizeStringEvent)
        .Field("_playerHudDisplay", &UIGoalAnnouncement::_playerHudDisplay)
        .Field("_opponentHudDisplay", &UIGoalAnnouncement::_opponentHudDisplay)
        .Field("_playerDetails", &UIGoalAnnouncement::_playerDetails)
        .Field("_opponentDetails", &UIGoalAnnouncement::_opponentDetails)
        .Field("_goalAnnouncementAnimation", &UIGoalAnnouncement::_goalAnnouncementAnimation)
        .Field("_goalAnnouncementEnter", &UIGoalAnnouncement::_goalAnnouncementEnter)
        .Field("_goalAnnouncementLoop", &UIGoalAnnouncement::_goalAnnouncementLoop);
}

ORVO_REGISTER(UIMatchTransitionPanel) {
    type.Field("_animation", &UIMatchTransitionPanel::_animation)
        .Field("_animationClip", &UIMatchTransitionPanel::_animationClip)
        .Field("_duration", &UIMatchTransitionPanel::_duration);
}

namespace {

// The new argument takes effect on the label through RefreshString, so the two calls stay together
// and in this order. A missing label is skipped.
void ShowScore(LocalizedLabel* label, FormatArgument score) {
    if (label != nullptr) {
        label->SetArguments({std::move(score)});
        label->RefreshString();
    }
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* target = object.Get()) {
        target->SetActive(active);
    }
}

}  // namespace

// Also resets the score to 0-0, so a caller joining a match in progress has to send the current
// score afterwards.
void UIMatchInfoPanel::UpdateUIStartMatch(const GamePlayerProfileData& homePlayerProfile,
                                          const GamePlayerProfileData& awayPlayerProfile, Color homeTeamUiColor,
                                          Color awayTeamUiColor) {
    UpdateUITextScoreBoard(0, 0);
    if (UIGameplayPlayerDetails* player = _playerDetails.Get()) {
        player->Initialize(homePlayerProfile, _noTitleLocalizedString, homeTeamUiColor);
    }
    if (UIGameplayPlayerDetails* opponent = _opponentDetails.Get()) {
        opponent->Initialize(awayPlayerProfile, _noTitleLocalizedString, awayTeamUiColor);
    }
}

void UIMatchInfoPanel::UpdateUITextScoreBoard(int homeGoals, int awayGoals) {
    ShowScore(_homeTeamScoreLocalizeStringEvent.Get(), std::int64_t{homeGoals});
    ShowScore(_awayTeamScoreLocalizeStringEvent.Get(), std::int64_t{awayGoals});
}

// The text is rounded but the thresholds compare the raw seconds. At 10.4 the clock reads 10 and
// the final rush has not begun; at 10.0 it has. Likewise 30.4 reads 30 but still returns before
// the colour change.
void UIMatchInfoPanel::SetUITextTime(double seconds) {
    // "{0:0}": rounded to a whole number, halves away from zero.
    std::string text = fmt::format("{}{}", _timerTextMonospaceTag, static_cast<long long>(std::llround(seconds)));
    Label* time = _textTime.Get();
    if (time != nullptr) {
        time->SetText(text);
    }
    if (seconds > _timeRunsOutStartTime) {
        return;
    }
    Label* runsOut = _textTimeRunsOut.Get();
    // The colour is borrowed from the runs-out label, so restyling that label also changes the
    // main clock from 30 seconds down.
    if (time != nullptr && runsOut != nullptr) {
        time->color = runsOut->color;
    }
    bool finalRush = seconds <= _timeFinalRushRunsOutStartTime;
    if (runsOut != nullptr) {
        // Between 30 and 10 seconds this keeps the runs-out label hidden while its colour is
        // already in use on the main clock.
        runsOut->GetSceneObject().SetActive(finalRush);
        if (finalRush) {
            runsOut->SetText(text);
        }
    }
    if (finalRush) {
        if (ClipAnimation* animation = _animationTimeRunsOut.Get()) {
            animation->Play(_animationTimeRunsOutClip);
        }
    }
}

// Hides the board at start-up, until SetUIBoxBoardsVisible shows it for a goal.
void UIGoalAnnouncement::Awake() { SetActive(_goalAnnouncementContainer, false); }

void UIGoalAnnouncement::OnDisable() {
    if (ClipAnimation* animation = _goalAnnouncementAnimation.Get()) {
        animation->Stop();
    }
}

void UIGoalAnnouncement::UpdateUIStartMatch(const GamePlayerProfileData& homePlayerProfile,
                                            const GamePlayerProfileData& awayPlayerProfile,
                                            const std::pair<std::string, std::string>& noTitleLocalizedString,
                                            Color homeTeamUiColor, Color awayTeamUiColor) {
    if (UIGameplayPlayerDetails* player = _playerDetails.Get()) {
        player->Initialize(homePlayerProfile, noTitleLocalizedString, homeTeamUiColor);
    }
    if (UIGameplayPlayerDetails* opponent = _opponentDetails.Get()) {
        opponent->Initialize(awayPlayerProfile, noTitleLocalizedString, awayTeamUiColor);
    }
}

void UIGoalAnnouncement::SetUITextScores(int homeScore, int awayScore) {
    ShowScore(_playerScoreLocalizeStringEvent.Get(), std::int64_t{homeScore});
    ShowScore(_opponentScoreLocalizeStringEvent.Get(), std::int64_t{awayScore});
}

void UIGoalAnnouncement::SetUITextScores(const std::string& homeScore, const std::string& awayScore) {
    ShowScore(_playerScoreLocalizeStringEvent.Get(), homeScore);
    ShowScore(_opponentScoreLocalizeStringEvent.Get(), awayScore);
}

// Passing false for both sides means hide: the routine, the container and the animation are all
// stopped or switched off. Any other combination shows the container with the chosen boards and
// restarts the clips from the enter clip.
void UIGoalAnnouncement::SetUIBoxBoardsVisible(bool isPlayerBoxVisible, bool isOpponentBoxVisible) {
    ClipAnimation* animation = _goalAnnouncementAnimation.Get();
    if (!isPlayerBoxVisible && !isOpponentBoxVisible) {
        // The routine is stopped before the animation; otherwise it would see the enter clip end
        // and start the loop clip on a hidden board.
        _sequence.Stop();
        SetActive(_goalAnnouncementContainer, false);
        if (animation != nullptr) {
            animation->Stop();
        }
        return;
    }
    SetActive(_goalAnnouncementContainer, true);
    SetActive(_playerScoredObject, isPlayerBoxVisible);
    SetActive(_opponentScoredObject, isOpponentBoxVisible);
    // Ends the sequence of an earlier goal first. Two running at once could let the old one start
    // the loop clip over the new enter clip.
    _sequence.Stop();
    if (IsActiveAndEnabled()) {
        _sequence = StartRoutine(PlayGoalAnimationSequence());
    }
}

void UIGoalAnnouncement::SetHudDisplaysVisible(bool isVisible) {
    SetActive(_playerHudDisplay, isVisible);
    SetActive(_opponentHudDisplay, isVisible);
}

// Reads the container's own active flag, and a missing container counts as hidden.
bool UIGoalAnnouncement::IsContainerVisible() const {
    SceneObject* container = _goalAnnouncementContainer.Get();
    return container != nullptr && container->IsActiveSelf();
}

Task<> UIGoalAnnouncement::PlayGoalAnimationSequence() {
    ClipAnimation* animation = _goalAnnouncementAnimation.Get();
    if (animation == nullptr) {
        co_return;
    }
    animation->Play(_goalAnnouncementEnter);
    // The reference is read afresh on each check. If the animation disappears while the enter clip
    // plays, the condition turns false, the wait ends, and the check below skips the loop clip.
    co_await Scheduler::WaitWhile([this] {
        ClipAnimation* current = _goalAnnouncementAnimation.Get();
        return current != nullptr && current->IsPlaying();
    });
    if (ClipAnimation* current = _goalAnnouncementAnimation.Get()) {
        current->Play(_goalAnnouncementLoop);
    }
}

void UIMatchTransitionPanel::DisplayMatchTransitionScreen() {
    // Activation comes first because IsActiveAndEnabled below would fail on a hidden panel, and
    // the countdown would then not start.
    GetSceneObject().SetActive(true);
    if (ClipAnimation* animation = _animation.Get()) {
        animation->Play(_animationClip);
    }
    // Cancels the countdown of an earlier showing. With a duration of 1 second and a second call
    // 0.6 seconds after the first, the old countdown would hide the panel after only 0.4 seconds
    // of the new showing.
    StopAllRoutines();
    if (IsActiveAndEnabled()) {
        StartRoutine(HideAfterDuration());
    }
}

Task<> UIMatchTransitionPanel::HideAfterDuration() {
    // _duration is read when the countdown starts, so changing it later affects the next showing
    // and not the current one.
    co_await Scheduler::Seconds(_duration);
    GetSceneObject().SetActive(false);
}

}  // namespace orvo
