// The shot kinds: designer-made settings records, listed per archetype, each deciding whether it suits the
// shot at hand and how the ball flies. Authored in content as a list of `type: BasicShot` records (or
// `{settings: path}`) under an archetype's `ShotTypes` and `DefaultShot`.
#pragma once
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/type_info.h"
#include "match/core/shared/match_enums.h"
#include "match/core/shared/match_records.h"
#include "match/core/shared/read_only_views.h"
#include "match/core/shared/shot_physics_data.h"

namespace orvo {

struct ShotAnimationConfig {
    bool HasFollowThrough = false;
    bool IsRightFoot = false;
    ShotAnimation ShotAnim = ShotAnimation::CutIn;
};

/// What the kinds read of the match for one shot, gathered once from the shooter, the ball and the
/// opposition goal.
struct ShotSituation {
    bool Receiving = false;
    glm::vec3 ShooterPosition{0};
    glm::vec3 ShooterForward{0, 0, 1};
    glm::vec3 ShooterRight{1, 0, 0};
    float BallRadius = 0.11f;
    bool BallOnGround = true;
    orvo::PassReceiveType PassReceiveType = PassReceiveType::Ground;
    glm::vec3 OppositionGoalPosition{0};
    bool ShooterWithinGoalZBounds = false;
    float WeakEnd = 0.2f, CommonEnd = 0.4f;  // the shooter's current window ends

    /// Built from the match's playing-field locator and the shot's shooter (the defaults when outside one).
    static ShotSituation Of(const ShotData& shotData);
    bool IsOnGround(float y) const { return y <= BallRadius + 0.002f; }
};

/// Within the Weak window a value grows from weak towards common, within the Common window from common
/// towards awesome; Awesome quality gives the awesome value and a charge at or past the Common end a miss.
float CalculateSmoothedShotPhysicsValue(ShotTimingQuality quality, float normalizedCharge, float weakEnd,
                                        float commonEnd, float weakVal, float commonVal, float awesomeVal,
                                        float missVal);

struct AssignableShots : IShotType {
    ShotAnimation _shotAnim = ShotAnimation::CutIn;
    float _shotDuration = 0.5f;
    float _shotRotatePlayerDuration = 0.5f;

    float ShotDuration() const override { return _shotDuration; }
    float ShotRotatePlayerDuration() const override { return _shotRotatePlayerDuration; }
    bool IsValid(const ShotData& shotData) const override {
        return IsValidIn(ShotSituation::Of(shotData), shotData);
    }
    void ConfigureShotAnimation(ShotData& shotData) override;
    void GetAnimationConfig(const ShotData& shotData, ShotAnimationConfig& config) const override {
        config = AnimationConfigIn(ShotSituation::Of(shotData), shotData);
    }
    glm::vec3 GetPerceivedShotTarget(const ShotData& shotData) const override {
        return shotData.shotDestination;
    }
    ShotPhysicsData GetShotPhysicsData(const ShotData& shotData) const override {
        return PhysicsIn(ShotSituation::Of(shotData), shotData);
    }
    bool ShouldRotateCharacter() const override { return true; }

    virtual bool IsValidIn(const ShotSituation& situation, const ShotData& shotData) const = 0;
    virtual ShotPhysicsData PhysicsIn(const ShotSituation& situation, const ShotData& shotData) const = 0;
    virtual ShotAnimationConfig AnimationConfigIn(const ShotSituation& situation,
                                                  const ShotData& shotData) const = 0;

    /// The kind's registered type name ("BasicShot", ...), for diagnostics.
    std::string KindName() const;

