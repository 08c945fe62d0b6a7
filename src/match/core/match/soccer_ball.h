// The match ball: one networked object per match. Its replicated block (owner, state, velocity, the pass
// and shot in flight) and its read-only face live here, with every operation footballers, goalkeepers and
// abilities start on it. What it does beyond keeping its state (the host's physics, possession, contacts,
// kicks and goals, every peer's dribbling and marker) is the ball module's `ISoccerBallLogic`, made for
// each ball when the module is loaded; without it the ball only keeps its position and state.
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include "engine/net/network_runner.h"
#include "engine/physics/contact_listener.h"
#include "match/core/shared/match_records.h"
#include "match/core/shared/possession.h"
#include "match/core/shared/read_only_views.h"
#include "match/core/shared/remembered_lookup.h"
#include "match/core/shared/shot_physics_data.h"

namespace orvo {

class MPBasePlayer;
class MPSoccerPlayer;
class MPSoccerBall;
class SphereCollider;
class Collider;
struct GoalkeeperSaveData;

/// The pass in flight as it replicates: 16 bytes. A default (all zero) record means there is no pass.
struct MPPassData {
    bool IsCreated = false;
    float PassStartedTimestamp = 0;  // simulation seconds
    float TotalPassTime = 0;         // seconds
    bool LobbedPass = false;
    MPPassData() = default;
    /// Created, with the start time narrowed to the record's precision.
    explicit MPPassData(const PassData& pass)
        : IsCreated(true),
          PassStartedTimestamp(static_cast<float>(pass.PassStartedTimeStamp)),
          TotalPassTime(pass.TotalPassTime),
          LobbedPass(pass.LobbedPass()) {}
    bool operator==(const MPPassData&) const = default;
    ORVO_STRUCT(MPPassData)
};

/// The shot in flight as it replicates: 44 bytes. The description and the default-effect flag of a
/// `ShotData` are not carried.
struct MPShotData {
    NetworkBehaviourID Player;  // none when the shot has no shooter
    glm::vec3 Target{0};
    ShotTimingQuality ShotQuality = ShotTimingQuality::Common;
    float Damage = 0;
    glm::vec3 PlayerForward{1, 0, 0};
    float NormalizedCharge = 0;
    MPShotData() = default;
    explicit MPShotData(const ShotData& shot);
    /// The shooter as the runner knows it; none without a runner, a shooter or a footballer under that id.
    const IReadOnlySoccerPlayer* GetPlayer(const NetworkRunner* runner) const;
    /// The shot back as a `ShotData`: an empty description and the default shot effect.
    ShotData ToShotData(const NetworkRunner* runner) const;
    bool operator==(const MPShotData&) const = default;
    ORVO_STRUCT(MPShotData)
};

/// A shot's whole flight: position at time t is the launch plus velocity·t plus acceleration·t²/2.
struct ShotSimulationData {
    glm::vec3 CurrentVelocity{0};
    glm::vec3 Acceleration{0};
    glm::vec3 InitialShotPosition{0};
    glm::vec3 InitialShotVelocity{0};
    glm::vec3 InitialShotAcceleration{0};
    float TotalShotTime = 0;

    glm::vec3 GetShotPositionAtShotTime(float t) const {
        return InitialShotPosition + InitialShotVelocity * t + InitialShotAcceleration * (t * t / 2);
    }
};

/// What the tornado ability hands the ball.
struct TornadoPull {
    glm::vec3 Center{0};
    float CollectTime = 0;  // seconds until the ball reaches the centre
    glm::vec3 PassDirection{0, 0, 1};
    float PassSpeed = 0;      // m/s when it leaves the spiral
    float Radius = 0;         // m, the spiral's widest
    float Duration = 0;       // s of spinning
    float MaximumHeight = 0;  // m
};

/// The ball's behaviour beyond its replicated state (the ball module implements it). Host operations are
/// refused without an exception when their arguments are unusable (an empty or foreign player).
class ISoccerBallLogic {
public:
    virtual ~ISoccerBallLogic() = default;
    virtual void Spawned() = 0;
    virtual void Despawned() = 0;
    virtual void FixedUpdateNetwork() = 0;
    virtual void Render() = 0;
    virtual void OnTriggerEnter(Collider& other) = 0;
    virtual float CollectionRadius() const = 0;

