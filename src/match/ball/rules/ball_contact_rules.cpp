/*
 * Runs the contact checks in order and returns at the first that settles the matter; flags set
 * earlier stay set, so a contact that ends as Ignore can still ask for the sound.
 */
#include "match/ball/rules/ball_contact_rules.h"

namespace orvo {

BallContactDecision DecideBallContact(const BallContactFacts& f) {
    BallContactDecision d;
    switch (f.State) {
        case BallState::Collection:
        case BallState::ThroughBall:
        case BallState::MagnetPass:
        case BallState::TornadoSpin:
        case BallState::TornadoCollect:
            return d;
        default:
            break;
    }
    if (f.BallHasOwner || !f.IsOutfieldFootballer)
        return d;
    // With a buffer of 0.1 the kicker is ignored 0.05 seconds after the kick.
    if (f.IsPreviousOwner && f.SecondsSinceKick < f.KickBuffer)
        return d;
    if (f.State == BallState::Shot) {
        if (f.SameSideAsPreviousOwner)
            return d;
        if (!f.IsGoalkeeperType) {
            d.CrowdBlockedShot = true;
            if (f.ShotQuality == ShotTimingQuality::Awesome) {
                d.Outcome = BallContactOutcome::Deflect;
                return d;
            }
        }
    }
    if (f.State == BallState::Pass || f.State == BallState::Idle)
        d.PlayPassResultSound = true;
    if (f.State == BallState::Pass && f.HasPassingTarget) {
        if (f.SameSideAsReceiver)
            return d;
        // A targeted pass flies over opponents: at height 1.4 with a limit of 1.3 it is left
        // alone.
        if (f.BallHeight > f.InterceptHeight)
            return d;
    }
    d.Outcome = BallContactOutcome::TryTake;
    return d;
}

}  // namespace orvo
