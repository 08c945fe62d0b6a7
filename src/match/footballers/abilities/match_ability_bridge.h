// What the abilities ask of the match, answered by the match's own objects on the host: the networked
// ball, the teams through the playing-field locator, the goals, the game mode's server events, and the
// footballer's tackling, pass marking and shooting. Used whenever no other match is installed.
#pragma once
#include <array>
#include <cstdint>

#include "match/footballers/abilities/ability_match.h"

namespace orvo {

class IReadOnlySoccerPlayer;
class MPSoccerBall;
class NetworkRunner;

/// The networked ball's ability moves.
class SoccerBallAbilityMoves : public IAbilityBall {
public:
    explicit SoccerBallAbilityMoves(MPSoccerBall& ball) : _ball(ball) {}
    BallState GetState() const override;
    glm::vec3 Position() const override;
    Transform* BallTransform() const override;
    MPBasePlayer* Owner() const override;
    const MPBasePlayer* PassTarget() const override;
    bool TryActivateMagnet(MPSoccerPlayer& footballer, float magnetTime) override;
    void StartThroughBall(MPSoccerPlayer& passer, MPSoccerPlayer& receiver, glm::vec3 destination,
                          float passTime) override;
    void StartTornadoCollect(MPSoccerPlayer& summoner, glm::vec3 centre, float collectTime,
                             glm::vec3 flingDirection, float flingSpeed, float radius, float duration,
                             float height) override;

private:
    MPSoccerBall& _ball;
};

class MatchAbilityBridge : public IAbilityMatch {
public:
    explicit MatchAbilityBridge(const NetworkRunner* runner) : _runner(runner) {}

    /// Null while the runner has no ball.
    IAbilityBall* Ball() const override;
    /// None outside a match.
    MatchStateName MatchState() const override;
    std::int32_t PlayerCount(TeamSide side) const override;
    MPSoccerPlayer* Footballer(TeamSide side, std::int32_t index) const override;
    MPSoccerPlayer* ClosestTeamMateToDirection(const MPSoccerPlayer& passer, glm::vec3 aim) const override;
    glm::vec3 OpposingGoalPosition(TeamSide side) const override;
    void NotifyAbilityTriggered(MPSoccerPlayer& footballer, AbilityEnum ability) override;
    bool PerformTackle(MPSoccerPlayer& tackler, MPSoccerPlayer& target, const TackleStunData& stun) override;
    void MarkPassingTarget(MPSoccerPlayer& passer, MPSoccerPlayer* receiver) override;
    bool StartShot(MPSoccerPlayer& shooter, const ShotData& shot, AssignableShots* shotType) override;
    glm::vec3 CalculateShotTarget(const MPSoccerPlayer& shooter, glm::vec2 direction,
                                  float charge) const override;
    float AwesomeShotMaxTiming(const MPSoccerPlayer& shooter) const override;
    float CommonShotMaxTiming(const MPSoccerPlayer& shooter) const override;

private:
    const NetworkRunner* _runner;
    // Each side's footballers as last typed, by index: the view a team gave and what it is as a footballer,
    // kept while the runner's objects version holds (nothing spawned or despawned, so no object freed or
    // made in its place).
    struct TypedView {
        const IReadOnlySoccerPlayer* view = nullptr;
        std::uint64_t objects = 0;
        MPSoccerPlayer* footballer = nullptr;
    };
    mutable std::array<TypedView, 8> _typed{};
    mutable std::unique_ptr<SoccerBallAbilityMoves> _moves;
    mutable const MPSoccerBall* _movesOf = nullptr;
};

}  // namespace orvo
