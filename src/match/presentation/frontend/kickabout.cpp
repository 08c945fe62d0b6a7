/*
 * Drives the kick-about as a loop between two states, Possession and Passing, timed by
 * _stateTimer, which restarts at each change. In possession the ball hangs on the owner's prop
 * bone until BallKicked detaches it and fixes the start, end and duration of the flight. Shortly
 * before arrival QueueNextAction predicts the contact height, picks the receiver's action and
 * starts his animation. At arrival StartNextAction makes the receiver the owner and either begins
 * a new possession or kicks again at once. Start must succeed before Update does anything.
 */
#include "match/presentation/frontend/kickabout.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <boost/describe/enum_to_string.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/render/debug_draw.h"
#include "engine/scene/scene_object.h"

namespace orvo {

ORVO_REGISTER(FrontEndFootballer) {
    type.Field("_anim", &FrontEndFootballer::_anim).Field("_propBone", &FrontEndFootballer::_propBone);
}

ORVO_REGISTER(AnimFrontEndKickabout) {
    type.Field("_players", &AnimFrontEndKickabout::_players)
        .Field("_ball", &AnimFrontEndKickabout::_ball)
        .Field("contactPredictionMarker", &AnimFrontEndKickabout::contactPredictionMarker)
        .Field("_firstTimeHitChance", &AnimFrontEndKickabout::_firstTimeHitChance)
        .Field("_holdDurationMin", &AnimFrontEndKickabout::_holdDurationMin)
        .Field("_holdDurationMax", &AnimFrontEndKickabout::_holdDurationMax)
        .Field("_passSpeedMin", &AnimFrontEndKickabout::_passSpeedMin)
        .Field("_passSpeedMax", &AnimFrontEndKickabout::_passSpeedMax)
        .Field("_passYVelMin", &AnimFrontEndKickabout::_passYVelMin)
        .Field("_passYVelMax", &AnimFrontEndKickabout::_passYVelMax)
        .Field("_anticMoveTime", &AnimFrontEndKickabout::_anticMoveTime)
        .Field("_attachErrorCorrectSpeed", &AnimFrontEndKickabout::_attachErrorCorrectSpeed)
        .Field("_gravity", &AnimFrontEndKickabout::_gravity)
        .Field("_ballRadius", &AnimFrontEndKickabout::_ballRadius);
}

namespace {
constexpr const char* kLog = "kickabout";
constexpr float kBounceKept = 0.7f;          // share of the vertical speed a bounce keeps
constexpr float kHighContact = 0.7f;         // metres: above, a header or a chest control
constexpr float kKneeContact = 0.4f;         // above, a control at the knee
constexpr float kLowContact = 0.25f;         // at or below, a first-time pass rather than a volley
constexpr float kReceiveAhead = 0.5f;        // metres in front of the receiver the pass is aimed at

// Decides what happens at contact: a control starts a possession, while a pass, volley or header
// sends the ball on immediately.
bool IsControl(FEPlayerAction action) {
    return action == FEPlayerAction::ControlLow || action == FEPlayerAction::ControlKnee ||
           action == FEPlayerAction::ControlChest;
}

const char* NameOf(const FrontEndFootballer* footballer) {
    return footballer != nullptr ? footballer->GetSceneObject().GetName().c_str() : "none";
}
}  // namespace

const char* AnimationStateOf(FEPlayerAction action) {
    switch (action) {
        case FEPlayerAction::ControlLow: return "Control_F";
        case FEPlayerAction::ControlKnee: return "Control_F_Knee";
        case FEPlayerAction::ControlChest: return "Control_F_Chest";
        case FEPlayerAction::PassRF: return "Pass_RF";
        case FEPlayerAction::PassLF: return "Pass_LF";
        case FEPlayerAction::VolleyRF: return "Volley_RF";
        case FEPlayerAction::VolleyLF: return "Volley_LF";
        case FEPlayerAction::Header: return "Header";
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return "Control_F";
}

// The limits belong to the lower band: first time, exactly 0.25 is a pass and 0.5 a volley. With a
// control, 0.5 is taken at the knee and 0.3 low. A header ignores the foot.
FEPlayerAction ChooseReception(float height, bool firstTime, bool rightFoot) {
    if (firstTime) {
        if (height > kHighContact)
            return FEPlayerAction::Header;
        if (height <= kLowContact)
            return rightFoot ? FEPlayerAction::PassRF : FEPlayerAction::PassLF;
        return rightFoot ? FEPlayerAction::VolleyRF : FEPlayerAction::VolleyLF;
    }
    return height > kHighContact   ? FEPlayerAction::ControlChest
           : height > kKneeContact ? FEPlayerAction::ControlKnee
                                   : FEPlayerAction::ControlLow;
}

// Checked in Start and again on every update, because the later steps dereference the ball and the
// footballers without testing them. A single null entry in the list is enough to stop the
// kick-about.
bool AnimFrontEndKickabout::IsReady() const {
    return _ball.Get() != nullptr && _players.size() >= 2 &&
           std::all_of(_players.begin(), _players.end(), [](const Ref<FrontEndFootballer>& p) { return p.Get() != nullptr; });
}

void AnimFrontEndKickabout::Start() {
    // Returning here leaves _started false, so Update does nothing from then on.
    if (!IsReady()) {
        Log::Error(kLog, "{}: a kick-about needs a ball and at least two footballers", GetSceneObject().Path());
        return;
    }
    StartPossession(*_players.front().Get(), true);
    _passTarget = _queuedPassTarget = Ref<FrontEndFootballer>(GetRandomPassTarget(_ballOwner.Get()));
    // Computed once, so a radius changed after Start affects the bounce and the roll's height
    // limit but not this value.
    _ballDiameter = 2 * _ballRadius;
    // Without this the first BallRotation would measure a move from the world origin.
    _ballPosPrevious = _ball->Position();
    _started = true;
}

// Used for the opening hold, with the ball put straight on the bone, and after a control, where
// the ball's remaining offset is left for UpdatePossession to close gradually.
void AnimFrontEndKickabout::StartPossession(FrontEndFootballer& fef, bool zeroBall) {
    _ballState = FEBallState::Possession;
    _stateTimer = 0;
    // A hold may be shorter than the animation lead: at 0.1 s with a lead of 0.3 s, the pass
    // animation starts on the first update of the hold.
    _holdDuration = Random::Main().Range(_holdDurationMin, _holdDurationMax);
    _ballOwner = Ref<FrontEndFootballer>(&fef);
    Transform& ball = *_ball.Get();
    ball.SetParent(fef._propBone.Get(), true);
    if (zeroBall)
        ball.SetLocalPosition(glm::vec3(0));
}

FrontEndFootballer* AnimFrontEndKickabout::GetRandomPassTarget(const FrontEndFootballer* passer) const {
    const int count = static_cast<int>(_players.size());
    if (count < 2)
        return nullptr;
    int passerIndex = -1;
    for (int i = 0; i < count; ++i)
        if (_players[static_cast<std::size_t>(i)].Get() == passer)
            passerIndex = i;
    // Draws from one value fewer than there are footballers and steps over the passer. With four
    // footballers and the passer at index 1, r is 0, 1 or 2 and gives index 0, 2 or 3.
    const int r = Random::Main().Range(0, count - 1);
    return _players[static_cast<std::size_t>(r >= passerIndex ? r + 1 : r)].Get();
}

bool AnimFrontEndKickabout::UseRightFoot(const FrontEndFootballer& passer, const FrontEndFootballer& target) {
    const Transform& from = passer.GetTransform();
    const glm::vec3 toTarget = target.GetTransform().Position() - from.Position();
    // Only the sign counts, so the vector needs no normalising. With a right axis of (1, 0, 0) and
    // a target at (-2, 0, 3) from the passer, d is -2 and the right foot is chosen.
    const float d = glm::dot(toTarget, from.Right());
    Log::Debug(kLog, "DOT {}  passer {}    target {}", d, NameOf(&passer), NameOf(&target));
    DebugDraw::Line(from.Position(), target.GetTransform().Position(), Color(0, 0, 1, 1));
    DebugDraw::Line(from.Position(), from.Position() + from.Right(), Color(1, 0, 0, 1));
    return d <= 0;
}

float AnimFrontEndKickabout::PredictBallHeight(float time) const {
    // Free flight only, with no bounce. From y = 1 with no vertical speed and a gravity of -10,
    // 0.3 s ahead gives 1 - 0.45 = 0.55.
    return _ball->Position().y + _ballYVel * time + 0.5f * _gravity * time * time;
}

void AnimFrontEndKickabout::Play(FrontEndFootballer* footballer, FEPlayerAction action) {
    // A missing animator costs only the animation; the ball and the timing carry on.
    if (footballer != nullptr)
        if (Animator* animator = footballer->_anim.Get())
            animator->Play(AnimationStateOf(action));
}

void AnimFrontEndKickabout::Update() {
    if (!_started || !IsReady())
        return;
    const float seconds = Clock::Main().DeltaTime();
    // Advanced only while the kick-about is ready, so losing a reference pauses the current state
    // instead of letting it run out.
    _stateTimer += seconds;
    if (_ballState == FEBallState::Possession)
        UpdatePossession(seconds);
    else
        UpdatePassing(seconds);
    // Stored after the state's update, so BallRotation still compares against the previous frame's
    // position.
    _ballPosPrevious = _ball->Position();
    if (FrontEndFootballer* owner = _ballOwner.Get()) {
        const Transform& at = owner->GetTransform();
        DebugDraw::Line(at.Position(), at.Position() + at.Up(), Color(1, 0, 1, 1));
    }
}

void AnimFrontEndKickabout::UpdatePossession(float seconds) {
    Transform& ball = *_ball.Get();
    const glm::vec3 local = ball.LocalPosition();
    const float step = _attachErrorCorrectSpeed * seconds, distance = glm::length(local);
    // Moves the ball towards the bone's origin without overshooting: with a step of 0.02, an
    // offset of 0.05 becomes 0.03. The snap to zero also keeps a ball already in place from being
    // divided by a length of 0.
    ball.SetLocalPosition(distance <= step ? glm::vec3(0) : local - local / distance * step);
    // Runs once per hold, the lead time before the kick: a hold of 2 s with a lead of 0.3 s starts
    // the animation after 1.7 s.
    if (_stateTimer > _holdDuration - _anticMoveTime && !_nextActionDecided) {
        _nextActionDecided = true;
        // Both targets are set alike because BallKicked takes the queued one; the pass then goes
        // to the footballer the foot was chosen for.
        _passTarget = _queuedPassTarget = Ref<FrontEndFootballer>(GetRandomPassTarget(_ballOwner.Get()));
        const bool right = UseRightFoot(*_ballOwner.Get(), *_passTarget.Get());
        Play(_ballOwner.Get(), right ? FEPlayerAction::PassRF : FEPlayerAction::PassLF);
    }
    // Kept after the decision, so when one long frame passes both times the target is picked and
    // the animation started before the kick.
    if (_stateTimer > _holdDuration)
        BallKicked();
    BallRotation();
}

void AnimFrontEndKickabout::UpdatePassing(float seconds) {
    Transform& ball = *_ball.Get();
    // The height is stepped frame by frame from the speed, while x and z follow a straight line in
    // time. A bounce therefore never changes when the ball arrives.
    _ballYVel += _gravity * seconds;
    float height = ball.Position().y + _ballYVel * seconds;
    if (height < _ballRadius) {
        // The speed is turned upwards and reduced: falling at 3 m/s, the ball leaves the ground at
        // 2.1 m/s.
        _ballYVel = std::fabs(_ballYVel) * kBounceKept;
        height = _ballRadius;
    }
    const float t = _passDuration > 0 ? std::clamp(_stateTimer / _passDuration, 0.0f, 1.0f) : 1.0f;
    ball.SetPosition({_ballKickStart.x + (_ballKickEnd.x - _ballKickStart.x) * t, height,
                      _ballKickStart.z + (_ballKickEnd.z - _ballKickStart.z) * t});
    BallRotation();
    const float remaining = _passDuration - _stateTimer;
    // Must precede the arrival test: a pass shorter than the lead, or a long frame, can queue and
    // start the action in the same update.
    if (remaining < _anticMoveTime && !_nextActionDecided)
        QueueNextAction();
    if (remaining <= 0)
        StartNextAction();
}

void AnimFrontEndKickabout::BallKicked() {
    // On a first-time touch this moves on to the team-mate picked in QueueNextAction, while the
    // receiver has already become the owner.
    _passTarget = _queuedPassTarget;
    _stateTimer = 0;
    _ballState = FEBallState::Passing;
    Transform& ball = *_ball.Get();
    // The ball leaves the bone before the flight, or it would go on following the passer's
    // animation.
    ball.SetParent(nullptr, true);
    const Transform& target = _passTarget->GetTransform();
    _ballKickStart = ball.Position();
    // Fixed at the kick, so a receiver who moves afterwards is not followed. The height here
    // counts only towards the duration; the flight's own height comes from _ballYVel.
    _ballKickEnd = target.Position() + target.Forward() * kReceiveAhead + glm::vec3(0, _ballRadius, 0);
    _passSpeed = Random::Main().Range(_passSpeedMin, _passSpeedMax);
    // A pass of no speed arrives at once rather than never (or at a time of 0 / 0).
    _passDuration = _passSpeed > 0 ? glm::distance(_ballKickStart, _ballKickEnd) / _passSpeed : 0;
    _ballYVel = Random::Main().Range(_passYVelMin, _passYVelMax);
    // Cleared so that the flight can queue the receiver's action; the passer's decision had set
    // it.
    _nextActionDecided = false;
    Log::Debug(kLog, "BALL KICKED {}   {}", NameOf(_ballOwner.Get()), NameOf(_passTarget.Get()));
}

void AnimFrontEndKickabout::QueueNextAction() {
    _nextActionDecided = true;
    // The prediction knows no ground, so a height below the resting ball is raised to the radius
    // and treated as a low ball.
    const float h = std::max(PredictBallHeight(_anticMoveTime), _ballRadius);
    if (Transform* marker = contactPredictionMarker.Get())
        marker->SetPosition({_ballKickEnd.x, h, _ballKickEnd.z});
    // Chosen relative to the receiver, so the ball may go straight back to the footballer who
    // passed it.
    _queuedPassTarget = Ref<FrontEndFootballer>(GetRandomPassTarget(_passTarget.Get()));
    const bool firstTime = Random::Main().Value() < _firstTimeHitChance;
    // The foot is asked for only where it matters: a low first-time ball.
    const bool right = firstTime && h <= kHighContact && UseRightFoot(*_passTarget.Get(), *_queuedPassTarget.Get());
    _nextPlayerAction = ChooseReception(h, firstTime, right);
    Play(_passTarget.Get(), _nextPlayerAction);
    Log::Debug(kLog, " QUEUED ACTION - {}", boost::describe::enum_to_string(_nextPlayerAction, "?"));
}

void AnimFrontEndKickabout::StartNextAction() {
    Log::Debug(kLog, "START NEXT ACTION  - {}", boost::describe::enum_to_string(_nextPlayerAction, "?"));
    // The owner is set before BallKicked, which overwrites _passTarget with the queued target.
    _ballOwner = _passTarget;
    _nextActionDecided = false;
    if (IsControl(_nextPlayerAction))
        StartPossession(*_passTarget.Get(), false);
    else
        BallKicked();
}

void AnimFrontEndKickabout::BallRotation() {
    Transform& ball = *_ball.Get();
    const glm::vec3 position = ball.Position();
    // Rolls the ball only when its centre is within a tenth of its radius of the resting height:
    // with a radius of 0.1, below 0.11. Higher up its orientation is left alone.
    if (position.y >= 1.1f * _ballRadius || _ballDiameter <= 0)
        return;
    const glm::vec3 moved(position.x - _ballPosPrevious.x, 0, position.z - _ballPosPrevious.z);
    const float s = glm::length(moved);
    if (s <= 1e-5f)
        return;  // no roll, and no axis to roll about
    // The axis lies flat, at right angles to the movement: a ball moving along +z turns about +x.
    // Multiplying from the left below makes this a turn about a world axis, whatever the ball's
    // present orientation.
    const glm::vec3 axis = glm::cross(glm::vec3(0, 1, 0), moved / s);
    ball.SetRotation(glm::angleAxis(s / _ballDiameter, axis) * ball.Rotation());
}

}  // namespace orvo
