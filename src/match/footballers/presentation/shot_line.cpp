/*
 * Builds a provisional shot from the current aim and charge, asks the ball for its simulated
 * flight and samples that into the points of a line. Draw does it all in one pass, and the object
 * keeps the points and the last gradient between calls. When there is no shot to show, it returns
 * before touching the line, arrow or stored points, so hiding an earlier preview is up to the
 * caller.
 */
#include "match/footballers/presentation/shot_line.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/render/components/line_renderer.h"
#include "engine/scene/transform.h"
#include "match/core/match/soccer_ball.h"
#include "match/footballers/player/soccer_player.h"
#include "match/footballers/presentation/charge_markers.h"
#include "match/footballers/shooting/shot_types.h"
#include "match/footballers/shooting/soccer_player_shoot.h"

namespace orvo {

bool ShotLinePreview::Draw(const MPSoccerPlayer& shooter, glm::vec2 rawInput, float chargeTime, LineRenderer& line,
                           Transform* arrow) {
    MPSoccerPlayerShoot* shooting = shooter.Shooting();
    const MPSoccerBall* ball = MPSoccerBall::Of(shooter.Runner());
    if (!shooter.HasPossession() || shooting == nullptr || ball == nullptr)
        return false;
    ShotData shot;
    shot.Player = &shooter;
    shot.shotDestination = shooter.CalculateShotTarget(rawInput, chargeTime);
    // The quality is derived from this charge, and the shot type is chosen from the filled-in
    // shot, so the order matters.
    shot.NormalizedCharge = shooting->CalculateShotCharge(chargeTime, false);
    shot.ShotQuality = shooting->DetermineShotQuality(shot.NormalizedCharge, false);
    shot.UseDefaultShotFX = false;
    shot.PlayerForward = shooter.Forward();
    AssignableShots* kind = shooting->FirstValidShotType(shot);
    if (kind == nullptr)
        return false;
    const ShotSimulationData flight = ball->GetShotSimulationData(shot, *kind);
    // With 20 samples, a flight of 1 second is read every 0.05 seconds and the last point falls on
    // its end.
    const float step = flight.TotalShotTime / LineResolution;

    // The first point: out from the feet towards where the ball starts, or along his forward when it starts
    // right at them.
    const Transform* feet = shooter.BottomVFXContainer();
    const glm::vec3 base = feet != nullptr ? feet->Position() : shooter.Position();
    const glm::vec3 early = flight.GetShotPositionAtShotTime(step);
    glm::vec3 out(early.x - base.x, 0, early.z - base.z);
    // The limit is on the squared length, so it applies below 1 cm of horizontal distance.
    if (glm::dot(out, out) < 1e-4f)
        out = {shooter.Forward().x, 0, shooter.Forward().z};
    const float length = glm::length(out);
    // A forward with no horizontal part would divide by zero; the line then starts at the feet.
    out = length > 1e-5f ? out / length : glm::vec3(0);
    _shotPositions[0] = base + out * _shotLineStartRadius;
    for (int i = 1; i <= LineResolution; ++i)
        _shotPositions[static_cast<std::size_t>(i)] = flight.GetShotPositionAtShotTime(static_cast<float>(i) * step);

    // The fade only changes with the shooter's stat or the line: a frame of the same charge sets none.
    const float t = ShotLineFadePoint(_minTrailLengthRatio, _maxTrailLengthRatio, shooter.Stats().Shot());
    if (&line != _gradientLine || t != _gradientFadePoint || line.ColorGradient().IsEmpty()) {
        _gradientLine = &line;
        _gradientFadePoint = t;
        _shotGradient.colorKeys = {{_lineStartColor, 0}, {_lineEndColor, t}, {_lineEndColor, 1}};
        // A fade point of 0.6 keeps the line opaque to 0.6 and clears it by 0.7; from 0.9 upwards
        // the clamp ends the fade at 1.
        _shotGradient.alphaKeys = {{1, 0}, {1, t}, {0, std::clamp(t + 0.1f, 0.0f, 1.0f)}, {0, 1}};
        line.SetColorGradient(_shotGradient);
    }
    line.AssignPositions(_shotPositions);
    if (arrow != nullptr) {
        arrow->GetSceneObject().SetActive(true);
        const glm::vec3 along = _shotPositions[1] - _shotPositions[0];
        // Two coinciding points give no direction, so the arrow keeps its previous rotation.
        if (glm::dot(along, along) > 1e-10f)
            arrow->SetRotation(LookRotation(along));
        arrow->SetPosition(_shotPositions[0]);
    }
    return true;
}

}  // namespace orvo
