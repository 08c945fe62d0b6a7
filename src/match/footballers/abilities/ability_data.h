// The designers' numbers of each ability: one settings asset per ability kind, all sharing the cooldown
// rule of the base record. Every field has a read-only accessor named after it.
#pragma once
#include <memory>
#include <string>

#include "engine/animation/curve.h"
#include "engine/core/type_info.h"

namespace orvo {

struct AssignableShots;

struct MPAbilityData {
    std::string _buttonIcon;  // sprite name of the ability button
    std::string _abilityNameLocalizedTextId;
    float _cooldownBase = 10;             // seconds before reductions
    float _cooldownReductionMin = 0.2f;   // every footballer gets this
    float _cooldownReductionMax = 1.5f;   // at full skill
    float _cooldownScalingFactor = 1.2f;  // exponent on the skill fraction

    virtual ~MPAbilityData() = default;
    const std::string& ButtonIcon() const { return _buttonIcon; }
    const std::string& AbilityNameLocalizedTextId() const { return _abilityNameLocalizedTextId; }
    float CooldownBase() const { return _cooldownBase; }
    float CooldownReductionMin() const { return _cooldownReductionMin; }
    float CooldownReductionMax() const { return _cooldownReductionMax; }
    float CooldownScalingFactor() const { return _cooldownScalingFactor; }

    ORVO_STRUCT(MPAbilityData)
};

struct NoAbilityData : MPAbilityData {
    ORVO_STRUCT_DERIVED(NoAbilityData, MPAbilityData)
};

struct BruteChargeData : MPAbilityData {
    float _stunDistance = 0.8f;  // metres, 3D
    float _bruteChargeDuration = 5;
    float _movementSpeed = 8;
    float _dashModeDuration = 0.5f;  // longest charge left after gaining the ball
    float _stunDuration = 2;
    float _stunSpeed = 5;

    float StunDistance() const { return _stunDistance; }
    float BruteChargeDuration() const { return _bruteChargeDuration; }
    float MovementSpeed() const { return _movementSpeed; }
    float DashModeDuration() const { return _dashModeDuration; }
    float StunDuration() const { return _stunDuration; }
    float StunSpeed() const { return _stunSpeed; }

    ORVO_STRUCT_DERIVED(BruteChargeData, MPAbilityData)
};

struct MagnetizerData : MPAbilityData {
    float _activationDuration = 5;  // how long the magnet waits for the ball
    float _magneticRadius = 7;      // metres, 3D
    bool _stunDispossessed = true;
    float _stunDuration = 0.6f;
    AnimationCurve _distanceRatioToMagnetTime;  // distance / radius -> flight seconds

    float ActivationDuration() const { return _activationDuration; }
    float MagneticRadius() const { return _magneticRadius; }
    bool StunDispossessed() const { return _stunDispossessed; }
    float StunDuration() const { return _stunDuration; }
    const AnimationCurve& DistanceRatioToMagnetTime() const { return _distanceRatioToMagnetTime; }

    ORVO_STRUCT_DERIVED(MagnetizerData, MPAbilityData)
};

struct MeteorShotData : MPAbilityData {
    std::shared_ptr<AssignableShots> _shotType;
    float _awesomeShotMaxDistance = 15;  // to the opposing goal
    float _commonShotMaxDistance = 30;

    AssignableShots* ShotType() const { return _shotType.get(); }
    float AwesomeShotMaxDistance() const { return _awesomeShotMaxDistance; }
    float CommonShotMaxDistance() const { return _commonShotMaxDistance; }

    ORVO_STRUCT_DERIVED(MeteorShotData, MPAbilityData)
};

struct ThroughBallData : MPAbilityData {
    float _totalThroughBallChargeTime = 3;
    AnimationCurve _throughBallChargeToPassTime;  // hold / total -> flight seconds
    float _targetMovementSpeed = 8;
    float _minPassDistance = 4;
    float _outOfBoundsCorrectionMult = 0.8f;

    float TotalThroughBallChargeTime() const { return _totalThroughBallChargeTime; }
    const AnimationCurve& ThroughBallChargeToPassTime() const { return _throughBallChargeToPassTime; }
    float TargetMovementSpeed() const { return _targetMovementSpeed; }
    float MinPassDistance() const { return _minPassDistance; }
    float OutOfBoundsCorrectionMult() const { return _outOfBoundsCorrectionMult; }
    /// Throws std::invalid_argument when the quickest pass cannot reach the shortest distance.
    void Validate() const;

    ORVO_STRUCT_DERIVED(ThroughBallData, MPAbilityData)
};

struct TornadoRouletteData : MPAbilityData {
    float _summoningDistance = 3;
    float _tornadoSpeed = 3;     // drift towards the ball, metres per second
    std::string _tornadoPrefab;  // the networked template's key
    float _tornadoDuration = 10;
    AnimationCurve _distanceRatioToCollectionTime;  // distance / collection radius -> seconds
    float _collectionRadius = 3;                    // horizontal reach for a loose ball
    float _stunRadius = 1.5f;  // horizontal reach for a held ball; margin from the pitch edge
    float _collectionHeight = 0.5f;
    float _tornadoBallStateDuration = 1.5f;
    float _tornadoBallRadius = 1.5f;
    float _tornadoBallHeight = 2;
    float _tornadoPassSpeed = 15;
    float _tornadoPassMinForwardDot = 0;
    bool _stunDispossessed = true;
    float _stunDuration = 2;
    float _stunSpeed = 5;
    bool _isBigStun = true;

    float SummoningDistance() const { return _summoningDistance; }
    float TornadoSpeed() const { return _tornadoSpeed; }
    const std::string& TornadoPrefab() const { return _tornadoPrefab; }
    float TornadoDuration() const { return _tornadoDuration; }
    const AnimationCurve& DistanceRatioToCollectionTime() const { return _distanceRatioToCollectionTime; }
    float CollectionRadius() const { return _collectionRadius; }
    float StunRadius() const { return _stunRadius; }
    float CollectionHeight() const { return _collectionHeight; }
    float TornadoBallStateDuration() const { return _tornadoBallStateDuration; }
    float TornadoBallRadius() const { return _tornadoBallRadius; }
    float TornadoBallHeight() const { return _tornadoBallHeight; }
    float TornadoPassSpeed() const { return _tornadoPassSpeed; }
    float TornadoPassMinForwardDot() const { return _tornadoPassMinForwardDot; }
    bool StunDispossessed() const { return _stunDispossessed; }
    float StunDuration() const { return _stunDuration; }
    float StunSpeed() const { return _stunSpeed; }
    bool IsBigStun() const { return _isBigStun; }

    ORVO_STRUCT_DERIVED(TornadoRouletteData, MPAbilityData)
};

}  // namespace orvo
