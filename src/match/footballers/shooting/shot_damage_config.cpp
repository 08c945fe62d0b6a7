/*
 * Describes ShotDamageConfig to the type system by pairing each setting's name with its member, so
 * a new setting needs its own line here as well.
 */
#include "match/footballers/shooting/shot_damage_config.h"

namespace orvo {

ORVO_REGISTER(ShotDamageConfig) {
    type.Field("HighestQualityDamageValue", &ShotDamageConfig::HighestQualityDamageValue);
    type.Field("m_GoalkeeperJumpDistance", &ShotDamageConfig::m_GoalkeeperJumpDistance);
    type.Field("m_MultiplierAtGoalkeeperShortJump", &ShotDamageConfig::m_MultiplierAtGoalkeeperShortJump);
    type.Field("m_MultiplierAtGoalkeeperLongJump", &ShotDamageConfig::m_MultiplierAtGoalkeeperLongJump);
}

}  // namespace orvo
