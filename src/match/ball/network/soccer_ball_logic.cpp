/*
 * Drives the match ball on the peer that has state authority and shows it on the others. _flight
 * holds the working position, velocity and state, and Publish copies them into the networked
 * fields on _ball and the scene transform. Possession lives in ids on _ball instead, and
 * ChangeOwner keeps those ids, the flight state and the match events in step. Trigger contacts are
 * only queued as they arrive; the next tick handles them, then moves the ball, checks the
 * boundaries and publishes. Spawned has to seed the flight from the networked fields first,
 * because each Publish overwrites them.
 */
#include "match/ball/network/soccer_ball_logic.h"

#include <algorithm>

#include "engine/content/content.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/transform.h"
#include "match/ball/presentation/ball_fx.h"
#include "match/ball/presentation/ball_shot_fx.h"
#include "match/ball/presentation/soccer_ball_audio.h"
#include "match/ball/presentation/soccer_ball_marker.h"
#include "match/ball/rules/ball_contact_rules.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/audio/soccer_audio_behaviour.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

namespace {

// The value itself is not needed: initialising it runs the lambda, which registers the factory
// during static initialisation, so no caller has to name SoccerBallLogic.
const bool kInstalled = [] {
    MPSoccerBall::SetLogicFactory([](MPSoccerBall& ball) { return std::make_unique<SoccerBallLogic>(ball); });
    return true;
}();

// Runs once, from the constructor, so a tuning field changed on the ball afterwards does not reach
// _flight through here. HandleTriggerEnter, by contrast, reads _ballInterceptHeight from the ball
// at each contact.
BallFlightSettings SettingsOf(const MPSoccerBall& ball) {
    BallFlightSettings s;
    s.Radius = ball.GetRadius();
    s.BoundariesCheckInterval = ball._boundariesCheckInterval;
    s.BounceDampenMult = ball._bounceDampenMult;
    s.HorizontalBallDecelerationMult = ball._horizontalBallDecelerationMult;
    s.PassHorizontalFriction = ball._passHorizontalFriction;
    s.MaxShotReboundSpeed = ball._maxShotReboundSpeed;
    s.ThroughBallDecelerationMagnitude = ball._throughBallDecelerationMagnitude;
    s.IdleCollectionRadius = ball._idleCollectionRadius;
    s.PassingCollectionRadius = ball._passingCollectionRadius;
    s.ShootingCollectionRadius = ball._shootingCollectionRadius;
    s.BallInterceptHeight = ball._ballInterceptHeight;
    return s;
}

// A vector no longer than 1e-5 gives zero instead of a division by almost nothing, so a caller may
// pass the difference of two equal points. (3, 0, 4) gives (0.6, 0, 0.8).
glm::vec3 Normalised(glm::vec3 v) {
    float length = glm::length(v);
    return length > 1e-5f ? v / length : glm::vec3(0);
}

}  // namespace

// Members are initialised in the order the header declares them, so _field must stay declared
// ahead of _flight, and _flight ahead of _shot, which is built on it. The lambda given to _passing
// captures this, which ties it to this object's address.
SoccerBallLogic::SoccerBallLogic(MPSoccerBall& ball)
    : _ball(ball),
      _field(FieldBoundaries::Get()),
      _flight(_field, SettingsOf(ball)),
      _shot(_flight),
      _passing(_field, [this]() -> const IReadOnlySoccerBall* { return &_ball; }),
      _goals(_field),
      _matchBall(ball),
      _events(std::make_unique<GameModeBallEvents>(ball.Runner())) {}

namespace {
// The host ball that shots and goalkeepers reach, while one is spawned.
SoccerBallLogic* s_current = nullptr;
// Only the logic that is current may clear the resolver. If a second ball has spawned and taken
// over, the first one going away leaves the newer registration alone, and a repeated call does
// nothing.
void Withdraw(SoccerBallLogic* logic) {
    if (s_current != logic)
        return;
    s_current = nullptr;
    IMatchBall::Resolver = nullptr;
}
}  // namespace

