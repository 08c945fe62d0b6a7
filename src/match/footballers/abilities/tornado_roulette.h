// The tornado: summoned a few metres along the aim, it drifts towards a ball that is loose or with the
// other side for up to its duration and, when the ball comes close enough, draws it up, spins it and
// flings it out towards the opposing goal's half, knocking down an outfield footballer who had it.
#pragma once
#include "match/footballers/abilities/ability_base.h"

namespace orvo {

class NetworkObject;
class TornadoRouletteFX;

class TornadoRoulette : public AbilityBase {
public:
    AbilityEnum AbilityType() const override { return AbilityEnum::Tornado; }
    const MPAbilityData& AbilityData() const override { return Data(); }
    bool CanUseAbility() const override;
    bool IsAbilityActive() const override { return _isActive; }
    float GetCooldownRatio() const override { return _isActive.Get() ? 0 : BaseCooldownRatio(); }
    InputActionData CalculateInputActionData(glm::vec2 direction) const override;
    /// The base, then the tornado object is spawned once; it stays for the match.
    void Initialize() override;
    /// Every peer: the tornado's template is known to the runner, so its object can appear here.
    void Spawned() override;

    /// Whether the tornado drifts towards the ball in its present state.
    bool CanMoveTowardsBall() const;
    /// Whether the ball is within the tornado's reach for its present state.
    bool CanCollectBall() const;
    NetworkObject* TornadoObject() const;
    bool BallCollected() const { return _ballCollected; }
    const TornadoRouletteData& Data() const;
    void SetData(std::shared_ptr<TornadoRouletteData> data) { _tornadoRouletteData = std::move(data); }

    using AbilityBase::OnAbilityInputEnd;

protected:
    void OnAbilityInputEnd(const InputActionData& data) override { ActivateTornado(data.ActionVector); }
    void OnAbilityInputCancel() override;
    void OnClientInput(const PlayerInputData& input) override;
    void AbilityFixedUpdate() override;

private:
    void ActivateTornado(glm::vec3 aim);
    void DeactivateTornado();
    void CollectBall();
    glm::vec3 TornadoPosition() const;
    TornadoRouletteFX* FX() const;
    void EnsureTornadoTemplate() const;

    std::shared_ptr<TornadoRouletteData> _tornadoRouletteData;
    Networked<bool> _isActive;
    float _activationEndTime = 0;
    bool _ballCollected = false;

    ORVO_TYPE(TornadoRoulette, AbilityBase);
};

}  // namespace orvo
