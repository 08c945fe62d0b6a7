// The match camera's tuning: fields of view, focus weights and clamps, camera distances, follow speeds and
// damping, with a tablet variant where the display's shape needs one. Designer data in settings
// "Singleton/CameraConfiguration". A display is a tablet when the main camera is at most 1.44 times as wide
// as it is high; that is asked afresh on every read, so a resized window changes the answer at once.
#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "engine/animation/curve.h"
#include "foundation/singletons/scriptable_object_singleton.h"

namespace orvo {

class CameraConfiguration : public ScriptableObjectSingleton<CameraConfiguration> {
public:
    float m_MainGameplayFov = 20, m_MainGameplayTabletFov = 30;  // degrees
    float m_ChargedShotFovMin = 16, m_ChargedShotFovMinTablet = 18;
    float m_ChargedShotFovMax = 21, m_ChargedShotFovMaxTablet = 23;
    float m_GoalScoredFov = 8;
    float m_HomeTeamEndMatchFov = 20, m_AwayTeamEndMatchFov = 20, m_ShootZoomDistance = 1;  // kept, unread
    float m_BallToPlayerCameraWeight = 0.5f, m_BallToPlayerCameraWeightTablet = 0.5f;
    float m_ChargingShotPlayerToGoalWeight = 0.2f, m_ChargingShotPlayerToGoalWeightTablet = 0.01f;
    float m_ShotBallToGoalWeight = 0.7f;
    float m_MinCameraDistance = 50, m_MaxCameraDistance = 90;
    float m_MinBallToPlayerDistance = 20, m_MaxBallToPlayerDistance = 30;
    float m_MinCameraDistanceTablet = 50, m_MaxCameraDistanceTablet = 90;
    float m_MinBallToPlayerDistanceTablet = 30, m_MaxBallToPlayerDistanceTablet = 40;
    AnimationCurve m_DistanceCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float m_AttackingCameraXOffsetMagnitude = 2;
    float m_MinFocusX = -8, m_MaxFocusX = 8, m_MinFocusZ = -3, m_MaxFocusZ = 2;
    float m_MinTabletFocusX = -9, m_MaxTabletFocusX = 9, m_MinTabletFocusZ = -3, m_MaxTabletFocusZ = 2;
    float m_MinStartSideAreaFocusX = -12.26573f, m_MaxStartSideAreaFocusX = 12.26573f;
    float m_MinReturnToNormalFocusX = -8, m_MaxReturnToNormalFocusX = 8;
    float m_MinSideAreaFocusX = -13.5f, m_MaxSideAreaFocusX = 13.5f;
    float m_TransitionSpeed = 6, m_TransitionSpeedDistMod = 2;
    float m_GoalkeeperPassFocusOffset = 4.5f;
    float m_FollowSpeed = 10, m_FollowSpeedDistMod = 2, m_MinFollowSpeed = 0.1f;
    glm::vec3 m_ComposerDampingAtKickOff{0.1f}, m_ComposerDefaultDamping{1.0f};
    float m_maxTabletAspectRatio = 1.44f;

    /// The asset, or the defaults when none is authored.
    static const CameraConfiguration& Get();

    /// Width over height of the display; the main camera's by default.
    std::function<float()> displayAspect;

    bool IsDisplayTablet() const;
    float MinFocusX() const { return IsDisplayTablet() ? m_MinTabletFocusX : m_MinFocusX; }
    float MaxFocusX() const { return IsDisplayTablet() ? m_MaxTabletFocusX : m_MaxFocusX; }
    float MinFocusZ() const { return IsDisplayTablet() ? m_MinTabletFocusZ : m_MinFocusZ; }
    float MaxFocusZ() const { return IsDisplayTablet() ? m_MaxTabletFocusZ : m_MaxFocusZ; }
    float MinCameraDistance() const { return IsDisplayTablet() ? m_MinCameraDistanceTablet : m_MinCameraDistance; }
    float MaxCameraDistance() const { return IsDisplayTablet() ? m_MaxCameraDistanceTablet : m_MaxCameraDistance; }
    float MinBallToPlayerDistance() const {
        return IsDisplayTablet() ? m_MinBallToPlayerDistanceTablet : m_MinBallToPlayerDistance;
    }
    float MaxBallToPlayerDistance() const {
        return IsDisplayTablet() ? m_MaxBallToPlayerDistanceTablet : m_MaxBallToPlayerDistance;
    }
    float MainCameraFOV() const { return IsDisplayTablet() ? m_MainGameplayTabletFov : m_MainGameplayFov; }
    float ChargingShotPlayerToGoalWeight() const {
        return IsDisplayTablet() ? m_ChargingShotPlayerToGoalWeightTablet : m_ChargingShotPlayerToGoalWeight;
    }
    float BallToPlayerCameraWeight() const {
        return IsDisplayTablet() ? m_BallToPlayerCameraWeightTablet : m_BallToPlayerCameraWeight;
    }
    float ChargedShotFovMin() const { return IsDisplayTablet() ? m_ChargedShotFovMinTablet : m_ChargedShotFovMin; }
    float ChargedShotFovMax() const { return IsDisplayTablet() ? m_ChargedShotFovMaxTablet : m_ChargedShotFovMax; }

    ORVO_TYPE(CameraConfiguration, ScriptableObjectSingleton<CameraConfiguration>);
};

}  // namespace orvo