// Repeats part of Despawned for a ball destroyed without it. After a normal despawn both steps
// find nothing to do, since s_current no longer names this logic and _markerObject is null.
SoccerBallLogic::~SoccerBallLogic() {
    Withdraw(this);
    if (SceneObject* marker = _markerObject.Get())
        Destroy(*marker);
}

float SoccerBallLogic::Now() const {
    return Runner() != nullptr ? Runner()->SimulationTime() : 0;
}

// Gives null for the None id, for a ball without a runner and for a behaviour of another type, so
// callers test the result and not the id.
template <typename T>
T* SoccerBallLogic::Resolve(orvo::NetworkBehaviourID id) const {
    if (id.IsNone() || Runner() == nullptr)
        return nullptr;
    return dynamic_cast<T*>(Runner()->FindBehaviour(id));
}
// The ball's other files use it too: an optimised build would otherwise inline it here and emit none.
template MPBasePlayer* SoccerBallLogic::Resolve<MPBasePlayer>(orvo::NetworkBehaviourID) const;
template MPSoccerPlayer* SoccerBallLogic::Resolve<MPSoccerPlayer>(orvo::NetworkBehaviourID) const;

const IReadOnlyGoal* SoccerBallLogic::GoalAt(glm::vec3 position) const {
    if (IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
        locator != nullptr && locator->GetFriendlyGoal(TeamSide::Home) != nullptr) {
        // Once the locator has a Home goal its answer is final: a miss returns null and is not
        // tried again on _goals. The two sets of goals are therefore not mixed for one position.
        const IReadOnlyGoal* goal = nullptr;
        return locator->IsWithinGoal(position, goal) ? goal : nullptr;
    }
    return _goals.GoalAt(position);
}

const IReadOnlyGoal& SoccerBallLogic::OppositionGoal(TeamSide side) const {
    if (IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator)
        if (const IReadOnlyGoal* goal = locator->GetOppositionGoal(side))
            return *goal;
    return _goals.OppositionGoal(side);
}

void SoccerBallLogic::Spawned() {
    SceneObject& object = _ball.GetSceneObject();
    _fx = object.GetComponent<BallFX>();
    _shotFx = object.GetComponent<BallShotFX>();
    _audio = object.GetComponent<MPSoccerBallAudio>();
    if (_shotFx != nullptr) {
        _shotFx->SetBall(&_ball);
        _shotFx->isOnLocalTeam = [](const IReadOnlySoccerPlayer& shooter) {
            const auto* player = dynamic_cast<const MPSoccerPlayer*>(&shooter);
            return player != nullptr && player->IsOnLocalHumanTeam();
        };
    }
    // Replaces the events object made in the constructor with one for the current runner. It also
    // replaces one given to SetMatchEvents earlier, so a custom receiver has to be set after
    // spawning.
    _events = std::make_unique<GameModeBallEvents>(Runner());
    if (_ball.HasStateAuthority()) {
        s_current = this;
        // The lambda captures nothing and reads s_current at each call, so it follows whichever
        // host ball spawned last and holds no pointer of its own.
        IMatchBall::Resolver = [] { return s_current != nullptr ? &s_current->MatchBall() : nullptr; };
        _ball._owner = orvo::NetworkBehaviourID::None();
        _ball._previousOwner = orvo::NetworkBehaviourID::None();
        // The networked values go into the flight before Publish runs. Publishing first would
        // write the flight's own starting values over the spawn position and state.
        _flight.SetRespawnPosition(_ball._respawnPosition.Get());
        _flight.SetPosition(_ball._position.Get());
        _flight.SetState(_ball._ballState.Get());
        Publish();
    }
    if (IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator)
        locator->RegisterSoccerBall(&_ball);
    _ball.TryUpdateLocalCollision();
    if (Runner() != nullptr && Runner()->IsPlayer() && !_ball._markerPrefab.empty()) {
        try {
            _markerObject = Content::Main().Instantiate(_ball._markerPrefab);
        } catch (const std::exception& error) {
            // A marker that cannot be made is logged and left out; the ball itself has already
            // been set up and carries on without one.
            Log::Warning("MPSoccerBall", "The ball marker {} could not be made: {}", _ball._markerPrefab,
                         error.what());
        }
        if (_markerObject) {
            _marker = _markerObject.Get()->GetComponent<MPSoccerBallMarker>();
            if (_marker == nullptr) {
                Destroy(*_markerObject.Get());
                _markerObject = nullptr;
            } else {
                _marker->SetSoccerBall(&_ball);
            }
        }
    }
}

