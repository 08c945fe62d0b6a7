// The shot-damage settings presentation reads: an Awesome shot's damage popup shows its damage divided by
// `HighestQualityDamageValue`, limited to 0..1. Loaded once from "Singleton/ShotDamageConfig".
#pragma once
#include <algorithm>

#include "foundation/singletons/scriptable_object_singleton.h"

namespace orvo {

class ShotDamageConfig : public ScriptableObjectSingleton<ShotDamageConfig> {
public:
    float HighestQualityDamageValue = 25;  // the damage of a full-strength shot
    float m_GoalkeeperJumpDistance = 2;
    float m_MultiplierAtGoalkeeperShortJump = 0.5f;
    float m_MultiplierAtGoalkeeperLongJump = 1;

    /// The popup's share of a full-strength shot, 0..1 (0 when no full strength is set).
    float DamageShare(float damage) const {
        return HighestQualityDamageValue > 0 ? std::clamp(damage / HighestQualityDamageValue, 0.0f, 1.0f)
                                             : 0.0f;
    }

    ORVO_TYPE(ShotDamageConfig, Object);
};

}  // namespace orvo