    ORVO_STRUCT(AssignableShots)
};

/// The four timing speeds and curls of the blended kinds.
struct BlendedShotValues {
    float _weakShotSpeed = 0, _commonShotSpeed = 0, _awesomeShotSpeed = 0, _missShotSpeed = 0;
    float _weakShotCurve = 0, _commonShotCurve = 0, _awesomeShotCurve = 0, _missShotCurve = 0;
};

struct BasicShot : AssignableShots, BlendedShotValues {
    bool IsValidIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotPhysicsData PhysicsIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotAnimationConfig AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const override;
    ORVO_STRUCT_DERIVED(BasicShot, AssignableShots)
};

struct GroundShot : AssignableShots {
    float _weakShotSpeed = 0, _commonShotSpeed = 0, _awesomeShotSpeed = 0, _missShotSpeed = 0;
    float _groundFriction = 2;
    bool IsValidIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotPhysicsData PhysicsIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotAnimationConfig AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const override;
    ORVO_STRUCT_DERIVED(GroundShot, AssignableShots)
};

struct ChippedShot : AssignableShots {
    float _chippedShotSpeed = 12, _gravityMult = 0.8f;
    float _minimumChipDistance = 0, _maximumChipDistance = 0, _minimumShotHeight = 0;
    bool IsValidIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotPhysicsData PhysicsIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotAnimationConfig AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const override;
    glm::vec3 GetPerceivedShotTarget(const ShotData& shot) const override;
    ORVO_STRUCT_DERIVED(ChippedShot, AssignableShots)
};

struct CurlingShot : AssignableShots, BlendedShotValues {
    float _minimumShotWidth = 0;  // kept for the designers; the validity rule does not read it
    std::vector<ShotTimingQuality> _shotTimingQuality;  // the allowed qualities, authored as a list
    bool IsValidIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotPhysicsData PhysicsIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotAnimationConfig AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const override;
    ORVO_STRUCT_DERIVED(CurlingShot, AssignableShots)
};

struct OutsideFootShot : AssignableShots, BlendedShotValues {
    std::vector<ShotTimingQuality> _shotTimingQuality;  // the allowed qualities, authored as a list
    bool IsValidIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotPhysicsData PhysicsIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotAnimationConfig AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const override;
    ORVO_STRUCT_DERIVED(OutsideFootShot, AssignableShots)
};

struct OpenBodyShot : AssignableShots {
    float _shotSpeed = 12, _maximumShotHeight = 1;
    float _maximumShotDistance = 12;  // kept for the designers; the validity rule does not read it
    bool IsValidIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotPhysicsData PhysicsIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotAnimationConfig AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const override;
    ORVO_STRUCT_DERIVED(OpenBodyShot, AssignableShots)
};

struct ScoopUpShot : AssignableShots {
    float _chippedShotSpeed = 12, _gravityMult = 0.8f, _minimumChipDistance = 0;
    ShotTimingQuality _requiredShotQuality = ShotTimingQuality::Weak;
    bool IsValidIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotPhysicsData PhysicsIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotAnimationConfig AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const override;
    glm::vec3 GetPerceivedShotTarget(const ShotData& shot) const override;
    ORVO_STRUCT_DERIVED(ScoopUpShot, AssignableShots)
};

struct BackheelShot : AssignableShots {
    float _weakShotSpeed = 12, _commonShotSpeed = 20, _awesomeShotSpeed = 30, _missShotSpeed = 25;
    float _maxDistance = 100;
    bool IsValidIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotPhysicsData PhysicsIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotAnimationConfig AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const override;
    bool ShouldRotateCharacter() const override { return false; }
    ORVO_STRUCT_DERIVED(BackheelShot, AssignableShots)
};

struct FirstTimeShot : AssignableShots, IQueuedShot {
    PlayerAnimationStates _shotQueueAnim{};
    float _maxQueuedShotDuration = 0.5f, _shotSpeed = 15, _shotCurve = 15;
    orvo::PassReceiveType _passReceiveType = PassReceiveType::Ground;
    PlayerDirection _shooterDirection = PlayerDirection::forward;
    float _maxAngleAccuracy = 0;  // degrees

    FirstTimeShot() { _shotDuration = 2; }
    bool IsValidIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotPhysicsData PhysicsIn(const ShotSituation& s, const ShotData& shot) const override;
    ShotAnimationConfig AnimationConfigIn(const ShotSituation& s, const ShotData& shot) const override;
    PlayerAnimationStates GetQueueShotAnimation(const ShotData&) const override { return _shotQueueAnim; }
    float GetMaximumQueuedShotAnimationDuration(const ShotData&) const override {
        return _maxQueuedShotDuration;
    }
    ORVO_STRUCT_DERIVED(FirstTimeShot, AssignableShots)
};

}  // namespace orvo