void SoccerBallLogic::Despawned() {
    Withdraw(this);
    // The locator is cleared only while it still names this ball, so a replacement that registered
    // earlier stays registered.
    if (IGameplayPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
        locator != nullptr && locator->GetSoccerBall() == &_ball)
        locator->RegisterSoccerBall(nullptr);
    _contacts.clear();
    _marker = nullptr;
    if (SceneObject* marker = _markerObject.Get())
        Destroy(*marker);
    _markerObject = nullptr;
}

void SoccerBallLogic::FixedUpdateNetwork() {
    if (!_ball.HasStateAuthority() || Runner() == nullptr)
        return;
    // The contacts of the last physics step, in the order reported. A handler may kick the ball, so each
    // contact sees the state the earlier ones left.
    for (std::size_t count = _contacts.size(); count > 0 && !_contacts.empty(); --count) {
        // The number of passes is fixed before the first contact is handled. With three queued, a
        // contact added by the first handler waits for the next tick; the empty test covers a
        // handler that clears the queue.
        Ref<SceneObject> other = _contacts.front();
        _contacts.pop_front();
        if (SceneObject* touched = other.Get())
            HandleTriggerEnter(*touched);
    }
    float dt = Runner()->DeltaTime();
    Move(dt, Now());
    BoundaryCheck(dt);
    Publish();
}

void SoccerBallLogic::Render() {
    if (!_ball.HasStateAuthority()) {
        _ball.TryUpdateLocalCollision();
        // The host writes a held ball at its holder's feet every tick; shown on the same interpolated
        // timeline as the holder's own transform it stays there, and a kick or a take never mixes the newest
        // snapshot's state with an older snapshot's position.
        _ball.GetTransform().SetPosition(_ball._position.Interpolated());
        _ball.GetTransform().SetRotation(_ball._rotation.Get());
    }
    if (_marker != nullptr && Runner() != nullptr && Runner()->IsForward())
        _marker->OnRender(Runner()->DeltaTime());
}

// Only queues the object, because the rules may change owner or kick the ball and that belongs in
// the tick. The entry is a Ref, which FixedUpdateNetwork tests before use.
void SoccerBallLogic::OnTriggerEnter(Collider& other) {
    if (_ball.HasStateAuthority())
        _contacts.emplace_back(&other.GetSceneObject());
}

void SoccerBallLogic::Publish() {
    _ball._ballState = _flight.State();
    _ball._previousBallState = _flight.PreviousState();
    _ball._velocity = _flight.Velocity();
    _ball._position = _flight.Position();
    _ball._rotation = _flight.Rotation();
    _ball.GetTransform().SetPosition(_flight.Position());
    _ball.GetTransform().SetRotation(_flight.Rotation());
    // The pick-up trigger is resized with the rest, so the collider's reach matches the flight
    // state being published.
    if (SphereCollider* trigger = _ball._collectionCollider)
        trigger->SetRadius(_flight.CollectionRadius());
}

void SoccerBallLogic::Reset() {
    if (!_ball.HasStateAuthority())
        return;
    // The owner goes first, so a holder is told of the loss and the possession event goes out
    // before the ball moves to its respawn point. That point is read again below, so a changed
    // value counts from the next reset.
    SetOwner(nullptr, BallState::Idle);
    _flight.SetRespawnPosition(_ball._respawnPosition.Get());
    _flight.Reset();
    _ball._passingTarget = orvo::NetworkBehaviourID::None();
    Publish();
}

void SoccerBallLogic::SetPosition(glm::vec3 position) {
    _flight.SetPosition(position);
    Publish();
}

