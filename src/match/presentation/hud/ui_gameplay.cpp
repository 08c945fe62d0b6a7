/*
 * Passes match state on to the HUD's child panels, checking that each one it drives exists before
 * using it. Initialize has to run first: it stores the status, fills the panels and registers with
 * the runner, whose network ticks then refresh the clock. Score changes arrive through a listener
 * and the end of the match through an event subscription. Goal announcements run beside this as
 * coroutines that finish by raising GoalAnnouncementAnimEndEvent.
 */
#include "match/presentation/hud/ui_gameplay.h"

#include "engine/core/scheduler.h"
#include "engine/net/network_runner.h"
#include "engine/scene/scene_object.h"
#include "foundation/utils/small_utilities.h"
#include "match/client/client_event_manager.h"

namespace orvo {

ORVO_REGISTER(UIGameplay) {
    type.Field("_uiMatchInfoPanel", &UIGameplay::_uiMatchInfoPanel)
        .Field("_objKickOffPanel", &UIGameplay::_objKickOffPanel)
        .Field("_uiGoalAnnouncementPanel", &UIGameplay::_uiGoalAnnouncementPanel)
        .Field("_matchTransitionPanel", &UIGameplay::_matchTransitionPanel)
        .Field("_matchQualityPanel", &UIGameplay::_matchQualityPanel);
}

void UIGameplay::Initialize(const IMatchStatus& matchStatus, const GameplayData& gameplayData,
                            IMatchQualityRelay* matchQualityRelay, NetworkRunner* runner,
                            IClientGameplayEvents* events) {
    // The status is kept by address, so it has to stay alive until OnDestroy clears the pointer.
    _matchStatus = &matchStatus;
    // Listening needs the status's own add and remove; the views the HUD is given are the match's.
    _listenedStatus = const_cast<IMatchStatus*>(&matchStatus);
    _scoreListener = _listenedStatus->AddScoreChanged([this](MatchScore score) { OnMatchScoreChanged(score); });

    // Colours follow the user, not the side. With the fallback colours and a local user on the
    // away team, home gets the red opponent colour and away gets the blue one. A user id that
    // matches neither team is treated as away.
    bool userIsHome = gameplayData.LocalUserId == gameplayData.homeTeam.PlayerProfile.UserID;
    const TeamColourUtils* colours = TeamColourUtils::Instance().Get();
    glm::vec4 user = colours != nullptr ? colours->GetTeamUiColor(true) : glm::vec4(0.16f, 0.45f, 0.95f, 1);
    glm::vec4 opponent = colours != nullptr ? colours->GetTeamUiColor(false) : glm::vec4(0.9f, 0.25f, 0.2f, 1);
    Color home = Color::FromVec4(userIsHome ? user : opponent);
    Color away = Color::FromVec4(userIsHome ? opponent : user);
    const GamePlayerProfileData& homeProfile = gameplayData.homeTeam.PlayerProfile;
    const GamePlayerProfileData& awayProfile = gameplayData.awayTeam.PlayerProfile;
    if (UIMatchInfoPanel* info = _uiMatchInfoPanel.Get()) {
        info->UpdateUIStartMatch(homeProfile, awayProfile, home, away);
        // Nested because the announcement borrows the info panel's no-title text; without an info
        // panel it is not set up.
        if (UIGoalAnnouncement* announcement = _uiGoalAnnouncementPanel.Get()) {
            announcement->UpdateUIStartMatch(homeProfile, awayProfile, info->NoTitleLocalizedString(), home, away);
        }
    }
    if (UIMatchQualityPanel* quality = _matchQualityPanel.Get()) {
        bool single = gameplayData.FusionGameMode == GameMode::Single;
        quality->GetSceneObject().SetActive(!single);
        if (!single) {
            const MatchQualityData& q = gameplayData.MatchQualityData;
            quality->UpdateUIStartMatch(matchQualityRelay, q.ClientMediumPingThreshold, q.ClientPoorPingThreshold,
                                        q.ServerDisconnectPingThreshold);
        }
    }
    // Must come after UpdateUIStartMatch, which resets the scoreboard to 0-0. A HUD bound at 2-1
    // would otherwise show 0-0 until the next score change.
    OnMatchScoreChanged(matchStatus.MatchScore());
    _runner = Ref<NetworkRunner>(runner);
    if (runner != nullptr) {
        // shared_from_this needs this component to be owned by a shared_ptr already, so Initialize
        // cannot be called from a constructor.
        runner->AddGlobal(std::static_pointer_cast<SimulationBehaviour>(shared_from_this()));
    }
    if (events != nullptr) {
        _matchComplete = events->MatchCompleteEvent.Subscribe(*this, [this] { OnMatchComplete(); });
    }
}

void UIGameplay::OnMatchScoreChanged(MatchScore newScore) {
    if (UIMatchInfoPanel* info = _uiMatchInfoPanel.Get()) {
        info->UpdateUITextScoreBoard(newScore.HomeScore, newScore.AwayScore);
    }
}

void UIGameplay::OnMatchComplete() {
    // At the final whistle the scoreboard stays up with the final score over the closing shot, so the
    // player sees the result before the post-match screen.
    if (UIMatchInfoPanel* info = _uiMatchInfoPanel.Get()) {
        info->SetVisible(true);
    }
}

// With a match length of 180 and 42.4 seconds left, Running gives 42.4, MatchStart gives the full
// 180, and a state outside both groups gives 0.
float UIGameplay::ClockSeconds(const IMatchStatus& status) {
    switch (status.MatchState()) {
        case MatchStateName::GoalScored:
        case MatchStateName::SetupKickOff:
        case MatchStateName::Kickoff:
        case MatchStateName::Running:
            return status.RemainingMatchTime();
        case MatchStateName::None:
        case MatchStateName::MatchSetup:
        case MatchStateName::MatchStart:
            return status.MatchLength();
        default:
            return 0;
    }
}

void UIGameplay::FixedUpdateNetwork() {
    // Covers ticks before Initialize or after OnDestroy, when the status is null, and a runner
    // that is gone or has stopped.
    if (_matchStatus == nullptr || _runner.Get() == nullptr || !_runner->IsRunning()) {
        return;
    }
    if (UIMatchInfoPanel* info = _uiMatchInfoPanel.Get()) {
        info->SetUITextTime(ClockSeconds(*_matchStatus));
    }
}

void UIGameplay::OnDestroy() {
    _matchComplete.Dispose();
    if (_runner.Get() != nullptr && _runner->IsRunning()) {
        if (_listenedStatus != nullptr) {
            _listenedStatus->RemoveScoreChanged(_scoreListener);
        }
        _runner->RemoveGlobal(*this);
    }
    // Clearing the status makes FixedUpdateNetwork return early if a tick still arrives.
    _listenedStatus = nullptr;
    _matchStatus = nullptr;
}

// Starts nothing on an inactive component, so in that case GoalAnnouncementAnimEndEvent is not
// raised either.
void UIGameplay::PlayGoalAnnouncement(int homeGoals, int awayGoals, TeamSide scoringTeamSide, bool shouldHide) {
    if (IsActiveAndEnabled()) {
        StartRoutine(PlayGoalAnnouncementRoutine(homeGoals, awayGoals, scoringTeamSide, shouldHide, true, true));
    }
}

Task<> UIGameplay::PlayGoalAnnouncementRoutine(int homeGoals, int awayGoals, TeamSide scoringTeamSide,
                                               bool shouldHide, bool scoresVisible,
                                               bool displayMatchTransitionScreen) {
    if (UIGoalAnnouncement* announcement = _uiGoalAnnouncementPanel.Get()) {
        announcement->SetUITextScores(homeGoals, awayGoals);
    }
    co_await AnnouncementSequence(scoringTeamSide, shouldHide, scoresVisible, displayMatchTransitionScreen);
}

// The texts are taken by value so that the coroutine owns them for as long as it runs.
Task<> UIGameplay::PlayGoalAnnouncementRoutine(std::string homeGoals, std::string awayGoals,
                                               TeamSide scoringTeamSide, bool shouldHide) {
    if (UIGoalAnnouncement* announcement = _uiGoalAnnouncementPanel.Get()) {
        announcement->SetUITextScores(homeGoals, awayGoals);
    }
    co_await AnnouncementSequence(scoringTeamSide, shouldHide, true, true);
}

// With shouldHide and the transition, the end event comes after 2 + 1 = 3 seconds; with shouldHide
// alone, after 2. Without shouldHide the board stays up, the transition flag has no effect, and
// the event still comes after 2 seconds.
Task<> UIGameplay::AnnouncementSequence(TeamSide scoringTeamSide, bool shouldHide, bool scoresVisible,
                                        bool displayMatchTransitionScreen) {
    if (UIGoalAnnouncement* announcement = _uiGoalAnnouncementPanel.Get()) {
        announcement->SetUIBoxBoardsVisible(scoringTeamSide == TeamSide::Home, scoringTeamSide == TeamSide::Away);
        announcement->SetHudDisplaysVisible(scoresVisible);
    }
    co_await Scheduler::Seconds(kGoalBoardSeconds);
    if (shouldHide) {
        // The panel is fetched again because it may have been destroyed during the wait.
        if (UIGoalAnnouncement* announcement = _uiGoalAnnouncementPanel.Get()) {
            announcement->SetUITextScores(std::string(), std::string());
            announcement->SetUIBoxBoardsVisible(false, false);
        }
        if (displayMatchTransitionScreen) {
            if (UIMatchTransitionPanel* transition = _matchTransitionPanel.Get()) {
                transition->DisplayMatchTransitionScreen();
            }
            // This wait is separate from the panel's own _duration and runs even when there is no
            // transition panel, so the two times have to be kept in step by hand.
            co_await Scheduler::Seconds(kTransitionSeconds);
        }
    }
    GoalAnnouncementAnimEndEvent.Invoke();
}

}  // namespace orvo