    virtual void Reset() = 0;
    virtual void SetPosition(glm::vec3 position) = 0;
    virtual void SetState(BallState state) = 0;
    virtual void SetOwner(MPBasePlayer* player, BallState state) = 0;
    virtual void ReceivePhysicsKick(const IReadOnlyBasePlayer* player, glm::vec3 velocity) = 0;
    virtual void StartPass(MPBasePlayer& passer, MPSoccerPlayer& receiver, float passSpeed, bool charged) = 0;
    virtual void StartLobPass(MPBasePlayer& passer, glm::vec3 kickDirection, float passSpeed) = 0;
    virtual void StartWallBounce(MPBasePlayer& passer, MPSoccerPlayer& target, float passSpeed,
                                 std::optional<float> xWall, std::optional<float> zWall) = 0;
    virtual void StartThroughBall(MPBasePlayer& passer, MPSoccerPlayer& receiver, glm::vec3 destination,
                                  float passTime) = 0;
    virtual bool TryActivateMagnet(MPSoccerPlayer& player, float magnetTime) = 0;
    virtual void StartTornadoCollect(MPSoccerPlayer& owner, const TornadoPull& pull) = 0;
    virtual void OnGoalScored(TeamSide scoringSide) = 0;
    virtual void StartShot(const ShotData& shot, const IShotType& shotType) = 0;
    virtual ShotSimulationData GetShotSimulationData(const ShotData& shot,
                                                     const IShotType& shotType) const = 0;
    virtual void MarkShotForSave(MPBasePlayer& goalkeeper, const GoalkeeperSaveData& save) = 0;
    virtual glm::vec3 GetShotDestinationAtX(float x, float& timeTilX) const = 0;
    virtual void GoalkeeperTackleCollectBall(MPBasePlayer& goalkeeper, float collectionTime) = 0;
    virtual bool TryGoalkeeperCollectIdleBall(MPBasePlayer& goalkeeper, float desiredCollectionTime,
                                              float maxCollectionTime, glm::vec3& collectionPosition,
                                              float& collectionTime) = 0;
};

/// What the ball asks of the goalkeeper who saves the shot it is marked for.
class ISavingGoalkeeper {
public:
    virtual ~ISavingGoalkeeper() = default;
    /// The marked shot's time is up: catch (take possession), parry (a free kick) or nothing.
    virtual void PerformSave(MPSoccerBall& ball) = 0;
    /// The goalkeeper tuning's share of the time to the goal area's edge a loose ball is met after.
    virtual float CollectionTimeMult() const = 0;
};

class MPSoccerBall : public NetworkBehaviour,
                     public IReadOnlySoccerBall,
                     public IPossessableBall,
                     public ContactListener {
public:
    using LogicFactory = std::function<std::unique_ptr<ISoccerBallLogic>(MPSoccerBall&)>;
    /// The ball module installs the maker of each ball's logic when it is loaded.
    static void SetLogicFactory(LogicFactory factory);

    MPSoccerBall();
    ~MPSoccerBall() override;

    /// The spawned ball of `runner`'s match, or null.
    static MPSoccerBall* Of(const NetworkRunner* runner);

    // Set-up (host)
    /// The respawn point; the ball starts there with collisions off.
    void Init(glm::vec3 respawnPosition);
    /// Host: the layer the ball must be on (Ball when active, GameplayNoCollision otherwise).
    void SetCollisionActive(bool active);
    bool IsCollisionActive() const;
    /// Any peer: puts the object on the replicated layer when it is on another.
    void TryUpdateLocalCollision();
    /// Back to the respawn point, Idle, still, without owner or passing target.
    void Reset();
    void Respawn() { Reset(); }
    glm::vec3 RespawnPosition() const { return _respawnPosition.Get(); }
    void SetPosition(glm::vec3 position);
    void SetState(BallState state);
    /// The single place where possession changes (see ISoccerBallLogic).
    void SetOwner(MPBasePlayer* player, BallState state) override;
    orvo::NetworkBehaviourID BallId() const override { return Id(); }

    // Kicks and pulls (host)
    void ReceivePhysicsKick(const IReadOnlyBasePlayer* player, glm::vec3 velocity) {
        Logic().ReceivePhysicsKick(player, velocity);
    }
    void StartPass(MPBasePlayer& passer, MPSoccerPlayer& receiver, float passSpeed, bool charged) {
        Logic().StartPass(passer, receiver, passSpeed, charged);
    }
    void StartLobPass(MPBasePlayer& passer, glm::vec3 kickDirection, float passSpeed) {
        Logic().StartLobPass(passer, kickDirection, passSpeed);
    }
    void StartWallBounce(MPBasePlayer& passer, MPSoccerPlayer& target, float passSpeed,
                         std::optional<float> xWall, std::optional<float> zWall) {
        Logic().StartWallBounce(passer, target, passSpeed, xWall, zWall);
    }
    void StartThroughBall(MPBasePlayer& passer, MPSoccerPlayer& receiver, glm::vec3 destination,
                          float passTime) {
        Logic().StartThroughBall(passer, receiver, destination, passTime);
    }
    bool TryActivateMagnet(MPSoccerPlayer& player, float magnetTime) {
        return Logic().TryActivateMagnet(player, magnetTime);
    }
    void StartTornadoCollect(MPSoccerPlayer& owner, const TornadoPull& pull) {
        Logic().StartTornadoCollect(owner, pull);
    }
    /// From the goal notification of the server events: the ball is in the net.
    void OnGoalScored(TeamSide scoringSide) { Logic().OnGoalScored(scoringSide); }

    // Shots, saves and collection (host)
    void StartShot(const ShotData& shot, const IShotType& shotType) { Logic().StartShot(shot, shotType); }
    ShotSimulationData GetShotSimulationData(const ShotData& shot, const IShotType& shotType) const {
        return Logic().GetShotSimulationData(shot, shotType);
    }
    void MarkShotForSave(MPBasePlayer& goalkeeper, const GoalkeeperSaveData& save) {
        Logic().MarkShotForSave(goalkeeper, save);
    }
    glm::vec3 GetShotDestinationAtX(float x, float& timeTilX) const {
        return Logic().GetShotDestinationAtX(x, timeTilX);
    }
    void GoalkeeperTackleCollectBall(MPBasePlayer& goalkeeper, float collectionTime) {
        Logic().GoalkeeperTackleCollectBall(goalkeeper, collectionTime);
    }
    bool TryGoalkeeperCollectIdleBall(MPBasePlayer& goalkeeper, float desiredCollectionTime,
                                      float maxCollectionTime, glm::vec3& collectionPosition,
                                      float& collectionTime) {
        return Logic().TryGoalkeeperCollectIdleBall(goalkeeper, desiredCollectionTime, maxCollectionTime,
                                                    collectionPosition, collectionTime);
    }

    // IReadOnlySoccerBall
    const IReadOnlyBasePlayer* Owner() const override;
    const IReadOnlyBasePlayer* PreviousOwner() const override;
    glm::vec3 Position() const override;
    bool IsActiveAndEnabled() const override { return Behaviour::IsActiveAndEnabled(); }
    orvo::NetworkBehaviourID NetworkBehaviourID() const override;
    float BounceDampenMult() const override { return _bounceDampenMult; }
    float PassHorizontalFriction() const override { return _passHorizontalFriction; }
    bool HasOwner() const override { return !_owner.Get().IsNone(); }
    BallState GetState() const override { return _ballState.Get(); }
    float GetSpeed() const override { return glm::length(_velocity.Get()); }
    glm::vec3 GetVelocity() const override { return _velocity.Get(); }
    float GetRadius() const override;
    bool IsYValueOnGroundForBall(float y) const override { return y <= IsYValueOnGroundForBall(); }
    float IsYValueOnGroundForBall() const { return GetRadius() + 0.002f; }
    float GetCollectionRadius() const override;
    bool TryGetShotInfo(ShotData& shot) const override;
    const IReadOnlySoccerPlayer* GetPassingTarget() const override;
    glm::vec3 GetPassDestination() const override { return _passDestination.Get(); }
    const MPPassData& PassData() const override;
    orvo::PassReceiveType PassReceiveType() const override { return _passReceiveType.Get(); }
    float GetRemainingKickTime(float currentKickTime) const override;
    bool IsPassingTarget(const IReadOnlySoccerPlayer& player) const override;

    BallState GetPreviousState() const { return _previousBallState.Get(); }
    bool IsBallOnGround() const { return Position().y <= IsYValueOnGroundForBall(); }
    bool IfBallCanMove() const { return true; }
    SphereCollider* HardCollider() const { return _hardCollider; }
    SphereCollider* CollectionCollider() const { return _collectionCollider; }
    orvo::NetworkBehaviourID OwnerId() const { return _owner.Get(); }
    orvo::NetworkBehaviourID PreviousOwnerId() const { return _previousOwner.Get(); }
    orvo::NetworkBehaviourID SavingGoalkeeperId() const { return _savingGoalkeeper.Get(); }
    glm::quat Rotation() const { return _rotation.Get(); }

    void Spawned() override;
    void Despawned(NetworkRunner& runner, bool hasState) override;
    void FixedUpdateNetwork() override;
    void Render() override;
    void OnTriggerEnter(Collider& other) override;
    std::uint8_t ContactCalls() const override { return TriggerEnterCall; }

    // Settings of the ball's object (content sets them; these are the class's own defaults)
    float _boundariesCheckInterval = 1;
    float _bounceDampenMult = 0.5f;
    float _horizontalBallDecelerationMult = 1.5f;
    float _passHorizontalFriction = 3;
    float _maxShotReboundSpeed = 6;
    float _idleCollectionRadius = 1.2f;
    float _passingCollectionRadius = 1.2f;
    float _shootingCollectionRadius = 0.6f;
    float _ballInterceptHeight = 1.3f;
    float _throughBallDecelerationMagnitude = 20;
    float _kickBuffer = 0.1f;
    float _radius = 0.11f;      // when the object carries no solid collider
    std::string _markerPrefab;  // the ground marker's template, made on peers with a local player

private:
    friend class SoccerBallLogic;
    ISoccerBallLogic& Logic() const;

    Networked<orvo::NetworkBehaviourID> _owner;
    Networked<orvo::NetworkBehaviourID> _previousOwner;
    Networked<std::int32_t> _collisionLayer;
    Networked<BallState> _ballState;
    Networked<BallState> _previousBallState;
    Networked<glm::vec3> _velocity;
    Networked<MPPassData> _passData;
    Networked<MPShotData> _shotData;
    Networked<orvo::NetworkBehaviourID> _savingGoalkeeper;
    Networked<orvo::NetworkBehaviourID> _passingTarget;
    Networked<orvo::PassReceiveType> _passReceiveType;
    Networked<glm::vec3> _passDestination;
    // The transform as it replicates, and the spawn point a reset returns to.
    Networked<glm::vec3> _position;
    Networked<glm::quat> _rotation;
    Networked<glm::vec3> _respawnPosition;

    SphereCollider* _hardCollider = nullptr;
    SphereCollider* _collectionCollider = nullptr;
    std::unique_ptr<ISoccerBallLogic> _logic;
    mutable MPPassData _passDataRead;
    // The players named by the ids above as found; see remembered_lookup.h for what renews them.
    RememberedBehaviour<const IReadOnlyBasePlayer> _ownerLookup, _previousOwnerLookup;
    RememberedBehaviour<const IReadOnlySoccerPlayer> _passingTargetLookup;

    ORVO_TYPE(MPSoccerBall, NetworkBehaviour);
};

}  // namespace orvo