void SoccerBallLogic::SetState(BallState state) {
    _flight.SetState(state);
    Publish();
}

void SoccerBallLogic::SetOwner(MPBasePlayer* player, BallState state) {
    ChangeOwner(player, state, true);
}

void SoccerBallLogic::CompleteKick() {
    ChangeOwner(nullptr, _flight.State(), false);
}

// Serves two callers. With setState true the given state is applied when there is no player; with
// false a kick has already set the state, and the pass test looks at the state before it. A
// non-null player leads to Possessed whatever state was passed.
void SoccerBallLogic::ChangeOwner(MPBasePlayer* player, BallState state, bool setState) {
    if (!_ball.HasStateAuthority())
        return;
    // Read before _previousOwner is overwritten below. When A passes to B, the kick leaves owner
    // None and previous owner A; when B takes the ball the previous owner becomes None, so only
    // this copy still names A as the passer.
    orvo::NetworkBehaviourID passerId = _ball._previousOwner.Get();
    orvo::NetworkBehaviourID newId = player != nullptr ? player->Id() : orvo::NetworkBehaviourID::None();
    const orvo::NetworkBehaviourID ownerBefore = _ball._owner.Get();
    if (newId != _ball._owner.Get()) {
        MPBasePlayer* previous = Resolve(_ball._owner.Get());
        _ball._previousOwner = _ball._owner.Get();
        _ball._owner = newId;
        _flight.SetCanRotate(player == nullptr || dynamic_cast<MPSoccerPlayer*>(player) != nullptr);
        // The former holder hears of it once the ball names its new owner, so that what it does next
        // (a first-time pass of a team-mate, say) sees the ball as it now is.
        if (previous != nullptr)
            previous->LosePossession();
    }
    // A kick's flight start has already moved the state on; only a plain change of owner sets it here.
    bool wasPass = setState ? _flight.State() == BallState::Pass : _flight.PreviousState() == BallState::Pass;
    // Worked out before the branch below clears _passingTarget. A pass counts as completed only
    // when the new owner is that target; a team-mate who picks it up instead does not complete it.
    bool passCompleted = wasPass && !newId.IsNone() && _ball._passingTarget.Get() == newId;
    if (player != nullptr) {
        _flight.SetState(BallState::Possessed);
        _ballActionInitiator = newId;
        _ball._passingTarget = orvo::NetworkBehaviourID::None();
        _ball._savingGoalkeeper = orvo::NetworkBehaviourID::None();
    } else if (setState) {
        _flight.SetState(state);
    }
    // Compared with the owner saved on entry, because _owner already holds the new id. Giving the
    // ball to its present holder again does not restart the roll to his feet.
    if (player != nullptr && newId != ownerBefore)
        TakeToHolder();
    Publish();
    if (_flight.PreviousState() == BallState::Pass)
        _events->NotifyPassCompleted(Resolve(passerId), passCompleted);
    _events->OnPossessionChanged(Resolve(_ball._previousOwner.Get()), Resolve(_ball._owner.Get()));
}

// Without a ball transform the point lies under the holder at the height of the ball's radius, so
// a ball of radius 0.2 has its centre at y 0.2. When null is returned, feet is left unwritten and
// must not be read.
MPBasePlayer* SoccerBallLogic::HolderFeet(glm::vec3& feet) const {
    MPBasePlayer* owner = _holderLookup.Find(Runner(), _ball._owner.Get());
    if (owner == nullptr)
        return nullptr;
    Transform* target = owner->GetBallTransform();
    feet = target != nullptr ? target->Position()
                             : glm::vec3(owner->Position().x, _ball.GetRadius(), owner->Position().z);
    return owner;
}

