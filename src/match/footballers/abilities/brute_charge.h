// The charging run: a footballer without the ball charges in the steered direction for a few seconds,
// knocking down every opposing outfield footballer it comes close to; gaining the ball turns the rest into
// a short dash, a pass coming to it stops the charge.
#pragma once
#include "match/footballers/abilities/ability_base.h"

namespace orvo {

class BruteChargeActionStateData;
class BruteChargeFX;

class BruteCharge : public AbilityBase {
public:
    AbilityEnum AbilityType() const override { return AbilityEnum::BruteCharge; }
    const MPAbilityData& AbilityData() const override { return Data(); }
    bool CanUseAbility() const override;
    bool IsAbilityActive() const override { return IsBruteChargeActive(); }
    float GetCooldownRatio() const override;
    InputActionData CalculateInputActionData(glm::vec2) const override { return {}; }
    void Initialize() override;
    void OnSuccessfulTackle() override;
    void OnGainedPossession() override;

    /// The rest of the charge: its duration clamped to [0, the full charge], at the charge's speed.
    BruteChargeActionStateData DetermineBruteChargeActionStateData() const;
    bool IsBruteChargeActive() const { return Now() < _bruteChargeEndTime.Get(); }
    bool IsTackleModeActive() const { return Now() < _tackleModeEndTime.Get(); }
    const BruteChargeData& Data() const;
    void SetData(std::shared_ptr<BruteChargeData> data) { _bruteChargeData = std::move(data); }

    using AbilityBase::OnAbilityInputEnd;

protected:
    void OnAbilityInputEnd(const InputActionData& data) override { StartBruteCharge(); }
    void OnAbilityInputCancel() override;
    void OnClientInput(const PlayerInputData& input) override;
    void AbilityFixedUpdate() override;

private:
    void StartBruteCharge();
    void TackleOpponents();
    BruteChargeFX* FX() const;

    std::shared_ptr<BruteChargeData> _bruteChargeData;
    Networked<float> _bruteChargeEndTime;
    Networked<float> _tackleModeEndTime;
    bool _isActive = false;
    float _sqrStunDistance = 0;

    ORVO_TYPE(BruteCharge, AbilityBase);
};

}  // namespace orvo
