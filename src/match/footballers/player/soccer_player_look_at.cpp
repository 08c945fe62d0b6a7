/*
 * Sets the animator's LookSide angle once per rendered frame. Render stores the stick direction
 * when the input is readable, then splits on who controls the footballer. Under player control, a
 * remembered look direction turns towards the stick and is measured against the body's facing;
 * otherwise the present LookSide value eases towards the ball's angle or zero. Nothing is written
 * until an animator is known.
 */
#include "match/footballers/player/soccer_player_look_at.h"

#include "engine/core/clock.h"
#include "engine/net/network_runner.h"
#include "engine/scene/transform.h"
#include "match/footballers/animation/player_animator.h"
#include "match/footballers/player/player_input.h"
#include "match/footballers/player/soccer_player.h"
#include "match/core/field/gameplay_match_systems.h"
#include "match/footballers/shared/ground_angles.h"

namespace orvo {

ORVO_REGISTER(MPSoccerPlayerLookAt) {
    type.Field("_lookLerpSpeed", &MPSoccerPlayerLookAt::_lookLerpSpeed);
}

namespace {

using ground::SignedAngle;

/// `from` turned towards `to` about +y by at most `maxRadians`, keeping its length.
glm::vec3 RotateTowards(glm::vec3 from, glm::vec3 to, float maxRadians) {
    const float length = glm::length(from);
    const float degrees = SignedAngle(from, to);
    // A zero vector has no direction to turn to, so a released stick leaves the last look
    // direction standing.
    if (length < 1e-5f || glm::length(to) < 1e-5f)
        return from;
    const float turn = std::clamp(glm::radians(degrees), -maxRadians, maxRadians);
    return glm::angleAxis(turn, glm::vec3(0, 1, 0)) * from;
}

}  // namespace

// Looked up once and kept; an object without the footballer component throws instead of returning
// null.
MPSoccerPlayer& MPSoccerPlayerLookAt::Player() const {
    if (_player == nullptr) {
        _player = GetSceneObject().GetComponent<MPSoccerPlayer>();
        if (_player == nullptr)
            throw InvalidOperationError("MPSoccerPlayerLookAt is not on an outfield footballer's object.");
    }
    return *_player;
}

void MPSoccerPlayerLookAt::Render() {
    MPSoccerPlayer& player = Player();
    if (_animator == nullptr)
        _animator = player.Animator();
    if (_animator == nullptr)
        return;
    const float frameTime = Clock::Main().DeltaTime();
    // Read in place: the host and the owner read it (no input component reading as no input).
    static const PlayerInputData kNoInput{};
    const PlayerInputData* readableInput = player.ReadableInputData();
    // A missing input component counts as readable, empty input for the host or owner. Otherwise
    // null input means it is unknown here, and the stored stick direction must not be overwritten
    // with zeros.
    const bool readable = readableInput != nullptr || (player.PlayerInput() == nullptr &&
                                                       (player.HasStateAuthority() || player.IsOwnedByLocalUser()));
    const PlayerInputData& input = readableInput != nullptr ? *readableInput : kNoInput;
    if (Runner() != nullptr && Runner()->IsPlayer() && readable)
        _clientInputDirection = glm::vec3(input.MovementDirection.x, 0, input.MovementDirection.y);
    SoccerPlayerAnimator::Values values(*_animator);
    if (player.ControlState() == ControlState::Player) {
        if (!player.IsOwnedByLocalUserThisFrame()) {
            values.SetFloat(SoccerPlayerAnimationFloat::LookSide, 0);
            return;
        }
        const glm::vec3 forward = _animator->GetTransform().Forward();
        // Scaling by frame time keeps the rate steady: at 60 frames a second the limit is 12
        // degrees a frame, so a look 90 degrees away arrives on the eighth.
        _currentLookDirection = RotateTowards(_currentLookDirection, _clientInputDirection, kTurnRateRadians * frameTime);
        values.SetFloat(SoccerPlayerAnimationFloat::LookSide, SignedAngle(forward, _currentLookDirection));
        return;
    }
    float target = 0;
    // Only readable input can ask for the straight-ahead look, which leaves the target at 0;
    // unreadable input falls through to the ball.
    if (!(readable && input.LookAt == SoccerPlayerLookAt::Direction)) {
        ISharedPlayingFieldLocator* locator = GameplayMatchSystems::PlayingFieldLocator;
        const IReadOnlySoccerBall* ball = locator != nullptr ? locator->GetSoccerBall() : nullptr;
        if (ball == nullptr)
            return;  // no ball: the look stays as it is this frame
        // The footballer's own transform read in place: its Position and Forward, without their calls.
        const Transform& body = player.GetTransform();
        // The head bone supplies only the position. Facing comes from the body, so the turned head
        // does not feed its own rotation back into the target.
        const glm::vec3 head = _headBone != nullptr ? _headBone->Position() : body.Position();
        target = -SignedAngle(ball->Position() - head, body.Forward());
    }
    const float current = values.GetFloat(SoccerPlayerAnimationFloat::LookSide);
    // At a lerp speed of 10, a frame of 1/60 second closes a sixth of the gap. The clamp makes
    // frames of 0.1 second or longer land on the target instead of overshooting.
    values.SetFloat(SoccerPlayerAnimationFloat::LookSide,
                    current + (target - current) * std::clamp(frameTime * _lookLerpSpeed, 0.0f, 1.0f));
}

}  // namespace orvo
