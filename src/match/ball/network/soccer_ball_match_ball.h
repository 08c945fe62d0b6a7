// The networked ball as shots and goalkeepers ask for it: every operation goes to the match's ball.
#pragma once
#include "match/core/match/soccer_ball.h"
#include "match/footballers/shooting/match_ball.h"

namespace orvo {

// Adapts one MPSoccerBall to two interfaces at once: IMatchBall, with the shot, pass and
// goalkeeper operations, and IPossessableBall, through which an owner is set. Calls pass straight
// through, so the ball holds the state and the adapter adds no checks, authority test or caching.
// Callers reach the possession side through Possessable(), and both sides act on the same ball.
class SoccerBallMatchBall : public IMatchBall, public IPossessableBall {
public:
    explicit SoccerBallMatchBall(MPSoccerBall& ball) : _ball(ball) {}

    const IReadOnlySoccerBall& View() const override { return _ball; }
    // Hands out this same object under its second interface, so the reference is good only as long
    // as the adapter itself.
    IPossessableBall& Possessable() override { return *this; }
    void StartShot(const ShotData& shot, const IShotType& shotType) override {
        _ball.StartShot(shot, shotType);
    }
    void MarkShotForSave(MPGoalkeeper& goalkeeper, const GoalkeeperSaveData& save) override;
    glm::vec3 GetShotDestinationAtX(float x, float& timeTilX) const override {
        return _ball.GetShotDestinationAtX(x, timeTilX);
    }
    void ReceivePhysicsKick(MPBasePlayer& kicker, glm::vec3 velocity) override;
    void StartPass(MPBasePlayer& passer, MPSoccerPlayer& receiver, float speed, bool charged) override {
        _ball.StartPass(passer, receiver, speed, charged);
    }
    void StartWallBounce(MPBasePlayer& passer, MPSoccerPlayer& receiver, float speed,
                         std::optional<float> xWall, std::optional<float> zWall) override {
        _ball.StartWallBounce(passer, receiver, speed, xWall, zWall);
    }
    void StartLobPass(MPBasePlayer& kicker, glm::vec3 direction, float speed) override {
        _ball.StartLobPass(kicker, direction, speed);
    }
    void GoalkeeperTackleCollectBall(MPGoalkeeper& goalkeeper, float collectionTime) override;
    bool TryGoalkeeperCollectIdleBall(MPGoalkeeper& goalkeeper, float desiredCollectionTime,
                                      float maxCollectionTime, glm::vec3& collectionPosition,
                                      float& collectionTime) override;
    float GetTotalPassTime() const override { return _ball.PassData().TotalPassTime; }
    void OnGoalScored(TeamSide scoringSide) override { _ball.OnGoalScored(scoringSide); }

    // IPossessableBall
    orvo::NetworkBehaviourID BallId() const override { return _ball.BallId(); }
    void SetOwner(MPBasePlayer* player, BallState state) override { _ball.SetOwner(player, state); }

private:
    // Borrowed, not owned: the ball must outlive this adapter, and a reference member can't be
    // pointed at another ball later.
    MPSoccerBall& _ball;
};

}  // namespace orvo
