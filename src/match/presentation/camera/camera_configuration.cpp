/*
 * Ties the camera's tuning values to their data names, gives readers one settings object to ask,
 * and decides whether the display counts as a tablet. Get supplies the authored asset or built-in
 * defaults, so callers have a usable reference either way. The header's paired getters call
 * IsDisplayTablet at each read, so the aspect test here steers focus clamps, distances, weights
 * and fields of view together.
 */
#include "match/presentation/camera/camera_configuration.h"

#include "engine/render/components/camera.h"

namespace orvo {

// The quoted names repeat the member names by hand and the compiler does not compare the two, so
// renaming a member leaves its string behind. displayAspect is not listed: it is a callable set
// from code.
ORVO_REGISTER(CameraConfiguration) {
    type.Field("m_MainGameplayFov", &CameraConfiguration::m_MainGameplayFov)
        .Field("m_MainGameplayTabletFov", &CameraConfiguration::m_MainGameplayTabletFov)
        .Field("m_ChargedShotFovMin", &CameraConfiguration::m_ChargedShotFovMin)
        .Field("m_ChargedShotFovMinTablet", &CameraConfiguration::m_ChargedShotFovMinTablet)
        .Field("m_ChargedShotFovMax", &CameraConfiguration::m_ChargedShotFovMax)
        .Field("m_ChargedShotFovMaxTablet", &CameraConfiguration::m_ChargedShotFovMaxTablet)
        .Field("m_GoalScoredFov", &CameraConfiguration::m_GoalScoredFov)
        .Field("m_HomeTeamEndMatchFov", &CameraConfiguration::m_HomeTeamEndMatchFov)
        .Field("m_AwayTeamEndMatchFov", &CameraConfiguration::m_AwayTeamEndMatchFov)
        .Field("m_ShootZoomDistance", &CameraConfiguration::m_ShootZoomDistance)
        .Field("m_BallToPlayerCameraWeight", &CameraConfiguration::m_BallToPlayerCameraWeight)
        .Field("m_BallToPlayerCameraWeightTablet", &CameraConfiguration::m_BallToPlayerCameraWeightTablet)
        .Field("m_ChargingShotPlayerToGoalWeight", &CameraConfiguration::m_ChargingShotPlayerToGoalWeight)
        .Field("m_ChargingShotPlayerToGoalWeightTablet", &CameraConfiguration::m_ChargingShotPlayerToGoalWeightTablet)
        .Field("m_ShotBallToGoalWeight", &CameraConfiguration::m_ShotBallToGoalWeight)
        .Field("m_MinCameraDistance", &CameraConfiguration::m_MinCameraDistance)
        .Field("m_MaxCameraDistance", &CameraConfiguration::m_MaxCameraDistance)
        .Field("m_MinBallToPlayerDistance", &CameraConfiguration::m_MinBallToPlayerDistance)
        .Field("m_MaxBallToPlayerDistance", &CameraConfiguration::m_MaxBallToPlayerDistance)
        .Field("m_MinCameraDistanceTablet", &CameraConfiguration::m_MinCameraDistanceTablet)
        .Field("m_MaxCameraDistanceTablet", &CameraConfiguration::m_MaxCameraDistanceTablet)
        .Field("m_MinBallToPlayerDistanceTablet", &CameraConfiguration::m_MinBallToPlayerDistanceTablet)
        .Field("m_MaxBallToPlayerDistanceTablet", &CameraConfiguration::m_MaxBallToPlayerDistanceTablet)
        .Field("m_DistanceCurve", &CameraConfiguration::m_DistanceCurve)
        .Field("m_AttackingCameraXOffsetMagnitude", &CameraConfiguration::m_AttackingCameraXOffsetMagnitude)
        .Field("m_MinFocusX", &CameraConfiguration::m_MinFocusX)
        .Field("m_MaxFocusX", &CameraConfiguration::m_MaxFocusX)
        .Field("m_MinFocusZ", &CameraConfiguration::m_MinFocusZ)
        .Field("m_MaxFocusZ", &CameraConfiguration::m_MaxFocusZ)
        .Field("m_MinTabletFocusX", &CameraConfiguration::m_MinTabletFocusX)
        .Field("m_MaxTabletFocusX", &CameraConfiguration::m_MaxTabletFocusX)
        .Field("m_MinTabletFocusZ", &CameraConfiguration::m_MinTabletFocusZ)
        .Field("m_MaxTabletFocusZ", &CameraConfiguration::m_MaxTabletFocusZ)
        .Field("m_MinStartSideAreaFocusX", &CameraConfiguration::m_MinStartSideAreaFocusX)
        .Field("m_MaxStartSideAreaFocusX", &CameraConfiguration::m_MaxStartSideAreaFocusX)
        .Field("m_MinReturnToNormalFocusX", &CameraConfiguration::m_MinReturnToNormalFocusX)
        .Field("m_MaxReturnToNormalFocusX", &CameraConfiguration::m_MaxReturnToNormalFocusX)
        .Field("m_MinSideAreaFocusX", &CameraConfiguration::m_MinSideAreaFocusX)
        .Field("m_MaxSideAreaFocusX", &CameraConfiguration::m_MaxSideAreaFocusX)
        .Field("m_TransitionSpeed", &CameraConfiguration::m_TransitionSpeed)
        .Field("m_TransitionSpeedDistMod", &CameraConfiguration::m_TransitionSpeedDistMod)
        .Field("m_GoalkeeperPassFocusOffset", &CameraConfiguration::m_GoalkeeperPassFocusOffset)
        .Field("m_FollowSpeed", &CameraConfiguration::m_FollowSpeed)
        .Field("m_FollowSpeedDistMod", &CameraConfiguration::m_FollowSpeedDistMod)
        .Field("m_MinFollowSpeed", &CameraConfiguration::m_MinFollowSpeed)
        .Field("m_ComposerDampingAtKickOff", &CameraConfiguration::m_ComposerDampingAtKickOff)
        .Field("m_ComposerDefaultDamping", &CameraConfiguration::m_ComposerDefaultDamping)
        .Field("m_maxTabletAspectRatio", &CameraConfiguration::m_maxTabletAspectRatio);
}

const CameraConfiguration& CameraConfiguration::Get() {
    // Built once, on the first call, and kept until the program ends, which is what lets a
    // reference to it be returned. Its displayAspect is empty, so without an asset the tablet test
    // goes by the main camera.
    static const CameraConfiguration defaults;
    Ref<CameraConfiguration> asset = Instance();
    return asset ? *asset : defaults;
}

// With the default limit, 1920 by 1080 gives about 1.78 and is not a tablet; 2048 by 1536 gives
// about 1.33 and is one.
bool CameraConfiguration::IsDisplayTablet() const {
    float aspect = 0;
    // A function set here wins and the camera is then not asked, so an aspect can be supplied
    // where there is no camera.
    if (displayAspect) {
        aspect = displayAspect();
    } else if (Camera* main = Camera::Main()) {
        glm::ivec2 pixels = main->PixelSize();
        // The casts come before the division because whole-number division would turn 1920 by 1080
        // into 1, a tablet. A height of zero skips the division and yields 0, which is under the
        // default limit.
        aspect = pixels.y > 0 ? static_cast<float>(pixels.x) / static_cast<float>(pixels.y) : 0;
    } else {
        return false;  // no display: a phone's framing
    }
    // An aspect equal to the limit still counts as a tablet. A NaN from displayAspect fails the
    // comparison and gives the phone values.
    return aspect <= m_maxTabletAspectRatio;
}

}  // namespace orvo
