#include "match/footballers/shooting/match_ball.h"

#include "match/core/field/gameplay_match_systems.h"
#include "match/core/match/soccer_ball.h"
#include "match/footballers/goalkeeper/goalkeeper.h"

namespace orvo {

namespace {

/// The networked match ball behind the shot's and the goalkeeper's view of it.
class SoccerBallActions : public IMatchBall {
public:
    explicit SoccerBallActions(MPSoccerBall* ball = nullptr) : _ball(ball) {}
    void Bind(MPSoccerBall& ball) { _ball = &ball; }

    const IReadOnlySoccerBall& View() const override { return *_ball; }
    IPossessableBall& Possessable() override { return *_ball; }
    void StartShot(const ShotData& shot, const IShotType& shotType) override { _ball->StartShot(shot, shotType); }
    void MarkShotForSave(MPGoalkeeper& goalkeeper, const GoalkeeperSaveData& save) override {
        _ball->MarkShotForSave(goalkeeper, save);
    }
    glm::vec3 GetShotDestinationAtX(float x, float& timeTilX) const override {
        return _ball->GetShotDestinationAtX(x, timeTilX);
    }
    void ReceivePhysicsKick(MPBasePlayer& kicker, glm::vec3 velocity) override {
        _ball->ReceivePhysicsKick(&kicker, velocity);
    }
    void StartPass(MPBasePlayer& passer, MPSoccerPlayer& receiver, float speed, bool charged) override {
        _ball->StartPass(passer, receiver, speed, charged);
    }
    void StartWallBounce(MPBasePlayer& passer, MPSoccerPlayer& receiver, float speed, std::optional<float> xWall,
                         std::optional<float> zWall) override {
        _ball->StartWallBounce(passer, receiver, speed, xWall, zWall);
    }
    void StartLobPass(MPBasePlayer& kicker, glm::vec3 direction, float speed) override {
        _ball->StartLobPass(kicker, direction, speed);
    }
    void GoalkeeperTackleCollectBall(MPGoalkeeper& goalkeeper, float collectionTime) override {
        _ball->GoalkeeperTackleCollectBall(goalkeeper, collectionTime);
    }
    bool TryGoalkeeperCollectIdleBall(MPGoalkeeper& goalkeeper, float desiredCollectionTime, float maxCollectionTime,
                                      glm::vec3& collectionPosition, float& collectionTime) override {
        return _ball->TryGoalkeeperCollectIdleBall(goalkeeper, desiredCollectionTime, maxCollectionTime,
                                                   collectionPosition, collectionTime);
    }
    float GetTotalPassTime() const override { return _ball->PassData().TotalTime; }
    void OnGoalScored(TeamSide scoringSide) override { _ball->OnGoalScored(scoringSide); }

private:
    MPSoccerBall* _ball;
};

}  // namespace

IMatchBall* IMatchBall::Current() {
    if (Resolver)
        return Resolver();
    const IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
    auto* ball = locator != nullptr ? const_cast<IReadOnlySoccerBall*>(locator->GetSoccerBall()) : nullptr;
    if (auto* answered = dynamic_cast<IMatchBall*>(ball))
        return answered;
    auto* networked = dynamic_cast<MPSoccerBall*>(ball);
    if (networked == nullptr)
        return nullptr;
    // One match ball is current at a time; the view follows it.
    static SoccerBallActions current;
    current.Bind(*networked);
    return &current;
}

std::unique_ptr<IMatchBall> IMatchBall::Of(MPSoccerBall& ball) {
    return std::make_unique<SoccerBallActions>(&ball);
}

}  // namespace orvo
