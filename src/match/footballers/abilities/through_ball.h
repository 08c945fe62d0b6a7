// The charged pass into a team-mate's run: while the input is held the stick picks the receiver and the
// hold stretches the pass, aimed where the receiver gets to by running towards the goal area his side
// attacks; on release a ground through ball rolls there.
#pragma once
#include <optional>

#include "match/footballers/abilities/ability_base.h"

namespace orvo {

class IPlayerBoundaries;
class ThroughBallFX;

/// Where a through ball goes and how long it takes.
struct ThroughBallPass {
    glm::vec3 destination{0};
    float passTime = 0;
};

/// The destination for a receiver at `receiver` running at the data's speed towards `goalAreaCentre`,
/// with the ball at `ball` and a pass of `passTime`: kept at least the shortest distance from the ball
/// (on the circle of that radius, the point nearer the goal area's x) and pulled inside the players'
/// boundaries. None when no finite destination exists (the receiver on the ball, or a run shorter than
/// the shortest distance).
/// `bounds` null: the field's own player boundaries.
std::optional<ThroughBallPass> CalculateThroughBallDestination(glm::vec3 receiver, glm::vec3 ball,
                                                               glm::vec3 goalAreaCentre, float passTime,
                                                               const ThroughBallData& data,
                                                               const IPlayerBoundaries* bounds);

class ThroughBall : public AbilityBase {
public:
    AbilityEnum AbilityType() const override { return AbilityEnum::ThroughBall; }
    const MPAbilityData& AbilityData() const override { return Data(); }
    bool CanUseAbility() const override;
    bool IsAbilityActive() const override { return _throughBallAttempted; }
    /// The team-mate nearest the stick's direction (the footballer's facing for an idle stick) as target.
    InputActionData CalculateInputActionData(glm::vec2 direction) const override;

    /// Destination and pass time for `receiver` from the current hold time; none when not finite.
    std::optional<ThroughBallPass> CalculatePassDestination(const MPSoccerPlayer& receiver) const;
    float TargetMovementSpeed() const { return Data().TargetMovementSpeed(); }
    float MinPassDistance() const { return Data().MinPassDistance(); }
    float OutOfBoundsCorrectionMult() const { return Data().OutOfBoundsCorrectionMult(); }
    /// The footballer's hold time of the current action.
    float ChargingTime() const;
    const ThroughBallData& Data() const;
    void SetData(std::shared_ptr<ThroughBallData> data) { _throughBallData = std::move(data); }

    using AbilityBase::OnAbilityInputEnd;
    using AbilityBase::OnAbilityInputStart;
    using AbilityBase::OnAbilityInputUpdate;

protected:
    void OnAbilityInputStart(const InputActionData& data) override;
    void OnAbilityInputUpdate(const InputActionData& data) override;
    void OnAbilityInputEnd(const InputActionData& data) override;
    void OnAbilityInputCancel() override;
    void OnClientInput(const PlayerInputData& input) override;
    void AbilityFixedUpdate() override;

private:
    /// The team-mate the input names, or null (unknown, not an outfield footballer, self or an opponent).
    MPSoccerPlayer* ResolveReceiver(const InputActionData& data) const;
    /// Marks the receiver the input names and moves the marker to his destination; cancels without one.
    void FollowReceiver(const InputActionData& data, bool starting);
    void PerformThroughBall(const InputActionData& data);
    ThroughBallFX* FX() const;

    std::shared_ptr<ThroughBallData> _throughBallData;
    bool _throughBallAttempted = false;

    ORVO_TYPE(ThroughBall, AbilityBase);
};

}  // namespace orvo
