// A ball as its presentation reads it.
#pragma once
#include <optional>
#include <stdexcept>

#include "match/core/shared/match_records.h"
#include "match/core/shared/read_only_views.h"

namespace orvo::balltest {

/// A ball whose state, owner, pick-up radius and shot the test sets.
struct FakeBall : IReadOnlySoccerBall {
    // Drives HasOwner() alone. Owner() stays null even when this is true, so code given this ball
    // must not follow the owner pointer on the strength of HasOwner().
    bool owned = false;
    BallState state = BallState::Idle;
    // May stay set after the shot is over: TryGetShotInfo also asks for the Shot state, so
    // changing the state is enough to end it.
    std::optional<ShotData> shot;
    float pickUp = 1.2f;
    glm::vec3 at{2, 0.11f, 3};
    const IReadOnlyBasePlayer* Owner() const override { return nullptr; }
    const IReadOnlyBasePlayer* PreviousOwner() const override { return nullptr; }
    glm::vec3 Position() const override { return at; }
    bool IsActiveAndEnabled() const override { return true; }
    orvo::NetworkBehaviourID NetworkBehaviourID() const override { return {}; }
    float BounceDampenMult() const override { return 0.5f; }
    float PassHorizontalFriction() const override { return 3; }
    bool HasOwner() const override { return owned; }
    BallState GetState() const override { return state; }
    float GetSpeed() const override { return 0; }
    glm::vec3 GetVelocity() const override { return {}; }
    float GetRadius() const override { return 0.11f; }
    // The limit lies 0.002 above the 0.11 radius, so a ball resting at its default height counts
    // as grounded despite rounding.
    bool IsYValueOnGroundForBall(float y) const override { return y <= 0.112f; }
    float GetCollectionRadius() const override { return pickUp; }
    // Copies the shot out whenever one is set, even if the state makes the answer false. Callers
    // must go by the result, not by whether the output changed.
    bool TryGetShotInfo(ShotData& out) const override {
        if (shot)
            out = *shot;
        return shot.has_value() && state == BallState::Shot;
    }
    const IReadOnlySoccerPlayer* GetPassingTarget() const override { return nullptr; }
    glm::vec3 GetPassDestination() const override { return {}; }
    // The return type is a reference and this ball has no pass to refer to, so a reader that asks
    // for one fails the test with an exception.
    const MPPassData& PassData() const override { throw std::logic_error("no pass"); }
    orvo::PassReceiveType PassReceiveType() const override { return PassReceiveType::Ground; }
    float GetRemainingKickTime(float) const override { return 0; }
    bool IsPassingTarget(const IReadOnlySoccerPlayer&) const override { return false; }
};

}  // namespace orvo::balltest
