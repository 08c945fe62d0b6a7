// The networked ball's kicks, pulls, shots, saves, collections and goals on the host. Every start checks
// what it is handed (a peer's input chose the players and points): a foreign or empty player, a point or
// time that is not a finite number, is refused with a log line and leaves the ball as it was.
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/scene/transform.h"
#include "match/ball/network/soccer_ball_logic.h"
#include "match/ball/rules/peer_request_checks.h"
#include "match/footballers/goalkeeper/goalkeeper.h"
#include "match/footballers/goalkeeper/goalkeeper_global_stats.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/shooting/save_rules.h"

namespace orvo {

namespace {

// A positive magnitude: the arc formulas below subtract it, and IsKickOutOfYBounds is handed it
// negated.
constexpr float kGravity = 9.81f;
// Where a lifted pass is taken on a receiver without a model: the heights of the footballers' control points.
constexpr float kMediumControlHeight = 1.0f;
constexpr float kHighControlHeight = 1.6f;

bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
glm::vec3 Horizontal(glm::vec3 v) {
    return {v.x, 0, v.z};
}
// Only logs. The starts below ignore the result and return by themselves, so a new caller must
// also leave before it touches the ball.
bool Refuse(const char* what) {
    Log::Warning("MPSoccerBall", "Refused {}", what);
    return false;
}
void StartReceiving(MPSoccerPlayer& receiver, glm::vec3 destination, float passTime) {
    receiver.StartReceivingPass(destination, passTime);
}
// The height of the receiver's own control point when he has one, otherwise the constant for the
// type of pass.
float ControlHeight(const MPSoccerPlayer& receiver, PassReceiveType type) {
    Transform* point =
        type == PassReceiveType::High ? receiver.HighControlTransform() : receiver.MediumControlTransform();
    if (point != nullptr)
        return point->Position().y;
    return type == PassReceiveType::High ? kHighControlHeight : kMediumControlHeight;
}
/// A team-mate of the passer that his team lists, not the passer himself.
bool IsTeamMate(const MPBasePlayer& passer, const MPSoccerPlayer& receiver) {
    return IsPassTargetValid(passer, &receiver);
}

}  // namespace

// Stores the pass on the ball and then announces it. The starts call it after the flight has
// begun, because the total time of most passes is read back from the flight.
void SoccerBallLogic::RecordPass(const MPBasePlayer& passer, const MPSoccerPlayer* receiver, float totalTime,
                                 PassType type) {
    PassData pass;
    pass.Passer = &passer;
    // Goes through the base class to reach the read-only view by a run-time cast, which yields
    // null if the receiver does not implement that view.
    pass.Receiver =
        receiver != nullptr
            ? dynamic_cast<const IReadOnlySoccerPlayer*>(static_cast<const MPBasePlayer*>(receiver))
            : nullptr;
    pass.PassStartedTimeStamp = Now();
    pass.TotalPassTime = totalTime;
    pass.PassType = type;
    _ball._passData = MPPassData(pass);
    _events->NotifyPassAttempted(pass);
}

void SoccerBallLogic::ReceivePhysicsKick(const IReadOnlyBasePlayer* player, glm::vec3 velocity) {
    if (!_ball.HasStateAuthority() || !Finite(velocity))
        return;
    _flight.ReceivePhysicsKick(velocity, Now());
    CompleteKick();
    // Whoever is stored here is named as the scorer if the ball later goes in by accident. A kick
    // without a player stores none, so an earlier kicker is not credited.
    _ballActionInitiator =
        player != nullptr ? player->NetworkBehaviourID() : orvo::NetworkBehaviourID::None();
    Publish();
}

void SoccerBallLogic::StartPass(MPBasePlayer& passer, MPSoccerPlayer& receiver, float s, bool charged) {
    if (!_ball.HasStateAuthority())
        return;
    // Written as a negated "finite and above zero" so that NaN, zero and negative speeds all fail;
    // the speed is a divisor further down.
    if (!IsTeamMate(passer, receiver) || !(Finite(s) && s > 0)) {
        Refuse("a pass to a player who is no team-mate, or at an unusable speed");
        return;
    }
    float now = Now();
    glm::vec3 ball = _flight.Position();
    glm::vec3 target = receiver.Position();
    bool launched = true;
    float T = 0;
    glm::vec3 D{0};
    if (!charged) {
        launched = _flight.StartGroundPass(_passing, target, receiver.GetVelocity(), s, now);
        _ball._passReceiveType = PassReceiveType::Ground;
    } else {
        // A charged pass leads the receiver: first the time at which ball and runner can meet,
        // then the point he reaches by then at his present velocity.
        T = _passing.CalculateTargetInterceptionTime(ball, s, target, receiver.GetVelocity());
        D = _passing.CalculateHorizontalPassDestination(target, receiver.GetVelocity(), T);
        // When the meeting point lies outside the players' area or the time is not positive, the
        // pass goes to where he stands now: 20 m at 10 m/s gives T = 2. The negated test catches
        // NaN too.
        if (!_field.IsWithinPlayerBoundaries(D) || !(T > 0)) {
            T = glm::distance(target, ball) / s;
            D = target;
        }
        // An even draw between the two control heights; the height drawn sets the vertical speed
        // below.
        PassReceiveType type =
            Random::Main().Value() > 0.5f ? PassReceiveType::High : PassReceiveType::Medium;
        _ball._passReceiveType = type;
        float h = ControlHeight(receiver, type);
        float vy = _flight.CalculateInitialVerticalPassSpeed(h, T);
        float v = s;
        if (_flight.IsKickOutOfYBounds(vy, T, -kGravity)) {
            // Under the ceiling: the flattest arc that still reaches the control height, to where he is now.
            vy = _flight.CalculateMaximumVerticalSpeed(ball.y, kGravity);
            // The discriminant of h = y + vy*t - g*t*t/2. Below zero the arc never gets as high as
            // h, so there is no crossing to solve for and a flight of 2 seconds is used.
            float q = vy * vy - 2 * kGravity * (h - ball.y);
            if (q < 0) {
                T = 2;
            } else {
                // The arc passes h twice, and the later crossing, on the way down, is taken. From
                // y = 0 with vy = 10 and h = 1 the roots are about 0.11 and 1.93, so T = 1.93.
                float t1 = (vy + std::sqrt(q)) / kGravity, t2 = (vy - std::sqrt(q)) / kGravity;
                T = t1 < 0 ? t2 : (t2 < 0 ? t1 : std::max(t1, t2));
            }
            D = target;
            // The time has changed, so the speed must follow it: 20 m in 1.93 s needs about 10.4
            // m/s, whatever s was.
            v = glm::distance(D, ball) / T;
        }
        _flight.StartChargedPass(D, v, vy, T, now);
    }
    CompleteKick();
    _ballActionInitiator = passer.Id();
    // A ground pass may fail to launch. The kick is still completed and published, but nobody is
    // told to receive it and no pass is recorded.
    if (launched) {
        _ball._passingTarget = receiver.Id();
        _ball._passDestination = _flight.PassDestination();
        StartReceiving(receiver, _flight.PassDestination(), _flight.TotalKickTime());
        RecordPass(passer, &receiver, _flight.TotalKickTime(),
                   charged ? PassType::Charged : PassType::Normal);
    }
    Publish();
}

void SoccerBallLogic::StartLobPass(MPBasePlayer& passer, glm::vec3 k, float s) {
    if (!_ball.HasStateAuthority())
        return;
    if (!Finite(k) || !(Finite(s) && s > 0)) {
        Refuse("a lob in an unusable direction or at an unusable speed");
        return;
    }
    float now = Now();
    MPSoccerPlayer* receiver = nullptr;
    bool landed = _flight.StartLobPass(_passing, passer, k, s, now);
    if (landed) {
        glm::vec3 destination = _flight.PassDestination();
        float nearest = 0;
        const IReadOnlyTeam* team = passer.Team();
        // The lob names no receiver, so the team is asked for the player nearest the landing
        // point, with the passer handed over as a parameter and no limit on distance.
        const IReadOnlySoccerPlayer* nearestPlayer =
            team != nullptr ? team->GetNearestPlayer(
                                  destination, nearest, dynamic_cast<const IReadOnlySoccerPlayer*>(&passer),
                                  ActionStateKey::Stunned, std::numeric_limits<float>::max())
                            : nullptr;
        receiver =
            nearestPlayer != nullptr ? Resolve<MPSoccerPlayer>(nearestPlayer->NetworkBehaviourID()) : nullptr;
        float maxSpeed = receiver != nullptr ? receiver->CalculateSpeedRange().Max : 0;
        // Half a metre of the run is forgiven. A player 6 m off with a top speed of 5 m/s needs
        // 5.5 / 5 = 1.1 s, so a flight of 1 s drops him; a negative reach passes the time test.
        float reach =
            receiver != nullptr ? glm::length(Horizontal(receiver->Position() - destination)) - 0.5f : 0;
        // The speed is tested before the division, so a player who cannot move is dropped instead
        // of dividing by zero.
        if (receiver == nullptr || receiver == &passer || !(maxSpeed > 0) ||
            reach / maxSpeed > _flight.TotalKickTime())
            receiver = nullptr;
    }
    // Without a receiver who can get there the lob becomes a plain kick along k at speed s. This
    // replaces the flight started above, even if that one had found a landing point.
    if (receiver == nullptr)
        _flight.ReceivePhysicsKick(k * s, now);
    CompleteKick();
    _ballActionInitiator = passer.Id();
    if (receiver != nullptr) {
        _ball._passReceiveType = PassReceiveType::Ground;
        _ball._passingTarget = receiver->Id();
        _ball._passDestination = _flight.PassDestination();
        StartReceiving(*receiver, _flight.PassDestination(), _flight.TotalKickTime());
        RecordPass(passer, receiver, _flight.TotalKickTime(), PassType::Lob);
    }
    Publish();
}

void SoccerBallLogic::StartWallBounce(MPBasePlayer& passer, MPSoccerPlayer& target, float s,
                                      std::optional<float> xWall, std::optional<float> zWall) {
    if (!_ball.HasStateAuthority())
        return;
    // The wall is checked last and may be given by x or by z; a request that does not come down to
    // one wall is refused before the flight is touched.
    if (!IsTeamMate(passer, target) || !(Finite(s) && s > 0) || !TryClampPassWall(_field, xWall, zWall)) {
        Refuse("a wall pass to a player who is no team-mate, at an unusable speed or off no single wall");
        return;
    }
    const auto* view = dynamic_cast<const IReadOnlySoccerPlayer*>(&target);
    if (view == nullptr) {
        Refuse("a wall pass to a player the passing rules cannot read");
        return;
    }
    auto* footballer = dynamic_cast<MPSoccerPlayer*>(&passer);
    // The speed handed over for a bounce that does not come off: a footballer's own normal pass
    // speed, or the requested speed for any other kind of passer.
    float missed = footballer != nullptr ? footballer->CalculatePassSpeed(PassType::Normal, true, 1) : s;
    bool launched = _flight.StartWallBounce(_passing, *view, s, xWall, zWall, missed, Now());
    CompleteKick();
    _ballActionInitiator = passer.Id();
    if (launched) {
        _ball._passingTarget = target.Id();
        _ball._passDestination = _flight.PassDestination();
        StartReceiving(target, _flight.PassDestination(), _flight.TotalKickTime());
        RecordPass(passer, &target, _flight.TotalKickTime(), PassType::Normal);
    }
    Publish();
}

void SoccerBallLogic::StartThroughBall(MPBasePlayer& passer, MPSoccerPlayer& receiver, glm::vec3 destination,
                                       float passTime) {
    if (!_ball.HasStateAuthority())
        return;
    if (!IsTeamMate(passer, receiver) || !Finite(destination) || !(Finite(passTime) && passTime > 0)) {
        Refuse("a through ball to a player who is no team-mate, to an unusable point or in no time");
        return;
    }
    // The clamped point replaces the requested one for the flight, the ball's shared destination
    // and the receiver alike, so all three agree on where the ball ends.
    destination = _field.GetPositionInBallBoundaries(destination);
    _flight.StartThroughBall(destination, passTime, Now());
    _ball._passingTarget = receiver.Id();
    _ball._passReceiveType = PassReceiveType::Ground;
    CompleteKick();
    _ball._passDestination = destination;
    StartReceiving(receiver, destination, passTime);
    RecordPass(passer, &receiver, passTime, PassType::Normal);
    _ballActionInitiator = passer.Id();
    Publish();
}

bool SoccerBallLogic::TryActivateMagnet(MPSoccerPlayer& player, float T) {
    if (!_ball.HasStateAuthority() || !(Finite(T) && T > 0))
        return false;
    // A possessed ball whose owner resolves to something other than an MPSoccerPlayer is refused.
    // An owner that no longer resolves does not block the pull.
    MPBasePlayer* owner = Resolve(_ball._owner.Get());
    if (_flight.State() == BallState::Possessed && owner != nullptr &&
        dynamic_cast<MPSoccerPlayer*>(owner) == nullptr)
        return false;  // a goalkeeper's ball is not pulled away
    if (_flight.State() == BallState::Possessed)
        _flight.SetVelocity(glm::vec3(0));
    _ball._passingTarget = player.Id();
    // The player's position is taken once, at the start, and the pull and his receiving order both
    // use it.
    _ball._passDestination = player.Position();
    _flight.StartPull(BallState::MagnetPass, player.Position(), T, Now());
    StartReceiving(player, player.Position(), T);
    // A save still pending from an earlier shot must not outlive the pull.
    _ball._savingGoalkeeper = orvo::NetworkBehaviourID::None();
    CompleteKick();
    _ballActionInitiator = player.Id();
    Publish();
    return true;
}

void SoccerBallLogic::StartTornadoCollect(MPSoccerPlayer& owner, const TornadoPull& pull) {
    if (!_ball.HasStateAuthority())
        return;
    // Radius and Duration divide the rates below, so zero must not get through; NaN fails the
    // "greater than zero" tests as well.
    if (!Finite(pull.Center) || !Finite(pull.PassDirection) || !(pull.CollectTime > 0) ||
        !(pull.Radius > 0) || !(pull.Duration > 0) || !Finite(pull.PassSpeed) ||
        !Finite(pull.MaximumHeight)) {
        Refuse("a tornado with an unusable centre, direction, radius or time");
        return;
    }
    if (!_ball._owner.Get().IsNone())
        _flight.SetVelocity(glm::vec3(0));
    glm::vec3 center = pull.Center;
    // The centre is lifted to the ball's height if it lies lower, then capped. With a maximum of
    // 5, a ball at 2 over a centre at 0 gives 2, and a ball at 6 gives 5.
    center.y = std::min(std::max(center.y, _flight.Position().y), pull.MaximumHeight);
    _tornado.maximumRadius = pull.Radius;
    _tornado.maximumHeight = pull.MaximumHeight;
    _tornado.passDirection = pull.PassDirection;
    _tornado.duration = pull.Duration;
    _tornado.center = center;
    _tornado.radiusIncreaseRate = pull.Radius / pull.Duration;
    _tornado.ySpeed = pull.MaximumHeight / pull.Duration;
    // Angular speed in radians per second, chosen so that the ball moves at PassSpeed on the full
    // radius: 12 m/s at 4 m gives 3.
    _tornado.rotationRate = pull.PassSpeed / pull.Radius;
    // Kept as an id and resolved again at release, since the summoner may be gone by then.
    _tornado.summoner = owner.Id();
    _flight.StartPull(BallState::TornadoCollect, center, pull.CollectTime, Now());
    CompleteKick();
    _ballActionInitiator = owner.Id();
    Publish();
}

// Begins the spin and settles in advance when it ends: after the full duration, plus the extra
// turn needed for the ball to leave along the pass direction.
void SoccerBallLogic::StartTornadoSpin(float now) {
    constexpr float Pi = 3.14159265f;
    _flight.SetState(BallState::TornadoSpin);
    _tornado.startTime = now;
    glm::vec3 P = _tornado.passDirection;
    // At angle phi the ball moves along (-sin phi, 0, cos phi), so sin phi has to equal -P.x. The
    // arcsine only covers the half with a positive cosine; when P.z has the other sign the angle
    // is mirrored, so P = (0, 0, -1) turns 0 into pi.
    float phi = std::asin(std::clamp(-P.x, -1.0f, 1.0f));
    if ((std::cos(phi) >= 0) != (P.z >= 0))
        phi = (phi < Pi ? Pi : 3 * Pi) - phi;
    float rate = _tornado.rotationRate;
    // The turn still missing once the duration is over. At 3 rad/s for 2 s the ball has turned 6;
    // for phi = pi that leaves -2.86, raised by a full turn to 3.42, or 1.14 s more. The release
    // then comes at 3.14 s, after 9.42 radians, which is one and a half turns.
    float a = rate > 0 ? phi - std::fmod(rate * _tornado.duration, 2 * Pi) : 0;
    if (a < 0)
        a += 2 * Pi;
    _tornado.passTime = now + _tornado.duration + (rate > 0 ? a / rate : 0);
}

// Places the ball from the time elapsed rather than by adding up steps, so the frame rate does not
// bend the spiral.
void SoccerBallLogic::TornadoSpin(float now) {
    // Time stops at the release moment, so a frame that comes late still lets the ball go at the
    // planned angle.
    float t = std::min(now, _tornado.passTime) - _tornado.startTime;
    float r = std::min(t * _tornado.radiusIncreaseRate, _tornado.maximumRadius);
    float theta = t * _tornado.rotationRate;
    const glm::vec3& c = _tornado.center;
    // The upper bound is never below the lower one, even for a maximum height smaller than the
    // ball's radius; std::clamp requires that order.
    float y = std::clamp(c.y + t * _tornado.ySpeed, _ball.GetRadius(),
                         std::max(_tornado.maximumHeight, _ball.GetRadius()));
    _flight.SetPosition({c.x + r * std::cos(theta), y, c.z + r * std::sin(theta)});
    if (now >= _tornado.passTime) {
        // The release velocity is the tangent of the circle at the current radius: 4 m at 3 rad/s
        // gives 12 m/s. The kick accepts a null player, so a vanished summoner does not hold the
        // ball back.
        float speed = r * _tornado.rotationRate;
        ReceivePhysicsKick(Resolve(_tornado.summoner),
                           speed * glm::vec3(-std::sin(theta), 0, std::cos(theta)));
    }
}

void SoccerBallLogic::OnGoalScored(TeamSide scoringSide) {
    if (!_ball.HasStateAuthority())
        return;
    _flight.SetState(BallState::Goal);
    // Gravity is set explicitly, because the flight that led here may have used another
    // acceleration.
    _flight.SetAcceleration(BallFlight::Gravity);
    _goal = &OppositionGoal(scoringSide);
    Publish();
}

void SoccerBallLogic::ScoreAccidentalGoal(const IReadOnlyGoal& goal) {
    // The goal belongs to the side that concedes, so a ball in Home's goal counts for Away.
    TeamSide scoringSide = goal.TeamSide() == TeamSide::Home ? TeamSide::Away : TeamSide::Home;
    // The state is read after the notification, so a ball that is already in Goal by then does not
    // enter it twice.
    if (_events->NotifyGoalScored(scoringSide, Resolve(_ballActionInitiator), true) &&
        _flight.State() != BallState::Goal)
        OnGoalScored(scoringSide);
}

void SoccerBallLogic::StartShot(const ShotData& shot, const IShotType& shotType) {
    if (!_ball.HasStateAuthority())
        return;
    if (!Finite(shot.shotDestination) || !Finite(shot.PlayerForward)) {
        Refuse("a shot at an unusable target");
        return;
    }
    MPShotData data(shot);
    _ball._shotData = data;
    // A new shot starts unsaved; a goalkeeper left over from the last one would make CompleteShot
    // perform his save.
    _ball._savingGoalkeeper = orvo::NetworkBehaviourID::None();
    _shot.StartShot(shot.shotDestination, shot.PlayerForward, shotType.GetShotPhysicsData(shot),
                    shot.ShotQuality == ShotTimingQuality::Miss, Now());
    CompleteKick();
    Publish();
    _events->NotifyShotTaken(shot);
    // The shooter is credited only if his id resolves to a footballer on this runner; otherwise
    // the initiator is cleared.
    _ballActionInitiator =
        Resolve<MPSoccerPlayer>(data.Player) != nullptr ? data.Player : orvo::NetworkBehaviourID::None();
}

// Uses the same target, direction and physics data as StartShot but is const, so a shot can be
// tried out without moving the ball.
ShotSimulationData SoccerBallLogic::GetShotSimulationData(const ShotData& shot,
                                                          const IShotType& shotType) const {
    return _shot.GetShotSimulationData(shot.shotDestination, shot.PlayerForward,
                                       shotType.GetShotPhysicsData(shot));
}

// Ends a shot in one of two ways: a goalkeeper marked by MarkShotForSave performs his save, or the
// shot is put forward as a goal.
void SoccerBallLogic::CompleteShot(float now) {
    if (MPBasePlayer* goalkeeper = Resolve(_ball._savingGoalkeeper.Get())) {
        // Both records of the save are cleared before it is performed, so whatever the save sets
        // afterwards is not wiped.
        _ball._savingGoalkeeper = orvo::NetworkBehaviourID::None();
        _shot.ClearSavingGoalkeeper();
        if (auto* keeper = dynamic_cast<MPGoalkeeper*>(goalkeeper))
            keeper->PerformSave(_matchBall);
        else if (auto* saver = dynamic_cast<ISavingGoalkeeper*>(goalkeeper))
            saver->PerformSave(_ball);
        if (_flight.State() == BallState::Shot)
            SetState(BallState::Idle);  // a save that did nothing leaves a loose ball, not a shot for ever
        return;
    }
    auto* shooter = Resolve<MPSoccerPlayer>(_ball._shotData.Get().Player);
    TeamSide side = shooter != nullptr ? shooter->TeamSide() : TeamSide::None;
    // Without a shooter the match is not notified at all, and the shot falls through to the loose
    // ball below.
    bool counted = shooter != nullptr && _events->NotifyGoalScored(side, shooter, false);
    if (counted && _flight.State() != BallState::Goal)
        OnGoalScored(side);
    // A shot whose scorer is gone, or whose goal does not count (play has stopped), ends as a loose ball.
    if (!counted && _flight.State() == BallState::Shot)
        _flight.SetState(BallState::Idle);
    (void)now;
}

void SoccerBallLogic::MarkShotForSave(MPBasePlayer& goalkeeper, const GoalkeeperSaveData& save) {
    if (!_ball.HasStateAuthority() || _flight.State() != BallState::Shot)
        return;
    if (!(Finite(save.DiveTime) && save.DiveTime >= 0)) {
        Refuse("a save with an unusable dive time");
        return;
    }
    bool saving = _shot.MarkShotForSave(save.SaveOutcome, save.DiveTime, Now());
    // A shot the simulation does not mark as saved also clears any goalkeeper noted before, so the
    // last call decides.
    _ball._savingGoalkeeper = saving ? goalkeeper.Id() : orvo::NetworkBehaviourID::None();
}

glm::vec3 SoccerBallLogic::GetShotDestinationAtX(float x, float& timeTilX) const {
    return _shot.GetShotDestinationAtX(x, Now(), timeTilX);
}

void SoccerBallLogic::GoalkeeperTackleCollectBall(MPBasePlayer& goalkeeper, float collectionTime) {
    if (!_ball.HasStateAuthority() || !(Finite(collectionTime) && collectionTime >= 0))
        return;
    // The ball is halted first. During the collection it has no owner; the goalkeeper is known
    // only through the saving id, and the completion time tells when the gathering is over.
    _flight.SetAcceleration(glm::vec3(0));
    _flight.SetVelocity(glm::vec3(0));
    _ball._savingGoalkeeper = goalkeeper.Id();
    _collectionCompleteTime = Now() + collectionTime;
    SetOwner(nullptr, BallState::Collection);
}

// Predicts where the ball will be after the desired time and gathers it there, or sooner if it
// would leave the field. Both position and time are written before the last checks, so they mean
// something only when the result is true.
bool SoccerBallLogic::TryGoalkeeperCollectIdleBall(MPBasePlayer& goalkeeper, float desired, float max,
                                                   glm::vec3& position, float& time) {
    if (!_ball.HasStateAuthority() || !(Finite(desired) && desired >= 0) || !Finite(max))
        return false;
    TeamSide side = goalkeeper.TeamSide();
    time = desired;
    position = _shot.CalculateCollectionPosition(time);
    if (!_field.IsWithinGoalArea(position, side)) {
        // Outside the goal area there are two cases: a point still on the field is accepted if the
        // time is within max, and a point off the field is moved to an earlier time.
        bool inside = _field.IsWithinBallBoundaries(position);
        FieldRect area = _field.GetGoalAreaBoundaries(side);
        glm::vec3 p = _flight.Position(), v = _flight.Velocity(), a = _flight.Acceleration();
        float edge = std::numeric_limits<float>::max();
        // All four edges of the area are tried and the earliest crossing kept; an untouched
        // maximum means that the ball meets none.
        const float xs[2] = {area.x, area.x + area.width}, zs[2] = {area.z, area.z + area.height};
        for (float x : xs) {
            float t = 0;
            if (BallShot::TryCalculateTimeTilBoundary(x, p.x, v.x, a.x, t))
                edge = std::min(edge, t);
        }
        for (float z : zs) {
            float t = 0;
            if (BallShot::TryCalculateTimeTilBoundary(z, p.z, v.z, a.z, t))
                edge = std::min(edge, t);
        }
        if (inside && time > max)
            return false;
        if (!inside) {
            // A ball that never meets an edge of the area cannot be gathered (it would be held for ever).
            if (edge == std::numeric_limits<float>::max())
                return false;
            // The default factor serves goalkeepers of neither kind below. With an edge reached in
            // 0.8 s and a factor of 0.9 the ball is gathered after 0.72 s, and the position is
            // worked out again for that time.
            float mult = MPGoalkeeperGlobalStats::LoadDefault()->CollectionTimeMult;
            if (auto* keeper = dynamic_cast<MPGoalkeeper*>(&goalkeeper))
                mult = keeper->GlobalStats().CollectionTimeMult;
            else if (auto* saver = dynamic_cast<ISavingGoalkeeper*>(&goalkeeper))
                mult = saver->CollectionTimeMult();
            time = edge * mult;
            position = _shot.CalculateCollectionPosition(time);
        }
    }
    // Tested on the final position, after any change of time: a ball above post height is out of
    // reach.
    if (position.y > _field.m_GoalPostHeight)
        return false;
    _ball._savingGoalkeeper = goalkeeper.Id();
    _collectionCompleteTime = Now() + time;
    SetOwner(nullptr, BallState::Collection);
    return true;
}

}  // namespace orvo
