/*
 * Takes a footballer through a pass from both ends: kicking it, running to meet it, controlling
 * it, or winding up to play it on first time. Entry methods read the ball and the entry record
 * once and store velocity, duration and animation; later ticks and rendering work from these
 * stored values. A receiver covers the distance to the meeting point in the time the pass has
 * left, and a wind-up animation is delayed so that it ends when the ball is due. Kicks and
 * controls pick the nearest of a fixed set of directions in the footballer's own space.
 */
#include "match/footballers/action_states/pass_states.h"

#include <algorithm>
#include <limits>

#include "engine/core/clock.h"
#include "engine/net/network_runner.h"
#include "engine/scene/transform.h"
#include "match/footballers/player/soccer_player.h"

namespace orvo {

ORVO_REGISTER(MPActionState_Pass) {
    type.Field("_startDirection", &MPActionState_Pass::_startDirection)
        .Field("_endDirection", &MPActionState_Pass::_endDirection)
        .Field("t", &MPActionState_Pass::_t)
        .Field("_passAudio", &MPActionState_Pass::_passAudio);
}
ORVO_REGISTER(MPActionState_ReceivingPass) {
    type.Field("_velocity", &MPActionState_ReceivingPass::_velocity)
        .Field("_rotationDistanceThreshold", &MPActionState_ReceivingPass::_rotationDistanceThreshold)
        .Field("_passRecievedAudio", &MPActionState_ReceivingPass::_passRecievedAudio);
}
ORVO_REGISTER(MPActionState_ControlBall) {
    type.Field("_animation", &MPActionState_ControlBall::_animation)
        .Field("_duration", &MPActionState_ControlBall::_duration)
        .Field("_minimumChestHeight", &MPActionState_ControlBall::_minimumChestHeight);
}
ORVO_REGISTER(MPFirstTimeKickBuildUp) {
    type.Field("_velocity", &MPFirstTimeKickBuildUp::_velocity)
        .Field("_animKickDuration", &MPFirstTimeKickBuildUp::_animKickDuration)
        .Field("_kickAnim", &MPFirstTimeKickBuildUp::_kickAnim);
}
ORVO_REGISTER(MPActionState_FirstTimePassBuildUp) {
    type.Field("_maximumKickDuration", &MPActionState_FirstTimePassBuildUp::_maximumKickDuration)
        .Field("_passBuildUpAudio", &MPActionState_FirstTimePassBuildUp::_passBuildUpAudio);
}

bool IsOneOf(ActionStateKey key, std::initializer_list<ActionStateKey> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Blends in a straight line instead of along an arc, so opposite directions cancel out: forward
// and backward at t = 0.5 give a zero vector. The length test skips that step and keeps the last
// facing. Clamping lets callers pass a t beyond 1.
void TurnAlongBlend(MPSoccerPlayer& player, glm::vec3 from, glm::vec3 to, float t) {
    const glm::vec3 look = glm::mix(from, to, std::clamp(t, 0.0f, 1.0f));
    if (glm::dot(look, look) > 1e-10f)
        player.GetTransform().SetRotation(LookRotation(look, player.GetTransform().Up()));
}

namespace {

// Flattens before measuring, so a vector that points straight up or down comes back as zero
// instead of being divided by nothing.
glm::vec3 HorizontalNormalised(glm::vec3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length <= 0.00001f ? glm::vec3(0) : v / length;
}

}  // namespace

// ---------------------------------------------------------------------------------------------- pass

void MPActionState_Pass::Initialize() {
    MPSoccerPlayerActionStateBehaviour::Initialize();
    SetEnterStateAnim(PlayerAnimationStates::KickR);
}

// Possession is checked on top of the source states, so a pass cannot start once the ball is lost,
// even out of Move.
bool MPActionState_Pass::CanEnter(orvo::ActionStateKey fromState) {
    return MPSoccerPlayerActionStateBehaviour::CanEnter(fromState) && Player().HasPossession() &&
           IsOneOf(fromState,
                   {ActionStateKey::Move, ActionStateKey::Dash, ActionStateKey::Skill,
                    ActionStateKey::ActivateSuperTactic, ActionStateKey::Ability, ActionStateKey::ControlBall,
                    ActionStateKey::FirstTimePassBuildUp, ActionStateKey::BruteCharge});
}

// Picks the direction with the largest dot product, which is the smallest angle as long as the
// stored directions have equal length. Starting from the lowest float lets negative products win
// too, and on a tie the earlier index stays.
int MPActionState_Pass::NearestLocalDirection(glm::vec3 local) {
    int best = 0;
    float bestDot = std::numeric_limits<float>::lowest();
    for (int i = 0; i < static_cast<int>(_localPassDirections.size()); ++i) {
        const float d = glm::dot(_localPassDirections[i], local);
        if (d > bestDot) {
            bestDot = d;
            best = i;
        }
    }
    return best;
}

void MPActionState_Pass::OnPreEnterState(const ActionStateData& actionStateData) {
    const auto* data = As<PassActionStateData>(actionStateData);
    if (data == nullptr)
        throw std::invalid_argument("Incorrect data passed to kick state");
    MPSoccerPlayer& player = Player();
    Transform& transform = player.GetTransform();
    // The index picks both the animation and the final facing, so the enum values from
    // BasePassAnimationState on must follow the order of _localPassDirections. Index 2, for
    // example, plays the base value plus 2.
    const int i = NearestLocalDirection(transform.InverseTransformDirection(data->PassDir));
    PlayerAnimationStates animation =
        static_cast<PlayerAnimationStates>(static_cast<std::int32_t>(BasePassAnimationState) + i);
    if (const IReadOnlySoccerBall* ball = MPSoccerPlayer::MatchBall()) {
        const float height = ball->Position().y;
        // The high point is tested first, since a ball above it would normally pass the medium
        // test as well. A missing control point rules out its animation, and without a ball the
        // ground kick stays.
        if (Transform* high = player.HighControlTransform(); high != nullptr && height > high->Position().y)
            animation = PlayerAnimationStates::Header;
        else if (Transform* medium = player.MediumControlTransform();
                 medium != nullptr && height > medium->Position().y)
            animation = PlayerAnimationStates::Volley;
    }
    SetEnterStateAnim(animation);
    _t = 0;
    _startDirection = player.Forward();
    // Stored in world space before any turn. Kept in local space, the target would move along with
    // the footballer as he rotates. It is the nearest preset direction, not the exact pass
    // direction.
    _endDirection = transform.TransformDirection(_localPassDirections[i]);
    const SoccerPlayerGlobalStats& stats = player.GlobalStats();
    SetDuration(stats.KickDuration);
    SetCooldown(stats.KickCooldown);
}

void MPActionState_Pass::OnFixedUpdate() {
    MPSoccerPlayerActionStateBehaviour::OnFixedUpdate();
    if (!HasStateAuthority() || !IsActive())
        return;
    // These four animations are the ones turned by code; for the others this method leaves the
    // facing alone.
    const PlayerAnimationStates animation = StateEnterAnimation();
    if (animation != PlayerAnimationStates::KickRotateRight &&
        animation != PlayerAnimationStates::KickRotateLeft && animation != PlayerAnimationStates::Header &&
        animation != PlayerAnimationStates::Volley)
        return;
    // The turn runs at the rendered frame's pace, as designed; a kick without a duration turns at once.
    const float duration = Duration();
    // Each step adds its share of the duration: 0.1 s of a 0.5 s kick adds 0.2, so five such steps
    // complete the turn. The value may pass 1, which TurnAlongBlend() clamps.
    _t = duration > 0 ? _t.Get() + Clock::Main().DeltaTime() / duration : 1.0f;
    TurnAlongBlend(Player(), _startDirection, _endDirection, _t);
}

// ---------------------------------------------------------------------------------------------- receiving

void MPActionState_Pass::OnEnterStateRender() {
    MPSoccerPlayerActionStateBehaviour::OnEnterStateRender();
    PlayStateSound(_passAudio);
}

void MPActionState_ReceivingPass::Initialize() {
    MPSoccerPlayerActionStateBehaviour::Initialize();
    ClearEnterStateAnim();
}

void MPActionState_ReceivingPass::OnPreEnterState(const ActionStateData& actionStateData) {
    const auto* data = As<ReceivingPassActionStateData>(actionStateData);
    if (data == nullptr)
        return;
    MPSoccerPlayer& player = Player();
    SetDuration(data->Duration);
    // Height is left out, so he runs level: 6 m to cover in 1.5 s gives 4 m/s.
    glm::vec3 offset = data->Destination - player.Position();
    offset.y = 0;
    // A pass already due (no time left) is met where the footballer stands.
    _velocity = data->Duration > 0 ? offset / data->Duration : glm::vec3(0);
    const float distance = glm::length(offset);
    // A short step keeps his facing. With a threshold of zero or more this also rules out a
    // division by zero below.
    if (distance > _rotationDistanceThreshold)
        player.GetTransform().SetRotation(LookRotation(offset / distance));
}

bool MPActionState_ReceivingPass::TryGetOverrideVelocity(float, glm::vec3, glm::vec3& velocity) {
    velocity = _velocity;
    return true;
}

void MPActionState_ReceivingPass::OnFixedUpdate() {
    MPSoccerPlayerActionStateBehaviour::OnFixedUpdate();
    // Checked after the base update, so a state that is no longer active by then does not report
    // completion.
    if (!HasStateAuthority() || !IsActive())
        return;
    if (!Player().IsReceivingBall())
        Player().OnActionComplete(ActionStateKey::ReceivingPass);  // the pass went elsewhere
}

// ---------------------------------------------------------------------------------------------- control

void MPActionState_ControlBall::Initialize() {
    MPSoccerPlayerActionStateBehaviour::Initialize();
    ClearEnterStateAnim();
    SetDuration(_duration);
}

// The source state alone decides here; unlike the other entry rules in these states, the base rule
// is not asked.
bool MPActionState_ControlBall::CanEnter(orvo::ActionStateKey fromState) {
    return fromState == ActionStateKey::Move || fromState == ActionStateKey::ReceivingPass;
}

void MPActionState_ControlBall::OnPreEnterState(const ActionStateData&) {
    const IReadOnlySoccerBall* ball = MPSoccerPlayer::MatchBall();
    // Without a ball a point straight ahead stands in for it, so a control animation is still
    // chosen.
    const glm::vec3 ballPosition =
        ball != nullptr ? ball->Position() : Player().Position() + Player().Forward();
    // A ball above this height goes to the chest whatever side it comes from, so the directions
    // are not compared.
    if (ballPosition.y > _minimumChestHeight) {
        _animation = PlayerAnimationStates::ControlChest;
        return;
    }
    const Transform& transform = GetTransform();
    // Into the footballer's own space, where the control directions are defined. A ball directly
    // above or below gives a zero vector, every product is then zero, and the first entry is kept.
    const glm::vec3 local =
        transform.InverseTransformDirection(HorizontalNormalised(ballPosition - transform.Position()));
    std::size_t best = 0;
    float bestDot = glm::dot(_controlDirections[0].m_Direction, local);
    for (std::size_t i = 1; i < _controlDirections.size(); ++i) {
        const float d = glm::dot(_controlDirections[i].m_Direction, local);
        if (d > bestDot) {
            bestDot = d;
            best = i;
        }
    }
    _animation = _controlDirections[best].m_ControlAnimation;
}

void MPActionState_ControlBall::OnEnterStateRender() {
    MPSoccerPlayerActionStateBehaviour::OnEnterStateRender();
    // Initialize() cleared the entry animation, so the one chosen on entry is started here.
    PlayAnimation(_animation.Get());
}

// ---------------------------------------------------------------------------------------------- first-time
// kicks

void MPFirstTimeKickBuildUp::Initialize() {
    MPSoccerPlayerActionStateBehaviour::Initialize();
    ClearEnterStateAnim();
}

// Asks for both the receiving state and a ball still on its way to him; once the pass goes
// elsewhere there is nothing to wind up for.
bool MPFirstTimeKickBuildUp::CanEnterBuildUp(orvo::ActionStateKey fromState) {
    return MPSoccerPlayerActionStateBehaviour::CanEnter(fromState) &&
           fromState == ActionStateKey::ReceivingPass && Player().IsReceivingBall();
}

void MPFirstTimeKickBuildUp::EnterBuildUp(PlayerAnimationStates kickAnimation, float maximumAnimation) {
    _kickAnim = kickAnimation;
    const IReadOnlySoccerBall* ball = MPSoccerPlayer::MatchBall();
    // A ball already due gives no limit (0 or less): the state then waits for the ball.
    const float remaining = ball != nullptr ? ball->GetRemainingKickTime(SimulationTime()) : 0.0f;
    SetDuration(remaining);
    // The animation gets the time left, up to its maximum: with 0.6 s left and a maximum of 0.4 s
    // it takes 0.4 s. A ball already due gives 0, not a negative time.
    _animKickDuration = std::max(std::min(remaining, maximumAnimation), 0.0f);
    // Keeps the pace he had on entry, so the run to the ball goes on unchanged while the stick is
    // ignored.
    _velocity = Player().GetVelocity();
}

bool MPFirstTimeKickBuildUp::TryGetOverrideVelocity(float, glm::vec3, glm::vec3& velocity) {
    velocity = _velocity;
    return true;
}

void MPFirstTimeKickBuildUp::OnEnterStateRender() {
    MPSoccerPlayerActionStateBehaviour::OnEnterStateRender();
    _hasPlayedKickAnim = false;
    // In the example of 0.6 s left and 0.4 s of animation the wind-up starts 0.2 s after entry.
    // The clamp matters for a ball already due: the start is then the entry itself, not a time
    // before it.
    _kickStartTime = ActionStartedTimestamp() + std::max(Duration(), 0.0f) - _animKickDuration.Get();
}

void MPFirstTimeKickBuildUp::OnRender() {
    // Plays once per entry, and already at the exact start time, so a start equal to the entry
    // time does not cost an extra frame.
    if (_hasPlayedKickAnim || SimulationTime() < _kickStartTime)
        return;
    // The wind-up ends as the ball arrives.
    Player().PlayBuildUpAnimation(_kickAnim.Get(), _animKickDuration.Get());
    _hasPlayedKickAnim = true;
}

void MPActionState_ReceivingPass::OnEnterStateRender() {
    MPSoccerPlayerActionStateBehaviour::OnEnterStateRender();
    if (HasLocalPlayer())
        _chargeVFX.StartRecevingPassChargeVFX(&Player(), MPSoccerPlayer::MatchBall());
}

void MPActionState_ReceivingPass::OnExitStateRender() {
    MPSoccerPlayerActionStateBehaviour::OnExitStateRender();
    // Stops without asking for a local player, unlike the start, so leaving the state ends the
    // effect in either case.
    _chargeVFX.StopVFX();
    // The state also ends when the pass goes elsewhere, so the sound waits for real possession.
    if (Player().HasPossession())
        PlayStateSound(_passRecievedAudio);
}

void MPActionState_FirstTimePassBuildUp::OnEnterStateRender() {
    MPFirstTimeKickBuildUp::OnEnterStateRender();
    PlayStateSound(_passBuildUpAudio);
}

void MPActionState_FirstTimePassBuildUp::OnPreEnterState(const ActionStateData&) {
    const IReadOnlySoccerBall* ball = MPSoccerPlayer::MatchBall();
    // Without a ball the pass counts as a ground ball and gets the quick kick, as does any height
    // other than medium or high.
    const PassReceiveType height = ball != nullptr ? ball->PassReceiveType() : PassReceiveType::Ground;
    const PlayerAnimationStates animation =
        height == PassReceiveType::Medium ? PlayerAnimationStates::VolleyStart
        : height == PassReceiveType::High ? PlayerAnimationStates::HeaderStart
                                          : PlayerAnimationStates::QuickKickStart;
    EnterBuildUp(animation, _maximumKickDuration);
}

}  // namespace orvo
