// The networked ball's behaviour. On the host it owns the ball's flight (the truth of position, velocity,
// state and acceleration), publishes it into the replicated block after every change, and applies the
// possession and contact rules, the kicks and pulls, shots, saves, collections and goals. On every peer it
// keeps a held ball at its owner's feet, the object on its replicated layer and the marker under it.
#pragma once
#include <deque>
#include <memory>

#include "engine/core/ref.h"
#include "match/ball/flight/ball_flight.h"
#include "match/ball/flight/ball_shot.h"
#include "match/ball/network/ball_match_events.h"
#include "match/ball/network/field_goals.h"
#include "match/ball/network/soccer_ball_match_ball.h"
#include "match/ball/rules/gameplay_utils_passing.h"
#include "match/core/match/soccer_ball.h"
#include "match/core/shared/remembered_lookup.h"

namespace orvo {

class BallFX;
class BallShotFX;
class MPSoccerBallAudio;
class MPSoccerBallMarker;
class MPSoccerPlayer;

class SoccerBallLogic : public ISoccerBallLogic {
public:
    explicit SoccerBallLogic(MPSoccerBall& ball);
    ~SoccerBallLogic() override;

    /// The ball's logic, or null when it has none (no ball module, or another kind).
    static SoccerBallLogic* Of(MPSoccerBall& ball) {
        return dynamic_cast<SoccerBallLogic*>(ball._logic.get());
    }
    /// Where the events go (the game mode's by default).
    void SetMatchEvents(std::unique_ptr<IBallMatchEvents> events) { _events = std::move(events); }
    const BallFlight& Flight() const { return _flight; }
    /// The goal `position` lies in: the playing field's goals while it has them, else the boxes behind the
    /// goal mouths of the field boundaries.
    const IReadOnlyGoal* GoalAt(glm::vec3 position) const;
    /// The goal the side scores into.
    const IReadOnlyGoal& OppositionGoal(TeamSide side) const;
    /// The goal the ball was last scored into, or null.
    const IReadOnlyGoal* ScoredGoal() const { return _goal; }
    float KickTimestamp() const { return _flight.KickTimestamp(); }
    float TotalKickTime() const { return _flight.TotalKickTime(); }
    std::size_t PendingContacts() const { return _contacts.size(); }
    /// The ball as shots and goalkeepers reach it.
    SoccerBallMatchBall& MatchBall() { return _matchBall; }

    // ISoccerBallLogic
    void Spawned() override;
    void Despawned() override;
    void FixedUpdateNetwork() override;
    void Render() override;
    void OnTriggerEnter(Collider& other) override;
    float CollectionRadius() const override { return _flight.CollectionRadius(); }
    void Reset() override;
    void SetPosition(glm::vec3 position) override;
    void SetState(BallState state) override;
    void SetOwner(MPBasePlayer* player, BallState state) override;
    void ReceivePhysicsKick(const IReadOnlyBasePlayer* player, glm::vec3 velocity) override;
    void StartPass(MPBasePlayer& passer, MPSoccerPlayer& receiver, float passSpeed, bool charged) override;
    void StartLobPass(MPBasePlayer& passer, glm::vec3 kickDirection, float passSpeed) override;
    void StartWallBounce(MPBasePlayer& passer, MPSoccerPlayer& target, float passSpeed,
                         std::optional<float> xWall, std::optional<float> zWall) override;
    void StartThroughBall(MPBasePlayer& passer, MPSoccerPlayer& receiver, glm::vec3 destination,
                          float passTime) override;
    bool TryActivateMagnet(MPSoccerPlayer& player, float magnetTime) override;
    void StartTornadoCollect(MPSoccerPlayer& owner, const TornadoPull& pull) override;
    void OnGoalScored(TeamSide scoringSide) override;
    void StartShot(const ShotData& shot, const IShotType& shotType) override;
    ShotSimulationData GetShotSimulationData(const ShotData& shot, const IShotType& shotType) const override;
    void MarkShotForSave(MPBasePlayer& goalkeeper, const GoalkeeperSaveData& save) override;
    glm::vec3 GetShotDestinationAtX(float x, float& timeTilX) const override;
    void GoalkeeperTackleCollectBall(MPBasePlayer& goalkeeper, float collectionTime) override;
    bool TryGoalkeeperCollectIdleBall(MPBasePlayer& goalkeeper, float desiredCollectionTime,
                                      float maxCollectionTime, glm::vec3& collectionPosition,
                                      float& collectionTime) override;

