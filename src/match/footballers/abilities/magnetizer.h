// The ball magnet: for a few seconds after its execute, the first time the ball comes within a radius of
// the footballer it is pulled to him in a magnet pass, and an outfield footballer who held it is stunned.
#pragma once
#include "match/footballers/abilities/ability_base.h"

namespace orvo {

class MagnetizerFX;

class Magnetizer : public AbilityBase {
public:
    AbilityEnum AbilityType() const override { return AbilityEnum::Magnetizer; }
    const MPAbilityData& AbilityData() const override { return Data(); }
    bool CanUseAbility() const override;
    bool IsAbilityActive() const override { return _isActive; }
    float GetCooldownRatio() const override;
    InputActionData CalculateInputActionData(glm::vec2 direction) const override;

    bool IsBallMagnetized() const { return _isBallMagnetized; }
    const MagnetizerData& Data() const;
    void SetData(std::shared_ptr<MagnetizerData> data) { _magnetizerData = std::move(data); }

    using AbilityBase::OnAbilityInputEnd;

protected:
    void OnAbilityInputEnd(const InputActionData& data) override { ActivateMagnetizer(); }
    void OnAbilityInputCancel() override;
    void OnClientInput(const PlayerInputData& input) override;
    void AbilityFixedUpdate() override;

private:
    void ActivateMagnetizer();
    void TryMagnetizeBall();
    MagnetizerFX* FX() const;

    std::shared_ptr<MagnetizerData> _magnetizerData;
    Networked<bool> _isActive;
    float _activationEndTime = 0;
    bool _isBallMagnetized = false;

    ORVO_TYPE(Magnetizer, AbilityBase);
};

}  // namespace orvo
