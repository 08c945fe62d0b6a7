// The names shared with the players' animator graphs: every state and parameter below exists in the
// graph under exactly its enumerator's name (PlayerAnimationStates is declared with the match's types).
#pragma once
#include <cstdint>

#include "engine/core/type_info.h"

namespace orvo {

enum class GoalkeeperAnimationState : std::int32_t {
    Move = 0,
    Throw = 1,
    Punch = 2,
    PunchCatchLow = 3,
    PunchHoldingBall = 4,
    DiveLowLeft = 5,
    DiveLowFront = 6,
    DiveLowRight = 7,
    DiveLeft = 8,
    DiveFront = 9,
    DiveRight = 10,
    DiveHighLeft = 11,
    DiveHighFront = 12,
    DiveHighRight = 13,
    DiveLowSlightLeftCatch = 14,
    DiveLowSlightRightCatch = 15,
    DiveSlightLeftCatch = 16,
    DiveSlightRightCatch = 17,
    DiveLowLeftCatch = 18,
    DiveLowCentreCatch = 19,
    DiveLowRightCatch = 20,
    DiveLeftCatch = 21,
    DiveCentreCatch = 22,
    DiveRightCatch = 23,
    DiveHighLeftCatch = 24,
    DiveHighCentreCatch = 25,
    DiveHighRightCatch = 26,
    Kick = 27,
};
ORVO_ENUM(GoalkeeperAnimationState, Move, Throw, Punch, PunchCatchLow, PunchHoldingBall, DiveLowLeft, DiveLowFront,
          DiveLowRight, DiveLeft, DiveFront, DiveRight, DiveHighLeft, DiveHighFront, DiveHighRight,
          DiveLowSlightLeftCatch, DiveLowSlightRightCatch, DiveSlightLeftCatch, DiveSlightRightCatch,
          DiveLowLeftCatch, DiveLowCentreCatch, DiveLowRightCatch, DiveLeftCatch, DiveCentreCatch, DiveRightCatch,
          DiveHighLeftCatch, DiveHighCentreCatch, DiveHighRightCatch, Kick)

enum class SoccerPlayerAnimationInteger : std::int32_t { ShotTypeIndex = 0 };
ORVO_ENUM(SoccerPlayerAnimationInteger, ShotTypeIndex)

enum class SoccerPlayerAnimationFloat : std::int32_t {
    Speed = 0,
    DribbleSide = 1,
    RawInputSpeed = 2,
    SpeedSide = 3,
    PlaybackSpeed = 4,
    ShotTypeIndex = 5,
    LookSide = 6,
    SpeedTurn = 7,
};
ORVO_ENUM(SoccerPlayerAnimationFloat, Speed, DribbleSide, RawInputSpeed, SpeedSide, PlaybackSpeed, ShotTypeIndex,
          LookSide, SpeedTurn)

enum class SoccerPlayerAnimationBool : std::int32_t {
    None = 0,
    KickBuildUp = 1,
    DefBuildUp = 2,
    Tired = 3,
    HasPosession = 4,
    ShotNoFollowThrough = 5,
    MirrorAnimation = 6,
};
ORVO_ENUM(SoccerPlayerAnimationBool, None, KickBuildUp, DefBuildUp, Tired, HasPosession, ShotNoFollowThrough,
          MirrorAnimation)

enum class SoccerPlayerAnimationTrigger : std::int32_t { ShotStart = 0 };
ORVO_ENUM(SoccerPlayerAnimationTrigger, ShotStart)

/// A layer's index in the footballer's graph.
enum class SoccerPlayerAnimationLayer : std::int32_t { RaisedHand = 1 };
ORVO_ENUM(SoccerPlayerAnimationLayer, RaisedHand)

enum class GoalkeeperAnimationFloat : std::int32_t { Speed = 0, SpeedSide = 1, PlaybackSpeed = 2 };
ORVO_ENUM(GoalkeeperAnimationFloat, Speed, SpeedSide, PlaybackSpeed)

enum class GoalkeeperAnimationBool : std::int32_t { None = 0, HasBall = 1 };
ORVO_ENUM(GoalkeeperAnimationBool, None, HasBall)

/// Clip events of a footballer's kick, collected until its tick reads them.
enum class SoccerPlayerAnimationEventFlags : std::int32_t { None = 0, BallKicked = 1 };
ORVO_ENUM(SoccerPlayerAnimationEventFlags, None, BallKicked)

/// Clip events of a goalkeeper's throw or kick. Kick is 3: both the Throw and the EndThrow bit.
enum class GoalkeeperEventFlags : std::int32_t { None = 0, Throw = 1, EndThrow = 2, Kick = 3, ThrowSFX = 4 };
ORVO_ENUM(GoalkeeperEventFlags, None, Throw, EndThrow, Kick, ThrowSFX)

}  // namespace orvo
