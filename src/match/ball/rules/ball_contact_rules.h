// Who may take the ball on touching it: the order of checks the host applies to each queued pick-up
// contact. Pure: the networked ball gathers the facts and acts on the answer.
#pragma once
#include "match/core/shared/match_enums.h"

namespace orvo {

struct BallContactFacts {
    BallState State = BallState::Idle;
    bool BallHasOwner = false;
    bool IsOutfieldFootballer = false;  // goalkeepers never take the ball by contact
    bool IsPreviousOwner = false;       // the kicker
    float SecondsSinceKick = 0;
    float KickBuffer = 0.1f;
    bool SameSideAsPreviousOwner = false;
    bool IsGoalkeeperType = false;  // the footballer's player type
    ShotTimingQuality ShotQuality = ShotTimingQuality::Common;
    bool HasPassingTarget = false;
    bool SameSideAsReceiver = false;
    float BallHeight = 0;  // of the ball's centre
    float InterceptHeight = 1.3f;
};

enum class BallContactOutcome {
    Ignore,
    Deflect,  // an Awesome shot knocks the footballer over and flies on
    TryTake,  // the footballer's TryTakePossession decides
};

struct BallContactDecision {
    BallContactOutcome Outcome = BallContactOutcome::Ignore;
    bool CrowdBlockedShot = false;  // the crowd reacts to a blocked shot
    bool PlayPassResultSound = false;
};

BallContactDecision DecideBallContact(const BallContactFacts& facts);

}  // namespace orvo