    /// The contact rules for one queued pick-up contact (host, in a tick).
    void HandleTriggerEnter(SceneObject& other);
    void PlayPassResultAudio(const IReadOnlyBasePlayer* passer, const IReadOnlyBasePlayer* receiver);
    void ScoreAccidentalGoal(const IReadOnlyGoal& goal);

private:
    struct Tornado {
        glm::vec3 center{0};
        float startTime = 0, radiusIncreaseRate = 0, maximumRadius = 0, rotationRate = 0, ySpeed = 0,
              maximumHeight = 0, passTime = 0, duration = 0;
        glm::vec3 passDirection{0};
        orvo::NetworkBehaviourID summoner;
    };

    NetworkRunner* Runner() const { return _ball.Runner(); }
    float Now() const;
    template <typename T = MPBasePlayer>
    T* Resolve(orvo::NetworkBehaviourID id) const;
    void Move(float dt, float now);
    /// The held ball at its holder's feet; one just taken rolls there over the next ticks (dt seconds).
    void Dribble(float dt);
    void BoundaryCheck(float dt);
    void StartTornadoSpin(float now);
    void TornadoSpin(float now);
    void CompleteShot(float now);
    /// After a flight start has set the state: the owner loses the ball (SetOwner's owner part and events).
    void CompleteKick();
    void ChangeOwner(MPBasePlayer* player, BallState state, bool setState);
    void RecordPass(const MPBasePlayer& passer, const MPSoccerPlayer* receiver, float totalTime,
                    PassType type);
    /// Writes the host's flight into the replicated block and the transform.
    void Publish();
    /// A new holder: the ball rolls into his feet at its own speed when it is within reach of them, so a
    /// received pass does not jump to his ball point; from further away (a set-up) it is put there.
    void TakeToHolder();
    /// The held ball one step (dt seconds) nearer `feet` while it rolls in, else at them.
    void StepToFeet(glm::vec3 feet, float dt);
    /// The holder and where the ball sits at his feet; null without one.
    MPBasePlayer* HolderFeet(glm::vec3& feet) const;

    MPSoccerBall& _ball;
    const FieldBoundaries& _field;
    BallFlight _flight;
    BallShot _shot;
    GameplayUtilsPassing _passing;
    FieldGoals _goals;
    std::unique_ptr<IBallMatchEvents> _events;
    const IReadOnlyGoal* _goal = nullptr;
    orvo::NetworkBehaviourID _ballActionInitiator;
    float _collectionCompleteTime = 0;
    float _gatherSpeed = 0;  // m/s while a taken ball rolls into its holder's feet; 0 once it is there
    Tornado _tornado;
    std::deque<Ref<SceneObject>> _contacts;
    BallFX* _fx = nullptr;
    BallShotFX* _shotFx = nullptr;
    MPSoccerBallAudio* _audio = nullptr;
    SoccerBallMatchBall _matchBall;
    Ref<SceneObject> _markerObject;
    MPSoccerBallMarker* _marker = nullptr;
    // The holder and the pass receiver, asked for every tick: found by id once and remembered until the id
    // changes or the footballer's object is despawned.
    RememberedBehaviour<MPBasePlayer> _holderLookup;
    RememberedBehaviour<MPSoccerPlayer> _receiverLookup;
};

}  // namespace orvo
