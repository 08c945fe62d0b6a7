/*
 * Keeps the match ball's replicated state and answers questions about it, passing behaviour on to
 * the ball module's logic when there is one. Spawning enters the ball in a per-runner table, finds
 * its colliders and makes the logic from the installed factory; despawning tells the logic first
 * and then leaves the table. State changes such as resetting, moving or changing owner go to the
 * logic if present and otherwise fall back to plain field writes. Players are replicated as ids
 * and looked up through the runner when asked for, so those answers can be null. The factory has
 * to be installed before a ball spawns for that ball to get its logic.
 */
#include "match/core/match/soccer_ball.h"

#include <map>
#include <stdexcept>

#include "engine/physics/collider.h"
#include "engine/scene/layer_names.h"
#include "match/core/shared/per_runner.h"

namespace orvo {

ORVO_REGISTER(MPPassData) {
    type.Field("IsCreated", &MPPassData::IsCreated)
        .Field("PassStartedTimestamp", &MPPassData::PassStartedTimestamp)
        .Field("TotalPassTime", &MPPassData::TotalPassTime)
        .Field("LobbedPass", &MPPassData::LobbedPass);
}

ORVO_REGISTER(MPShotData) {
    type.Field("Player", &MPShotData::Player)
        .Field("Target", &MPShotData::Target)
        .Field("ShotQuality", &MPShotData::ShotQuality)
        .Field("Damage", &MPShotData::Damage)
        .Field("PlayerForward", &MPShotData::PlayerForward)
        .Field("NormalizedCharge", &MPShotData::NormalizedCharge);
}

// The shooter travels as an id because a pointer means nothing on another peer; a shot without a
// shooter stores the none id.
MPShotData::MPShotData(const ShotData& shot)
    : Player(shot.Player != nullptr ? shot.Player->NetworkBehaviourID() : NetworkBehaviourID::None()),
      Target(shot.shotDestination),
      ShotQuality(shot.ShotQuality),
      Damage(shot.Damage),
      PlayerForward(shot.PlayerForward),
      NormalizedCharge(shot.NormalizedCharge) {}

const IReadOnlySoccerPlayer* MPShotData::GetPlayer(const NetworkRunner* runner) const {
    if (runner == nullptr || Player.IsNone())
        return nullptr;
    // The cast also turns a missing behaviour into null, so callers need one check for both cases.
    return dynamic_cast<const IReadOnlySoccerPlayer*>(runner->FindBehaviour(Player));
}

ShotData MPShotData::ToShotData(const NetworkRunner* runner) const {
    ShotData shot;
    shot.Player = GetPlayer(runner);
    shot.shotDestination = Target;
    shot.ShotQuality = ShotQuality;
    shot.Damage = Damage;
    shot.PlayerForward = PlayerForward;
    shot.NormalizedCharge = NormalizedCharge;
    return shot;
}

ORVO_REGISTER(MPSoccerBall) {
    type.Field("_owner", &MPSoccerBall::_owner)
        .Field("_previousOwner", &MPSoccerBall::_previousOwner)
        .Field("_collisionLayer", &MPSoccerBall::_collisionLayer)
        .Field("_ballState", &MPSoccerBall::_ballState)
        .Field("_previousBallState", &MPSoccerBall::_previousBallState)
        .Field("_velocity", &MPSoccerBall::_velocity)
        .Field("_passData", &MPSoccerBall::_passData)
        .Field("_shotData", &MPSoccerBall::_shotData)
        .Field("_savingGoalkeeper", &MPSoccerBall::_savingGoalkeeper)
        .Field("_passingTarget", &MPSoccerBall::_passingTarget)
        .Field("_passReceiveType", &MPSoccerBall::_passReceiveType)
        .Field("_passDestination", &MPSoccerBall::_passDestination)
        .Field("_position", &MPSoccerBall::_position)
        .Field("_rotation", &MPSoccerBall::_rotation)
        .Field("_respawnPosition", &MPSoccerBall::_respawnPosition)
        .Field("_boundariesCheckInterval", &MPSoccerBall::_boundariesCheckInterval)
        .Field("_bounceDampenMult", &MPSoccerBall::_bounceDampenMult)
        .Field("_horizontalBallDecelerationMult", &MPSoccerBall::_horizontalBallDecelerationMult)
        .Field("_passHorizontalFriction", &MPSoccerBall::_passHorizontalFriction)
        .Field("_maxShotReboundSpeed", &MPSoccerBall::_maxShotReboundSpeed)
        .Field("_idleCollectionRadius", &MPSoccerBall::_idleCollectionRadius)
        .Field("_passingCollectionRadius", &MPSoccerBall::_passingCollectionRadius)
        .Field("_shootingCollectionRadius", &MPSoccerBall::_shootingCollectionRadius)
        .Field("_ballInterceptHeight", &MPSoccerBall::_ballInterceptHeight)
        .Field("_throughBallDecelerationMagnitude", &MPSoccerBall::_throughBallDecelerationMagnitude)
        .Field("_kickBuffer", &MPSoccerBall::_kickBuffer)
        .Field("_radius", &MPSoccerBall::_radius)
        .Field("_markerPrefab", &MPSoccerBall::_markerPrefab);
}

namespace {
// One per runner: a host and its clients may share a process.
PerRunner<MPSoccerBall>& Live() {
    static PerRunner<MPSoccerBall> live;
    return live;
}
// A function-local static is built on first use, so a module may install its factory during static
// initialisation, whatever the order.
MPSoccerBall::LogicFactory& Factory() {
    static MPSoccerBall::LogicFactory factory;
    return factory;
}
/// The layer's index in the layer table; where the table is not loaded (tools, tests), the index the
/// content's table gives it.
int LayerNamed(const char* name, int fallback) {
    // A negative index means that the name was not found, which selects the fallback.
    int layer = LayerNames::NameToLayer(name);
    return layer < 0 ? fallback : layer;
}
int BallLayer() {
    return LayerNamed("Ball", 8);
}
int NoCollisionLayer() {
    return LayerNamed("GameplayNoCollision", 15);
}
}  // namespace

// Affects balls that spawn afterwards; one that already has its logic keeps it. An empty factory
// leaves later balls on the plain fallbacks.
void MPSoccerBall::SetLogicFactory(LogicFactory factory) {
    Factory() = std::move(factory);
}

MPSoccerBall::MPSoccerBall() = default;
MPSoccerBall::~MPSoccerBall() = default;

MPSoccerBall* MPSoccerBall::Of(const NetworkRunner* runner) {
    return Live().Find(runner);
}

// For operations that have no fallback, such as kicks and shots. Methods that can work without the
// logic test `_logic` themselves instead of calling this.
ISoccerBallLogic& MPSoccerBall::Logic() const {
    if (_logic == nullptr)
        throw InvalidOperationError(
            "Attempting to play the ball without its rules: the ball module is not loaded.");
    return *_logic;
}

// Writes the fields directly instead of through SetState, so the previous state is Idle too and no
// logic is involved.
void MPSoccerBall::Init(glm::vec3 respawnPosition) {
    _respawnPosition = respawnPosition;
    _position = respawnPosition;
    GetTransform().SetPosition(respawnPosition);
    SetCollisionActive(false);
    _ballState = BallState::Idle;
    _previousBallState = BallState::Idle;
}

void MPSoccerBall::SetCollisionActive(bool active) {
    // The layer is replicated, so a peer without state authority leaves it alone and follows
    // through TryUpdateLocalCollision.
    if (!HasStateAuthority())
        return;
    _collisionLayer = active ? BallLayer() : NoCollisionLayer();
    TryUpdateLocalCollision();
}

// Reads the replicated layer, not the object's own, so it can be true before this peer has moved
// its object to that layer.
bool MPSoccerBall::IsCollisionActive() const {
    return _collisionLayer.Get() == BallLayer();
}

void MPSoccerBall::TryUpdateLocalCollision() {
    // Only the root's layer is compared, which spares walking the children when nothing has
    // changed.
    if (GetSceneObject().Layer() != _collisionLayer.Get())
        GetSceneObject().SetLayerRecursively(_collisionLayer.Get());
}

void MPSoccerBall::Reset() {
    if (_logic != nullptr) {
        _logic->Reset();
        return;
    }
    _owner = orvo::NetworkBehaviourID::None();
    SetPosition(_respawnPosition.Get());
    _velocity = glm::vec3(0);
    _passingTarget = orvo::NetworkBehaviourID::None();
    SetState(BallState::Idle);
    // The second call clears the previous state as well. From Shot, the first call gives previous
    // Shot and current Idle; the second gives Idle for both.
    SetState(BallState::Idle);
}

void MPSoccerBall::SetPosition(glm::vec3 position) {
    if (_logic != nullptr) {
        _logic->SetPosition(position);
        return;
    }
    // Both copies must move together: Position() reads the transform, while other peers follow the
    // replicated value in Render.
    _position = position;
    GetTransform().SetPosition(position);
}

void MPSoccerBall::SetState(BallState state) {
    if (_logic != nullptr) {
        _logic->SetState(state);
        return;
    }
    _previousBallState = _ballState.Get();
    _ballState = state;
}

void MPSoccerBall::SetOwner(MPBasePlayer* player, BallState state) {
    if (_logic != nullptr) {
        _logic->SetOwner(player, state);
        // A player always means Possessed, whatever state was passed; the argument counts only
        // when the ball is released with a null player.
        return;
    }
    // Without the ball's rules only the state follows: no player is told of the change.
    SetState(player != nullptr ? BallState::Possessed : state);
}

const IReadOnlyBasePlayer* MPSoccerBall::Owner() const {
    NetworkRunner* runner = Runner();
    return runner != nullptr ? _ownerLookup.Find(runner, _owner.Get()) : nullptr;
}

const IReadOnlyBasePlayer* MPSoccerBall::PreviousOwner() const {
    NetworkRunner* runner = Runner();
    return runner != nullptr ? _previousOwnerLookup.Find(runner, _previousOwner.Get()) : nullptr;
}

// Answers from the transform, so where Render interpolates, this is the displayed position and not
// the latest replicated one.
glm::vec3 MPSoccerBall::Position() const {
    return GetTransform().Position();
}

orvo::NetworkBehaviourID MPSoccerBall::NetworkBehaviourID() const {
    return Runner() != nullptr ? Id() : orvo::NetworkBehaviourID::None();
}

float MPSoccerBall::GetRadius() const {
    return _hardCollider != nullptr ? _hardCollider->Radius() : _radius;
}

float MPSoccerBall::GetCollectionRadius() const {
    if (_logic != nullptr)
        return _logic->CollectionRadius();
    // Only Pass and Shot have a radius of their own. ThroughBall, MagnetPass and the remaining
    // states use the idle one.
    BallState state = _ballState.Get();
    return state == BallState::Pass   ? _passingCollectionRadius
           : state == BallState::Shot ? _shootingCollectionRadius
                                      : _idleCollectionRadius;
}

bool MPSoccerBall::TryGetShotInfo(ShotData& shot) const {
    // Filled in whatever the state is, so on a false return the caller holds the last stored shot,
    // not one in flight.
    shot = _shotData.Get().ToShotData(Runner());
    return _ballState.Get() == BallState::Shot;
}

namespace {
bool IsReceivingState(BallState state) {
    return state == BallState::Pass || state == BallState::ThroughBall || state == BallState::MagnetPass;
}
}  // namespace

const IReadOnlySoccerPlayer* MPSoccerBall::GetPassingTarget() const {
    NetworkRunner* runner = Runner();
    if (runner == nullptr || !IsReceivingState(_ballState.Get()))
        return nullptr;
    return _passingTargetLookup.Find(runner, _passingTarget.Get());
}

const MPPassData& MPSoccerBall::PassData() const {
    // The caller gets a reference, so the value is kept in a member that outlives the call. The
    // next call overwrites it; copy the record to compare two moments.
    _passDataRead = _passData.Get();
    return _passDataRead;
}

float MPSoccerBall::GetRemainingKickTime(float now) const {
    MPPassData pass = _passData.Get();
    // `now` must be on the simulation clock that stamped the start. A pass of 1.5 s begun at 10.0
    // has 1.1 s left at 10.4, and the result turns negative once the time is over.
    return pass.TotalPassTime - (now - pass.PassStartedTimestamp);
}

bool MPSoccerBall::IsPassingTarget(const IReadOnlySoccerPlayer& player) const {
    if (!IsReceivingState(_ballState.Get()))
        return false;
    const orvo::NetworkBehaviourID target = _passingTarget.Get();
    // Ids are compared without looking the player up. The none test keeps an unset target from
    // matching a player whose own id is none.
    return !target.IsNone() && player.NetworkBehaviourID() == target;
}

void MPSoccerBall::Spawned() {
    Live().Set(Runner(), this);
    // Colliders are sorted before the logic is made, so its maker can already use them. If there
    // are several of one kind, the last one found is kept.
    for (SphereCollider* collider : GetSceneObject().GetComponents<SphereCollider>()) {
        if (collider->IsTrigger())
            _collectionCollider = collider;
        else
            _hardCollider = collider;
    }
    if (Factory() && _logic == nullptr)
        _logic = Factory()(*this);
    if (_logic != nullptr)
        _logic->Spawned();
    else
        TryUpdateLocalCollision();
}

void MPSoccerBall::Despawned(NetworkRunner& runner, bool) {
    // The logic goes first so that Of() still finds this ball while it cleans up.
    if (_logic != nullptr)
        _logic->Despawned();
    Live().Forget(&runner, this);
}

void MPSoccerBall::FixedUpdateNetwork() {
    if (_logic != nullptr)
        _logic->FixedUpdateNetwork();
}

void MPSoccerBall::Render() {
    if (_logic != nullptr) {
        _logic->Render();
        return;
    }
    // The authority's transform was already set by SetPosition; other peers smooth towards the
    // replicated position.
    if (!HasStateAuthority())
        GetTransform().SetPosition(_position.Interpolated());
}

void MPSoccerBall::OnTriggerEnter(Collider& other) {
    if (_logic != nullptr)
        _logic->OnTriggerEnter(other);
}

}  // namespace orvo