void SoccerBallLogic::TakeToHolder() {
    glm::vec3 p;
    MPBasePlayer* owner = HolderFeet(p);
    if (owner == nullptr)
        return;
    // Within the reach of a pick-up it rolls in no slower than a footballer can run with it; a ball put to
    // a holder from further away (the kick-off set-up) is placed at his feet at once. A ball at feet inside
    // the opposing goal goes in on the next tick's dribble, never from inside this change of owner.
    constexpr float kGatherReach = 2;          // metres
    constexpr float kGatherMinimumSpeed = 10;  // m/s
    const float gap = glm::distance(p, _flight.Position());
    // Must be read before the velocity is zeroed on the next line. At a gap of 1.5 a ball moving
    // at 14 rolls in at 14 and one moving at 3 rolls in at 10; at a gap of 5 the speed is 0, which
    // makes StepToFeet place it at once.
    _gatherSpeed = gap <= kGatherReach ? std::max(glm::length(_flight.Velocity()), kGatherMinimumSpeed) : 0.0f;
    _flight.SetVelocity(glm::vec3(0));
    // The feet are kept inside the field except in the opposing goal, where clamping would pull
    // the ball back off the line. In the holder's own goal it is clamped, so carrying the ball
    // there does not score.
    if (const IReadOnlyGoal* goal = GoalAt(p); goal == nullptr || goal->TeamSide() == owner->TeamSide())
        p = _field.GetPositionInBallBoundaries(p);
    StepToFeet(p, Runner() != nullptr ? Runner()->DeltaTime() : 0.0f);
}

void SoccerBallLogic::StepToFeet(glm::vec3 feet, float dt) {
    const glm::vec3 gap = feet - _flight.Position();
    const float step = _gatherSpeed * dt;
    // At speed 10 and dt 0.02 a step is 0.2: a gap of 0.5 shrinks to 0.3, then 0.1, and the third
    // call puts the ball at the feet. The strict comparison also keeps the division below away
    // from a zero gap.
    if (_gatherSpeed > 0 && glm::length(gap) > step) {
        _flight.SetPosition(_flight.Position() + gap * (step / glm::length(gap)));
        return;
    }
    _gatherSpeed = 0;
    _flight.SetPosition(feet);
}

void SoccerBallLogic::Dribble(float dt) {
    glm::vec3 p;
    MPBasePlayer* owner = HolderFeet(p);
    if (owner == nullptr)
        return;
    const IReadOnlyGoal* goal = GoalAt(p);
    if (goal != nullptr && goal->TeamSide() != owner->TeamSide()) {
        // Run into the opposing goal with the ball: it goes in at the footballer's pass speed.
        if (auto* footballer = dynamic_cast<MPSoccerPlayer*>(owner))
            _flight.SetVelocity(footballer->CalculatePassSpeed(PassType::Normal, false, 1) *
                                Normalised(p - _flight.Position()));
        _gatherSpeed = 0;
        // Comes after the velocity, whose direction runs from the ball's old position to p. Moving
        // the ball first would make that difference zero and leave it without speed.
        _flight.SetPosition(p);
        ScoreAccidentalGoal(*goal);
        return;
    }
    StepToFeet(_field.GetPositionInBallBoundaries(p), dt);
}

