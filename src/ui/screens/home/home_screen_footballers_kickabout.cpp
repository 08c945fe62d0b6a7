// The home squad's kick-about: the owner holds the ball on his prop bone for a while, chips it to a team-mate
// picked at random, and the receiver, 0.3 s before it arrives, decides between a control (low, knee, chest)
// and a first-time touch (a volley, a header, a half-volley) by the height the ball will reach him at. A pass
// may make the receiver step back for a header or forward for a half-volley.
#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scheduler.h"
#include "engine/scene/scene_object.h"
#include "ui/screens/home/home_screen_footballers.h"
#include "ui/screens/home/ui_front_end_footballer.h"

namespace orvo {

namespace {

// A touchdown at -3 m/s leaves upwards at 2.1 m/s.
constexpr float kBounceKept = 0.7f;     // share of the vertical speed a bounce keeps
constexpr float kAimAhead = 0.25f;      // metres in front of the receiver a pass is aimed at
// These limits bind at the default speeds of 4 to 8 m/s: 3 m at 8 m/s would take 0.375 s and is
// stretched to 0.5 s, while 6 m at 4 m/s would take 1.5 s and is cut to 1.1 s.
constexpr float kShortestPass = 0.5f, kLongestPass = 1.1f;  // seconds
constexpr float kChestHeight = 0.7f, kKneeHeight = 0.4f;    // metres: the control each height takes
constexpr float kDegreesPerRadian = 57.29578f;

int Hash(const char* state) { return Animator::StringToHash(state); }

// Splits the actions that end in possession from those that send the ball straight on;
// StartNextAction branches on it.
bool IsControl(UIHomeScreenFootballers::FEPlayerAction action) {
    using A = UIHomeScreenFootballers::FEPlayerAction;
    return action == A::ControlLow || action == A::ControlKnee || action == A::ControlChest;
}

}  // namespace

// The kicker stays the owner while the ball is in flight; StartNextAction hands ownership to the
// receiver only when the pass ends.
UIFrontEndFootballer* UIHomeScreenFootballers::BallOwner() const { return _currentBallOwner.Get(); }
UIFrontEndFootballer* UIHomeScreenFootballers::PassTarget() const { return _passTarget.Get(); }

// Starts the kick-about afresh with the first loaded footballer on the ball. Any earlier loop is
// stopped first, or two of them would advance the same timer and ball. The squad must not be empty
// here, because its first entry is read unconditionally.
void UIHomeScreenFootballers::PlayFrontEndPassingBallAnimation() {
    _footballerAnimationCoroutine.Stop();
    Transform* ball = _soccerBall.Get();
    if (ball == nullptr)
        return;
    ball->SetParent(nullptr, true);
    _currentBallOwner = {};
    _ballYVelocity = 0;
    _isDecidedNextAction = false;
    for (auto& [id, footballer] : _frontEndFootballers)
        if (UIFrontEndFootballer* f = footballer.Get()) {
            f->PlayIdleAnimation();
            f->SetBallTransform(ball);
            f->SetLookAtTransform(ball);
        }
    UIFrontEndFootballer* first = _frontEndFootballers.front().second.Get();
    if (first == nullptr)
        return;
    StartPossession(*first);
    // GetRandomPassTarget reads and updates this pair, so both are set to describe the first owner
    // before the first draw.
    _previousFootballerIndex = 0;
    _noOfPassesToCurrentFootballer = 1;
    _passTarget = _queuedPassTarget = Ref<UIFrontEndFootballer>(GetRandomPassTarget(first, false));
    // StartPossession has just parented the ball to its holder, so local zero puts it right on him
    // and it does not have to drift in from where it lay.
    ball->SetLocalPosition(glm::vec3(0));
    _footballerAnimationCoroutine = StartRoutine(PassingBallAnimationCoroutine());
}

// Begins a hold of random length, 0 to 3 s by default. A footballer without a prop bone carries
// the ball on his own transform. Any offset left by the new parenting is worked off frame by frame
// in ProcessPossessedBallState.
void UIHomeScreenFootballers::StartPossession(UIFrontEndFootballer& footballer) {
    _ballState = FEBallState::Possession;
    _stateTimer = 0;
    _holdDuration = Random::Main().Range(_holdDurationRange.Min, _holdDurationRange.Max);
    _currentBallOwner = Ref<UIFrontEndFootballer>(&footballer);
    if (Transform* ball = _soccerBall.Get())
        ball->SetParent(footballer.PropBone() != nullptr ? footballer.PropBone() : &footballer.GetTransform(), true);
}

// Draws a receiver and records the draw as the latest in the run, so a call is not a mere query:
// each one shifts the limit for the next. With the limit at 2, a footballer drawn twice running
// has a count of 2, which is no longer below the limit, and he is left out of the next draw. The
// passer matters only when he may not be the next target. Returns null when nobody is left to
// choose.
UIFrontEndFootballer* UIHomeScreenFootballers::GetRandomPassTarget(UIFrontEndFootballer* passer,
                                                                   bool canPasserBeTheNextTarget) {
    const int count = static_cast<int>(_frontEndFootballers.size());
    // While the last receiver has had the ball fewer than the most times in a row, anyone may be chosen;
    // after that he may not. A kick out of possession never goes back to the passer.
    int excluded = _noOfPassesToCurrentFootballer < _maxNoOfPassesToCurrentFootballer ? -1 : _previousFootballerIndex;
    if (!canPasserBeTheNextTarget)
        excluded = IndexOf(passer);
    std::vector<int> candidates;
    for (int i = 0; i < count; ++i)
        if (i != excluded)
            candidates.push_back(i);
    if (candidates.empty())
        return nullptr;
    const int chosen = candidates[static_cast<std::size_t>(Random::Main().Range(static_cast<int>(candidates.size())))];
    if (chosen == _previousFootballerIndex) {
        ++_noOfPassesToCurrentFootballer;
    } else {
        _previousFootballerIndex = chosen;
        _noOfPassesToCurrentFootballer = 1;
    }
    return _frontEndFootballers[static_cast<std::size_t>(chosen)].second.Get();
}

// True when the target lies on the negative side of the passer's Right() axis or level with him.
// With Right() at (1, 0, 0), a target offset by (-2, 0, 3) gives -2, hence the right foot. A
// footballer passing to himself gives 0 and also uses the right.
bool UIHomeScreenFootballers::IsUsingRightFoot(const UIFrontEndFootballer& passer,
                                               const UIFrontEndFootballer& target) {
    const Transform& from = passer.GetTransform();
    return glm::dot(target.GetTransform().Position() - from.Position(), from.Right()) <= 0;
}

// Free flight from the ball's present height and vertical speed. From 1 m at -1 m/s, 0.3 s ahead
// under the default gravity, it gives 1 - 0.3 - 0.315 = 0.385 m. It knows nothing of the bounce,
// so the result can lie below the pitch.
float UIHomeScreenFootballers::GetPredictedBallHeight(float time) const {
    const Transform* ball = _soccerBall.Get();
    const float height = ball != nullptr ? ball->Position().y : 0;
    return height + _ballYVelocity * time + _gravity * time * time / 2;
}

// Drives the kick-about one step per frame until the ball is gone. It alone advances _stateTimer,
// which both states measure against.
Task<> UIHomeScreenFootballers::PassingBallAnimationCoroutine() {
    _ballYVelocity = 0;
    _isDecidedNextAction = false;
    while (_soccerBall) {
        const float seconds = Clock::Main().DeltaTime();
        _stateTimer += seconds;
        if (_ballState == FEBallState::Passing)
            ProcessPassingState(seconds);
        else
            ProcessPossessedBallState(seconds);
        // Recorded after the step, so that RotateBall can measure in the next frame how far the
        // ball has moved since this one.
        if (Transform* ball = _soccerBall.Get())
            _ballPreviousPosition = ball->Position();
        co_await Scheduler::NextFrame();
    }
}

// Relies on the loop's check that the ball exists, as it dereferences it without one of its own.
void UIHomeScreenFootballers::ProcessPossessedBallState(float seconds) {
    Transform& ball = *_soccerBall.Get();
    const glm::vec3 local = ball.LocalPosition();
    const float step = _attachErrorCorrectSpeed * seconds, distance = glm::length(local);
    // Slides the ball towards the parent's origin at a steady speed: at 5 units a second and 0.02
    // s a frame, an offset of 0.25 becomes 0.15, 0.05, then 0. The first case stops it
    // overshooting and also keeps a zero distance out of the division.
    ball.SetLocalPosition(distance <= step ? glm::vec3(0) : local - local / distance * step);
    // The chip has to start before the ball leaves: a 2 s hold starts it at 1.7 s. A hold shorter
    // than the lead time starts it in the first frame. The flag keeps later frames from drawing
    // another target and restarting the clip.
    if (_stateTimer > _holdDuration - _anticMoveTime && !_isDecidedNextAction) {
        _isDecidedNextAction = true;
        _passTarget = _queuedPassTarget = Ref<UIFrontEndFootballer>(GetRandomPassTarget(_currentBallOwner.Get(), false));
        if (UIFrontEndFootballer* owner = _currentBallOwner.Get())
            owner->PlayAnimation(Hash("KU_Chip"), true);
    }
    if (_stateTimer > _holdDuration)
        KickBall();
    RotateBall(seconds);
}

// Sends the ball to the queued target, both at the end of a hold and straight from a first-time
// touch. It settles the kind of pass, the end point, the duration and the launch speed that
// ProcessPassingState then follows.
void UIHomeScreenFootballers::KickBall() {
    if (!_queuedPassTarget)
        _queuedPassTarget = Ref<UIFrontEndFootballer>(GetRandomPassTarget(_currentBallOwner.Get(), false));
    _passTarget = _queuedPassTarget;
    _stateTimer = 0;
    _ballState = FEBallState::Passing;
    Transform* ball = _soccerBall.Get();
    UIFrontEndFootballer* target = _passTarget.Get();
    if (ball == nullptr || target == nullptr)
        return;
    ball->SetParent(nullptr, true);
    target->SetLookAtTransform(ball);
    float step = 0, height = 0;
    Random& random = Random::Main();
    if (random.Value() < _stepChance) {
        // The stand position is refreshed before it is read below, as it decides which way he may
        // step.
        target->UpdateStandPosition();
        const auto backwards = [&] {
            _currentPassTargetType = FEPassTargetType::ToHeadBack;
            step = -_targetStepLength;
            height = target->HeadTargetHeight();
        };
        const auto forwards = [&] {
            _currentPassTargetType = FEPassTargetType::ToFeetForward;
            step = _targetStepLength;
            height = target->FeetTargetHeight();
        };
        // Someone standing forward is sent back and someone standing back is sent forward, so
        // repeated steps keep him around his own place.
        switch (target->StandPosition()) {
            case UIFrontEndFootballer::FEPlayerStandPosition::Forward: backwards(); break;
            case UIFrontEndFootballer::FEPlayerStandPosition::Back: forwards(); break;
            case UIFrontEndFootballer::FEPlayerStandPosition::Mid:
                random.Range(2) == 0 ? backwards() : forwards();
                break;
        }
    } else {
        switch (random.Range(3)) {
            case 0:
                _currentPassTargetType = FEPassTargetType::ToFeet;
                height = target->FeetTargetHeight();
                break;
            case 1:
                _currentPassTargetType = FEPassTargetType::ToKnee;
                height = target->KneeTargetHeight();
                break;
            default:
                _currentPassTargetType = FEPassTargetType::ToHead;
                height = target->HeadTargetHeight();
                break;
        }
    }
    const Transform& at = target->GetTransform();
    _ballKickStart = ball->Position();
    // The step is part of the aim, so the ball ends 0.25 m in front of where he will stand after
    // it: a 0.4 m step back gives -0.15 m from his present place, a step forward 0.65 m. The y
    // here only affects the distance and thus the duration; the launch speed takes height as a
    // world y, with the pitch at 0.
    _ballKickEnd = at.Position() + at.Forward() * (step + kAimAhead) + glm::vec3(0, height, 0);
    const float speed = random.Range(_passSpeedRange.Min, _passSpeedRange.Max);
    // A speed of zero falls back to the longest pass, which avoids the division.
    const float flight = speed > 0 ? glm::distance(_ballKickStart, _ballKickEnd) / speed : kLongestPass;
    _passDuration = std::clamp(flight, kShortestPass, kLongestPass);
    _isDecidedNextAction = false;
    // Upwards so that gravity brings the ball to the aimed height just as the pass ends.
    _ballYVelocity = (height - _ballKickStart.y) / _passDuration - _gravity * _passDuration / 2;
    _ballRotationVelocity = {random.Range(-ballRotMax, ballRotMax), random.Range(-ballRotMax, ballRotMax),
                             random.Range(-ballRotMax, ballRotMax)};
}

// Uses _stateTimer without advancing it, so whoever calls this directly must move the timer on
// first. Sideways the ball follows a straight line by time and reaches the end point whatever it
// does vertically, while its height is integrated frame by frame.
void UIHomeScreenFootballers::ProcessPassingState(float seconds) {
    Transform* ball = _soccerBall.Get();
    if (ball == nullptr)
        return;
    _ballYVelocity += _gravity * seconds;
    float y = ball->Position().y + _ballYVelocity * seconds;
    // The height is put back on the surface and the speed is forced upwards, so the ball cannot
    // sink further in the next frame.
    if (y < _ballRadius) {
        y = _ballRadius;
        _ballYVelocity = std::fabs(_ballYVelocity) * kBounceKept;
    }
    const float t = _passDuration > 0 ? std::clamp(_stateTimer / _passDuration, 0.0f, 1.0f) : 1.0f;
    ball->SetPosition({_ballKickStart.x + (_ballKickEnd.x - _ballKickStart.x) * t, y,
                       _ballKickStart.z + (_ballKickEnd.z - _ballKickStart.z) * t});
    RotateBall(seconds);
    const float remaining = _passDuration - _stateTimer;
    // The decision comes before the arrival check, so a long frame that jumps past the whole lead
    // time still picks an action before StartNextAction reads it. Even the shortest pass, 0.5 s,
    // is longer than the default lead of 0.3 s.
    if (remaining < _anticMoveTime && !_isDecidedNextAction)
        QueueNextAction();
    if (remaining <= 0)
        StartNextAction();
}

void UIHomeScreenFootballers::QueueNextAction() {
    _isDecidedNextAction = true;
    float h = GetPredictedBallHeight(_anticMoveTime);
    UIFrontEndFootballer* receiver = _passTarget.Get();
    if (receiver == nullptr)
        return;
    // Drawn before any clip is chosen, since the foot and the look both depend on it. The receiver
    // himself may come up, within the limit on draws in a row.
    _queuedPassTarget = Ref<UIFrontEndFootballer>(GetRandomPassTarget(receiver, true));
    UIFrontEndFootballer* next = _queuedPassTarget.Get();
    if (next != nullptr)
        receiver->SetLookAtTransform(next->HeadBone() != nullptr ? next->HeadBone() : &next->GetTransform());
    // A control goes by the predicted height, whatever the pass was aimed at: 0.75 m takes the
    // chest, 0.5 m the knee, and exactly 0.4 m is still low. The queued target only guides his
    // look here, since the hold that follows draws a new one before it kicks.
    if (Random::Main().Value() >= _firstTimeHitChance) {
        h = std::max(h, _ballRadius);
        if (h > kChestHeight) {
            _nextPlayerAction = FEPlayerAction::ControlChest;
            receiver->PlayAnimation(Hash("KU_Control_F_Chest"), true);
        } else if (h > kKneeHeight) {
            _nextPlayerAction = FEPlayerAction::ControlKnee;
            receiver->PlayAnimation(Hash("KU_Control_F_Knee"), true);
        } else {
            _nextPlayerAction = FEPlayerAction::ControlLow;
            receiver->PlayAnimation(Hash("KU_Control_F"), true);
        }
        return;
    }
    const bool right = next == nullptr || IsUsingRightFoot(*receiver, *next);
    // Without root motion in its clip the figure takes the step itself, along its own z.
    const auto stepBy = [&](float length) {
        if (!receiver->HasRootMotion()) {
            Transform& at = receiver->GetTransform();
            at.SetPosition(at.Position() + at.Forward() * length);
        }
    };
    // A first-time touch goes by the kind of pass KickBall chose, not by the predicted height.
    // None of the actions set here is a control, so StartNextAction kicks the ball on at once to
    // the queued target.
    switch (_currentPassTargetType) {
        case FEPassTargetType::ToKnee:
            receiver->PlayAnimation(Hash(right ? "KU_Volley_RF" : "KU_Volley_LF"), true);
            _nextPlayerAction = right ? FEPlayerAction::VolleyRF : FEPlayerAction::VolleyLF;
            break;
        case FEPassTargetType::ToHead:
            receiver->PlayAnimation(Hash("KU_Header"), true);
            _nextPlayerAction = FEPlayerAction::Header;
            break;
        case FEPassTargetType::ToHeadBack:
            receiver->PlayAnimation(Hash("KU_HeaderBack"), false);
            _nextPlayerAction = FEPlayerAction::Header;
            stepBy(-_targetStepLength);
            break;
        case FEPassTargetType::ToFeetForward:
            receiver->PlayAnimation(Hash("KU_HalfVolleyForward_RF"), false);
            _nextPlayerAction = FEPlayerAction::VolleyRF;
            stepBy(_targetStepLength);
            break;
        case FEPassTargetType::ToFeet:
        case FEPassTargetType::ToChest:
            receiver->PlayAnimation(Hash(right ? "KU_HalfVolley_RF" : "KU_HalfVolley_LF"), true);
            _nextPlayerAction = right ? FEPlayerAction::PassRF : FEPlayerAction::PassLF;
            break;
    }
}

// Ownership moves before the branch, because KickBall names the current owner as the passer if it
// has to draw a target itself.
void UIHomeScreenFootballers::StartNextAction() {
    _currentBallOwner = _passTarget;
    _isDecidedNextAction = false;
    UIFrontEndFootballer* receiver = _passTarget.Get();
    if (receiver == nullptr)
        return;
    if (IsControl(_nextPlayerAction))
        StartPossession(*receiver);
    else
        KickBall();
}

// Must run before the loop stores the new previous position, or a ball on the ground would seem
// not to have moved.
void UIHomeScreenFootballers::RotateBall(float seconds) {
    Transform* ball = _soccerBall.Get();
    if (ball == nullptr)
        return;
    const glm::vec3 position = ball->Position();
    if (position.y < 1.1f * _ballRadius) {
        // On the ground it rolls by the way it moved.
        const glm::vec3 moved(position.x - _ballPreviousPosition.x, 0, position.z - _ballPreviousPosition.z);
        const float length = glm::length(moved);
        // A ball that has hardly moved has no direction to normalise, so its rotation stays as it
        // is.
        if (length <= 0.00001f || _ballDiameter <= 0)
            return;
        const float degrees = length / _ballDiameter * kDegreesPerRadian;
        // Up crossed with the direction of travel gives the rolling axis: moving along +z yields
        // +x, about which the top of the ball turns forwards. The turn is applied on the left
        // because this axis is in world space.
        const glm::vec3 axis = glm::normalize(glm::cross(glm::vec3(0, 1, 0), moved / length));
        ball->SetRotation(glm::angleAxis(glm::radians(degrees), axis) * ball->Rotation());
        return;
    }
    ball->SetLocalEulerAngles(ball->LocalEulerAngles() + _ballRotationVelocity * seconds);
}

}  // namespace orvo
