// The distance-rated power shot: a footballer with the ball shoots at the aimed point, its quality fixed
// by the distance to the opposing goal instead of by timing. The cooldown restarts when the ball leaves.
#pragma once
#include "match/footballers/abilities/ability_base.h"

namespace orvo {

class MeteorShotFX;

class MeteorShot : public AbilityBase {
public:
    AbilityEnum AbilityType() const override { return AbilityEnum::MeteorShot; }
    const MPAbilityData& AbilityData() const override { return Data(); }
    bool CanUseAbility() const override;
    bool IsAbilityActive() const override { return _isShotActive; }
    InputActionData CalculateInputActionData(glm::vec2 direction) const override;

    /// Awesome under the awesome distance, Common under the common one, else Weak (3D, strict).
    ShotTimingQuality DetermineShotTimingQuality() const;
    bool HasAttemptedShot() const { return _hasAttemptedShot; }
    const MeteorShotData& Data() const;
    void SetData(std::shared_ptr<MeteorShotData> data) { _meteorShotData = std::move(data); }

    using AbilityBase::OnAbilityInputEnd;

protected:
    void OnAbilityInputEnd(const InputActionData& data) override;
    void OnAbilityInputCancel() override;
    void OnClientInput(const PlayerInputData& input) override;
    void AbilityFixedUpdate() override;

private:
    MeteorShotFX* FX() const;

    std::shared_ptr<MeteorShotData> _meteorShotData;
    Networked<bool> _hasAttemptedShot;
    bool _isShotActive = false;
    glm::vec3 _shotDestination{0};

    ORVO_TYPE(MeteorShot, AbilityBase);
};

}  // namespace orvo
