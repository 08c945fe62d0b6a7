// What the client match states and the local client manager tell the match's presentation (camera, HUD
// panels, goal celebration, sounds). Every hook does nothing by default, so a client without a screen
// (a test, a bot) runs the same states.
#pragma once
#include "match/core/shared/read_only_views.h"

namespace orvo {

struct GoalCelebrationGameData;

class IMatchPresentation {
public:
    virtual ~IMatchPresentation() = default;
    virtual void InitializeCamera(const IReadOnlyBasePlayer*) {}
    virtual void OnControlledPlayerChanged(const IReadOnlyBasePlayer*) {}
    virtual void OnMatchStarted() {}
    virtual void OnWaitForKickOff() {}
    virtual void OnKickOff() {}
    virtual void OnGoalScored(TeamSide) {}
    virtual void OnMatchFinished() {}
    virtual void SetKickOffPanelVisible(bool) {}
    virtual void SetMatchInfoPanelVisible(bool) {}
    virtual void ShowGoalAnnouncement(TeamSide, MatchScore) {}
    virtual void ClearGoalAnnouncement() {}
    virtual void ShowMatchTransition() {}
    virtual void PlayGoalCelebration(const GoalCelebrationGameData&, NetworkBehaviourID) {}
    virtual void CleanUpCelebration() {}
    virtual void PlayKickOffAudio() {}
    virtual void PlayEndMatchAudio() {}
    virtual void PlayCrowdGoalAudio() {}
    // The stadium crowd, which the tutorial removes while its drills play and brings back for its challenge.
    virtual void SpawnCrowd() {}
    virtual void DespawnCrowd() {}
    virtual void SetCrowdAudioEnabled(bool) {}
    /// The tutorial is over (`on`): the match camera stops, the output camera cuts as after a match and the
    /// exit camera comes on. Off: the output camera blends again.
    virtual void SetTutorialExitCamera(bool) {}
};

}  // namespace orvo
