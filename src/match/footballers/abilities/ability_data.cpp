/*
 * Binds string keys to the members of the ability settings records, so the type system can reach
 * each value by name. The base record registers the shared button, name and cooldown fields, and
 * the derived records list just what they add. During static initialisation a check for
 * through-ball settings is also handed to Content; it calls Validate, which reports a bad
 * configuration by throwing.
 */
#include "match/footballers/abilities/ability_data.h"

#include <stdexcept>

#include "engine/content/content.h"
#include "match/footballers/shooting/shot_types.h"

namespace orvo {

// The strings are separate from the C++ identifiers: renaming a member leaves its key alone, while
// editing a string changes the name under which the value is registered.
ORVO_REGISTER(MPAbilityData) {
    using D = MPAbilityData;
    type.Field("_buttonIcon", &D::_buttonIcon)
        .Field("_abilityNameLocalizedTextId", &D::_abilityNameLocalizedTextId)
        .Field("_cooldownBase", &D::_cooldownBase)
        .Field("_cooldownReductionMin", &D::_cooldownReductionMin)
        .Field("_cooldownReductionMax", &D::_cooldownReductionMax)
        .Field("_cooldownScalingFactor", &D::_cooldownScalingFactor);
}

ORVO_REGISTER(NoAbilityData) {}

ORVO_REGISTER(BruteChargeData) {
    using D = BruteChargeData;
    type.Field("_stunDistance", &D::_stunDistance)
        .Field("_bruteChargeDuration", &D::_bruteChargeDuration)
        .Field("_movementSpeed", &D::_movementSpeed)
        .Field("_dashModeDuration", &D::_dashModeDuration)
        .Field("_stunDuration", &D::_stunDuration)
        .Field("_stunSpeed", &D::_stunSpeed);
}

ORVO_REGISTER(MagnetizerData) {
    using D = MagnetizerData;
    type.Field("_activationDuration", &D::_activationDuration)
        .Field("_magneticRadius", &D::_magneticRadius)
        .Field("_stunDispossessed", &D::_stunDispossessed)
        .Field("_stunDuration", &D::_stunDuration)
        .Field("_distanceRatioToMagnetTime", &D::_distanceRatioToMagnetTime);
}

ORVO_REGISTER(MeteorShotData) {
    using D = MeteorShotData;
    // _shotType is a shared pointer, not a number: while it is unset ShotType() returns null, so a
    // reader has to allow for that.
    type.Field("_shotType", &D::_shotType)
        .Field("_awesomeShotMaxDistance", &D::_awesomeShotMaxDistance)
        .Field("_commonShotMaxDistance", &D::_commonShotMaxDistance);
}

ORVO_REGISTER(ThroughBallData) {
    using D = ThroughBallData;
    type.Field("_totalThroughBallChargeTime", &D::_totalThroughBallChargeTime)
        .Field("_throughBallChargeToPassTime", &D::_throughBallChargeToPassTime)
        .Field("_targetMovementSpeed", &D::_targetMovementSpeed)
        .Field("_minPassDistance", &D::_minPassDistance)
        .Field("_outOfBoundsCorrectionMult", &D::_outOfBoundsCorrectionMult);
}

ORVO_REGISTER(TornadoRouletteData) {
    using D = TornadoRouletteData;
    type.Field("_summoningDistance", &D::_summoningDistance)
        .Field("_tornadoSpeed", &D::_tornadoSpeed)
        .Field("_tornadoPrefab", &D::_tornadoPrefab)
        .Field("_tornadoDuration", &D::_tornadoDuration)
        .Field("_distanceRatioToCollectionTime", &D::_distanceRatioToCollectionTime)
        .Field("_collectionRadius", &D::_collectionRadius)
        .Field("_stunRadius", &D::_stunRadius)
        .Field("_collectionHeight", &D::_collectionHeight)
        .Field("_tornadoBallStateDuration", &D::_tornadoBallStateDuration)
        .Field("_tornadoBallRadius", &D::_tornadoBallRadius)
        .Field("_tornadoBallHeight", &D::_tornadoBallHeight)
        .Field("_tornadoPassSpeed", &D::_tornadoPassSpeed)
        .Field("_tornadoPassMinForwardDot", &D::_tornadoPassMinForwardDot)
        .Field("_stunDispossessed", &D::_stunDispossessed)
        .Field("_stunDuration", &D::_stunDuration)
        .Field("_stunSpeed", &D::_stunSpeed)
        .Field("_isBigStun", &D::_isBigStun);
}

void ThroughBallData::Validate() const {
    if (_throughBallChargeToPassTime.Evaluate(0) * _targetMovementSpeed < _minPassDistance)
        throw std::invalid_argument(
            "Settings should be configured such that minDesiredPassTime * targetSpeed > minPassDistance");
}

namespace {

// The constant exists for its initialiser: running the lambda registers the check without an
// explicit call from elsewhere.
const bool kThroughBallCheck = [] {
    Content::AddSettingsCheck(ThroughBallData::StaticType(), [](const void* asset) {
        // The cast from void is valid only for a pointer to a ThroughBallData, hence the
        // registration under that record's StaticType.
        static_cast<const ThroughBallData*>(asset)->Validate();
    });
    return true;
}();

}  // namespace

}  // namespace orvo
