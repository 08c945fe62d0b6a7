// An outfield footballer with only a place, a facing and an awesome-shot window: enough to aim at a goal.
#pragma once
#include "fake_players.h"

namespace orvo::matchtest {

// Joins the identity that FakePlayer supplies, fixed here as home side and slot 0, to the
// footballer interface, so a shooter can be built without a match. Position, facing and
// awesome-shot limit come back exactly as the constructor got them; the other overrides declared
// here keep no state and give fixed answers. A test that needs one of those to vary must override
// it or add a constructor argument.
class FakeShooter : public FakePlayer, public IReadOnlySoccerPlayer {
public:
    // The facing is stored as given, without normalising, so the caller passes a unit vector where
    // the code under test expects one. With the default limit of 0.8, a charge of 0.8 is still
    // within the window and 0.9 is past it.
    FakeShooter(glm::vec3 at, glm::vec3 facing, float awesomeMax = 0.8f)
        : FakePlayer(orvo::TeamSide::Home, 0), _at(at), _facing(facing), _awesomeMax(awesomeMax) {}
    glm::vec3 Position() const override { return _at; }
    glm::vec3 Forward() const override { return _facing; }
    float GetAwesomeShotMaxTiming() const override { return _awesomeMax; }

    // A reference has no null to return, so the stats and archetype getters throw: a calculation
    // that starts to read them fails its test at once instead of running on made-up figures.
    const SoccerPlayerGlobalStats& GlobalStats() const override { throw std::logic_error("unused"); }
    const MPSoccerPlayerStats& Stats() const override { throw std::logic_error("unused"); }
    bool IsChargingTackle() const override { return false; }
    Transform* CenterVFXContainer() const override { return nullptr; }
    Transform* BottomVFXContainer() const override { return nullptr; }
    const IReadOnlySoccerPlayer* MarkingPlayer() const override { return nullptr; }
    HeatmapLayer SelfHeatLayer() const override { return {}; }
    HeatmapLayer UseLayers() const override { return {}; }
    void SetUseLayers(HeatmapLayer) override {}
    const IReadOnlyAbility* Ability() const override { return nullptr; }
    bool HasAbility() const override { return false; }
    float GetWeakShotMaxTiming() const override { return 0; }
    float GetCommonShotMaxTiming() const override { return 0; }
    // Lies above the default awesome limit of 0.8; a shooter built with a limit of 1 has the two
    // equal.
    float GetAutoShotTiming() const override { return 1; }
    const orvo::ArchetypeStats& ArchetypeStats() const override { throw std::logic_error("unused"); }
    InputActionName ChargingActionName() const override { return {}; }
    float ChargingTime() const override { return 0; }
    float MaxTackleDistance() const override { return 0; }
    bool IsActive() const override { return true; }
    bool IsReceivingBall() const override { return false; }
    bool CanClearBall() const override { return false; }
    bool CanPass() const override { return false; }
    bool CanStartPassCharge() const override { return false; }
    bool CanSlideTackle() const override { return false; }
    bool CanShoot() const override { return false; }
    bool CanStartShotCharge() const override { return false; }
    bool CanPerformAbility() const override { return false; }
    glm::vec3 GetVelocity() const override { return {}; }
    bool IsSlideTackleCoolingDown() const override { return false; }
    float GetSlideTackleCooldownRemainingDuration() const override { return 0; }
    float GetSlideTackleCooldownRatio() const override { return 0; }
    float CalculateSlideTackleDuration() const override { return 0; }
    glm::vec3 CalculateShotTarget(glm::vec2, float) const override { return {}; }
    // Neither optional is written, so the caller's own values remain in them.
    const IReadOnlySoccerPlayer* CalculatePassingTarget(glm::vec2, float, std::optional<float>&,
                                                        std::optional<float>&) const override {
        return nullptr;
    }
    float CalculatePassSpeed(PassType, bool, float) const override { return 0; }
    bool CanSkill() const override { return false; }
    bool IsSkillInCooldown() const override { return false; }
    float GetSkillCooldownRemainingDuration() const override { return 0; }
    float GetSkillCooldownRatio() const override { return 0; }
    bool IsLobPassTargetPlayer() const override { return false; }
    bool CanReceivePass() const override { return false; }
    std::pair<glm::vec2, float> GetLobPassDestinationInput() const override { return {}; }
    orvo::PassType GetPassType(float) const override { return {}; }

private:
    glm::vec3 _at, _facing;
    float _awesomeMax;
};

}  // namespace orvo::matchtest