void SoccerBallLogic::Move(float dt, float now) {
    // The half-millisecond margin means the two times need not be exactly equal: a kick stamped
    // 12.000 is skipped at 12.000 and moves on a tick at 12.016.
    if (now < _flight.KickTimestamp() + 0.0005f)
        return;  // a kick made earlier in this tick is not integrated in the same tick
    // Kept from before the step, since Step may change the flight's state. The goal test below
    // needs to know whether the ball was a shot when it set off.
    BallState state = _flight.State();
    if (state == BallState::Possessed || state == BallState::TornadoSpin) {
        if (state == BallState::Possessed)
            Dribble(dt);
        else
            TornadoSpin(now);
        _flight.Rotate(dt);
        return;
    }
    glm::vec3 start = _flight.Position();
    MPSoccerPlayer* receiver = _receiverLookup.Find(Runner(), _ball._passingTarget.Get());
    std::function<bool()> receiverTakes;
    if (receiver != nullptr) {
        // Offers the ball to the intended receiver. If he cannot take it the target is cleared, so
        // later ticks look up no receiver and the ball travels on as a loose one.
        receiverTakes = [this, receiver] {
            if (receiver->TryTakePossession(_ball))
                return true;
            _ball._passingTarget = orvo::NetworkBehaviourID::None();
            return false;
        };
    }
    const IReadOnlyGoal* entered = nullptr;
    // Records the goal as a side effect, because Step reports only that the mouth was crossed. The
    // lambda refers to the local variable above, so it is good only for the duration of this Step
    // call.
    auto inGoal = [this, &entered](glm::vec3 p) {
        entered = GoalAt(p);
        return entered != nullptr;
    };
    BallStepResult step = _flight.Step(dt, now, receiverTakes, inGoal);
    // A shot that a goalkeeper has been marked to save does not score here, even if the step
    // carries it through the mouth; other balls that cross it do.
    if (step.LeftThroughGoalMouth && entered != nullptr &&
        !(state == BallState::Shot && !_ball._savingGoalkeeper.Get().IsNone()))
        ScoreAccidentalGoal(*entered);
    if (step.WallBounce) {
        if (_audio != nullptr)
            _audio->PlayAudio(SoccerBallAudioName::WallBounce);
        _events->OnBallWallBounce();
        if (_fx != nullptr)
            _fx->OnBallWallBounce(step.BounceDir, start, _ball.GetRadius());
    }
    if (!step.PositionWritten)
        return;
    if (_flight.State() == BallState::TornadoCollect &&
        now - _flight.KickTimestamp() > _flight.TotalKickTime()) {
        StartTornadoSpin(now);
        return;
    }
    if (_flight.State() == BallState::Goal && _goal != nullptr) {
        glm::vec3 p = _flight.Position();
        if (!_goal->IsPositionInGoalBounds(p)) {
            // Held in the net: each touch of its bounds keeps a quarter of the speed.
            glm::vec3 v = _flight.Velocity();
            // The tests use p, the position before it is pulled back inside. With velocity (4, 2,
            // 8) and only z out of bounds the result is (1, 0.5, -2). Sideways the ball does not
            // rebound: out of the x bounds, that part becomes 0.
            glm::vec3 kept{_goal->IsWithinGoalXBounds(p) ? v.x * 0.25f : 0,
                           (_goal->IsWithinGoalYBounds(p) ? 1 : -1) * v.y * 0.25f,
                           (_goal->IsWithinGoalZBounds(p) ? 1 : -1) * v.z * 0.25f};
            _flight.SetPosition(_goal->GetWorldPositionInGoalBounds(p));
            _flight.SetVelocity(kept);
        }
    }
    // Completing the shot can change the state. If the ball is then neither Shot nor Goal, the
    // rest of this tick's work is skipped, so the collection test below does not act on the new
    // state in the same tick.
    if (_flight.State() == BallState::Shot && now >= _shot.ShotCompleteTime()) {
        CompleteShot(now);
        if (_flight.State() != BallState::Shot && _flight.State() != BallState::Goal)
            return;
    }
    // If the saving goalkeeper can no longer be found, the ball is not handed over and simply
    // keeps turning; the test is repeated on later ticks while the state lasts.
    if (_flight.State() == BallState::Collection && now >= _collectionCompleteTime) {
        if (MPBasePlayer* goalkeeper = Resolve(_ball._savingGoalkeeper.Get())) {
            goalkeeper->TakePossession(_ball);
            _ball._savingGoalkeeper = orvo::NetworkBehaviourID::None();
            return;
        }
    }
    _flight.Rotate(dt);
}

void SoccerBallLogic::BoundaryCheck(float dt) {
    // Counts only the goal held in _goal, so lying inside some other goal does not set the flag.
    bool inScoredGoal = _goal != nullptr && _goal->IsPositionInGoalBounds(_flight.Position());
    if (_flight.BoundaryCheck(dt, !_ball._owner.Get().IsNone(), inScoredGoal))
        Reset();
}

