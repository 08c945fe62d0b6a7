// The teammates' tuning (one project-wide settings asset at "Singleton/SoccerAISettings"). Distances in
// metres, times in seconds. The computer opponent reads the stopping distances of its low-point mover here.
#pragma once
#include "foundation/singletons/scriptable_object_singleton.h"

namespace orvo::ai {

class SoccerAISettings : public ScriptableObjectSingleton<SoccerAISettings> {
public:
    float _targetCatchupDist = 2;
    float _minRandomStopDist = 0.1f;
    float _maxRandomStopDist = 1;
    float _targetUpdateTime = 1.5f;
    float _minMoveDist = 3.5f;
    float _minMoveStartDelay = 0;
    float _maxMoveStartDelay = 1.5f;
    float _switchTargetDist = 1;
    float _moveInputLerpSpeed = 6;  // per second
    float _minChangeNoiseTimer = 1.5f;
    float _maxChangeNoiseTimer = 3.5f;
    float _defenderMarkDist = 1.5f;
    float _midfielderMarkDist = 1.5f;
    float _cuttingCooldown = 5;
    float _cuttingPeriod = 3;
    float _cuttingDist = 1.5f;

    float TargetCatchupDist() const { return _targetCatchupDist; }
    float MinRandomStopDist() const { return _minRandomStopDist; }
    float MaxRandomStopDist() const { return _maxRandomStopDist; }
    float TargetUpdateTime() const { return _targetUpdateTime; }
    float MinMoveDist() const { return _minMoveDist; }
    float MinMoveStartDelay() const { return _minMoveStartDelay; }
    float MaxMoveStartDelay() const { return _maxMoveStartDelay; }
    float SwitchTargetDist() const { return _switchTargetDist; }
    float MoveInputLerpSpeed() const { return _moveInputLerpSpeed; }
    float MinChangeNoiseTimer() const { return _minChangeNoiseTimer; }
    float MaxChangeNoiseTimer() const { return _maxChangeNoiseTimer; }
    float DefenderMarkDist() const { return _defenderMarkDist; }
    float MidfielderMarkDist() const { return _midfielderMarkDist; }
    float CuttingCooldown() const { return _cuttingCooldown; }
    float CuttingPeriod() const { return _cuttingPeriod; }
    float CuttingDist() const { return _cuttingDist; }

    /// The asset, or a new set's values when the content holds none.
    static const SoccerAISettings& Get();

    ORVO_TYPE(SoccerAISettings, Object);
};

}  // namespace orvo::ai
