// A footballer archetype's shooting settings (one settings asset per archetype): where the timing windows
// sit by shooting stat, how a held Shoot input charges, and the shot kinds the archetype may use.
#pragma once
#include <memory>
#include <vector>

#include "engine/animation/curve.h"
#include "engine/core/type_info.h"
#include "match/footballers/shooting/shot_types.h"

namespace orvo {

struct ArchetypeStats {
    float WeakShotWindowBasePosition = 0.2f, WeakShotWindowMaxPosition = 0.2f;
    float MissShotWindowBasePosition = 0.8f, MissShotWindowMaxPosition = 0.8f;
    float AutoShotWindowBasePosition = 0.99f, AutoShotWindowMaxPosition = 0.99f;
    float SweetShotBaseWindowSize = 0.2f, SweetShotMaxWindowSize = 0.6f;
    AnimationCurve ShootChargeCurve = AnimationCurve::EaseThrough({{0, 0}, {1, 1}});
    float ShootTotalChargeTime = 1;  // seconds of holding Shoot to reach the end of the curve
    std::vector<std::shared_ptr<AssignableShots>> ShotTypes;
    std::shared_ptr<AssignableShots> DefaultShot;

    // Each is base + clamp01(stat) x (max - base) over its pair.
    float CalculateWeakShotTimingPosition(float stat) const;
    float CalculateMissShotTimingPosition(float stat) const;
    float CalculateSweetShotWindowSize(float stat) const;
    float CalculateAutoShotTimingPosition(float stat) const;

    ORVO_STRUCT(ArchetypeStats)
};

}  // namespace orvo