// Gathers the facts about the ball and the touched object, lets DecideBallContact judge them, and
// then carries out the decision. Without a footballer the facts about him keep their defaults, and
// the branches that need one are skipped.
void SoccerBallLogic::HandleTriggerEnter(SceneObject& other) {
    auto* footballer = other.GetComponent<MPSoccerPlayer>();
    if (footballer == nullptr)
        footballer = other.GetComponentInParent<MPSoccerPlayer>();
    // CompleteKick moves the holder into _previousOwner, so for a loose ball just kicked this is
    // the player who kicked it.
    MPBasePlayer* kicker = Resolve(_ball._previousOwner.Get());
    MPSoccerPlayer* receiver = Resolve<MPSoccerPlayer>(_ball._passingTarget.Get());
    BallContactFacts facts;
    facts.State = _flight.State();
    facts.BallHasOwner = !_ball._owner.Get().IsNone();
    facts.IsOutfieldFootballer = footballer != nullptr;
    if (footballer != nullptr) {
        facts.IsPreviousOwner = footballer == kicker;
        facts.SameSideAsPreviousOwner = kicker != nullptr && kicker->TeamSide() == footballer->TeamSide();
        facts.IsGoalkeeperType = footballer->PlayerType() == GameplayPlayerType::GoalKeeper;
        facts.SameSideAsReceiver = receiver != nullptr && receiver->TeamSide() == footballer->TeamSide();
    }
    facts.SecondsSinceKick = Now() - _flight.KickTimestamp();
    facts.KickBuffer = _ball._kickBuffer;
    facts.ShotQuality = _ball._shotData.Get().ShotQuality;
    facts.HasPassingTarget = receiver != nullptr;
    facts.BallHeight = _flight.Position().y;
    facts.InterceptHeight = _ball._ballInterceptHeight;
    BallContactDecision decision = DecideBallContact(facts);
    if (decision.CrowdBlockedShot && kicker != nullptr)
        _events->OnBlockedShot(*kicker);
    if (decision.PlayPassResultSound)
        PlayPassResultAudio(kicker, footballer);
    if (decision.Outcome == BallContactOutcome::Deflect && footballer != nullptr) {
        const SoccerPlayerGlobalStats& stats = footballer->GlobalStats();
        // Copied before the stun is dealt, so that the stun and the rebound below both work from
        // the speed the ball arrived with.
        glm::vec3 v = _flight.Velocity();
        footballer->ReceiveStun(TackleStunData(stats.ShotStunDuration, Normalised({v.x, 0, v.z}),
                                               std::min(glm::length(v), stats.MaximumStunSpeed), false,
                                               TackleType::BlockedShot, 0,
                                               SoccerPlayerAudioName::PassBlocked));
        // Only x is reversed, while y and z keep their direction. With a dampening of 0.5 an
        // incoming (10, 2, 4) leaves as (-5, 1, 2).
        float d = stats.ShotDeflectDampening;
        ReceivePhysicsKick(footballer, {-v.x * d, v.y * d, v.z * d});
        return;
    }
    // The result is not used: a footballer who fails to take the ball changes nothing here, and
    // its flight continues in the Move that follows in the same tick.
    if (decision.Outcome == BallContactOutcome::TryTake && footballer != nullptr)
        footballer->TryTakePossession(_ball);
}

// The sound plays on the footballer who met the ball, as received for the passer's own side and
// blocked for the other. A missing passer, a passer meeting his own ball or a player of another
// type makes no sound.
void SoccerBallLogic::PlayPassResultAudio(const IReadOnlyBasePlayer* passer,
                                          const IReadOnlyBasePlayer* receiver) {
    if (passer == nullptr || receiver == nullptr || passer == receiver)
        return;
    const auto* footballer = dynamic_cast<const MPSoccerPlayer*>(receiver);
    if (footballer == nullptr)
        return;
    auto* audio = footballer->GetSceneObject().GetComponent<MPSoccerPlayerAudioBehaviour>();
    if (audio != nullptr)
        audio->PlayAudio(passer->TeamSide() == receiver->TeamSide() ? SoccerPlayerAudioName::PassReceived
                                                                    : SoccerPlayerAudioName::PassBlocked);
}

}  // namespace orvo
