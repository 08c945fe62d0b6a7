// The tutorial's view of a real match on its host: the teams' footballers and goalkeepers by side and
// index, the ball, the team controllers' controlled footballers, the match status and the computer
// opponent's controller, which the tutorial's drills steer. Everything is looked up afresh through the
// runner each call, so nothing dangles once the match has gone.
#pragma once
#include "engine/core/routine.h"
#include "match/tutorial/tutorial_opponent.h"

namespace orvo {
class IReadOnlyBasePlayer;
class LocalClientManager;
class MPBasePlayer;
class MPFTUEGameMode;
class MPSoccerBall;
class MPSoccerPlayer;
class MPTeam;
class NetworkRunner;
class TeamController;
class UIGameplay;
namespace ai {
class AIUserSoccerPlayerController;
class IAIUserController;
}
}  // namespace orvo

namespace orvo::ftue {

class HostTutorialMatch final : public ITutorialMatch {
public:
    explicit HostTutorialMatch(MPFTUEGameMode& mode) : _mode(mode) {}
    /// The match's local client (the player's side and the computer's), or null before it exists.
    static LocalClientManager* Client();

    static FootballerId IdOf(const IReadOnlyBasePlayer* player);
    MPBasePlayer* Player(FootballerId player) const;
    TeamController* TeamControllerOf(TeamSide side) const;
    /// The computer opponent's controller on the away side, or null.
    ai::AIUserSoccerPlayerController* OpponentComputer() const;
    /// Where the ball is (the origin without a ball).
    glm::vec3 BallPosition() const;
    bool CrowdPresent() const { return _crowd; }
    bool PostMatchCamera() const { return _postMatchCamera; }
    /// The in-match HUD that plays the goal announcement, or null when the match is shown without one.
    UIGameplay* Hud() const;

    // ITutorialMatch
    int OutfieldCount(TeamSide side) const override;
    bool Exists(FootballerId player) const override { return Player(player) != nullptr; }
    void SetActive(FootballerId player, bool active) override;
    bool IsActive(FootballerId player) const override;
    void Place(FootballerId player, const Marker& marker) override;
    glm::vec3 Position(FootballerId player) const override;
    Marker GoalkeeperSpawn(TeamSide side) const override;
    void TakePossession(FootballerId player) override;
    void ResetPlayer(FootballerId player) override;
    FootballerId BallOwner() const override;
    FTUEBallState BallState() const override;
    void ReleaseBall() override;
    void SetControlledPlayer(TeamSide side, FootballerId player) override;
    bool CanControlledPlayerShoot() const override;
    bool IsInSkillMove(FootballerId player) const override;
    bool IsTackling(FootballerId player) const override;
    void ResumeTutorialState() override;
    void SetScore(int home, int away) override;
    void SetCrowd(bool present) override;
    void SetCrowdAudioEnabled(bool enabled) override;
    void SetPostMatchCamera(bool on) override;
    void PlayGoalAnnouncement(bool crowdSound, bool transitionScreen, std::function<void()> done) override;
    void SetInputPauseFlags(InputPauseFlag home, InputPauseFlag away) override;
    void InitAIUserController() override;

private:
    MPTeam* Team(TeamSide side) const;
    MPSoccerBall* Ball() const;
    NetworkRunner* Runner() const;

    MPFTUEGameMode& _mode;
    bool _crowd = true, _postMatchCamera = false;
    RoutineSet _announcements;
};

/// The computer opponent's controller as the drills steer it.
class HostTutorialOpponent final : public IFTUEOpponentController {
public:
    HostTutorialOpponent(HostTutorialMatch& match, ai::IAIUserController* controller)
        : _match(match), _controller(controller) {}
    FootballerId ControlledPlayer() const override;
    void UpdateMovementValues(glm::vec3 vector, float multiplier) override;
    void MoveTowards(glm::vec3 target) override;
    void StartTackleCharge() override;
    void ExecuteTackle() override;
    void StartShootCharge(glm::vec2 direction) override;
    void ExecuteShoot(glm::vec2 direction) override;
    void ResetInput() override;
    bool IsInTackleBuildUp() const override;
    bool IsSlideTackleCoolingDown() const override;
    bool IsSkillInCooldown(FootballerId player) const override;
    float AwesomeShotMaxTiming() const override;

private:
    HostTutorialMatch& _match;
    ai::IAIUserController* _controller;
};

}  // namespace orvo::ftue
