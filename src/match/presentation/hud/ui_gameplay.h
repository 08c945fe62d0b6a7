// The root of the in-match HUD: bound to the match when the local user's object exists, it counts the
// clock down every network tick, keeps the scoreboard, and plays the goal announcement as a routine.
#pragma once
#include <functional>
#include <string>

#include "engine/core/disposable.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/net/network_behaviour.h"
#include "match/core/bridge/gameplay_data.h"
#include "match/core/shared/read_only_views.h"
#include "match/presentation/hud/ui_match_panels.h"
#include "match/presentation/hud/ui_match_quality_panel.h"

namespace orvo {

class IClientGameplayEvents;
class IMatchQualityRelay;

class UIGameplay : public SimulationBehaviour {
public:
    Ref<UIMatchInfoPanel> _uiMatchInfoPanel;
    Ref<SceneObject> _objKickOffPanel;
    Ref<UIGoalAnnouncement> _uiGoalAnnouncementPanel;
    Ref<UIMatchTransitionPanel> _matchTransitionPanel;
    Ref<UIMatchQualityPanel> _matchQualityPanel;
    Event<> GoalAnnouncementAnimEndEvent;
    /// How long the goal board shows, and the match transition after it, in an announcement.
    static constexpr double kGoalBoardSeconds = 2;
    static constexpr double kTransitionSeconds = 1;

    UIMatchInfoPanel* GetUIMatchInfoPanel() const { return _uiMatchInfoPanel.Get(); }
    SceneObject* ObjKickOffPanel() const { return _objKickOffPanel.Get(); }
    UIGoalAnnouncement* UIGoalAnnouncementPanel() const { return _uiGoalAnnouncementPanel.Get(); }
    UIMatchTransitionPanel* MatchTransitionPanel() const { return _matchTransitionPanel.Get(); }

    /// Binds the HUD to the match; `runner` ticks it, `events` tells it of the match's end (either may be
    /// none in a test).
    void Initialize(const IMatchStatus& matchStatus, const GameplayData& gameplayData,
                    IMatchQualityRelay* matchQualityRelay, NetworkRunner* runner, IClientGameplayEvents* events);
    void OnMatchScoreChanged(MatchScore newScore);
    void OnMatchComplete();
    /// The match timer.
    void FixedUpdateNetwork() override;
    /// Seconds the clock shows in this match state.
    static float ClockSeconds(const IMatchStatus& status);

    void PlayGoalAnnouncement(int homeGoals, int awayGoals, TeamSide scoringTeamSide, bool shouldHide);
    Task<> PlayGoalAnnouncementRoutine(int homeGoals, int awayGoals, TeamSide scoringTeamSide, bool shouldHide,
                                       bool scoresVisible, bool displayMatchTransitionScreen);
    Task<> PlayGoalAnnouncementRoutine(std::string homeGoals, std::string awayGoals, TeamSide scoringTeamSide,
                                       bool shouldHide);

protected:
    void OnDestroy() override;

private:
    Task<> AnnouncementSequence(TeamSide scoringTeamSide, bool shouldHide, bool scoresVisible,
                                bool displayMatchTransitionScreen);

    const IMatchStatus* _matchStatus = nullptr;
    IMatchStatus* _listenedStatus = nullptr;
    int _scoreListener = 0;
    Ref<NetworkRunner> _runner;  // the match's runner may go first
    Disposable _matchComplete;

    ORVO_TYPE(UIGameplay, SimulationBehaviour);
};

}  // namespace orvo
