// An endless kick-about between front-end footballers: the owner holds the ball on his prop bone for a
// while, passes it through the air to a team-mate picked at random, and the receiver controls it (low, at
// the knee, on the chest) or plays it on first time (a pass, a volley, a header) by the height it will
// arrive at. Each footballer's animation starts a moment before his touch, so the kick lands on the ball.
#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/scene/behaviour.h"

namespace orvo {

class Animator;
class Transform;

enum class FEBallState : std::int32_t { Possession = 0, Passing = 1 };
ORVO_ENUM(FEBallState, Possession, Passing)

enum class FEPlayerAction : std::int32_t {
    ControlLow = 0,
    ControlKnee = 1,
    ControlChest = 2,
    PassRF = 3,
    PassLF = 4,
    VolleyRF = 5,
    VolleyLF = 6,
    Header = 7,
};
ORVO_ENUM(FEPlayerAction, ControlLow, ControlKnee, ControlChest, PassRF, PassLF, VolleyRF, VolleyLF, Header)

/// The animator state each action plays.
const char* AnimationStateOf(FEPlayerAction action);
/// How a receiver takes a ball arriving at `height` metres: first time (a header above 0.7 m, else a pass
/// up to 0.25 m and a volley above, with the foot asked for) or with a control (chest, knee, low).
FEPlayerAction ChooseReception(float height, bool firstTime, bool rightFoot);

/// One footballer of a kick-about: his animator and the bone the ball sits on while he holds it.
class FrontEndFootballer : public Behaviour {
public:
    Ref<Animator> _anim;
    Ref<Transform> _propBone;

    ORVO_TYPE(FrontEndFootballer, Behaviour);
};

class AnimFrontEndKickabout : public Behaviour {
public:
    std::vector<Ref<FrontEndFootballer>> _players;  // at least two
    Ref<Transform> _ball;
    Ref<Transform> contactPredictionMarker;
    float _firstTimeHitChance = 0;  // 0 to 1
    float _holdDurationMin = 0, _holdDurationMax = 3;
    float _passSpeedMin = 4, _passSpeedMax = 8;  // m/s, horizontal
    float _passYVelMin = 0, _passYVelMax = 3;    // m/s, upwards at the kick
    float _anticMoveTime = 0.3f;                  // seconds the animation leads the touch
    float _attachErrorCorrectSpeed = 1;           // m/s at which a held ball slides onto the prop bone
    float _gravity = 0;                           // m/s², negative downwards
    float _ballRadius = 0;                        // metres

    FEBallState BallState() const { return _ballState; }
    FrontEndFootballer* BallOwner() const { return _ballOwner.Get(); }
    FrontEndFootballer* PassTarget() const { return _passTarget.Get(); }
    FEPlayerAction NextPlayerAction() const { return _nextPlayerAction; }
    float PassDuration() const { return _passDuration; }
    float HoldDuration() const { return _holdDuration; }
    glm::vec3 KickEnd() const { return _ballKickEnd; }

    /// A team-mate of `passer` chosen uniformly among the others.
    FrontEndFootballer* GetRandomPassTarget(const FrontEndFootballer* passer) const;
    /// The right foot when the target stands to the passer's left, straight ahead or straight behind.
    static bool UseRightFoot(const FrontEndFootballer& passer, const FrontEndFootballer& target);
    /// The ball's height `time` seconds into its flight from now.
    float PredictBallHeight(float time) const;

protected:
    void Start() override;
    void Update() override;

private:
    bool IsReady() const;
    void StartPossession(FrontEndFootballer& fef, bool zeroBall);
    void BallKicked();
    void BallRotation();
    void QueueNextAction();
    void StartNextAction();
    void UpdatePossession(float seconds);
    void UpdatePassing(float seconds);
    static void Play(FrontEndFootballer* footballer, FEPlayerAction action);

    Ref<FrontEndFootballer> _ballOwner, _passTarget, _queuedPassTarget;
    FEBallState _ballState = FEBallState::Possession;
    FEPlayerAction _nextPlayerAction = FEPlayerAction::ControlLow;
    float _stateTimer = 0;
    float _passDuration = 1;
    float _holdDuration = 0;
    float _passSpeed = 6;
    float _ballYVel = 0;
    float _ballDiameter = 0;
    glm::vec3 _ballPosPrevious{0};
    bool _nextActionDecided = false;
    bool _started = false;
    glm::vec3 _ballKickStart{0}, _ballKickEnd{0};

    ORVO_TYPE(AnimFrontEndKickabout, Behaviour);
};

}  // namespace orvo
